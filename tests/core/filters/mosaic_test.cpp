/*
 * Pins the mosaic filters to averages worked out by hand on small planes. The filter tests fill a
 * plane, copy it into a separate source and pass both, so the pixel values before the change stay
 * available while the plane is rewritten. Without a mask, the cells that the rectangle touches are
 * replaced whole; with one, the shape argument decides whether the mask acts on whole cells or on
 * single pixels.
 */
#include "core/filters/mosaic.h"

#include <gtest/gtest.h>

#include "core/filters/plane_fixture.h"

namespace zenk {
namespace {

using test::Argb;
using test::FillRect;
using test::PutRows;
using test::WholePlane;

TEST(Mosaic, EdgeCellsAverageOnlyThePixelsInsideThePlane) {
  CImageTile8 plane, source;
  plane.Resize(3, 3);
  PutRows<CImageTile8, std::uint8_t>(plane, 0, 0, 3, {10, 20, 30, 40, 50, 60, 70, 80, 90});
  source.CopyFrom(plane);
  // The grid runs one cell past the rectangle; that cell lies wholly outside and must be skipped.
  ASSERT_TRUE(FilterMosaic8(WholePlane(plane), source, plane, 2, 2, MosaicShape::KeepSquare));
  // The right column averages two pixels, (30 + 60) / 2 = 45, and the corner cell only its own 90.
  // Dividing by the full cell size of 4 would give 22 in both cases.
  const std::uint8_t expected[9] = {30, 30, 45, 30, 30, 45, 75, 75, 90};
  for (std::int32_t i = 0; i < 9; ++i) EXPECT_EQ(plane.GetPixel(i % 3, i / 3), expected[i]) << i;
}

TEST(Mosaic, TransparentPixelsHalveTheAlphaButNotTheColour) {
  CImageTile32 plane, source;
  plane.Resize(16, 16);
  plane.SetPixel(0, 0, Argb(255, 200, 100, 50));
  source.CopyFrom(plane);
  FilterMosaic32(WholePlane(plane), source, plane, 2, 1, MosaicShape::KeepSquare);
  // Alpha is (255 + 0) / 2 = 127, while the colour is weighted by alpha, so the clear neighbour
  // adds nothing to it.
  EXPECT_EQ(plane.GetPixel(0, 0), Argb(127, 200, 100, 50));
  EXPECT_EQ(plane.GetPixel(1, 0), Argb(127, 200, 100, 50));
  EXPECT_EQ(plane.GetPixel(2, 0), 0u);
}

TEST(Mosaic, TheLargestCellsOfOpaqueWhiteStayWhite) {
  // 255 x 255 pixels of alpha 255 times channel 255 sum past 32 bits.
  CImageTile32 plane, source;
  plane.Resize(255, 255);
  FillRect(plane, 0, 0, 255, 255, Argb(255, 255, 255, 255));
  source.CopyFrom(plane);
  FilterMosaic32(WholePlane(plane), source, plane, 255, 255, MosaicShape::KeepSquare);
  EXPECT_EQ(plane.GetPixel(100, 200), Argb(255, 255, 255, 255));
}

TEST(Mosaic, CellsAlignToThePlaneOriginWhateverTheRectangle) {
  CImageTile8 plane, source;
  plane.Resize(16, 4);
  for (std::int32_t x = 0; x < 16; ++x) plane.SetPixel(x, 0, static_cast<std::uint8_t>(x * 10));
  source.CopyFrom(plane);
  TFilterParam param = WholePlane(plane);
  // The rectangle covers x = 5..10, which touches the cells starting at 4 and 8.
  param.rect = NRECT(5, 0, 6, 1);
  FilterMosaic8(param, source, plane, 4, 1, MosaicShape::KeepSquare);
  EXPECT_EQ(plane.GetPixel(4, 0), 55);  // cell 4..7
  EXPECT_EQ(plane.GetPixel(8, 0), 95);  // cell 8..11
  EXPECT_EQ(plane.GetPixel(3, 0), 30);
  // The grid runs one cell past the rectangle, so without a mask the next cell is averaged too.
  EXPECT_EQ(plane.GetPixel(12, 0), 135);
}

TEST(Mosaic, KeepTheSquareReplacesWholeCellsOrNone) {
  CImageTile8 plane, source, mask;
  plane.Resize(8, 4);
  for (std::int32_t x = 0; x < 8; ++x) FillRect(plane, x, 0, 1, 4, static_cast<std::uint8_t>(x * 20));
  source.CopyFrom(plane);
  mask.Resize(8, 4);
  mask.SetPixel(0, 0, 15);  // 15 / 16 = 0: the first cell stays
  mask.SetPixel(4, 0, 16);  // 16 / 16 = 1: the second cell changes entirely
  TFilterParam param = WholePlane(plane);
  param.mask = &mask;
  FilterMosaic8(param, source, plane, 4, 4, MosaicShape::KeepSquare);
  EXPECT_EQ(plane.GetPixel(0, 0), 0);
  EXPECT_EQ(plane.GetPixel(3, 3), 60);
  EXPECT_EQ(plane.GetPixel(4, 0), 110);
  EXPECT_EQ(plane.GetPixel(7, 3), 110);
}

TEST(Mosaic, PrioritizeSelectionMixesEachPixelByItsMask) {
  CImageTile8 plane, source, mask;
  plane.Resize(2, 1);
  PutRows<CImageTile8, std::uint8_t>(plane, 0, 0, 2, {0, 200});
  source.CopyFrom(plane);
  mask.Resize(2, 1);
  PutRows<CImageTile8, std::uint8_t>(mask, 0, 0, 2, {128, 0});
  TFilterParam param = WholePlane(plane);
  param.mask = &mask;
  FilterMosaic8(param, source, plane, 2, 1, MosaicShape::PrioritizeSelection);
  // The cell average is 100 and the old value 0, so mask 128 gives 12800 / 255 = 50.
  EXPECT_EQ(plane.GetPixel(0, 0), 128 * 100 / 255);
  EXPECT_EQ(plane.GetPixel(1, 0), 200);
}

TEST(Mosaic, CellBoundsCoverEveryRewrittenCell) {
  // x = 5..14 widens to the cells 4..15, hence a width of 12; in the next check 13 cells of 10 and
  // 43 of 3 cover 128 pixels.
  EXPECT_EQ(MosaicCellBounds(NRECT(5, 5, 10, 10), 4, 4), NRECT(4, 4, 12, 12));
  EXPECT_EQ(MosaicCellBounds(NRECT(0, 0, 128, 128), 10, 3), NRECT(0, 0, 130, 129));
}

}  // namespace
}  // namespace zenk
