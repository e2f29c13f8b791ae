/*
 * Pins how blits between tiled planes and flat images treat tiles that are missing.
 * FillGappedPlane builds planes with random tiles and gaps; the tests blit them and compare pixel
 * by pixel with a second route to the same answer: row blitters on flattened rows, a clear
 * followed by a blit, or a single-threaded run. Random data comes from fixed seeds, so a failure
 * repeats. Other tests pin the return value, the dirty rectangle, which tiles a blit creates and
 * the grey to line art threshold.
 */
#include "core/raster/tile/tile_blit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "core/base/parallel.h"
#include "core/raster/blend/row_blit.h"

namespace zenk {
namespace {

TEST(TileBlit, EmptyPlaneOntoAnImage) {
  CImageTile32 plane;
  ASSERT_TRUE(plane.Resize(300, 300));
  CImage32 image(50, 40);
  image.Fill(0xFF123456);
  TBltOp32 op;
  op.op = 6;
  // With no tile under the rectangle the blend still answers true, but writes no pixel and leaves
  // dirty empty.
  ASSERT_TRUE(BltToImage32Rect(op, image, 0, 0, plane, 10, 10, 50, 40));
  EXPECT_TRUE(image.IsUniformColor(0xFF123456));
  EXPECT_TRUE(op.dirty.IsEmpty());

  op.op = 0;  // copy visits every row, tiles or not
  ASSERT_TRUE(BltToImage32Rect(op, image, 0, 0, plane, 10, 10, 50, 40));
  EXPECT_TRUE(image.IsUniformColor(0));
  EXPECT_EQ(op.dirty, NRECT(0, 0, 52, 40));  // two columns wider than what was written
}

// Tiles (0, 0), (2, 0) and (1, 1) of a 3 x 2 plane: every row has a tile and a gap.
template <class Plane, class Value>
void FillGappedPlane(Plane& plane, std::mt19937& rng, Value mask) {
  // The size is exactly 3 x 128 by 2 x 128. A failed ASSERT here returns from this helper only;
  // the calling test carries on.
  ASSERT_TRUE(plane.Resize(384, 256));
  for (const auto& [tx, ty] : {std::pair{0, 0}, std::pair{2, 0}, std::pair{1, 1}}) {
    for (int y = ty * 128; y < ty * 128 + 128; ++y) {
      // The mask keeps values within the plane's depth: 1 yields only 0 or 1 for line art.
      for (int x = tx * 128; x < tx * 128 + 128; ++x) plane.SetPixel(x, y, static_cast<Value>(rng() & mask));
    }
  }
}

TEST(TileBlit, PlaneWithGapsBlendsAsItsFlatRows) {
  // Pixels over a missing tile are zeros: the blends leave the destination there, AND clears it. The
  // blit of the plane must give what the row blitters give on the same rows laid out flat.
  std::mt19937 rng(21);
  CImageTile32 colour;
  CImageTile8 grey;
  CImageTile1 bits;
  FillGappedPlane(colour, rng, 0xFFFFFFFFu);
  FillGappedPlane(grey, rng, std::uint8_t{0xFF});
  FillGappedPlane(bits, rng, std::uint8_t{1});
  // Image pixel (0, 0) falls on plane pixel (45, 30), so the image covers columns 45 to 344 and
  // rows 30 to 229. That stays inside the 384 x 256 plane and crosses the tile edges at columns
  // 128 and 256 and row 128.
  constexpr std::int32_t kDx = -45, kDy = -30, kW = 300, kH = 200;
  std::vector<std::uint32_t> start(static_cast<std::size_t>(kW) * kH);
  // One random background serves each op and depth, so both images start every round from the same
  // pixels.
  for (auto& p : start) p = rng();
  for (std::int32_t code : {1, 6, 8, 14, 22, 28, 29, 31, 37}) {
    TBltOp32 op;
    op.op = code;
    op.opacity = 180;
    op.color = 0xC0306090u;
    for (int depth = 0; depth < 3; ++depth) {
      SCOPED_TRACE(::testing::Message() << "op " << code << " depth " << depth);
      CImage32 image(kW, kH), flat(kW, kH);
      for (std::int32_t y = 0; y < kH; ++y) {
        for (std::int32_t x = 0; x < kW; ++x) image.SetPixel(x, y, start[y * kW + x]);
      }
      flat.CopyImage(0, 0, image);
      for (std::int32_t y = 0; y < kH; ++y) {
        // Undoes the blit offset: image row 0 reads plane row 30.
        const std::int32_t sy = y - kDy;
        std::vector<std::uint32_t> row32(kW);
        // Rounds up to whole bytes: 300 bits need 38. Both vectors start zeroed, which the OR
        // below relies on.
        std::vector<std::uint8_t> row8(kW), row1((kW + 7) / 8);
        for (std::int32_t x = 0; x < kW; ++x) {
          const std::int32_t sx = x - kDx;
          row32[x] = colour.GetPixel(sx, sy);
          row8[x] = grey.GetPixel(sx, sy);
          // Packs the lowest bit first: x = 10 sets bit 2 of byte 1, a mask of 4.
          if (bits.GetPixel(sx, sy) != 0) row1[x >> 3] |= static_cast<std::uint8_t>(1 << (x & 7));
        }
        if (depth == 0) BltRow32To32(op, row32.data(), 0, flat.PixelAt(0, y), 0, kW);
        if (depth == 1) BltRow8To32(op, row8.data(), 0, flat.PixelAt(0, y), 0, kW);
        if (depth == 2) BltRow1To32(op, row1.data(), 0, flat.PixelAt(0, y), 0, kW);
      }
      // The three planes are different types, so each branch picks its own overload.
      const bool blitted = depth == 0   ? BltToImage32(op, image, kDx, kDy, colour)
                           : depth == 1 ? BltToImage32(op, image, kDx, kDy, grey)
                                        : BltToImage32(op, image, kDx, kDy, bits);
      ASSERT_TRUE(blitted);
      for (std::int32_t y = 0; y < kH; ++y) {
        for (std::int32_t x = 0; x < kW; ++x) {
          ASSERT_EQ(image.GetPixel(x, y), flat.GetPixel(x, y)) << "at " << x << ", " << y;
        }
      }
    }
  }
}

TEST(TileBlit, OntoAClearedImageAsAClearFollowedByTheBlit) {
  // Laying a plane onto an image as it clears it gives the pixels, the dirty rectangle and the answer of
  // a clear followed by the blit: across the plane's edges, over its gaps, and wholly outside it.
  std::mt19937 rng(5);
  CImageTile32 colour;
  FillGappedPlane(colour, rng, 0xFFFFFFFFu);
  // Some clear pixels keep colour bits: they must come out clear.
  for (int k = 0; k < 2000; ++k) {
    // The modulo is taken while the value is still unsigned, so the coordinate can't come out
    // negative.
    const int x = static_cast<int>(rng() % 384);
    const int y = static_cast<int>(rng() % 256);
    // Pixels that read zero, gaps included, are skipped; 0x80112233 becomes 0x00112233.
    if (colour.GetPixel(x, y) != 0) colour.SetPixel(x, y, colour.GetPixel(x, y) & 0x00FFFFFFu);
  }
  struct Case {
    std::int32_t op;
    std::uint8_t opacity;
    std::int32_t dx;
    std::int32_t dy;
  };
  // In order: image wholly within the plane; plane starting at (20, 10), leaving a margin at the
  // left and top; plane ending at image column 284 and row 56; plane wholly to the right of the
  // image; then partial opacity and another op at the first offset.
  for (const Case& c : {Case{28, 255, -45, -30}, Case{28, 255, 20, 10}, Case{28, 255, -100, -200},
                        Case{28, 255, 500, 0}, Case{28, 180, -45, -30}, Case{6, 255, -45, -30}}) {
    SCOPED_TRACE(::testing::Message()
                 << "op " << c.op << " opacity " << int{c.opacity} << " at " << c.dx << ", " << c.dy);
    CImage32 image(300, 200), expected(300, 200);
    for (std::int32_t y = 0; y < 200; ++y) {
      // Random old pixels make any spot that the combined call forgets to clear show up in the
      // comparison.
      for (std::int32_t x = 0; x < 300; ++x) image.SetPixel(x, y, static_cast<std::uint32_t>(rng()));
    }
    TBltOp32 ours;
    ours.op = c.op;
    ours.opacity = c.opacity;
    // Copied before either blit, so each call gathers its own dirty rectangle from the same
    // settings.
    TBltOp32 theirs = ours;
    expected.Fill(0);
    const bool blitted = BltToImage32(theirs, expected, c.dx, c.dy, colour);
    // The answers are compared rather than expected true, and the pixels are checked either way:
    // with the plane outside the image, the image must still come out cleared.
    EXPECT_EQ(BltToClearImage32(ours, image, c.dx, c.dy, colour), blitted);
    EXPECT_EQ(ours.dirty, theirs.dirty);
    for (std::int32_t y = 0; y < 200; ++y) {
      for (std::int32_t x = 0; x < 300; ++x) {
        ASSERT_EQ(image.GetPixel(x, y), expected.GetPixel(x, y)) << "at " << x << ", " << y;
      }
    }
  }
}

TEST(TileBlit, OutsideRectanglesChangeNothing) {
  CImageTile8 plane;
  ASSERT_TRUE(plane.Resize(100, 100));
  CImage32 image(10, 10);
  image.Fill(7);
  TBltOp32 op;
  // The source rectangle starts at column 200 of a plane 100 wide; the next call instead starts at
  // column 20 of an image 10 wide.
  EXPECT_FALSE(BltToImage32Rect(op, image, 0, 0, plane, 200, 0, 10, 10));
  EXPECT_FALSE(BltToImage32Rect(op, image, 20, 0, plane, 0, 0, 10, 10));
  EXPECT_TRUE(image.IsUniformColor(7));
  EXPECT_TRUE(op.dirty.IsEmpty());
}

TEST(TileBlit, ImageIntoPlaneCreatesTilesOnlyWhereInked) {
  CImage8 image(300, 10);
  image.Fill(0);
  image.SetPixel(200, 5, 99);
  CImageTile8 plane;
  ASSERT_TRUE(plane.Resize(400, 400));
  // The image lands on rows 130 to 139 and spans three tiles, but its one inked pixel, at (200,
  // 135), needs only tile (1, 1).
  ASSERT_TRUE(BltImage8(plane, 0, 130, image));
  EXPECT_EQ(plane.CountTiles(), 1);
  EXPECT_EQ(plane.GetPixel(200, 135), 99);

  CImage1 bits(20, 3);
  bits.Fill(0);
  bits.SetPixel(3, 1, 1);
  CImageTile1 line;
  ASSERT_TRUE(line.Resize(64, 64));
  // An offset of 7 is not a whole byte, so bits must shift: column 3 lands on 10, which is bit 2
  // of the next byte.
  ASSERT_TRUE(BltImage1(line, 7, 2, bits));
  EXPECT_EQ(line.GetPixel(10, 3), 1);
  EXPECT_EQ(line.GetPaintedBounds(), NRECT(10, 3, 1, 1));
}

TEST(TileBlit, WorkersOnDisjointRowsEqualOneThread) {
  CImageTile8 coverage;
  ASSERT_TRUE(coverage.Resize(700, 600));
  for (int y = 0; y < 600; ++y) {
    // The start column shifts from row to row, and the cast wraps at 256, so x + y = 300 stores
    // 44.
    for (int x = (y * 7) % 50; x < 700; x += 37) coverage.SetPixel(x, y, static_cast<std::uint8_t>(x + y));
  }
  CImageTile32 single, threaded;
  ASSERT_TRUE(single.Resize(700, 600));
  ASSERT_TRUE(threaded.Resize(700, 600));
  single.FillAll(0xFF808080);
  // Filling beforehand gives the plane all its tiles, so bands that share a tile don't have to
  // create it while running side by side.
  threaded.FillAll(0xFF808080);
  TBltOp32 op;
  op.op = 28;
  op.color = 0xFF2040C0;
  op.opacity = 180;
  ASSERT_TRUE(BltToTile32(op, single, 0, 0, coverage));
  constexpr int kBands = 12;
  RunWorkers(kBands, [&](int band) {
    // Each worker needs its own copy, as the slot differs per band and a blit writes to dirty.
    TBltOp32 mine = op;
    mine.workerSlot = band;
    const int y0 = 600 * band / kBands;
    // The end uses the same formula as the next band's start, so bands neither overlap nor leave a
    // row out. Each has 50 rows; band 2, rows 100 to 149, crosses the tile edge at 128.
    const int y1 = 600 * (band + 1) / kBands;
    BltToTile32Rect(mine, threaded, 0, y0, coverage, 0, y0, 700, y1 - y0);
  });
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 700; ++x) ASSERT_EQ(threaded.GetPixel(x, y), single.GetPixel(x, y)) << x << "," << y;
  }
}

TEST(TileBlit, GreyIntoLineArtByThreshold) {
  CImageTile8 grey;
  ASSERT_TRUE(grey.Resize(256, 4));
  for (int x = 0; x < 256; ++x) grey.SetPixel(x, 1, static_cast<std::uint8_t>(x));
  CImageTile1 bits;
  ASSERT_TRUE(bits.Resize(256, 4));
  TBltOp8 op;
  op.op = 2;
  ASSERT_TRUE(BltTile8ToTile(op, bits, 0, 0, grey));
  // 127 gives 0 and 128 gives 1, with the op's other fields left at their defaults.
  for (int x = 0; x < 256; ++x) EXPECT_EQ(bits.GetPixel(x, 1), x >= 128 ? 1 : 0) << x;
}

}  // namespace
}  // namespace zenk
