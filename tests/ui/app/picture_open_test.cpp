// Pictures written by other programs, opened through the main window's open routine and compared with
// what ImageMagick decodes of the same files; the ones no reader takes are refused with their reason.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>

#include <cstdlib>
#include <string>

#include "core/base/text_convert.h"
#include "core/base/zlib_helpers.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/picture_tools.h"
#include "core/fileio/psd_test_file.h"
#include "core/lang/text_catalogue.h"
#include "core/lang/ui_language.h"
#include "core/view/document_preview.h"
#include "platform/desktop_host.h"
#include "platform/picture_decoder_qt.h"
#include "platform/qt_text.h"
#include "support/temp_dir.h"
#include "ui/app/dialogs/psd_option_win.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/modal_answers.h"

namespace zenk {
namespace {

using Answers = frelin_test::CModalAnswers;

std::string Fixture(const std::string& name) {
  return std::string(FRELIN_PICTURES) + "/" + name;
}

class PictureOpen : public ::testing::Test {
 protected:
  PictureOpen() {
    TStartup startup;
    startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
    main = std::make_unique<TMainForm>(startup);
  }
  ~PictureOpen() override {
    for (TMDIChild* child : main->Children()) child->MarkCloseConfirmed();
    main->MdiArea().closeAllSubWindows();
  }
  // The document the open routine made of the file, or null; the messages it showed.
  CMangaEngine* Open(const std::string& name, QStringList* texts = nullptr) {
    return OpenPath(Fixture(name), texts);
  }
  CMangaEngine* OpenPath(const std::string& path, QStringList* texts = nullptr) {
    Answers answers({QMessageBox::AcceptRole, QMessageBox::AcceptRole});
    const std::size_t before = main->Children().size();
    const bool opened = main->OpenFile(Utf8ToWide(path), false);
    if (texts != nullptr) *texts = answers.Texts();
    if (!opened || main->Children().size() == before) return nullptr;
    return &main->GetActiveChild()->GetEngine();
  }

