#include <gtest/gtest.h>

#include <functional>

#include "core/fileio/picture_tools.h"
#include "core/fileio/psd/pack_bits.h"
#include "core/fileio/psd/psd_channel_copy.h"
#include "core/fileio/psd/psd_channel_writer.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PsdChannels, ConvertsInksToColour) {
  // Yellow, magenta, black, cyan with 255 = no ink: only magenta is inked.
  std::uint8_t pixel[4] = {255, 0, 255, 255};
  zenk::CmykToRgbPixel(pixel);
  EXPECT_EQ(pixel[2], 255);
  EXPECT_EQ(pixel[1], 0);
  EXPECT_EQ(pixel[0], 255);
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
