/*
 * Reads a picture file into a new document of one layer. LoadPictureDocument passes the path to
 * ReadPicture, which picks a reader by extension; the reader fills one image of a TPicture and
 * leaves its depth in bpp. That depth then decides which image the engine is built from, so a
 * reader must set both in agreement. BMP and TIFF try the program's own readers first and fall
 * back to more general decoders. Failures travel back as a PictureProblem, which
 * PictureProblemText turns into words.
 */
#include "ui/app/picture_open.h"

#include <cmath>

#include "core/engine/manga_engine.h"
#include "core/fileio/pictures/bmp_reader.h"
#include "core/fileio/pictures/image_import.h"
#include "core/fileio/pictures/jpeg_codec.h"
#include "core/fileio/pictures/picture_file.h"
#include "core/fileio/pictures/png_decoder.h"
#include "core/fileio/pictures/tiff_decoder.h"
#include "core/fileio/pictures/tiff_reader.h"
#include "core/lang/text_catalogue.h"
#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {
namespace {

// Lower case with the full stop, compared exactly. An entry added here also needs a branch in
// ReadPicture, or the file is refused as unreadable.
constexpr std::u16string_view kExtensions[] = {u".png", u".bmp", u".jpg", u".jpeg", u".tif", u".tiff"};
// The PNG colour type for plain grey; grey with alpha is a different type and so is read as
// 32-bit.
constexpr int kPngGrey = 0;

// What a reader hands over. bpp (1, 8 or 32) names the image that counts; the others may be empty
// or hold an intermediate step, such as the 32-bit decode behind an 8-bit page. The dpi of 600
// stands until a file gives a positive one.
struct TPicture {
  CImage32 image32;
  CImage8 image8;
  CImage1 image1;
  int bpp = 32;
  int dpi = 600;
};

// Black pixels as ink of a 1-bit page.
bool ToImage1(const CImage32& colour, CImage1& bits) {
  if (!bits.Resize(colour.GetWidth(), colour.GetHeight())) return false;
  for (std::int32_t y = 0; y < colour.GetHeight(); ++y) {
    const std::uint32_t* row = colour.PixelAt(0, y);
    // The mask drops alpha, and just pure black counts: 0xFF000000 sets the pixel, 0xFF010101
    // leaves it clear.
    for (std::int32_t x = 0; x < colour.GetWidth(); ++x) bits.SetPixel(x, y, (row[x] & 0xFFFFFFu) == 0);
  }
  return true;
}

// Grey levels as ink of an 8-bit page (255 - grey).
bool ToImage8(const CImage32& colour, CImage8& grey) {
  if (!grey.Resize(colour.GetWidth(), colour.GetHeight())) return false;
  for (std::int32_t y = 0; y < colour.GetHeight(); ++y) {
    const std::uint32_t* row = colour.PixelAt(0, y);
    std::uint8_t* out = grey.PixelAt(0, y);
    // The lowest byte is enough because the channels of a grey pixel are equal. Grey 200 becomes
    // ink 55, white 0 and black 255.
    for (std::int32_t x = 0; x < colour.GetWidth(); ++x)
      out[x] = static_cast<std::uint8_t>(255 - (row[x] & 0xFF));
  }
  return true;
}

// The desktop's codecs, at the depth of layer that holds what they decoded.
PictureProblem ReadHost(const std::u16string& path, std::string_view format, TPicture& picture) {
  TDecodedPicture seen;
  const PictureProblem problem = LoadHostPicture(picture.image32, path, format, seen);
  if (problem != PictureProblem::None) return problem;
  // Alpha keeps a picture at 32 bits, since ToImage1 and ToImage8 would drop it. Depths other than
  // 1 and 8 stay at 32 bits too.
  if (seen.depth == 1 && !seen.alpha) {
    picture.bpp = 1;
    return ToImage1(picture.image32, picture.image1) ? PictureProblem::None : PictureProblem::NoMemory;
  }
  if (seen.depth == 8 && !seen.alpha) {
    picture.bpp = 8;
    return ToImage8(picture.image32, picture.image8) ? PictureProblem::None : PictureProblem::NoMemory;
  }
  picture.bpp = 32;
  return PictureProblem::None;
}

// Plain grey without transparency goes to the 8-bit reader, and everything else to the 32-bit one.
// The colour type, depth and resolution are asked for after Open has succeeded.
PictureProblem ReadPng(const std::u16string& path, TPicture& picture) {
  CPngDecoder decoder;
  // A file cut short is refused as such: the program does not open part of a PNG.
  const auto failure = [&decoder] {
    return decoder.EndedEarly() ? PictureProblem::Incomplete : PictureProblem::Unreadable;
  };
  if (!decoder.Open(path)) return failure();
  if (decoder.GetDpi() > 0) picture.dpi = decoder.GetDpi();
  if (decoder.GetColorType() == kPngGrey && !decoder.HasTransparency()) {
    // A black-and-white page stays one: a 1-bit grey file becomes a 1-bit layer.
    const bool oneBit = decoder.GetBitDepth() == 1;
    picture.bpp = oneBit ? 1 : 8;
    // A 1-bit file passes through the 8-bit image as well, and is reduced to single bits below.
    if (!ReadPngToImage8(decoder, &picture.image8, {})) return failure();
    if (!oneBit) return PictureProblem::None;
    const CImage8& ink = picture.image8;
    if (!picture.image1.Resize(ink.GetWidth(), ink.GetHeight())) return PictureProblem::NoMemory;
    for (std::int32_t y = 0; y < ink.GetHeight(); ++y) {
      // Ink from 128 to 255 sets the pixel, and 0 to 127 leaves it clear.
      for (std::int32_t x = 0; x < ink.GetWidth(); ++x)
        picture.image1.SetPixel(x, y, ink.GetPixel(x, y) >= 128);
    }
    return PictureProblem::None;
  }
  return ReadPngToImage32(decoder, &picture.image32, {}) ? PictureProblem::None : failure();
}

// The horizontal resolution of any BMP header but the oldest, 0 when it gives none.
int BmpDpi(const std::u16string& path) {
  CFileSeek file;
  std::int64_t size = 0;
  // 42 bytes reach just past the horizontal resolution, a four-byte field at offset 38. A file too
  // short for that counts as giving none.
  std::uint8_t head[42] = {};
  if (!OpenPictureFile(path, file, size) || !file.Read(head, sizeof head)) return 0;
  // The header's own size is at offset 14; below 40 bytes it has no resolution field.
  if (GetU32LE(head + 14) < 40) return 0;
  const auto perMetre = static_cast<std::int32_t>(GetU32LE(head + 38));
  // Pixels per metre to pixels per inch, rounded: 23622 x 0.0254 = 599.9988 gives 600. Zero and
  // negative values give 0.
  return perMetre > 0 ? static_cast<int>(std::lround(perMetre * 0.0254)) : 0;
}

// Our readers take the plain forms; whatever they refuse goes to the desktop's codec.
PictureProblem ReadBmp(const std::u16string& path, TPicture& picture, TPictureReport& report) {
  int bpp = 0;
  bool compressed = false;
  bool coloured = false;
  // The first of three attempts. Depths not listed leave read false and fall through, as does a
  // listed reader that fails. The 24-bit and coloured 8-bit branches rely on bpp still being 32.
  if (ProbeBmpFile(path, bpp, compressed, coloured) && !compressed) {
    int dpi = 0;
    bool read = false;
    if (bpp == 1 && !coloured) {
      picture.bpp = 1;
      read = ReadBmpToImage1(picture.image1, path, dpi, {});
    } else if (bpp == 8 && !coloured) {
      picture.bpp = 8;
      read = ReadBmpToImage8(picture.image8, path, dpi, {});
    } else if (bpp == 8) {
      read = ReadBmp8ToImage32(picture.image32, path, dpi, {});
    } else if (bpp == 24) {
      read = ReadBmp24ToImage32(picture.image32, path, dpi, {});
    }
    if (read) {
      if (dpi > 0) picture.dpi = dpi;
      return PictureProblem::None;
    }
  }
  int dpi = 0;
  // The second attempt. It must set bpp again, because a failed 1-bit or 8-bit attempt has already
  // changed it.
  if (ReadBmpAnyToImage32(picture.image32, path, dpi, {}, &report.incomplete)) {
    picture.bpp = 32;
    if (dpi > 0) picture.dpi = dpi;
    return PictureProblem::None;
  }
  const PictureProblem problem = ReadHost(path, "bmp", picture);
  // ReadHost leaves the resolution alone, so it is taken from the file header here.
  if (problem == PictureProblem::None && BmpDpi(path) > 0) picture.dpi = BmpDpi(path);
  // A plain "unreadable" is replaced by the reason BmpRefusal finds; other problems are passed on
  // as they are.
  if (problem == PictureProblem::Unreadable) return BmpRefusal(path);
  return problem;
}

// Tries the program's reader for upright files, then the general decoder. The summary is taken
// first because the orientation, the fallback's resolution and the refusal all come from it.
PictureProblem ReadTiff(const std::u16string& path, TPicture& picture) {
  const TTiffSummary summary = InspectTiffFile(path);
  // Our reader takes the rows as stored; a mirrored or turned file goes to libtiff's reading, which is
  // stood upright as every viewer shows it.
  const bool upright = summary.orientation <= 1 || summary.orientation > 8;
  if (upright &&
      ReadTiffFile(&picture.image32, &picture.image8, &picture.image1, picture.dpi, picture.bpp, path, {})) {
    return PictureProblem::None;
  }
  TTiffPicture decoded;
  const PictureProblem problem = DecodeTiffPicture(path, picture.image32, decoded);
  if (problem == PictureProblem::Unreadable) return TiffRefusal(summary);
  if (problem != PictureProblem::None) return problem;
  if (summary.dpi > 0) picture.dpi = summary.dpi;
  // Grey without transparency is a grey page, and black and white an ink page.
  if (decoded.bilevel) {
    picture.bpp = 1;
    return ToImage1(picture.image32, picture.image1) ? PictureProblem::None : PictureProblem::NoMemory;
  }
  if (decoded.grey && !decoded.alpha) {
    picture.bpp = 8;
    return ToImage8(picture.image32, picture.image8) ? PictureProblem::None : PictureProblem::NoMemory;
  }
  picture.bpp = 32;
  return PictureProblem::None;
}

// A truncated file can end two ways: if the load fails it is the refusal Incomplete, and if it
// succeeds the picture opens with report.incomplete set. bpp keeps its default of 32.
PictureProblem ReadJpeg(const std::u16string& path, TPicture& picture, TPictureReport& report) {
  TJpegFacts facts;
  if (!LoadJpegFile(picture.image32, path, &facts)) {
    return facts.incomplete ? PictureProblem::Incomplete : PictureProblem::Unreadable;
  }
  if (facts.dpi > 0) picture.dpi = facts.dpi;
  report.incomplete = facts.incomplete;
  return PictureProblem::None;
}

PictureProblem ReadPicture(const std::u16string& path, const std::u16string& extension, TPicture& picture,
                           TPictureReport& report) {
  if (extension == u".png") return ReadPng(path, picture);
  if (extension == u".bmp") return ReadBmp(path, picture, report);
  if (extension == u".tif" || extension == u".tiff") return ReadTiff(path, picture);
  if (extension == u".jpg" || extension == u".jpeg") return ReadJpeg(path, picture, report);
  return PictureProblem::Unreadable;
}

}  // namespace