  const std::unique_ptr<CQtPictureDecoder, void (*)(CQtPictureDecoder*)> decoder = InstallQtPictureDecoder();
  test::TempDir dir;
  std::unique_ptr<TMainForm> main;
};

int Difference(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    most = std::max(most,
                    std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return most;
}

std::uint32_t Premultiplied(std::uint32_t colour) {
  const std::uint32_t alpha = colour >> 24;
  std::uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8)
    result |= (((colour >> shift) & 0xFF) * alpha + 127) / 255 << shift;
  return result;
}

// The largest difference of a layer from a reference picture; where the reference is not opaque,
// its alpha exactly and its colours as they show over black, since decoders that work premultiplied
// lose colour where little shows.
int WorstOf(const CMangaLayer& layer, const test::TDecoded& seen) {
  int worst = 0;
  for (int y = 0; y < seen.height; ++y) {
    for (int x = 0; x < seen.width; ++x) {
      std::uint32_t reference = seen.At(x, y);
      std::uint32_t ours = 0;
      if (layer.GetKind() == LayerKind::Bit1) {
        ours = layer.GetTile1().GetPixel(x, y) ? 0xFF000000u : 0xFFFFFFFFu;
      } else if (layer.GetKind() == LayerKind::Bit8) {
        const std::uint32_t grey = 255u - layer.GetTile8().GetPixel(x, y);
        ours = 0xFF000000u | (grey << 16) | (grey << 8) | grey;
      } else {
        ours = layer.GetTile32().GetPixel(x, y);
        if ((reference >> 24) < 255) {
          worst = std::max(worst, Difference(ours & 0xFF000000u, reference & 0xFF000000u));
          ours = Premultiplied(ours);
          reference = Premultiplied(reference);
        }
      }
      worst = std::max(worst, Difference(ours, reference));
    }
  }
  return worst;
}

TEST_F(PictureOpen, EveryLayoutOpensWithTheReferencePixelsAtTheDepthThatHoldsThem) {
  struct TCase {
    const char* file;
    LayerKind kind;
    // JPEG decoders may round differently; 16-bit colours are widened by shifting or by scaling,
    // which differ by less than one of their 5-bit steps.
    int tolerance;
  };
  const TCase cases[] = {
      {"tiff-lzw.tif", LayerKind::Bit32, 0},
      {"tiff-deflate.tif", LayerKind::Bit32, 0},
      {"tiff-packbits.tif", LayerKind::Bit32, 0},
      {"tiff-jpeg.tif", LayerKind::Bit32, 8},
      {"tiff-fax3.tif", LayerKind::Bit1, 0},
      {"tiff-fax4.tif", LayerKind::Bit1, 0},
      {"tiff-bigendian.tif", LayerKind::Bit32, 0},
      {"tiff-tiles.tif", LayerKind::Bit32, 0},
      {"tiff-planar.tif", LayerKind::Bit32, 0},
      {"tiff-palette.tif", LayerKind::Bit32, 1},
      {"tiff-16bit.tif", LayerKind::Bit32, 1},
      {"tiff-rgba.tif", LayerKind::Bit32, 0},
      {"tiff-cmyk.tif", LayerKind::Bit32, 2},
      {"tiff-grey-lzw.tif", LayerKind::Bit8, 0},
      {"bmp-v5-alpha.bmp", LayerKind::Bit32, 0},
      {"bmp-v5-24bit.bmp", LayerKind::Bit32, 0},
      // Ink pages under the longer headers other programs write.
      {"bmp-v4-1bit.bmp", LayerKind::Bit1, 0},
      {"bmp-v5-grey8.bmp", LayerKind::Bit8, 0},
      {"bmp-1bit-colour.bmp", LayerKind::Bit32, 0},
      {"bmp-16bit.bmp", LayerKind::Bit32, 8},
      {"bmp-top-down.bmp", LayerKind::Bit32, 0},
      {"png-palette-trns.png", LayerKind::Bit32, 0},
      {"png-grey-key.png", LayerKind::Bit32, 0},
      {"png-rgb-key.png", LayerKind::Bit32, 0},
      {"png-1bit.png", LayerKind::Bit1, 0},
      {"tiff-float.tif", LayerKind::Bit32, 1},
      // 16-bit samples keep their high byte where the reference rounds.
      {"png-16bit.png", LayerKind::Bit32, 1},
      {"png-interlaced.png", LayerKind::Bit32, 0},
      {"png-grey-alpha.png", LayerKind::Bit32, 0},
      {"bmp-rle8.bmp", LayerKind::Bit32, 0},
      {"bmp-os2.bmp", LayerKind::Bit32, 0},
      {"jpeg-progressive.jpg", LayerKind::Bit32, 8},
      {"jpeg-cmyk.jpg", LayerKind::Bit32, 8},
      {"jpeg-grey.jpg", LayerKind::Bit32, 8},
      {"tiff-rgba-unassoc.tif", LayerKind::Bit32, 0},
      {"tiff-rgba-assoc.tif", LayerKind::Bit32, 1},
      {"tiff-rgba-lzw-strips.tif", LayerKind::Bit32, 0},
      // Grey with transparency, which the desktop decoder reads without saying so.
      {"tiff-grey-alpha.tif", LayerKind::Bit32, 0},
      {"tiff-grey-alpha-lzw.tif", LayerKind::Bit32, 0},
      // Mirrored or turned by their orientation tag, at each depth.
      {"tiff-orient-6.tif", LayerKind::Bit32, 0},
      {"tiff-grey-orient-8.tif", LayerKind::Bit8, 0},
      {"tiff-1bit-orient-3.tif", LayerKind::Bit1, 0},
      // Grey of fewer than 8 bits is a grey page too.
      {"tiff-grey-2bit.tif", LayerKind::Bit8, 0},
      {"tiff-grey-4bit.tif", LayerKind::Bit8, 0},
      // BMP layouts: runs with skips and literal pixels, 4-bit rows either way up, runs written top
      // down, the oldest header at 4 bits, and bit fields of 10 and 4 bits, whose 4-bit samples are
      // widened by shifting or by scaling.
      {"bmp-rle4.bmp", LayerKind::Bit32, 0},
      {"bmp-rle8-delta.bmp", LayerKind::Bit32, 0},
      {"bmp-rle8-top-down.bmp", LayerKind::Bit32, 0},
      {"bmp-4bit-top-down.bmp", LayerKind::Bit32, 0},
      {"bmp-os2-4bit.bmp", LayerKind::Bit32, 0},
      {"bmp-bitfields-10bit.bmp", LayerKind::Bit32, 1},
      {"bmp-bitfields-4bit.bmp", LayerKind::Bit32, 16},
      // Tiled files of a single tile, larger than the picture on both sides or only downwards: the
      // desktop's reader refuses them as they are.
      {"tiff-one-tile-deflate.tif", LayerKind::Bit32, 0},
      {"tiff-rgba-one-tile.tif", LayerKind::Bit32, 0},
      {"tiff-grey-one-tile.tif", LayerKind::Bit8, 0},
      // Uncompressed colour tiles, which the desktop's reader refuses at any size, in both byte orders
      // and with the samples in planes of their own.
      {"tiff-tiles-uncompressed.tif", LayerKind::Bit32, 0},
      {"tiff-rgba-tile-uncompressed-msb.tif", LayerKind::Bit32, 0},
      {"tiff-planar-tiles-uncompressed.tif", LayerKind::Bit32, 0},
      // Read through libtiff: CMYK with its transparency, 16-bit grey with its
      // transparency.
      {"tiff-cmyk-alpha.tif", LayerKind::Bit32, 1},
      {"tiff-grey-alpha-16bit.tif", LayerKind::Bit32, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.file);
    QStringList texts;
    CMangaEngine* engine = Open(c.file, &texts);
    ASSERT_NE(engine, nullptr) << texts.join(' ').toStdString();
    EXPECT_TRUE(texts.isEmpty()) << texts.join(' ').toStdString();
    const test::TDecoded seen = test::DecodeWithMagick(Fixture(c.file));
    ASSERT_EQ(engine->GetWidth(), seen.width);
    ASSERT_EQ(engine->GetHeight(), seen.height);
    ASSERT_EQ(engine->GetActiveLayer()->GetKind(), c.kind);
    const int worst = WorstOf(*engine->GetActiveLayer(), seen);
    EXPECT_LE(worst, c.tolerance);
  }
}

// A picture with every colour level in steps and transparency from none to full, some of it low,
// written by Pillow as a PNG (and as an opaque one); `folder` ends with a slash.
void MakeSourcePictures(const std::string& folder) {
  test::Run(
      "/usr/bin/python3 -c \"import sys; from PIL import Image\n"
      "im = Image.new('RGBA', (24, 20))\n"
      "for y in range(20):\n"
      "  for x in range(24):\n"
      "    im.putpixel((x, y), (x * 11 % 256, y * 13 % 256, x * y * 7 % 256, "
      "[255, 9, 17, 33, 64, 128, 200, 0, 1, 250][(x + y) % 10]))\n"
      "im.save(sys.argv[1] + 'source.png')\n"
      "im.convert('RGB').save(sys.argv[1] + 'opaque.png')\n"
      "im.save(sys.argv[1] + 'pillow-rgba.tif')\n"
      "im.save(sys.argv[1] + 'pillow-rgba-lzw.tif', compression='tiff_lzw')\" '" +
      folder + "'");
}

TEST_F(PictureOpen, TiffClassesMadeByOtherToolsOpenWithTheirPixels) {
  const std::string folder = dir.File("classes") + "/";
  test::Run("mkdir -p '" + folder + "'");
  MakeSourcePictures(folder);
  struct TCase {
    const char* file;
    const char* make;  // ImageMagick's arguments from a source picture, or a tiffcp line
    LayerKind kind;
    int tolerance;
  };
  const TCase cases[] = {
      // 16-bit samples in planes of their own, in strips and in tiles.
      {"rgb16-planar-lzw.tif", "convert opaque.png -depth 16 -interlace plane -compress lzw",
       LayerKind::Bit32, 1},
      {"rgba16-planar-lzw.tif", "convert source.png -depth 16 -interlace plane -compress lzw",
       LayerKind::Bit32, 1},
      {"rgb16-planar-tiles.tif",
       "convert opaque.png -depth 16 -interlace plane -compress lzw -define tiff:tile-geometry=16x16",
       LayerKind::Bit32, 1},
      {"rgba16-planar-tiles.tif",
       "convert source.png -depth 16 -interlace plane -compress zip -define tiff:tile-geometry=16x16",
       LayerKind::Bit32, 1},
      {"rgba16-contig-tiles.tif", "convert source.png -depth 16 -define tiff:tile-geometry=16x16",
       LayerKind::Bit32, 1},
      {"rgba16-tiles-tiffcp.tif", "tiffcp -t -w 16 -l 16 -c lzw rgba16-contig-tiles.tif", LayerKind::Bit32,
       1},
      // CMYK with straight and premultiplied transparency.
      {"cmyka.tif", "convert source.png -colorspace CMYK -define tiff:alpha=unassociated -compress none",
       LayerKind::Bit32, 1},
      {"cmyka-lzw.tif", "convert source.png -colorspace CMYK -define tiff:alpha=unassociated -compress lzw",
       LayerKind::Bit32, 1},
      {"cmyka-deflate-tiles.tif", "tiffcp -t -w 16 -l 16 -c zip cmyka.tif", LayerKind::Bit32, 1},
      {"cmyka-assoc.tif", "convert source.png -colorspace CMYK -define tiff:alpha=associated -compress none",
       LayerKind::Bit32, 1},
      {"cmyka16-planar.tif", "convert source.png -colorspace CMYK -depth 16 -interlace plane",
       LayerKind::Bit32, 1},
      // 12 and 32 bits of integers, and 16-, 32- and 64-bit floating point.
      {"rgba12.tif", "convert source.png -depth 12", LayerKind::Bit32, 1},
      {"grey12.tif", "convert opaque.png -colorspace gray -depth 12", LayerKind::Bit8, 1},
      {"rgba32.tif", "convert source.png -depth 32", LayerKind::Bit32, 1},
      {"rgba-half.tif", "convert source.png -define quantum:format=floating-point -depth 16",
       LayerKind::Bit32, 1},
      {"rgba-float.tif", "convert source.png -define quantum:format=floating-point -depth 32",
       LayerKind::Bit32, 1},
      {"grey-double.tif",
       "convert opaque.png -colorspace gray -define quantum:format=floating-point -depth 64", LayerKind::Bit8,
       1},
      // The compressions of libtiff beyond the common ones.
      {"opaque.tif", "convert opaque.png -compress none", LayerKind::Bit32, 0},
      {"lzma.tif", "tiffcp -c lzma opaque.tif", LayerKind::Bit32, 0},
      {"zstd.tif", "tiffcp -c zstd opaque.tif", LayerKind::Bit32, 0},
      {"webp.tif", "tiffcp -c webp opaque.tif", LayerKind::Bit32, 0},
      {"lerc.tif", "tiffcp -c lerc opaque.tif", LayerKind::Bit32, 0},
      {"bilevel.tif", "convert opaque.png -monochrome -depth 1 -compress none", LayerKind::Bit1, 0},
      {"jbig.tif", "tiffcp -c jbig bilevel.tif", LayerKind::Bit1, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string made = folder + c.file;
    const std::string make = c.make;
    int status = 0;
    if (make.rfind("convert ", 0) == 0) {
      const std::string arguments = make.substr(8);
      const std::size_t space = arguments.find(' ');
      ASSERT_TRUE(test::Convert("'" + folder + arguments.substr(0, space) + "'" + arguments.substr(space) +
                                " '" + made + "'"));
    } else {
      test::Run("cd '" + folder + "' && " + make + " '" + made + "' 2>&1", &status);
      ASSERT_EQ(status, 0);
    }
    QStringList texts;
    CMangaEngine* engine = OpenPath(made, &texts);
    ASSERT_NE(engine, nullptr) << texts.join(' ').toStdString();
    EXPECT_TRUE(texts.isEmpty()) << texts.join(' ').toStdString();
    const test::TDecoded seen = test::DecodeWithMagick(made);
    ASSERT_EQ(engine->GetWidth(), seen.width);
    ASSERT_EQ(engine->GetHeight(), seen.height);
    ASSERT_EQ(engine->GetActiveLayer()->GetKind(), c.kind);
    EXPECT_LE(WorstOf(*engine->GetActiveLayer(), seen), c.tolerance);
  }

  // 12-bit grey and CMYK with transparency, which ImageMagick writes right and reads with the
  // transparency inverted: as the same picture written at 8 bits reads.
  for (const char* model : {"-colorspace gray", "-colorspace CMYK"}) {
    for (const char* kind : {"unassociated", "associated"}) {
      SCOPED_TRACE(std::string(model) + " " + kind);
      const std::string arguments = "'" + folder + "source.png' " + model + " -define tiff:alpha=" + kind;
      ASSERT_TRUE(test::Convert(arguments + " -depth 12 '" + folder + "twelve.tif'"));
      ASSERT_TRUE(test::Convert(arguments + " -depth 8 '" + folder + "eight.tif'"));
      CMangaEngine* engine = OpenPath(folder + "twelve.tif");
      ASSERT_NE(engine, nullptr);
      // The 8-bit file is rounded once more on its way from the same picture.
      EXPECT_LE(WorstOf(*engine->GetActiveLayer(), test::DecodeWithMagick(folder + "eight.tif")), 2);
    }
  }

  // Straight transparency is read straight: the colours Pillow wrote come back exactly, also where
  // almost nothing shows.
  const test::TDecoded source = test::DecodeWithMagick(folder + "source.png");
  for (const char* file : {"pillow-rgba.tif", "pillow-rgba-lzw.tif"}) {
    SCOPED_TRACE(file);
    CMangaEngine* engine = OpenPath(folder + file);
    ASSERT_NE(engine, nullptr);
    const CImageTile32& pixels = engine->GetActiveLayer()->GetTile32();
    for (int y = 0; y < source.height; ++y) {
      for (int x = 0; x < source.width; ++x) {
        if ((source.At(x, y) >> 24) != 0) {
          EXPECT_EQ(pixels.GetPixel(x, y), source.At(x, y)) << x << "," << y;
        }
      }
    }
  }

  // CIE L*a*b*, signed as the standard stores it: white, black, the sRGB primaries and middle grey
  // by their published L*a*b* values (D65), written by Pillow at 8 bits (its L*a*b* bytes are signed).
  const std::string known = folder + "known-lab.tif";
  test::Run(
      "/usr/bin/python3 -c \"import sys; from PIL import Image\n"
      "v = [(100, 0, 0), (0, 0, 0), (53.24, 80.09, 67.20), (87.73, -86.18, 83.18), "
      "(32.30, 79.19, -107.86), (53.39, 0, 0)]\n"
      "b = bytes(c for l, a, bb in v for c in (round(l * 255 / 100), round(a) % 256, round(bb) % 256))\n"
      "Image.frombytes('LAB', (6, 1), b).save(sys.argv[1])\" '" +
      known + "'");
  CMangaEngine* lab = OpenPath(known);
  ASSERT_NE(lab, nullptr);
  const std::uint32_t expected[] = {0xFFFFFFFFu, 0xFF000000u, 0xFFFF0000u,
                                    0xFF00FF00u, 0xFF0000FFu, 0xFF808080u};
  // Whole steps of a and b move the green primary by up to 7 levels.
  for (int x = 0; x < 6; ++x)
    EXPECT_LE(Difference(lab->GetActiveLayer()->GetTile32().GetPixel(x, 0), expected[x]), 7) << x;
  // The same colours at 16 bits (a and b in 256ths), and in the ICC form at 8 and 16 bits (a and b
  // offset by half their range): samples written by ImageMagick as RGB, their colour model then set
  // by tiffset.
  struct TEncoding {
    const char* name;
    int depth;
    int photometric;
  };
  for (const TEncoding& e : {TEncoding{"cie16", 16, 8}, TEncoding{"icc8", 8, 9}, TEncoding{"icc16", 16, 9}}) {
    SCOPED_TRACE(e.name);
    const std::string raw = folder + e.name + ".rgb";
    const std::string file = folder + e.name + ".tif";
    test::Run(
        "/usr/bin/python3 -c \"import sys\n"
        "v = [(100, 0, 0), (0, 0, 0), (53.24, 80.09, 67.20), (87.73, -86.18, 83.18), "
        "(32.30, 79.19, -107.86), (53.39, 0, 0)]\n"
        "wide = " +
        std::string(e.depth == 16 ? "True" : "False") +
        "\n"
        "icc = " +
        std::string(e.photometric == 9 ? "True" : "False") +
        "\n"
        "top = 65535 if wide else 255\n"
        "step = 256 if wide else 1\n"
        "def ab(x):\n"
        "  return round((x + 128) * step) if icc else round(x * step) % (top + 1)\n"
        "out = b''\n"
        "for l, a, b in v:\n"
        "  for c in (round(l * top / 100), ab(a), ab(b)):\n"
        "    out += c.to_bytes(2 if wide else 1, 'big')\n"
        "open(sys.argv[1], 'wb').write(out)\" '" +
        raw + "'");
    ASSERT_TRUE(test::Convert("-size 6x1 -endian MSB -depth " + std::to_string(e.depth) + " 'rgb:" + raw +
                              "' -compress none '" + file + "'"));
    int status = 0;
    test::Run("tiffset -s 262 " + std::to_string(e.photometric) + " '" + file + "'", &status);
    ASSERT_EQ(status, 0);
    CMangaEngine* encoded = OpenPath(file);
    ASSERT_NE(encoded, nullptr);
    for (int x = 0; x < 6; ++x)
      EXPECT_LE(Difference(encoded->GetActiveLayer()->GetTile32().GetPixel(x, 0), expected[x]), 7) << x;
  }
  // A picture ImageMagick turned to L*a*b* comes back as close to it as ImageMagick's own reading
  // does on such files (ImageMagick stores negative a and b one step high, and reads them so).
  const std::string made = folder + "lab.tif";
  ASSERT_TRUE(test::Convert("'" + folder + "opaque.png' -colorspace Lab '" + made + "'"));
  CMangaEngine* engine = OpenPath(made);
  ASSERT_NE(engine, nullptr);
  EXPECT_LE(WorstOf(*engine->GetActiveLayer(), test::DecodeWithMagick(folder + "opaque.png")), 32);
}

// Every TIFF layout ImageMagick writes of sample size, sample format, colour model, transparency,
// planes and compression (the last two taken in turn, so that each pairs with each of the others over
// the runs): each opens with ImageMagick's pixels, or is refused with a reason where ImageMagick
// cannot read it either. FRELIN_TIFF_MATRIX=full crosses all of them.
TEST_F(PictureOpen, EveryTiffLayoutImageMagickWritesOpensWithItsPixels) {
  const std::string folder = dir.File("matrix") + "/";
  test::Run("mkdir -p '" + folder + "'");
  MakeSourcePictures(folder);
  const char* full = std::getenv("FRELIN_TIFF_MATRIX");
  const bool all = full != nullptr && std::string(full) == "full";
  struct TDepth {
    const char* name;
    const char* arguments;
  };
  const TDepth depths[] = {{"1", "-depth 1"},
                           {"2", "-depth 2"},
                           {"4", "-depth 4"},
                           {"8", "-depth 8"},
                           {"12", "-depth 12"},
                           {"16", "-depth 16"},
                           {"32", "-depth 32"},
                           {"f16", "-define quantum:format=floating-point -depth 16"},
                           {"f32", "-define quantum:format=floating-point -depth 32"},
                           {"f64", "-define quantum:format=floating-point -depth 64"}};
  const TDepth models[] = {{"grey", "-colorspace gray"},
                           {"white", "-colorspace gray -define tiff:photometric=min-is-white"},
                           {"rgb", ""},
                           {"palette", "-type palette"},
                           {"cmyk", "-colorspace CMYK"}};
  const TDepth alphas[] = {{"opaque", "-alpha off"},
                           {"straight", "-alpha on -define tiff:alpha=unassociated"},
                           {"premultiplied", "-alpha on -define tiff:alpha=associated"}};
  const TDepth planes[] = {{"contig", "-interlace none"}, {"planar", "-interlace plane"}};
  const TDepth compressions[] = {{"none", "-compress none"},
                                 {"lzw", "-compress lzw"},
                                 {"zip", "-compress zip"},
                                 {"packbits", "-compress rle"},
                                 {"lzma", "-compress lzma"},
                                 {"zstd", "-compress zstd"},
                                 {"tiles", "-compress zip -define tiff:tile-geometry=16x16"}};
  int made = 0;
  int opened = 0;
  int refused = 0;
  int uncompared = 0;
  int turn = 0;
  for (const TDepth& depth : depths) {
    for (const TDepth& model : models) {
      for (const TDepth& alpha : alphas) {
        for (std::size_t p = 0; p < std::size(planes); ++p) {
          for (std::size_t k = 0; k < std::size(compressions); ++k) {
            // Without `all`, one plane layout and one compression a combination, in turn.
            if (!all && (p != turn % std::size(planes) || k != turn % std::size(compressions))) continue;
            const std::string name = std::string(depth.name) + "-" + model.name + "-" + alpha.name + "-" +
                                     planes[p].name + "-" + compressions[k].name + ".tif";
            const std::string file = folder + name;
            const std::string source = alpha.name == std::string("opaque") ? "opaque.png" : "source.png";
            if (!test::Convert("'" + folder + source + "' " + model.arguments + " " + alpha.arguments + " " +
                               depth.arguments + " " + planes[p].arguments + " " + compressions[k].arguments +
                               " '" + file + "'")) {
              continue;
            }
            ++made;
            SCOPED_TRACE(name);
            const test::TDecoded seen = test::DecodeWithMagick(file);
            QStringList texts;
            CMangaEngine* engine = OpenPath(file, &texts);
            if (engine == nullptr) {
              ++refused;
              std::printf("refused %s: %s\n", name.c_str(),
                          texts.value(0).section('\n', 0, 0).toStdString().c_str());
              ASSERT_EQ(texts.size(), 1);
              // A reason, not the bare failure, for what ImageMagick reads.
              if (seen.width > 0) {
                EXPECT_FALSE(texts[0].startsWith(ToQString(UiTextMain(34)))) << texts[0].toStdString();
              }
              continue;
            }
            ++opened;
            EXPECT_TRUE(texts.isEmpty()) << texts.join(' ').toStdString();
            ASSERT_GT(seen.width, 0);
            ASSERT_EQ(engine->GetWidth(), seen.width);
            ASSERT_EQ(engine->GetHeight(), seen.height);
            const bool transparent = alpha.name != std::string("opaque");
            // ImageMagick gets two layouts wrong: under 1-bit transparency it writes and reads the
            // colour bit the other way round from what the colour model says, and it reads 12-bit
            // transparency of one-sample colour models and CMYK inverted. Both are left uncompared
            // here; 12 bits are compared with the same picture at 8 bits elsewhere.
            if (transparent && (depth.name == std::string("1") ||
                                (depth.name == std::string("12") && model.name != std::string("rgb")))) {
              ++uncompared;
              continue;
            }
            const test::TDecoded& reference = seen;
            // Half floats hold CMYK inks to 11 bits, which ImageMagick rounds at another step.
            const int tolerance = depth.name == std::string("f16") ? 2 : 1;
            EXPECT_LE(WorstOf(*engine->GetActiveLayer(), reference), tolerance);
            main->GetActiveChild()->MarkCloseConfirmed();
            main->GetActiveChild()->close();
          }
        }
        ++turn;
      }
    }
  }
  std::printf("TIFF layouts: %d written by ImageMagick, %d opened (%d of them not compared), %d refused\n",
              made, opened, uncompared, refused);
  EXPECT_GT(opened, made / 2);
}

TEST_F(PictureOpen, WhatNoReaderTakesIsRefusedWithItsReason) {
  struct TCase {
    const char* file;
    std::int32_t message;
    std::int32_t kind;  // the line that names what the file is, 0 for none
  };
  const TCase cases[] = {
      {"tiff-jpeg2000.tif", 65, 0},
      {"png-huge-header.png", 34, 0},
      // Its LZW data ends early; libtiff, ImageMagick and Pillow all refuse it.
      {"tiff-12bit.tif", 34, 0},
      // Cut after its directory, which comes first: the strips run past the end, and nothing opens.
      {"tiff-cut-directory-first.tif", 530, 0},
      // A JPEG and a PNG picture (made by ImageMagick) inside BMP headers, and 64 bits a pixel.
      {"bmp-jpeg.bmp", 65, 531},
      {"bmp-png.bmp", 65, 532},
      {"bmp-64bit.bmp", 66, 533},
      // A large document ImageMagick wrote, under the name of a PSD file.
      {"psb-renamed.psd", 534, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.file);
    QStringList texts;
    EXPECT_EQ(Open(c.file, &texts), nullptr);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(ToQString(UiTextMain(c.message)))) << texts[0].toStdString();
    if (c.kind != 0) {
      EXPECT_TRUE(texts[0].contains(ToQString(UiTextMain(c.kind)))) << texts[0].toStdString();
    }
  }
  // A side beyond what a page may have (ImageMagick's file with its width raised by tiffset) is said
  // not to fit, before anything of its size is allocated.
  const std::unique_ptr<CDesktopHost> desktop = InstallDesktopHost();
  QStringList texts;
  EXPECT_EQ(Open("tiff-side-beyond-limit.tif", &texts), nullptr);
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Not enough memory"))) << texts[0].toStdString();
  EXPECT_TRUE(main->Children().empty());
}

TEST_F(PictureOpen, AJpegStandsUprightAndCutFilesSayTheyAreIncomplete) {
  CMangaEngine* upright = Open("jpeg-orientation-6.jpg");
  ASSERT_NE(upright, nullptr);
  // Stored 16 x 8 with red on its left half, tagged to be turned a quarter clockwise.
  ASSERT_EQ(upright->GetWidth(), 8);
  ASSERT_EQ(upright->GetHeight(), 16);
  EXPECT_EQ(upright->GetDpi(), 300);
  const std::uint32_t top = upright->GetActiveLayer()->GetTile32().GetPixel(4, 3);
  const std::uint32_t bottom = upright->GetActiveLayer()->GetTile32().GetPixel(4, 12);
  EXPECT_GT((top >> 16) & 0xFF, 150u);
  EXPECT_LT(top & 0xFF, 80u);
  EXPECT_GT(bottom & 0xFF, 200u);

  QStringList texts;
  CMangaEngine* cut = Open("jpeg-cut.jpg", &texts);
  ASSERT_NE(cut, nullptr);
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].startsWith(ToQString(UiTextMain(64))));
  EXPECT_EQ(cut->GetWidth(), 64);

