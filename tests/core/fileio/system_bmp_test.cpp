/*
 * Converts generated pictures with an external tool, loads them through the installed decoder, and
 * compares each pixel with a second decode of the same file. The other test loads a plain red
 * bitmap with no decoder installed and expects failure.
 */
#include <gtest/gtest.h>

#include "core/fileio/picture_tools.h"
#include "core/fileio/pictures/bmp_reader.h"
#include "core/fileio/pictures/image_import.h"
#include "platform/picture_decoder_qt.h"
#include "support/temp_dir.h"

namespace {

TEST(SystemBmp, ReadsTheBmpFormsOurReadersLeaveToIt) {
  // Kept in a local for the whole test, because the load below depends on the installed decoder.
  const auto installed = zenk::InstallQtPictureDecoder();
  test::TempDir dir;
  const std::string noise = "-size 37x11 plasma: -seed 4 ";
  const struct {
    const char* name;
    std::string arguments;
  } kCases[] = {
      {"4-bit palette", noise + "-colors 12 -type Palette -compress None BMP3:"},
      {"8-bit run-length", noise + "-colors 100 -type Palette -compress RLE BMP3:"},
      {"32-bit with alpha", noise + "-alpha set -channel A -fx 'i/w' BMP:"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("s.bmp");
    ASSERT_TRUE(test::Convert(c.arguments + "'" + path + "'"));
    zenk::CImage32 ours;
    int dpi = 0;
    zenk::CImage32 refused;
    int bpp = 0;
    bool compressed = false, coloured = false;
    const bool probed = zenk::ProbeBmpFile(test::Wide(path), bpp, compressed, coloured);
    // The 24-bit reader is tried only when the probe reports 24 bits, so a failed probe or another
    // depth already counts as refused.
    EXPECT_FALSE(probed && bpp == 24 && zenk::ReadBmp24ToImage32(refused, test::Wide(path), dpi, nullptr));
    ASSERT_TRUE(zenk::LoadImageFile(ours, test::Wide(path), u".bmp", dpi));
    // dpi started at 0, so 600 must have been set by the load.
    EXPECT_EQ(dpi, 600);
    const test::TDecoded seen = test::DecodeWithMagick(path);
    ASSERT_EQ(ours.GetWidth(), seen.width);
    ASSERT_EQ(ours.GetHeight(), seen.height);
    for (int y = 0; y < seen.height; ++y) {
      for (int x = 0; x < seen.width; ++x) {
        // A 32-bit file keeps its alpha.
        ASSERT_EQ(ours.GetPixel(x, y), seen.At(x, y)) << x << "," << y;
      }
    }
    // Cut to a third, the file ends inside its data. The result is not checked: the call only has
    // to return.
    std::vector<std::uint8_t> cut = test::ReadFile(path);
    cut.resize(cut.size() / 3);
    test::WriteFile(path, cut);
    zenk::LoadImageFile(ours, test::Wide(path), u".bmp", dpi);
  }
}

TEST(SystemBmp, WithoutTheDesktopNothingIsDecoded) {
  test::TempDir dir;
  const std::string path = dir.File("s.bmp");
  ASSERT_TRUE(test::Convert("-size 4x4 xc:red BMP:'" + path + "'"));
  zenk::CImage32 image;
  EXPECT_FALSE(zenk::LoadBmpFile(image, test::Wide(path)));
}

}  // namespace