// An exact comparison: ".png" matches, while ".PNG" and "png" do not, so callers lower the case
// and add the full stop first.
bool IsPictureExtension(const std::u16string& extension) {
  for (const std::u16string_view known : kExtensions) {
    if (known == extension) return true;
  }
  return false;
}

std::u16string PictureProblemText(PictureProblem problem) {
  switch (problem) {
    case PictureProblem::Incomplete:
      // A refusal: nothing of the file was opened.
      return UiTextMain(530);
    case PictureProblem::Compression:
      return UiTextMain(65);
    case PictureProblem::BitDepth:
      return UiTextMain(66);
    case PictureProblem::ColourMode:
      return UiTextMain(19);
    // The reason, then what the file is.
    case PictureProblem::JpegInBmp:
      return UiTextMain(65) + u"\n\n" + UiTextMain(531);
    case PictureProblem::PngInBmp:
      return UiTextMain(65) + u"\n\n" + UiTextMain(532);
    case PictureProblem::Bmp64:
      return UiTextMain(66) + u"\n\n" + UiTextMain(533);
    case PictureProblem::LargeDocument:
      return UiTextMain(534);
    // Takes Unreadable and every value not named above, None included.
    default:
      return UiTextMain(34);
  }
}

std::unique_ptr<CMangaEngine> LoadPictureDocument(const std::u16string& path, const std::u16string& extension,
                                                  const std::u16string& layerName, CMangaAlign* align,
                                                  CMangaSystem* system, TPictureReport* report) {
  TPicture picture;
  TPictureReport seen;
  // The reader may set seen.incomplete while it runs, and its result becomes the refusal.
  seen.refusal = ReadPicture(path, extension, picture, seen);
  // Copied before the early return, so the caller learns the reason for a refusal and also that an
  // opened file was incomplete.
  if (report != nullptr) *report = seen;
  if (seen.refusal != PictureProblem::None) return nullptr;
  auto engine = std::make_unique<CMangaEngine>(align, system);
  bool made = false;
  if (picture.bpp == 1) {
    made = engine->NewFromImage1(picture.image1);
  } else if (picture.bpp == 8) {
    made = engine->NewFromImage8(picture.image8);
  } else {
    made = engine->NewFromImage32(picture.image32);
  }
  if (!made) {
    // The copied report still says None at this point, so the failure to build the document has to
    // be written in.
    if (report != nullptr) report->refusal = PictureProblem::NoMemory;
    return nullptr;
  }
  engine->SetDpi(picture.dpi);
  CMangaLayer* layer = engine->GetActiveLayer();
  layer->SetName(layerName);
  layer->UpdateHistogram();
  engine->SetActiveLayer(0);
  // The document is named by its full path, whereas the layer has the caller's name.
  engine->SetName(path);
  return engine;
}

}  // namespace zenk