  // Cut BMPs keep the rows they hold: the bottom one of a file stored bottom up, the top one of a
  // file stored top down.
  struct TCut {
    const char* file;
    const char* whole;
    int row;
  };
  const TCut cuts[] = {{"bmp-rle4-cut.bmp", "bmp-rle4.bmp", 22},
                       {"bmp-4bit-top-down-cut.bmp", "bmp-4bit-top-down.bmp", 0}};
  for (const TCut& c : cuts) {
    SCOPED_TRACE(c.file);
    CMangaEngine* part = Open(c.file, &texts);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(ToQString(UiTextMain(64))));
    const test::TDecoded whole = test::DecodeWithMagick(Fixture(c.whole));
    ASSERT_EQ(part->GetWidth(), whole.width);
    ASSERT_EQ(part->GetHeight(), whole.height);
    for (int x = 0; x < whole.width; ++x)
      EXPECT_EQ(part->GetActiveLayer()->GetTile32().GetPixel(x, c.row), whole.At(x, c.row)) << x;
  }
}

// Files cut where the readers once went on without a word, or refused them as unreadable. A palette
// TIFF that Pillow wrote, cut so that its colour map lies past the end: libtiff drops the map and the
// picture opened grey, so it is refused as incomplete. A coloured 1-bit BMP cut inside its first row went to
// the desktop's decoder, which opened it blank without a word; cut after three rows, the rows it lacked held
// whatever the memory held. Both open with the rows they hold, as ImageMagick reads the whole file, the
// others transparent, and say they are incomplete.
TEST_F(PictureOpen, FilesCutBeforeTheirPictureEndsSaySo) {
  const std::string folder = dir.File("cut") + "/";
  test::Run("mkdir -p '" + folder + "'");
  test::Run(
      "/usr/bin/python3 -c \"import sys; from PIL import Image\n"
      "im = Image.new('RGB', (129, 9))\n"
      "for y in range(9):\n"
      "  for x in range(129):\n"
      "    im.putpixel((x, y), (x * 37 % 256, y * 53 % 256, (x + y) * 13 % 256))\n"
      "im.quantize(16).save(sys.argv[1], compression='packbits')\" '" +
      folder + "palette.tif'");
  const std::vector<std::uint8_t> tiff = test::ReadFile(folder + "palette.tif");
  ASSERT_GT(tiff.size(), 200u);
  CMangaEngine* whole = OpenPath(folder + "palette.tif");
  ASSERT_NE(whole, nullptr);
  EXPECT_LE(WorstOf(*whole->GetActiveLayer(), test::DecodeWithMagick(folder + "palette.tif")), 1);
  // Refused as cut short, not as unreadable: that TIFF, one whose directory comes after its pixels
  // and so is gone, a PNG cut inside its pixels, a BMP cut inside its palette and one inside its
  // header, a JPEG cut before its scan, and PSD files cut inside their layers or their only picture.
  struct TRefused {
    const char* file;
    std::vector<std::uint8_t> bytes;
  };
  const auto head = [](const char* fixture, std::size_t n) {
    const std::vector<std::uint8_t> bytes = test::ReadFile(Fixture(fixture));
    return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
  };
  const TRefused refused[] = {{"palette-cut.tif", {tiff.begin(), tiff.end() - 40}},
                              {"directory-gone.tif", head("tiff-lzw.tif", 700)},
                              {"cut.png", head("png-interlaced.png", 400)},
                              {"palette-cut.bmp", head("bmp-1bit-colour.bmp", 58)},
                              {"header-cut.bmp", head("bmp-v5-24bit.bmp", 100)},
                              {"before-scan.jpg", head("jpeg-grey.jpg", 150)},
                              {"layers-cut.psd", head("psd-layers-rgb.psd", 200)},
                              // No layers, cut inside its merged picture: it opened with every
                              // pixel wrong.
                              {"merged-cut.psd", head("psd-rgb.psd", 200)}};
  QStringList texts;
  for (const TRefused& c : refused) {
    SCOPED_TRACE(c.file);
    test::WriteFile(folder + c.file, c.bytes);
    EXPECT_EQ(OpenPath(folder + c.file, &texts), nullptr);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(ToQString(UiTextMain(530)))) << texts[0].toStdString();
  }

  // 19 x 11, stored bottom up: 62 bytes of headers and palette, then rows of 4 bytes.
  const std::vector<std::uint8_t> bmp = test::ReadFile(Fixture("bmp-1bit-colour.bmp"));
  const test::TDecoded seen = test::DecodeWithMagick(Fixture("bmp-1bit-colour.bmp"));
  ASSERT_EQ(seen.height, 11);
  for (const int rows : {0, 3}) {
    SCOPED_TRACE(rows);
    const std::string cut = folder + "cut" + std::to_string(rows) + ".bmp";
    test::WriteFile(cut, {bmp.begin(), bmp.begin() + 62 + rows * 4 + 2});
    CMangaEngine* engine = OpenPath(cut, &texts);
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(ToQString(UiTextMain(64)))) << texts[0].toStdString();
    ASSERT_EQ(engine->GetWidth(), seen.width);
    ASSERT_EQ(engine->GetHeight(), seen.height);
    const CImageTile32& pixels = engine->GetActiveLayer()->GetTile32();
    for (int y = 0; y < seen.height; ++y) {
      for (int x = 0; x < seen.width; ++x) {
        const std::uint32_t expected = y >= seen.height - rows ? seen.At(x, y) : 0u;
        EXPECT_EQ(pixels.GetPixel(x, y), expected) << x << "," << y;
      }
    }
  }
}

