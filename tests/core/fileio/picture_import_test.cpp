/*
 * Feeds PNG, BMP, TIFF and JPEG files to the readers and checks pixels, resolution and refusals.
 * Ordinary files come from ImageMagick's convert through Make and are compared with what
 * ImageMagick decodes from them. Rare or broken layouts are assembled byte by byte by MakeBmp and
 * MakeTiff, whose parameters let a test alter one header field at a time. Several refusal tests
 * preset the outputs with marker values to show that a failed read leaves them alone. The last
 * test passes seed files to ReadMutations together with small adapters that run the readers.
 */
#include <gtest/gtest.h>

#include "core/fileio/picture_tools.h"
#include "core/fileio/pictures/bmp_reader.h"
#include "core/fileio/pictures/image_import.h"
#include "core/fileio/pictures/jpeg_codec.h"
#include "core/fileio/pictures/png_decoder.h"
#include "core/fileio/pictures/tiff_reader.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives each test its own directory, so names such as a.bmp or x.tif can be reused and overwritten
// freely.
struct PictureImport : ::testing::Test {
  test::TempDir dir;

  /// Runs convert; a last argument that ends in ':' names the output format.
  std::string Make(const std::string& name, const std::string& convertArguments) {
    const std::string path = dir.File(name);
    const bool format = !convertArguments.empty() && convertArguments.back() == ':';
    // The path must follow a format prefix without a space: "... BMP3:" becomes
    // BMP3:'/dir/c24.bmp', while other arguments get a space before the quoted path. EXPECT is
    // used because ASSERT cannot appear in a function that returns a value.
    EXPECT_TRUE(test::Convert(convertArguments + (format ? "'" : " '") + path + "'")) << convertArguments;
    return path;
  }
};

// With opaque set, the expected alpha is forced to 255 while the colours must still agree, for
// files whose transparency the reader ignores. The first assertion stops an empty decode from
// matching an empty image.
void ExpectSamePixels(const zenk::CImage32& image, const test::TDecoded& expected, bool opaque) {
  ASSERT_GT(expected.width, 0);
  ASSERT_EQ(image.GetWidth(), expected.width);
  ASSERT_EQ(image.GetHeight(), expected.height);
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      const std::uint32_t want = opaque ? expected.At(x, y) | 0xFF000000u : expected.At(x, y);
      ASSERT_EQ(image.GetPixel(x, y), want) << x << "," << y;
    }
  }
}

TEST_F(PictureImport, PngOfEveryColourTypeAndDepthReadsAsAnotherDecoderSeesIt) {
  const std::string gradient = "-size 23x9 gradient:'rgb(250,10,40)'-'rgb(5,200,90)' ";
  const struct {
    const char* name;
    std::string arguments;
    bool opaque;  // transparency chunks are not read
    bool deep;    // 16-bit samples are cut to their high byte
  } kCases[] = {
      {"grey 8", gradient + "-colorspace gray -depth 8 -define png:color-type=0", false, false},
      {"grey 2", gradient + "-colorspace gray -depth 2 -define png:color-type=0 -define png:bit-depth=2",
       false, false},
      {"grey 16", gradient + "-colorspace gray -depth 16 -define png:color-type=0", false, true},
      {"grey with alpha",
       gradient + "-colorspace gray -alpha set -channel A -fx 'i/w' -depth 8 -define png:color-type=4", false,
       false},
      {"rgb 8", gradient + "-depth 8 -define png:color-type=2", false, false},
      {"rgb 16", gradient + "-depth 16 -define png:color-type=2", false, true},
      {"rgba", gradient + "-alpha set -channel A -fx 'j/h' -depth 8 -define png:color-type=6", false, false},
      {"palette", gradient + "-colors 16 -depth 8 -define png:color-type=3", false, false},
      {"palette with transparency",
       gradient + "-colors 8 -transparent-color none -fill none -draw 'point 1,1' -define png:color-type=3",
       true, false},
      {"interlaced", gradient + "-depth 8 -interlace PNG -define png:color-type=2", false, false},
  };
  // Each case rewrites p.png and reads it with a decoder of its own.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = Make("p.png", c.arguments);
    zenk::CPngDecoder decoder;
    ASSERT_TRUE(decoder.Open(test::Wide(path)));
    // No density is passed to convert, and the decoder is expected to answer 600 in that case.
    EXPECT_EQ(decoder.GetDpi(), 600);
    zenk::CImage32 image;
    ASSERT_TRUE(zenk::ReadPngToImage32(decoder, &image, nullptr));
    // The deep flag is handed to the reference decoder as well, because cutting and rounding
    // differ: 0x12FF cut to its high byte is 0x12, while scaled and rounded to 8 bits it is 0x13.
    ExpectSamePixels(image, test::DecodeWithMagick(path, c.deep), c.opaque);
  }
}

