/*
 * Checks the plain in-memory images at 32, 8 and 1 bits per pixel. A typed suite runs the shared
 * rules on all three: resizing, bounds, deep copies and uniformity. Separate tests cover what
 * belongs to one depth, such as padding bits, coverage, wrapped reads, flattening and pixel
 * operations. The last part puts an image over memory owned by a derived class, to show that
 * drawing and copying go through the virtual pixel access.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {
namespace {

// The shared tests write pixel value 1 because it is the one non-zero value that all three depths
// can hold.
template <class Image>
class ImageResize : public ::testing::Test {};
using ImageTypes = ::testing::Types<CImage32, CImage8, CImage1>;
TYPED_TEST_SUITE(ImageResize, ImageTypes);

TYPED_TEST(ImageResize, ASizeThatCannotBeHeldFallsBackToOnePixel) {
  TypeParam image(16, 16);
  // Sizes whose block overflows 32 bits (or cannot be allocated at all) take the failure path.
  const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
  EXPECT_FALSE(image.Resize(huge, huge));
  // A failed resize does not keep the old 16 by 16 picture. The image shrinks to a single usable
  // pixel, and a later resize can grow it again.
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
  // Column 8 is the first one past the edge. Writes there are dropped and reads outside return 0,
  // so callers cannot tell such a read from a clear pixel.
  image.SetPixel(8, 0, 1);
  EXPECT_EQ(image.GetPixel(-1, 0), 0u);
  EXPECT_EQ(image.GetPixel(0, 8), 0u);
  TypeParam small;
  // Zero and negative sizes are raised to 1 and count as success, unlike a size that is too large.
  EXPECT_TRUE(small.Resize(0, -5));
  EXPECT_EQ(small.GetWidth(), 1);
  EXPECT_EQ(small.GetHeight(), 1);
}

template <class Image>
bool AllZero(const Image& image) {
  // The test for uniformity has a different name on the 32-bit image. With if constexpr in a
  // template the branch not taken is never instantiated, so each type needs just its own method.
  if constexpr (std::is_same_v<Image, CImage32>) {
    return image.IsUniformColor(0);
  } else {
    return image.IsAllValue(0);
  }
}

TYPED_TEST(ImageResize, CopiesAreDeepAndUniformityReadsEveryRow) {
  // 13 wide: a 1-bit row is two bytes with padding, so a per-row slip shows on the last pixel.
  TypeParam image(13, 5);
  image.Fill(0);
  EXPECT_TRUE(AllZero(image));
  image.SetPixel(12, 4, 1);
  EXPECT_FALSE(AllZero(image));
  TypeParam copy(image);
  EXPECT_EQ(copy.GetWidth(), 13);
  EXPECT_EQ(copy.GetPixel(12, 4), 1u);
  // Changing the original after the copy shows that the two do not share a block.
  image.SetPixel(12, 4, 0);
  EXPECT_TRUE(AllZero(image));
  EXPECT_EQ(copy.GetPixel(12, 4), 1u);
  TypeParam assigned;
  assigned = copy;
  EXPECT_EQ(assigned.GetHeight(), 5);
  EXPECT_EQ(assigned.GetPixel(12, 4), 1u);
  EXPECT_EQ(assigned.GetPixel(11, 4), 0u);
}

TEST(Image1, StrideAndPaddingBits) {
  CImage1 image(9, 2);
  EXPECT_EQ(image.GetStride(), 2);
  image.Fill(1);
  // Fill sets whole bytes, padding included, and IsAllValue looks at those same bytes. Setting all
  // nine pixels singly leaves the padding clear, so the check below fails although each pixel is
  // 1.
  EXPECT_TRUE(image.IsAllValue(1));
  image.Fill(0);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 9; ++x) image.SetPixel(x, y, 1);
  }
  EXPECT_FALSE(image.IsAllValue(1));  // padding bits stay clear
  // Pixel 8 opens the second byte of the row and sits in its lowest bit.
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
    EXPECT_EQ(image.GetCoverage2x2Checked(0, 0), c.want);
  }
  // The checked form counts a row outside the image as empty.
  image.SetByte(0, 0, 0x01);
  image.SetByte(0, 1, 0x03);
  // Row 1 adds two pixels and row 2 lies outside, giving 128. Starting at row -1, only the single
  // pixel of row 0 counts, giving 64.
  EXPECT_EQ(image.GetCoverage2x2Checked(0, 1), 128);
  EXPECT_EQ(image.GetCoverage2x2Checked(0, -1), 64);
}

TEST(Image, CheckedTwoByTwoMeansAreZeroForABlockThatLeavesTheImage) {
  CImage32 colour(3, 3);
  colour.Fill(0xFF204080u);
  CImage8 grey(3, 3);
  grey.Fill(100);
  struct Case {
    std::int32_t x, y;
    bool inside;
  };
  // A block covers x to x + 1 and y to y + 1, so in a 3 by 3 image (1, 1) is the last one that
  // fits and (2, 0) already needs column 3. Partial blocks give 0 rather than a mean of what is
  // there.
  const Case cases[] = {{0, 0, true},  {1, 1, true},   {2, 0, false},
                        {0, 2, false}, {-1, 0, false}, {0, -1, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(colour.Average2x2Checked(c.x, c.y), c.inside ? 0xFF204080u : 0u) << c.x << "," << c.y;
    EXPECT_EQ(grey.Average2x2Checked(c.x, c.y), c.inside ? 100 : 0) << c.x << "," << c.y;
  }
}

TEST(Image32, WrappedReadsAndChecker) {
  CImage32 image(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) image.SetPixel(x, y, static_cast<std::uint32_t>(y * 10 + x));
  }
  // Pixel values encode their position as y * 10 + x. (-1, -1) wraps to (3, 2), read as 23, and
  // (5, 4) wraps to (1, 1), read as 11.
  EXPECT_EQ(image.GetPixelWrapped(-1, -1), 23u);
  EXPECT_EQ(image.GetPixelWrapped(-4, 0), 0u);
  EXPECT_EQ(image.GetPixelWrapped(5, 4), 11u);

  CImage32 checker(32, 32);
  // The size 16 is the full period of the pattern, so each square is 8 px wide and the colour
  // changes at x = 8.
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
  // A fully transparent pixel takes the given colour with its alpha, 0x40, while the translucent
  // one below ends up opaque.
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
    // The value x * 16 + y differs for each source pixel, so a read from the wrong neighbour
    // cannot go unnoticed.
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

namespace zenk {
namespace {

TEST(Image32, PixelOperations) {
  CImage32 image(2, 1);
  image.SetPixel(0, 0, 0x00FFFFFF);
  image.SetPixel(1, 0, 0x80000000);
  // The operations run one after another on the same two pixels, so each expected value builds on
  // the previous step.
  ASSERT_TRUE(image.ApplyPixelOp(1, 0xFF000000));  // OR with opaque black makes it opaque
  EXPECT_EQ(image.GetPixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(image.GetPixel(1, 0), 0xFF000000u);
  ASSERT_TRUE(image.ApplyPixelOp(5, 0x00FF0000));  // dark pixels become the opaque value colour
  // Here brightness turns into transparency: the white pixel gets alpha 0 and the black one alpha
  // 255, both with the colour passed in.
  EXPECT_EQ(image.GetPixel(0, 0), 0x00FF0000u);
  EXPECT_EQ(image.GetPixel(1, 0), 0xFFFF0000u);
  image.SetPixel(0, 0, 0x40FF0000);
  ASSERT_TRUE(image.ApplyPixelOp(6, 0));
  // Red 255 weighs about 0.299 in the grey value, giving 76 or 0x4C, and the alpha 0x40 is kept.
  EXPECT_EQ(image.GetPixel(0, 0), 0x404C4C4Cu);
  EXPECT_FALSE(image.ApplyPixelOpRect(5, 5, 2, 2, 3, 0));
}

TEST(Image32, LinesCompositeOverOpaqueAndTranslucentPixels) {
  CImage32 image(4, 4);
  image.Fill(0xFF000000);
  image.SetPixel(1, 2, 0x00000000);
  // The ends are reversed and reach past both edges, so the line is ordered and clipped to rows 0
  // to 3 before it is drawn.
  ASSERT_TRUE(image.BlendVLine(1, 5, -3, 0xFFFFFFFF, 255));
  EXPECT_EQ(image.GetPixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(image.GetPixel(1, 2), 0xFFFFFFFFu);
  EXPECT_FALSE(image.BlendVLine(4, 0, 3, 0xFFFFFFFF, 255));
  ASSERT_TRUE(image.BlendHLine(9, -9, 3, 0xFF00FF00, 255));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(image.GetPixel(x, 3), 0xFF00FF00u);

  CImage32 dot(1, 1);
  dot.SetPixel(0, 0, 0);
  PlotOver32(dot, 0, 0, 0xFF102030, 127);
  EXPECT_EQ(dot.GetPixel(0, 0), 0x7F102030u);  // (255 * 128) >> 8
  // Column 5 is outside the one-pixel image, and the plot has to ignore it.
  PlotOver32(dot, 5, 0, 0xFF102030, 127);
}

}  // namespace
}  // namespace zenk

namespace zenk {
namespace {

// An image whose block lives elsewhere, as the window image's does.
class TForeignImage : public CImage32 {
 public:
  // The base is told that the block is external, then put on its inline pixel, so the image has a
  // pixel to work with before the first Resize.
  TForeignImage() : CImage32(ExternalBlock{}) { UseInlinePixel(); }
  // Members are destroyed after this body, so block_ still exists while Free runs. The vector then
  // releases its own memory.
  ~TForeignImage() override { TForeignImage::Free(); }
  void Free() override { UseInlinePixel(); }
  bool Resize(std::int32_t width, std::int32_t height) override {
    // The width is widened before the multiplication, so the product is not formed in 32 bits.
    // assign may move the storage, so SetBlock has to come after it to receive the current
    // pointer. The non-zero filler makes pixels that were never written stand out.
    block_.assign(static_cast<std::size_t>(width) * height, 0xDEADBEEF);
    SetBlock(block_.data(), width, height);
    return true;
  }
  std::uint32_t* PixelAt(std::int32_t x, std::int32_t y) override {
    // Counts each access that arrives through the override, then leaves the address to the base
    // class.
    ++reads;
    return CImage32::PixelAt(x, y);
  }
  int reads = 0;

 private:
  std::vector<std::uint32_t> block_;
};

TEST(Image32, OperationsReachTheBlockThroughTheVirtualAccess) {
  TForeignImage image;
  ASSERT_TRUE(image.Resize(6, 4));
  image.Fill(0xFF000000);
  CImage32 source(3, 3);
  source.Fill(0xFF00FF00);
  ASSERT_TRUE(image.CopyImage(2, 1, source));
  // The 3 by 3 source lands on columns 2 to 4 and rows 1 to 3, so (3, 2) is inside it and (1, 2)
  // just left of it.
  EXPECT_EQ(image.GetPixel(3, 2), 0xFF00FF00u);
  EXPECT_EQ(image.GetPixel(1, 2), 0xFF000000u);
  // A count of 0 would mean the operations had bypassed the override.
  EXPECT_GT(image.reads, 0);
  CImage32 copy(image);
  // The copy is an ordinary CImage32 made from the derived image, and (4, 3) is the last corner of
  // the pasted square.
  EXPECT_EQ(copy.GetPixel(4, 3), 0xFF00FF00u);
}

}  // namespace
}  // namespace zenk
