#include <gtest/gtest.h>

#include <functional>

#include "core/fileio/picture_tools.h"
#include "core/fileio/psd/pack_bits.h"
#include "core/fileio/psd/psd_channel_copy.h"
#include "core/fileio/psd/psd_channel_writer.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PsdChannels, CopiesEachChannelIntoItsPixelByte) {
  zenk::CImage8 channel(2, 1);
  channel.Fill(0x5A);
  const struct {
    const char* name;
    std::function<void(zenk::CImageTile32&, zenk::CImageTile8&)> copy;
    std::uint32_t pixel;
    std::uint8_t alpha;  // of the CMYK alpha plane
  } kCases[] = {
      {"rgb red", [&](auto& p, auto&) { zenk::CopyRgbChannel(p, channel, 0); }, 0x005A0000, 0},
      {"rgb blue", [&](auto& p, auto&) { zenk::CopyRgbChannel(p, channel, 2); }, 0x0000005A, 0},
      {"rgb transparency", [&](auto& p, auto&) { zenk::CopyRgbChannel(p, channel, 0xFFFF); }, 0x5A000000, 0},
      {"rgb mask is ignored", [&](auto& p, auto&) { zenk::CopyRgbChannel(p, channel, 0xFFFE); }, 0, 0},
      {"cmyk cyan parks in A", [&](auto& p, auto& a) { zenk::CopyCmykChannel(p, a, channel, 0); }, 0x5A000000,
       0},
      {"cmyk black parks in R", [&](auto& p, auto& a) { zenk::CopyCmykChannel(p, a, channel, 3); },
       0x005A0000, 0},
      {"cmyk transparency", [&](auto& p, auto& a) { zenk::CopyCmykChannel(p, a, channel, 0xFFFF); }, 0, 0x5A},
      {"grey", [&](auto& p, auto&) { zenk::CopyGreyAlphaChannel(p, channel, 0); }, 0x005A5A5A, 0},
      {"grey opaque", [&](auto& p, auto&) { zenk::CopyGreyChannelOpaque(p, channel); }, 0xFF5A5A5A, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    zenk::CImageTile32 plane;
    plane.Resize(2, 1);
    zenk::CImageTile8 alpha;
    alpha.Resize(2, 1);
    c.copy(plane, alpha);
    EXPECT_EQ(plane.GetPixel(1, 0), c.pixel);
    EXPECT_EQ(alpha.GetPixel(1, 0), c.alpha);
  }
}

// Tiles are made only where a row came out set, mid-tile and in the short last band, and every pixel
// a channel did not reach reads zero, whatever the memory held before.
TEST(PsdChannels, TilesMadeByACopyHoldOnlyWhatTheChannelsSet) {
  {
    zenk::CImageTile32 dirty;
    dirty.Resize(512, 512);
    dirty.FillAll(0xDEADBEEFu);
  }
  constexpr std::int32_t kWidth = 133;
  constexpr std::int32_t kHeight = 300;
  zenk::CImage8 red(kWidth, kHeight);
  zenk::CImage8 blue(kWidth, kHeight);
  red.Fill(0);
  blue.Fill(0);
  const auto redAt = [](std::int32_t x, std::int32_t y) -> std::uint32_t {
    return y >= 140 && y < 200 && x >= 3 && x <= 130 ? (x + y) % 255 + 1 : 0;
  };
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) red.SetPixel(x, y, static_cast<std::uint8_t>(redAt(x, y)));
  }
  for (std::int32_t x = 0; x < kWidth; ++x) blue.SetPixel(x, kHeight - 1, 7);
  zenk::CImageTile32 plane;
  plane.Resize(kWidth, kHeight);
  zenk::CopyRgbChannel(plane, red, 0);
  zenk::CopyRgbChannel(plane, blue, 2);
  EXPECT_FALSE(plane.TileExists(0, 0));
  EXPECT_FALSE(plane.TileExists(1, 0));
  EXPECT_TRUE(plane.TileExists(0, 1));
  EXPECT_TRUE(plane.TileExists(1, 2));
  std::int32_t wrong = 0;
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) {
      const std::uint32_t expected = (redAt(x, y) << 16) | (y == kHeight - 1 ? 7u : 0u);
      if (plane.GetPixel(x, y) != expected && wrong++ < 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << plane.GetPixel(x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(PsdChannels, ConvertsParkedInksToColour) {
  // Yellow, magenta, black, cyan with 255 = no ink: only magenta is inked.
  std::uint8_t pixel[4] = {255, 0, 255, 255};
  zenk::CmykToRgbPixel(pixel);
  EXPECT_EQ(pixel[2], 255);
  EXPECT_EQ(pixel[1], 0);
  EXPECT_EQ(pixel[0], 255);

  // A plane of parked inks: full cyan (A = 0), no other ink; the alpha comes from the alpha plane.
  zenk::CImageTile32 plane;
  plane.Resize(1, 1);
  plane.SetPixel(0, 0, 0x00FFFFFFu);
  zenk::CImageTile8 alpha;
  alpha.Resize(1, 1);
  alpha.SetPixel(0, 0, 200);
  zenk::ConvertCmykPlane(plane, alpha);
  EXPECT_EQ(plane.GetPixel(0, 0), 0xC800FFFFu);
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
  EXPECT_EQ(zenk::WritePsdChannel8(file, tone, 0x123456, 1, false, 0, 0, 4, 2), 8);
  EXPECT_EQ(zenk::WritePsdChannel8(file, tone, 0x123456, 3, false, 0, 0, 4, 2), 8);
  const std::int64_t packed = zenk::WritePsdChannel32(file, colour, 0, true, 0, 0, 4, 10);
  ASSERT_TRUE(file.Close());
  const Bytes bytes = test::ReadFile(path);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), Bytes(8, 0x34));
  EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.begin() + 16), (Bytes{0, 0, 0, 0, 0, 77, 0, 0}));
  // Ten rows: a 20-byte table, then row 0 as literal (0 0) + run... and nine rows of 0.
  ASSERT_EQ(static_cast<std::int64_t>(bytes.size()), 16 + packed);
  EXPECT_EQ(bytes[16], 0);
  std::int64_t sum = 20;
  for (int r = 0; r < 10; ++r) sum += bytes[16 + r * 2] << 8 | bytes[17 + r * 2];
  EXPECT_EQ(sum, packed);
  Bytes row0(4);
  ASSERT_TRUE(zenk::DecodePackBitsRow(&bytes[36], bytes[17], row0.data(), 4));
  EXPECT_EQ(row0, (Bytes{0, 0, 0x11, 0}));
}

}  // namespace