TEST_F(PictureImport, GreyPngReadsAsInkWithItsResolution) {
  const std::string path = Make("g.png",
                                "-size 2x1 xc:black -fill white -draw 'point 1,0' -density 300 -units "
                                "PixelsPerInch -colorspace gray -depth 8 -define png:color-type=0");
  zenk::CPngDecoder decoder;
  ASSERT_TRUE(decoder.Open(test::Wide(path)));
  // 300 dpi is stored as 11811 whole pixels per metre, which converts back to 299.9994, so the
  // decoder must round and not truncate.
  EXPECT_EQ(decoder.GetDpi(), 300);
  EXPECT_EQ(decoder.GetBpp(), 8);
  zenk::CImage8 ink;
  ASSERT_TRUE(zenk::ReadPngToImage8(decoder, &ink, nullptr));
  // Grey is read as ink, the inverse of light: the black pixel gives 255 and the white one 0.
  EXPECT_EQ(ink.GetPixel(0, 0), 255);
  EXPECT_EQ(ink.GetPixel(1, 0), 0);
}

bool ReadPng(const std::string& path) {
  zenk::CPngDecoder decoder;
  zenk::CImage32 image;
  // The pixels are read only if Open succeeded, so a failure at either step gives false.
  return decoder.Open(test::Wide(path)) && zenk::ReadPngToImage32(decoder, &image, nullptr);
}

TEST_F(PictureImport, DamagedPngGivesFalse) {
  const Bytes png = test::ReadFile(Make("seed.png", "-size 31x17 plasma:red-blue -seed 3 -depth 8"));
  const std::string path = dir.File("bad.png");
  // Half a file still has a valid signature and header, so the damage shows up only once the pixel
  // data runs out.
  Bytes cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  test::WriteFile(path, cut);
  EXPECT_FALSE(ReadPng(path));
  int dpi = 0;
  zenk::CImage32 image;
  // The general loader must pass the decoder's failure on and not return a partly filled picture
  // as a success.
  EXPECT_FALSE(zenk::LoadImageFile(image, test::Wide(path), u".png", dpi));
  // ReadPng is handed over as the function to call; the outcome is not compared here, as a changed
  // byte need not make a file unreadable.
  test::ReadMutations(path, png, ReadPng);
}