// A layer's pixel at a document point as it shows: 8- and 1-bit layers in the layer's colour.
std::uint32_t ShownPixel(const CMangaLayer& layer, int x, int y) {
  const int px = x - layer.GetOffsetX();
  const int py = y - layer.GetOffsetY();
  const std::uint32_t colour = layer.GetColor() & 0xFFFFFFu;
  switch (layer.GetKind()) {
    case LayerKind::Bit8:
      return (std::uint32_t{layer.GetTile8().GetPixel(px, py)} << 24) | colour;
    case LayerKind::Bit1:
      return layer.GetTile1().GetPixel(px, py) != 0 ? 0xFF000000u | colour : 0;
    default:
      return layer.GetTile32().GetPixel(px, py);
  }
}

// A straight-alpha colour as it shows on white paper.
std::uint32_t OnWhite(std::uint32_t colour) {
  const std::uint32_t alpha = colour >> 24;
  std::uint32_t result = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8)
    result |= ((((colour >> shift) & 0xFF) * alpha + 255 * (255 - alpha) + 127) / 255) << shift;
  return result;
}

// The largest difference of a reference picture placed at (left, top) and a layer, both on white.
int Worst(const test::TDecoded& seen, int left, int top, const CMangaLayer& layer) {
  int worst = 0;
  for (int y = 0; y < seen.height; ++y) {
    for (int x = 0; x < seen.width; ++x)
      worst =
          std::max(worst, Difference(OnWhite(ShownPixel(layer, left + x, top + y)), OnWhite(seen.At(x, y))));
  }
  return worst;
}

