/*
 * Checks the row-level steps between PSD channel data and image tiles, in both directions. On the
 * way in, a channel's bytes are copied into one byte of each 0xAARRGGBB pixel, CMYK inks are
 * parked there until they are converted, and finished rows go into tiles band by band. On the way
 * out, a plane is written as raw or packed rows and read back from the file. Most tests fill a row
 * with one known value, so a byte that lands in the wrong place shows in the comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/fileio/picture_tools.h"
#include "core/fileio/psd/pack_bits.h"
#include "core/fileio/psd/psd_channel_copy.h"
#include "core/fileio/psd/psd_channel_writer.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PsdChannels, CopiesEachChannelIntoItsPixelByte) {
  using zenk::ChannelCopy;
  // Long enough for whole vectors and a tail; every pixel starts as 0x11223344.
  constexpr std::int32_t kWidth = 37;
  // One value over a known pixel shows which byte was replaced: red turns 0x11223344 into
  // 0x115A3344.
  const Bytes channel(kWidth, 0x5A);
  const struct {
    const char* name;
    ChannelCopy copy;
    // Negative channel ids appear here as unsigned 16-bit values: -1, transparency, is 0xFFFF and
    // -2, the user mask, is 0xFFFE.
    std::uint16_t id;
    std::uint32_t pixel;
    bool alphaRow;  // the CMYK transparency goes to its own row
  } kCases[] = {
      {"rgb red", ChannelCopy::Rgb, 0, 0x115A3344, false},
      {"rgb blue", ChannelCopy::Rgb, 2, 0x1122335A, false},
      {"rgb transparency", ChannelCopy::Rgb, 0xFFFF, 0x5A223344, false},
      {"rgb fourth colour is ignored", ChannelCopy::Rgb, 3, 0x11223344, false},
      {"rgb mask is ignored", ChannelCopy::Rgb, 0xFFFE, 0x11223344, false},
      {"cmyk cyan parks in A", ChannelCopy::Cmyk, 0, 0x5A223344, false},
      {"cmyk black parks in R", ChannelCopy::Cmyk, 3, 0x115A3344, false},
      {"cmyk transparency", ChannelCopy::Cmyk, 0xFFFF, 0x11223344, true},
      {"grey", ChannelCopy::GreyAlpha, 0, 0x115A5A5A, false},
      {"grey transparency", ChannelCopy::GreyAlpha, 0xFFFF, 0x5A223344, false},
      {"grey opaque", ChannelCopy::GreyOpaque, 1, 0xFF5A5A5A, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> pixels(kWidth, 0x11223344u);
    Bytes alpha(kWidth, 0);
    switch (c.copy) {
      case ChannelCopy::Rgb:
        zenk::CopyRgbChannel(pixels.data(), channel.data(), kWidth, c.id);
        break;
      case ChannelCopy::Cmyk:
        zenk::CopyCmykChannel(pixels.data(), alpha.data(), channel.data(), kWidth, c.id);
        break;
      case ChannelCopy::GreyAlpha:
        zenk::CopyGreyAlphaChannel(pixels.data(), channel.data(), kWidth, c.id);
        break;
      default:
        // The opaque grey copy takes no channel id and sets alpha to 0xFF itself.
        zenk::CopyGreyChannelOpaque(pixels.data(), channel.data(), kWidth);
        break;
    }
    EXPECT_EQ(pixels, std::vector<std::uint32_t>(kWidth, c.pixel));
    // Checked in each case, so a transparency that goes to both the pixel and the alpha row, or to
    // the wrong one, is noticed.
    EXPECT_EQ(alpha, Bytes(kWidth, c.alphaRow ? 0x5A : 0));
  }
}

TEST(PsdChannels, FinishedRowsKeepNoColourWhereNothingShows) {
  const struct {
    const char* name;
    // `opaque` forces alpha to 255 whatever came in; `lines` turns darkness into alpha.
    bool opaque, lines;
    std::uint32_t in, out;
  } kCases[] = {
      {"transparent colour goes", false, false, 0x00123456, 0},
      {"translucent stays", false, false, 0x80123456, 0x80123456},
      {"opaque layer", true, false, 0x00123456, 0xFF123456},
      {"black line to alpha", false, true, 0xFF000000, 0xFF000000},
      {"white line to nothing", false, true, 0xFFFFFFFF, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // 21 is no multiple of 4 or 8, so code that works in blocks is left with a remainder to
    // handle.
    std::vector<std::uint32_t> pixels(21, c.in);
    zenk::FinishPixelRow(pixels.data(), 21, c.opaque, c.lines);
    EXPECT_EQ(pixels, std::vector<std::uint32_t>(21, c.out));
  }
}

// Tiles are made only where a row came in set, mid-tile and in the short last band, and every pixel
// no row set reads zero, whatever the memory held before.
TEST(PsdChannels, TilesMadeFromRowsHoldOnlyWhatTheRowsSet) {
  {
    // The plane is released at the end of this block, so the allocator may hand its memory, still
    // full of the pattern, to the tiles made below.
    zenk::CImageTile32 dirty;
    dirty.Resize(512, 512);
    dirty.FillAll(0xDEADBEEFu);
  }
  constexpr std::int32_t kWidth = 133;
  constexpr std::int32_t kHeight = 300;
  const auto at = [](std::int32_t x, std::int32_t y) -> std::uint32_t {
    if (y == kHeight - 1) return 7;
    // The added 1 keeps set pixels non-zero: (3, 140) gives 143 % 255 + 1 = 144 in the red byte.
    // Row 299 is filled so that the last band, rows 256 to 299, has something to store.
    return y >= 140 && y < 200 && x >= 3 && x <= 130 ? ((x + y) % 255 + 1) << 16 : 0;
  };
  zenk::CImageTile32 plane;
  // 261 pixels make three tile columns of 128, the first of which the writer never reaches.
  plane.Resize(kWidth + 128, kHeight);
  // The rows land from the second tile column on, band by band.
  for (std::int32_t band = 0; band * 128 < kHeight; ++band) {
    zenk::CTileBandWriter writer(plane, 1, band, kWidth);
    for (std::int32_t y = band * 128; y < std::min(kHeight, band * 128 + 128); ++y) {
      std::vector<std::uint32_t> row(kWidth);
      for (std::int32_t x = 0; x < kWidth; ++x) row[static_cast<std::size_t>(x)] = at(x, y);
      ASSERT_TRUE(writer.Row(row.data()));
    }
  }
  // Band 0 holds only zero rows and so makes no tile. In band 1 the set columns 3 to 130 lie at
  // 131 to 258 of the plane, which touches tile columns 1 and 2.
  EXPECT_FALSE(plane.TileExists(0, 1));
  EXPECT_FALSE(plane.TileExists(1, 0));
  EXPECT_FALSE(plane.TileExists(2, 0));
  EXPECT_TRUE(plane.TileExists(1, 1));
  EXPECT_TRUE(plane.TileExists(2, 1));
  EXPECT_TRUE(plane.TileExists(2, 2));
  std::int32_t wrong = 0;
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < plane.GetWidth(); ++x) {
      const std::uint32_t expected = x >= 128 && x < 128 + kWidth ? at(x - 128, y) : 0u;
      // The counter moves only on a mismatch; the first five are printed and the rest just
      // counted.
      if (plane.GetPixel(x, y) != expected && wrong++ < 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << plane.GetPixel(x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  // The short last band's tiles are cleared below its rows too.
  for (std::int32_t y = kHeight; y < 384; ++y) EXPECT_EQ(plane.GetTile(2, 2)->PixelAt(0, y & 127)[0], 0u);
}

TEST(PsdChannels, ConvertsParkedInksToColour) {
  // Yellow, magenta, black, cyan with 255 = no ink: only magenta is inked.
  std::uint8_t pixel[4] = {255, 0, 255, 255};
  zenk::CmykToRgbPixel(pixel);
  // The bytes are now blue, green, red from index 0, so full red and blue with no green is
  // magenta.
  EXPECT_EQ(pixel[2], 255);
  EXPECT_EQ(pixel[1], 0);
  EXPECT_EQ(pixel[0], 255);

  // A row of parked inks: full cyan (A = 0), no other ink; the alpha comes from the alpha row.
  std::uint32_t row[2] = {0x00FFFFFFu, 0x00FFFFFFu};
  const std::uint8_t alpha[2] = {200, 0};
  zenk::ConvertCmykPlane(row, alpha, 2);
  EXPECT_EQ(row[0], 0xC800FFFFu);
  // Conversion keeps the colour under alpha 0; clearing it is FinishPixelRow's work.
  EXPECT_EQ(row[1], 0x0000FFFFu);
}

TEST(PsdChannels, WritersGiveRawRowsOrACountTableAndPackedRows) {
  test::TempDir dir;
  const std::string path = dir.File("c");
  zenk::CImageTile8 tone;
  tone.Resize(4, 10);
  tone.SetPixel(1, 1, 77);
  zenk::CImageTile32 colour;
  colour.Resize(4, 10);
  colour.SetPixel(2, 0, 0x80112233u);
  zenk::CFileSeek file;
  ASSERT_TRUE(file.OpenWrite(test::Wide(path)));
  // Index 1 picks the green byte 0x34 of the layer colour, one byte for each of the 4 x 2 pixels.
  EXPECT_EQ(zenk::WritePsdChannel8(file, tone, 0x123456, 1, false, 0, 0, 4, 2), 8);
  // Index 3 writes the tone itself, so pixel (1, 1) becomes byte 1 * 4 + 1 = 5 of this block.
  EXPECT_EQ(zenk::WritePsdChannel8(file, tone, 0x123456, 3, false, 0, 0, 4, 2), 8);
  const std::int64_t packed = zenk::WritePsdChannel32(file, colour, 0, true, 0, 0, 4, 10);
  ASSERT_TRUE(file.Close());
  const Bytes bytes = test::ReadFile(path);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), Bytes(8, 0x34));
  EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.begin() + 16), (Bytes{0, 0, 0, 0, 0, 77, 0, 0}));
  // Ten rows: a 20-byte table, then row 0 as literal (0 0) + run... and nine rows of 0.
  ASSERT_EQ(static_cast<std::int64_t>(bytes.size()), 16 + packed);
  // With the high byte of the first count zero, bytes[17] alone is the packed length of row 0.
  EXPECT_EQ(bytes[16], 0);
  std::int64_t sum = 20;
  for (int r = 0; r < 10; ++r) sum += bytes[16 + r * 2] << 8 | bytes[17 + r * 2];
  EXPECT_EQ(sum, packed);
  Bytes row0(4);
  // The packed rows begin at 36: 16 raw bytes, then the 20-byte table. Red 0x11 is stored as it
  // is, not scaled by the pixel's alpha of 0x80.
  ASSERT_TRUE(zenk::DecodePackBitsRow(&bytes[36], bytes[17], row0.data(), 4));
  EXPECT_EQ(row0, (Bytes{0, 0, 0x11, 0}));
}

}  // namespace