// A BMP built by hand: 40-byte header, then palette and rows as given.
Bytes MakeBmp(std::int32_t width, std::int32_t height, int bits, const Bytes& palette, const Bytes& rows,
              std::uint32_t ppm = 3780, std::uint32_t headerSize = 40, std::uint32_t coloursUsed = 0) {
  // Fields land at fixed places that tests rely on: compression at byte 30, resolution at 38 and
  // 42, colours used at 46. headerSize must be at least 40, because the unsigned headerSize - 40
  // sets the zero filling. The caller pads the rows to 4 bytes. The default 3780 pixels per metre
  // reads as 96 dpi, and a negative height passes through the cast as its two's complement.
  test::CBytes b;
  const auto offset = static_cast<std::uint32_t>(14 + headerSize + palette.size());
  b.Text("BM").U32LE(static_cast<std::uint32_t>(offset + rows.size())).U32LE(0).U32LE(offset);
  b.U32LE(headerSize).U32LE(static_cast<std::uint32_t>(width)).U32LE(static_cast<std::uint32_t>(height));
  b.U16LE(1).U16LE(static_cast<std::uint32_t>(bits)).U32LE(0).U32LE(static_cast<std::uint32_t>(rows.size()));
  b.U32LE(ppm).U32LE(ppm).U32LE(coloursUsed).U32LE(0).Fill(headerSize - 40, 0).Append(palette).Append(rows);
  return b.Data();
}

TEST_F(PictureImport, OneBitBmpTakesTheDarkerEntryAsInk) {
  const std::string path = dir.File("a.bmp");
  // 9 x 2, rows bottom-up, 4 bytes each: the top row has its first and ninth pixel set.
  const Bytes rows = {0x00, 0x00, 0, 0, 0x80, 0x80, 0, 0};
  for (const bool whiteFirst : {true, false}) {
    SCOPED_TRACE(whiteFirst ? "white, black" : "black, white");
    // Palette entries are blue, green, red and a spare byte, so each of these palettes has exactly
    // two entries.
    const Bytes palette =
        whiteFirst ? Bytes{255, 255, 255, 0, 0, 0, 0, 0} : Bytes{0, 0, 0, 0, 255, 255, 255, 0};
    test::WriteFile(path, MakeBmp(9, 2, 1, palette, rows));
    zenk::CImage1 image;
    int dpi = 0;
    ASSERT_TRUE(zenk::ReadBmpToImage1(image, test::Wide(path), dpi, nullptr));
    EXPECT_EQ(dpi, 96);
    // With white first a set bit is black ink; with black first a clear bit is.
    const std::uint8_t set = whiteFirst ? 1 : 0;
    // The pixels at x = 0 and x = 8 are the top bits of the first and second byte, so the check
    // covers the step from one byte to the next.
    EXPECT_EQ(image.GetPixel(0, 0), set);
    EXPECT_EQ(image.GetPixel(8, 0), set);
    EXPECT_EQ(image.GetPixel(1, 0), 1 - set);
    EXPECT_EQ(image.GetPixel(0, 1), 1 - set);
  }
}

TEST_F(PictureImport, BmpReadersMatchAnotherDecoder) {
  // Three pixels of 24 bits are 9 bytes, padded to 12, so the comparison also covers the skipping
  // of row padding.
  const std::string gradient =
      "-size 3x5 gradient:'rgb(250,10,40)'-'rgb(5,200,90)' -density 300 -units PixelsPerInch ";
  const std::string colour24 = Make("c24.bmp", gradient + "-type TrueColor BMP3:");
  // Enough colours for an 8-bit palette rather than a 4-bit one.
  const std::string noise = "-size 40x5 plasma: -seed 1 ";
  const std::string palette8 = Make("p8.bmp", noise + "-colors 100 -type Palette -compress None BMP3:");
  const std::string grey8 =
      Make("g8.bmp", noise + "-colorspace gray -colors 100 -type Palette -compress None BMP3:");
  int bpp = 0;
  // Preset to the opposite of what is expected, so the probe has to write the value for the check
  // to pass.
  bool compressed = true, coloured = false;
  ASSERT_TRUE(zenk::ProbeBmpFile(test::Wide(colour24), bpp, compressed, coloured));
  EXPECT_EQ(bpp, 24);
  EXPECT_FALSE(compressed);
  zenk::CImage32 image;
  int dpi = 0;
  ASSERT_TRUE(zenk::ReadBmp24ToImage32(image, test::Wide(colour24), dpi, nullptr));
  EXPECT_EQ(dpi, 300);
  ExpectSamePixels(image, test::DecodeWithMagick(colour24), false);

  ASSERT_TRUE(zenk::ProbeBmpFile(test::Wide(palette8), bpp, compressed, coloured));
  EXPECT_EQ(bpp, 8);
  // Both 8-bit files have a palette; the probe must tell a palette with colours from one made of
  // greys alone.
  EXPECT_TRUE(coloured);
  ASSERT_TRUE(zenk::ReadBmp8ToImage32(image, test::Wide(palette8), dpi, nullptr));
  ExpectSamePixels(image, test::DecodeWithMagick(palette8), false);

  ASSERT_TRUE(zenk::ProbeBmpFile(test::Wide(grey8), bpp, compressed, coloured));
  EXPECT_EQ(bpp, 8);
  EXPECT_FALSE(coloured);
  zenk::CImage8 ink;
  ASSERT_TRUE(zenk::ReadBmpToImage8(ink, test::Wide(grey8), dpi, nullptr));
  const test::TDecoded expected = test::DecodeWithMagick(grey8);
  ASSERT_EQ(ink.GetWidth(), expected.width);
  for (int y = 0; y < expected.height; ++y) {
    // The reference gives light and the reader gives ink, so a palette grey of 200 must come back
    // as 55.
    for (int x = 0; x < expected.width; ++x) EXPECT_EQ(ink.GetPixel(x, y), 255 - (expected.At(x, y) & 0xFF));
  }
}