TEST_F(PictureOpen, LayeredFilesOfEveryColourModeOpenWithTheReferencePixels) {
  // Files without layer records, made by psd-tools, a bitmap file ImageMagick wrote with one layer of
  // bits, and an indexed one with one layer of palette indices (against its merged picture, which
  // psd-tools reads). A merged image's fourth channel in a colour file is not its transparency, as
  // ImageMagick reads it too; a grey file's second one is, as psd-tools reads it.
  struct TMerged {
    const char* file;
    bool psdTools;
    int tolerance;  // CMYK is converted with rounding by the reference, truncated here
  };
  const TMerged merged[] = {{"psd-rgb.psd", false, 0},         {"psd-rgb-alpha.psd", false, 0},
                            {"psd-grey.psd", false, 0},        {"psd-grey-alpha.psd", true, 0},
                            {"psd-cmyk.psd", false, 1},        {"psd-bitmap.psd", false, 0},
                            {"psd-indexed-layer.psd", true, 0}};
  for (const TMerged& c : merged) {
    SCOPED_TRACE(c.file);
    // A grey file asks whether its lines become transparency: No.
    Answers answers({QMessageBox::NoRole});
    ASSERT_TRUE(main->OpenFile(Utf8ToWide(Fixture(c.file)), false));
    CMangaEngine& engine = main->GetActiveChild()->GetEngine();
    const test::TDecoded seen =
        c.psdTools ? test::DecodeWithPsdTools(Fixture(c.file)) : test::DecodeWithMagick(Fixture(c.file));
    ASSERT_GT(seen.width, 0);
    ASSERT_EQ(engine.GetWidth(), seen.width);
    ASSERT_EQ(engine.GetHeight(), seen.height);
    ASSERT_EQ(engine.GetLayers().GetCount(), 1);
    EXPECT_LE(Worst(seen, 0, 0, *engine.GetLayerAt(0)), c.tolerance);
  }
  // Layers that ImageMagick wrote: a full one and a half-transparent one set off from the corner, in
  // RGB, grey and CMYK, packed, and in RGB compressed with zlib as it writes them unless told otherwise.
  // Each layer has the pixels that ImageMagick reads of it, where it reads them.
  struct TLayered {
    const char* file;
    int tolerance;
  };
  const TLayered layered[] = {{"psd-layers-rgb.psd", 0},
                              {"psd-layers-grey.psd", 0},
                              {"psd-layers-cmyk.psd", 1},
                              {"psd-layers-zip.psd", 0}};
  for (const TLayered& c : layered) {
    SCOPED_TRACE(c.file);
    Answers answers({QMessageBox::NoRole, QMessageBox::AcceptRole});
    ASSERT_TRUE(main->OpenFile(Utf8ToWide(Fixture(c.file)), false));
    CMangaEngine& engine = main->GetActiveChild()->GetEngine();
    ASSERT_EQ(engine.GetLayers().GetCount(), 2);
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      int left = 0;
      int top = 0;
      const test::TDecoded seen = test::DecodeFrameWithMagick(Fixture(c.file), k + 1, left, top);
      ASSERT_GT(seen.width, 0);
      EXPECT_LE(Worst(seen, left, top, *engine.GetLayerAt(k)), c.tolerance);
    }
  }
}

