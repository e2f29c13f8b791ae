#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {
namespace {

template <class Image>
class ImageResize : public ::testing::Test {};
using ImageTypes = ::testing::Types<CImage32, CImage8, CImage1>;
TYPED_TEST_SUITE(ImageResize, ImageTypes);

TYPED_TEST(ImageResize, ASizeThatCannotBeHeldFallsBackToOnePixel) {
  TypeParam image(16, 16);
  // Sizes whose block overflows 32 bits (or cannot be allocated at all) take the failure path.
  const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
  EXPECT_FALSE(image.Resize(huge, huge));
  EXPECT_EQ(image.GetWidth(), 1);
  EXPECT_EQ(image.GetHeight(), 1);
  image.SetPixel(0, 0, 1);
  EXPECT_EQ(image.GetPixel(0, 0), 1u);
  EXPECT_TRUE(image.Resize(40, 3));
  EXPECT_EQ(image.GetWidth(), 40);
}

TYPED_TEST(ImageResize, OutOfRangeAccessIsIgnored) {
  TypeParam image(8, 8);
  image.Fill(0);
  image.SetPixel(-1, 0, 1);
  image.SetPixel(8, 0, 1);
  EXPECT_EQ(image.GetPixel(-1, 0), 0u);
  EXPECT_EQ(image.GetPixel(0, 8), 0u);
  TypeParam small;
  EXPECT_TRUE(small.Resize(0, -5));
  EXPECT_EQ(small.GetWidth(), 1);
  EXPECT_EQ(small.GetHeight(), 1);
}

TEST(Image1, StrideAndPaddingBits) {
  CImage1 image(9, 2);
  EXPECT_EQ(image.GetStride(), 2);
  image.Fill(1);
  EXPECT_TRUE(image.IsAllValue(1));
  image.Fill(0);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 9; ++x) image.SetPixel(x, y, 1);
  }
  EXPECT_FALSE(image.IsAllValue(1));  // padding bits stay clear
  EXPECT_EQ(image.GetByte(8, 0), 0x01);
}

TEST(Image1, CoverageOfTwoByTwoBlocks) {
  CImage1 image(8, 2);
  struct Case {
    std::uint8_t top, bottom, want;
  };
  // Bits 0 and 1 of each row form the block at x = 0.
  const Case cases[] = {{0x00, 0x00, 0},   {0x01, 0x00, 64},  {0x03, 0x00, 128}, {0x03, 0x01, 192},
                        {0x03, 0x03, 255}, {0xFF, 0xFF, 255}, {0xFC, 0xFC, 0}};
  for (const auto& c : cases) {
    image.SetByte(0, 0, c.top);
    image.SetByte(0, 1, c.bottom);
    EXPECT_EQ(image.GetCoverage2x2(0, 0), c.want) << int(c.top) << "/" << int(c.bottom);
  }
}

TEST(Image32, WrappedReadsAndChecker) {
  CImage32 image(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) image.SetPixel(x, y, static_cast<std::uint32_t>(y * 10 + x));
  }
  EXPECT_EQ(image.GetPixelWrapped(-1, -1), 23u);
  EXPECT_EQ(image.GetPixelWrapped(-4, 0), 0u);
  EXPECT_EQ(image.GetPixelWrapped(5, 4), 11u);

  CImage32 checker(32, 32);
  ASSERT_TRUE(checker.FillChecker(0xFFAAAAAA, 0xFF555555, 16));
  EXPECT_EQ(checker.GetPixel(0, 0), 0xFFAAAAAAu);
  EXPECT_EQ(checker.GetPixel(8, 0), 0xFF555555u);
  EXPECT_EQ(checker.GetPixel(8, 8), 0xFFAAAAAAu);
}

TEST(Image32, FlattenKeepsOpaqueAndReplacesTransparent) {
  CImage32 image(3, 1);
  image.SetPixel(0, 0, 0xFF102030);
  image.SetPixel(1, 0, 0x00FFFFFF);
  image.SetPixel(2, 0, 0x80FF0000);
  ASSERT_TRUE(image.FlattenOnColor(0x40000000));
  EXPECT_EQ(image.GetPixel(0, 0), 0xFF102030u);
  EXPECT_EQ(image.GetPixel(1, 0), 0x40000000u);
  // red 255 at alpha 128 over black: (255*128 + 1) * 257 >> 16
  EXPECT_EQ(image.GetPixel(2, 0), 0xFF800000u);
}

TEST(Image32, CopiesAreDeep) {
  CImage32 a(5, 5);
  a.Fill(0x11223344);
  CImage32 b(a);
  b.SetPixel(2, 2, 0);
  EXPECT_EQ(a.GetPixel(2, 2), 0x11223344u);
  EXPECT_TRUE(a.IsUniformColor(0x11223344));
  EXPECT_FALSE(b.IsUniformColor(0x11223344));
}

TEST(Image32, StretchDoublesEveryPixel) {
  CImage32 src(10, 10);
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 10; ++y) src.SetPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x * 16 + y));
  }
  CImage32 dst(20, 20);
  dst.Clear();
  ASSERT_TRUE(dst.StretchCopy(src));
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(dst.GetPixel(x, y), src.GetPixel(x / 2, y / 2)) << x << "," << y;
  }
}

}  // namespace
}  // namespace zenk