TEST_F(PictureImport, ATopDownBmpReadsItsFirstRowAtTheTop) {
  // One 24-bit pixel is 3 bytes in the order blue, green, red, padded to 4. Index 0 is therefore
  // the blue of the first row, and index 6 = 4 + 2 the red of the second.
  Bytes rows(4 * 2, 0);
  rows[0] = 0xFF;  // the first row stored: blue
  rows[6] = 0xFF;  // the second: red
  const std::string path = dir.File("t.bmp");
  // The height of -2 marks the rows as stored from the top down; its absolute value is the number
  // of rows.
  test::WriteFile(path, MakeBmp(1, -2, 24, {}, rows));
  zenk::CImage32 image;
  int dpi = 0;
  ASSERT_TRUE(zenk::ReadBmp24ToImage32(image, test::Wide(path), dpi, nullptr));
  EXPECT_EQ(image.GetPixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(image.GetPixel(0, 1), 0xFFFF0000u);
}

TEST_F(PictureImport, BmpReadersRefuseWhatTheyDoNotKnow) {
  const Bytes rows24(4 * 2, 0x40);  // 1 x 2 pixels, each row padded to 4 bytes
  auto cut = MakeBmp(1, 2, 24, {}, rows24);
  // The byte removed is just the padding of the last stored row, yet the file must be refused: the
  // reader requires whole padded rows.
  cut.resize(cut.size() - 1);
  const struct {
    const char* name;
    Bytes file;
  } kCases[] = {
      {"a header of unknown length", MakeBmp(1, 2, 24, {}, rows24, 3780, 64)},
      {"zero width", MakeBmp(0, 2, 24, {}, rows24)},
      {"rows cut short", cut},
      {"another bit count", MakeBmp(1, 2, 8, Bytes(1024, 0), Bytes(8, 0))},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("x.bmp");
    test::WriteFile(path, c.file);
    // The marker picture and the dpi of -1 must survive the refusal, so a caller's data is not
    // touched by a file that fails.
    zenk::CImage32 image(2, 2);
    image.Fill(0x11223344);
    int dpi = -1;
    EXPECT_FALSE(zenk::ReadBmp24ToImage32(image, test::Wide(path), dpi, nullptr));
    EXPECT_EQ(image.GetPixel(1, 1), 0x11223344u);
    EXPECT_EQ(dpi, -1);
  }
  // The longer headers of later forms: the palette and the rows follow the whole header.
  for (const std::uint32_t header : {52u, 56u, 108u, 124u}) {
    SCOPED_TRACE(header);
    const std::string longer = dir.File("v.bmp");
    test::WriteFile(longer, MakeBmp(1, 2, 24, {}, rows24, 3780, header));
    zenk::CImage32 image;
    int dpi = 0;
    ASSERT_TRUE(zenk::ReadBmp24ToImage32(image, test::Wide(longer), dpi, nullptr));
    EXPECT_EQ(image.GetPixel(0, 1), 0xFF404040u);
    EXPECT_EQ(dpi, 96);
  }
  const std::string path = dir.File("y.bmp");
  // 257 entries are one more than an 8-bit index can reach. The palette is present in full, so it
  // is the count itself that must be refused, by the probe as well as by the reader.
  test::WriteFile(path, MakeBmp(1, 1, 8, Bytes(257 * 4, 0), Bytes(4, 0), 3780, 40, 257));
  zenk::CImage8 ink;
  int dpi = 0, bpp = 0;
  bool compressed = false, coloured = false;
  EXPECT_FALSE(zenk::ProbeBmpFile(test::Wide(path), bpp, compressed, coloured));
  EXPECT_FALSE(zenk::ReadBmpToImage8(ink, test::Wide(path), dpi, nullptr));
}

TEST_F(PictureImport, BmpPaletteEntriesTheFileLacksAreBlackAndDpiMayBeZero) {
  const std::string path = dir.File("p.bmp");
  // Two palette entries (white, red); index 7 has none.
  test::WriteFile(path, MakeBmp(3, 1, 8, {255, 255, 255, 0, 0, 0, 255, 0}, {0, 1, 7, 0}, 0, 40, 2));
  zenk::CImage32 image;
  // Starts at -1 so that the 0 expected below is seen to be written by the reader, from a stored
  // resolution of 0.
  int dpi = -1;
  ASSERT_TRUE(zenk::ReadBmp8ToImage32(image, test::Wide(path), dpi, nullptr));
  EXPECT_EQ(dpi, 0);
  EXPECT_EQ(image.GetPixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(image.GetPixel(1, 0), 0xFFFF0000u);
  // Index 7 lies beyond the two entries given; it must read as opaque black and not make the read
  // fail.
  EXPECT_EQ(image.GetPixel(2, 0), 0xFF000000u);
}

// A TIFF built by hand: the directory at byte 8, entries as given, then extra data from byte `dataAt`.
struct TTiffEntry {
  // One 12-byte directory entry. Type 3 is a 16-bit number, 4 a 32-bit number and 5 a fraction; a
  // fraction does not fit, so value then holds the file offset of its two 32-bit halves. A small
  // number written in little-endian order sits correctly in the first bytes of the field.
  std::uint16_t tag, type;
  std::uint32_t count, value;
};

Bytes MakeTiff(const std::vector<TTiffEntry>& entries, const Bytes& extra, const char* order = "II",
               std::uint32_t first = 8) {
  // The order mark and the first offset change only the header: the numbers stay little-endian and
  // the directory stays at byte 8. Entries are written in the order given, without sorting.
  test::CBytes b;
  b.Text(order).U16LE(42).U32LE(first).U16LE(static_cast<std::uint32_t>(entries.size()));
  for (const auto& e : entries) b.U16LE(e.tag).U16LE(e.type).U32LE(e.count).U32LE(e.value);
  b.U32LE(0).Append(extra);
  return b.Data();
}

std::uint32_t ExtraAt(std::size_t entries) {
  // Header 8, entry count 2, 12 for each entry and 4 for the offset of the next directory: nine
  // entries put the extra data at byte 122.
  return static_cast<std::uint32_t>(8 + 2 + entries * 12 + 4);
}

// 2 x 2 grey with the given tags changed; resolution 300/1 then 600/1 follows the directory.
std::vector<TTiffEntry> GreyEntries(std::size_t count) {
  // count is the number of entries the finished directory will have, not the number returned,
  // which is nine in each case. It must match in the end, or the offsets miss: with nine, the
  // fractions lie at 122 and 130 and the pixels at 138. Tests also address entries by index, so
  // their order matters: 3 is the photometric tag, 4 the samples, 5 the bits, 8 the strip.
  const std::uint32_t extra = ExtraAt(count);
  return {{256, 4, 1, 2}, {257, 4, 1, 2},     {259, 3, 1, 1},         {262, 3, 1, 0},         {277, 3, 1, 1},
          {258, 3, 1, 8}, {282, 5, 1, extra}, {283, 5, 1, extra + 8}, {273, 4, 1, extra + 16}};
}

Bytes GreyExtra() {
  test::CBytes b;
  // The layout GreyEntries points at: two fractions of 8 bytes each, then four pixels in two rows
  // without padding.
  b.U32LE(300).U32LE(1).U32LE(600).U32LE(1).Append({0, 100, 200, 255});
  return b.Data();
}

TEST_F(PictureImport, TiffReadsGreyWithTheLaterResolution) {
  const std::string path = dir.File("g.tif");
  test::WriteFile(path, MakeTiff(GreyEntries(9), GreyExtra()));
  zenk::CImage8 ink;
  int dpi = 0, bpp = 0;
  ASSERT_TRUE(zenk::ReadTiffFile(nullptr, &ink, nullptr, dpi, bpp, test::Wide(path), nullptr));
  EXPECT_EQ(bpp, 8);
  // The horizontal entry says 300 and the vertical one after it 600; the later one wins.
  EXPECT_EQ(dpi, 600);
  EXPECT_EQ(ink.GetPixel(1, 0), 100);  // WhiteIsZero: the value is the ink
  EXPECT_EQ(ink.GetPixel(1, 1), 255);

  zenk::CImage32 colour;
  ASSERT_TRUE(zenk::LoadImageFile(colour, test::Wide(path), u".tif", dpi));
  // Loaded as a colour picture, ink turns into light: 255 - 100 = 155, which is 0x9B in each
  // channel.
  EXPECT_EQ(colour.GetPixel(1, 0), 0xFF9B9B9Bu);
  EXPECT_EQ(dpi, 600);
}

TEST_F(PictureImport, TiffRefusesWhatItCannotRead) {
  // Builds the valid file with the count and value of one tag replaced, so each case differs from
  // a readable file in a single respect.
  const auto with = [](std::uint16_t tag, std::uint32_t count, std::uint32_t value) {
    auto entries = GreyEntries(9);
    for (auto& e : entries) {
      if (e.tag == tag) e.count = count, e.value = value;
    }
    return MakeTiff(entries, GreyExtra());
  };
  auto planar = GreyEntries(10);
  // A tenth entry moves the extra data by 12 bytes, so the entries that hold offsets, the two
  // fractions and the strip, are shifted to match. Without this the file would fail for a wrong
  // offset and not for its planar layout.
  for (auto& e : planar) e.value += e.type == 5 || e.tag == 273 ? 12 : 0;
  planar.push_back({284, 3, 1, 2});
  auto noStrip = GreyEntries(8);
  // The strip is the last entry, so dropping it leaves eight, the number the offsets were computed
  // for.
  noStrip.pop_back();
  auto cut = MakeTiff(GreyEntries(9), GreyExtra());
  cut.pop_back();
  const struct {
    const char* name;
    Bytes file;
  } kCases[] = {
      {"big-endian", MakeTiff(GreyEntries(9), GreyExtra(), "MM")},
      {"directory elsewhere", MakeTiff(GreyEntries(9), GreyExtra(), "II", 16)},
      {"LZW", with(259, 1, 5)},
      {"16 bits a sample", with(258, 1, 16)},
      {"palette", with(262, 1, 3)},
      {"several strips", with(273, 2, 0)},
      {"planar", MakeTiff(planar, GreyExtra())},
      {"no strip", MakeTiff(noStrip, GreyExtra())},
      {"no samples tag",
       [&] {
         auto e = GreyEntries(9);
         // Renaming the tag to an unknown number removes the samples entry while keeping the
         // directory's length and offsets.
         e[4].tag = 999;
         return MakeTiff(e, GreyExtra());
       }()},
      {"pixels cut short", cut},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("x.tif");
    test::WriteFile(path, c.file);
    zenk::CImage8 ink(1, 1);
    zenk::CImage1 bits;
    zenk::CImage32 colour;
    int dpi = 42, bpp = -1;
    // All three destinations are offered, so a refusal cannot come from a missing image of the
    // right kind.
    EXPECT_FALSE(zenk::ReadTiffFile(&colour, &ink, &bits, dpi, bpp, test::Wide(path), nullptr));
    EXPECT_EQ(dpi, 42);
    EXPECT_EQ(ink.GetWidth(), 1);
  }
  // The right image must be there.
  const std::string path = dir.File("g.tif");
  test::WriteFile(path, MakeTiff(GreyEntries(9), GreyExtra()));
  zenk::CImage32 colour;
  int dpi = 0, bpp = 0;
  // The file is valid 8-bit grey, but only a colour image is offered: the reader does not convert,
  // it returns false.
  EXPECT_FALSE(zenk::ReadTiffFile(&colour, nullptr, nullptr, dpi, bpp, test::Wide(path), nullptr));
}

TEST_F(PictureImport, BlackIsZeroBilevelTiffKeepsInkAsOne) {
  auto entries = GreyEntries(9);
  entries[3].value = 1;  // BlackIsZero
  entries[5].value = 1;  // one bit
  test::CBytes extra;
  // The fractions still fill 16 bytes, so the pixels stay where the strip entry points. Each row
  // of 2 pixels takes one byte; 0x3F starts with two 0 bits, which are black here and must become
  // ink 1, the reverse of the stored bits.
  extra.U32LE(72).U32LE(0).U32LE(72).U32LE(0).Append({0x3F, 0xFF});  // two black pixels at the left of row 0
  const std::string path = dir.File("b.tif");
  test::WriteFile(path, MakeTiff(entries, extra.Data()));
  zenk::CImage1 bits;
  int dpi = 123, bpp = 0;
  ASSERT_TRUE(zenk::ReadTiffFile(nullptr, nullptr, &bits, dpi, bpp, test::Wide(path), nullptr));
  EXPECT_EQ(bpp, 1);
  EXPECT_EQ(dpi, 123);  // denominators of 0 leave the resolution alone
  EXPECT_EQ(bits.GetPixel(0, 0), 1);
  EXPECT_EQ(bits.GetPixel(1, 0), 1);
  EXPECT_EQ(bits.GetPixel(0, 1), 0);
}

TEST_F(PictureImport, LoadImageFileDispatchesByExactExtension) {
  const std::string png = Make("a.png", "-size 2x2 xc:'rgb(10,20,30)' -depth 8");
  const std::string jpeg = Make("a.jpg", "-size 8x8 xc:'rgb(200,100,50)' -quality 95");
  zenk::CImage32 image;
  int dpi = 0;
  EXPECT_TRUE(zenk::LoadImageFile(image, test::Wide(png), u".png", dpi));
  EXPECT_EQ(image.GetPixel(1, 1), 0xFF0A141Eu);
  EXPECT_EQ(dpi, 600);
  // The type is taken from the extension argument, not from the path or the content: the same
  // readable PNG is refused under a name in capitals or of another format, and dpi keeps its
  // value.
  EXPECT_FALSE(zenk::LoadImageFile(image, test::Wide(png), u".PNG", dpi));
  EXPECT_FALSE(zenk::LoadImageFile(image, test::Wide(png), u".gif", dpi));
  EXPECT_EQ(dpi, 600);
  ASSERT_TRUE(zenk::LoadImageFile(image, test::Wide(jpeg), u".jpg", dpi));
  // An exact match is possible although JPEG is lossy, because both decoders read the same file
  // and it is one flat colour.
  ExpectSamePixels(image, test::DecodeWithMagick(jpeg), false);
}

bool ReadAnyBmp(const std::string& path) {
  zenk::CImage32 image;
  zenk::CImage8 ink;
  zenk::CImage1 bits;
  int dpi = 0;
  zenk::ReadBmpToImage1(bits, test::Wide(path), dpi, nullptr);
  zenk::ReadBmpToImage8(ink, test::Wide(path), dpi, nullptr);
  // The single | is deliberate in effect: unlike || it does not stop at the first success, so all
  // the readers see each file. The results of the one-bit and grey readers above are dropped.
  return zenk::ReadBmp8ToImage32(image, test::Wide(path), dpi, nullptr) |
         zenk::ReadBmp24ToImage32(image, test::Wide(path), dpi, nullptr) |
         zenk::ReadBmpAnyToImage32(image, test::Wide(path), dpi, nullptr);
}

bool ReadAnyTiff(const std::string& path) {
  zenk::CImage32 image;
  zenk::CImage8 ink;
  zenk::CImage1 bits;
  int dpi = 0, bpp = 0;
  // Offering all three images lets the bit depth found in the file decide which one is filled, so
  // a changed depth still reaches a decoding path.
  return zenk::ReadTiffFile(&image, &ink, &bits, dpi, bpp, test::Wide(path), nullptr);
}

bool ReadJpeg(const std::string& path) {
  zenk::CImage32 image;
  return zenk::LoadJpegFile(image, test::Wide(path));
}

TEST_F(PictureImport, SurviveCutAndMutatedFiles) {
  const std::string path = dir.File("m");
  // Rows of 5 one-byte pixels are padded to 8, which makes 24 bytes for 3 rows; the palette is
  // full with 256 entries.
  EXPECT_GT(test::ReadMutations(path, MakeBmp(5, 3, 8, Bytes(1024, 9), Bytes(24, 3)), ReadAnyBmp), 0);
  // Runs of 4-bit pixels with a literal run, a skip and the end marker, and 32-bit bit fields.
  Bytes runs =
      MakeBmp(5, 3, 4, Bytes(64, 9), {3, 0x12, 0, 3, 0x45, 0x60, 0, 0, 0, 2, 1, 1, 2, 0x77, 0, 0, 0, 1});
  // Byte 30 is the compression field, and 2 means 4-bit run lengths. In the data, 3, 0x12 is a run
  // of three pixels 1, 2, 1; 0, 3 introduces the three literal pixels 4, 5, 6; 0, 2, 1, 1 skips
  // one pixel across and one row; 0, 0 ends a row and 0, 1 the picture.
  runs[30] = 2;
  EXPECT_GT(test::ReadMutations(path, runs, ReadAnyBmp), 0);
  Bytes fields = MakeBmp(3, 2, 32, {0, 0, 0xF0, 0x3F, 0, 0xFC, 0x0F, 0, 0xFF, 0x03, 0, 0}, Bytes(24, 0x5A));
  // Compression 3 means bit fields: the 12 bytes in the palette's place are the masks 0x3FF00000,
  // 0x000FFC00 and 0x000003FF, ten bits each for red, green and blue.
  fields[30] = 3;
  EXPECT_GT(test::ReadMutations(path, fields, ReadAnyBmp), 0);
  EXPECT_GT(test::ReadMutations(path, MakeTiff(GreyEntries(9), GreyExtra()), ReadAnyTiff), 0);
  const Bytes jpeg = test::ReadFile(Make("seed.jpg", "-size 24x16 plasma: -seed 2 -quality 90"));
  EXPECT_GT(test::ReadMutations(path, jpeg, ReadJpeg), 0);
}

}  // namespace