TEST_F(PictureOpen, AOneBitPngKeepsItsResolution) {
  CMangaEngine* page = Open("png-1bit.png");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetDpi(), 350);
  EXPECT_EQ(page->GetActiveLayer()->GetKind(), LayerKind::Bit1);
}

// Layered files built byte by byte, opened as a user opens them.
class PsdOpen : public PictureOpen {
 protected:
  CMangaEngine* OpenBuilt(const std::vector<std::uint8_t>& bytes, QStringList& texts) {
    const std::string path = dir.File("built" + std::to_string(++built_) + ".psd");
    test::WriteFile(path, bytes);
    Answers answers({QMessageBox::AcceptRole, QMessageBox::AcceptRole});
    const bool opened = main->OpenFile(Utf8ToWide(path), false);
    texts = answers.Texts();
    return opened ? &main->GetActiveChild()->GetEngine() : nullptr;
  }

 private:
  int built_ = 0;
};

TEST_F(PsdOpen, DepthsAndColourModesItCannotTakeAreRefusedBeforeAnyQuestion) {
  struct TCase {
    std::uint16_t mode;
    std::uint16_t depth;
    std::int32_t message;
  };
  // Grey files would be asked about their lines first.
  const TCase cases[] = {{1, 16, 66}, {3, 16, 66}, {3, 32, 66}, {9, 8, 19}, {8, 8, 19}, {7, 8, 19}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(c.depth));
    test::TMergedPsd psd;
    psd.mode = c.mode;
    psd.depth = c.depth;
    const std::size_t bytes = std::size_t{4} * (c.depth / 8);
    psd.channels.assign(c.mode == 1 ? 1 : 3, std::vector<std::uint8_t>(bytes, 0x80));
    QStringList texts;
    EXPECT_EQ(OpenBuilt(psd.Build(), texts), nullptr);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(ToQString(UiTextMain(c.message)))) << texts[0].toStdString();
  }
}

TEST_F(PsdOpen, LayersCompressedWithZlibOpenWithAndWithoutPrediction) {
  // One row of rising and falling values per channel; predicted rows store each byte's step from the
  // one before it.
  const std::vector<std::vector<std::uint8_t>> values = {
      {10, 200, 30, 255, 0, 1}, {5, 6, 250, 4, 3, 2}, {128, 127, 129, 0, 255, 64}};
  const auto compressed = [](std::vector<std::uint8_t> row, bool predicted) {
    if (predicted) {
      for (std::size_t x = row.size() - 1; x > 0; --x)
        row[x] = static_cast<std::uint8_t>(row[x] - row[x - 1]);
    }
    std::vector<std::uint8_t> out(ZlibCompressBound(row.size()));
    std::size_t written = 0;
    EXPECT_TRUE(ZlibCompress(row.data(), row.size(), out.data(), written, out.size()));
    out.resize(written);
    return out;
  };
  for (const std::uint16_t compression : {2, 3}) {
    SCOPED_TRACE(compression);
    test::TLayeredPsd psd;
    psd.width = 6;
    psd.height = 1;
    test::TPsdLayer layer;
    layer.right = 6;
    layer.bottom = 1;
    layer.ids = {0, 1, 2};
    layer.compression = compression;
    for (const auto& channel : values) layer.channels.push_back(compressed(channel, compression == 3));
    psd.layers = {layer};
    QStringList texts;
    CMangaEngine* engine = OpenBuilt(psd.Build(), texts);
    ASSERT_NE(engine, nullptr) << texts.join(' ').toStdString();
    for (std::uint32_t x = 0; x < 6; ++x) {
      const std::uint32_t expected = 0xFF000000u | (std::uint32_t{values[0][x]} << 16) |
                                     (std::uint32_t{values[1][x]} << 8) | values[2][x];
      EXPECT_EQ(ShownPixel(*engine->GetLayerAt(0), static_cast<int>(x), 0), expected) << x;
    }
    // A stream cut short is a damaged file, not a picture of zeros.
    for (auto& channel : psd.layers[0].channels) channel.resize(channel.size() / 2);
    EXPECT_EQ(OpenBuilt(psd.Build(), texts), nullptr);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(ToQString(UiTextMain(34)))) << texts[0].toStdString();
  }
}

TEST_F(PsdOpen, WhatTheEngineLacksIsLeftOutAndListedInOneMessage) {
  test::TLayeredPsd psd;
  psd.width = 4;
  psd.height = 4;
  // A colour file's layer of grey and transparency: channels 0 and -1.
  test::TPsdLayer grey;
  grey.right = 4;
  grey.bottom = 4;
  grey.ids = {0, -1};
  std::vector<std::uint8_t> levels(16);
  for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = static_cast<std::uint8_t>(0x20 + i * 8);
  grey.channels = {levels, std::vector<std::uint8_t>(16, 255)};
  grey.name = "grey";
  // A blend mode beyond the engine's and a layer mask.
  test::TPsdLayer light = grey;
  light.name = "light";
  light.key = "hLit";
  light.mask = std::vector<std::uint8_t>(20, 0);
  light.mask[3] = 4;  // a 4 x 4 rectangle
  light.mask[7] = 4;
  psd.layers = {grey, light};
  QStringList texts;
  CMangaEngine* engine = OpenBuilt(psd.Build(), texts);
  ASSERT_NE(engine, nullptr);
  ASSERT_EQ(engine->GetLayers().GetCount(), 2);
  // Grey, not red: the two channels are grey and transparency whatever the file's colour mode.
  ASSERT_EQ(engine->GetLayerAt(0)->GetKind(), LayerKind::Bit32);
  EXPECT_EQ(engine->GetLayerAt(0)->GetTile32().GetPixel(1, 1), 0xFF484848u);
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].startsWith(ToQString(UiTextMain(67))));
  EXPECT_TRUE(texts[0].contains(ToQString(UiTextMain(68))));
  EXPECT_TRUE(texts[0].contains(ToQString(UiTextMain(70))));
  EXPECT_FALSE(texts[0].contains(ToQString(UiTextMain(71))));

  // A file that uses nothing of that kind opens without a word.
  psd.layers = {grey};
  EXPECT_NE(OpenBuilt(psd.Build(), texts), nullptr);
  EXPECT_TRUE(texts.isEmpty());
}

TEST_F(PsdOpen, ALegacyLayerNameIsReadInTheCodePageOfTheInterfaceLanguage) {
  test::TLayeredPsd psd;
  test::TPsdLayer layer;
  layer.right = 2;
  layer.bottom = 2;
  layer.ids = {0, 1, 2};
  layer.channels.assign(3, std::vector<std::uint8_t>(4, 0x40));
  struct TCase {
    std::int32_t language;
    std::string bytes;
    std::u16string name;
  };
  const TCase cases[] = {
      {1, "caf\xE9", u"caf\u00E9"},      // CP1252
      {0, "\x90\xFC\x89\xE6", u"線画"},  // CP932
      {2, "\xCF\xDF\xB8\xE5", u"线稿"},  // GBK
  };
  const std::int32_t language = GetUiLanguage();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.language);
    // As the language setting applies it.
    SetUiLanguage(c.language);
    layer.name = c.bytes;
    psd.layers = {layer};
    QStringList texts;
    CMangaEngine* engine = OpenBuilt(psd.Build(), texts);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->GetLayerAt(0)->GetName(), c.name);
  }
  SetUiLanguage(language);
}

test::TPsdLayer SolidLayer(std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h,
                           std::uint32_t rgb) {
  test::TPsdLayer layer;
  layer.left = left;
  layer.top = top;
  layer.right = left + w;
  layer.bottom = top + h;
  const auto n = static_cast<std::size_t>(w * h);
  layer.ids = {0, 1, 2, -1};
  layer.channels = {std::vector<std::uint8_t>(n, static_cast<std::uint8_t>(rgb >> 16)),
                    std::vector<std::uint8_t>(n, static_cast<std::uint8_t>(rgb >> 8)),
                    std::vector<std::uint8_t>(n, static_cast<std::uint8_t>(rgb)),
                    std::vector<std::uint8_t>(n, 255)};
  return layer;
}

TEST_F(PsdOpen, ALayerClippedToAPassThroughFolderReopensAsTheSamePicture) {
  test::TLayeredPsd psd;
  psd.width = 8;
  psd.height = 8;
  test::TPsdLayer marker;
  marker.name = "</Layer group>";
  marker.section = 3;
  test::TPsdLayer square = SolidLayer(2, 2, 3, 3, 0xFF0000);
  square.name = "square";
  test::TPsdLayer folder;
  folder.name = "folder";
  folder.section = 1;
  folder.sectionKey = "pass";
  folder.key = "pass";
  test::TPsdLayer tone = SolidLayer(0, 0, 8, 8, 0x0000FF);
  tone.name = "tone";
  tone.clipping = 1;
  psd.layers = {marker, square, folder, tone};
  QStringList texts;
  CMangaEngine* first = OpenBuilt(psd.Build(), texts);
  ASSERT_NE(first, nullptr);
  // The folder keeps the mode its "lsct" block gives.
  const auto folderMode = [](CMangaEngine& engine) {
    for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
      if (engine.GetLayerAt(i)->IsFolder()) return engine.GetLayerAt(i)->GetBlendMode();
    }
    return -1;
  };
  EXPECT_EQ(folderMode(*first), static_cast<std::int32_t>(BlendMode::Through));
  CImage32 before(8, 8);
  RenderDocumentImage(*first, before);

  // Saved as a layered PSD, opened again and saved over: the same picture, and a pass-through folder
  // in the file.
  main->Forms().Get<TFormPSDOption>().CheckBoxCombine->setChecked(false);
  const std::string ours = dir.File("ours.psd");
  {
    Answers answers({QMessageBox::AcceptRole, QMessageBox::AcceptRole});
    ASSERT_TRUE(main->GetActiveChild()->SaveToFile(Utf8ToWide(ours)))
        << answers.Texts().join(' ').toStdString();
  }
  Answers answers({QMessageBox::AcceptRole, QMessageBox::AcceptRole});
  ASSERT_TRUE(main->OpenFile(Utf8ToWide(ours), false));
  CMangaEngine& again = main->GetActiveChild()->GetEngine();
  EXPECT_EQ(folderMode(again), static_cast<std::int32_t>(BlendMode::Through));
  CImage32 after(8, 8);
  RenderDocumentImage(again, after);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(after.GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
  }
  ASSERT_TRUE(main->GetActiveChild()->SaveToFile(Utf8ToWide(ours)));
  const std::string modes = test::Run(
      "/usr/bin/python3 -c \"import sys; from psd_tools import PSDImage\n"
      "print(' '.join(str(l.blend_mode) for l in PSDImage.open(sys.argv[1]).descendants()))\" '" +
      ours + "'");
  EXPECT_NE(modes.find("PASS_THROUGH"), std::string::npos) << modes;
}

}  // namespace
}  // namespace zenk
