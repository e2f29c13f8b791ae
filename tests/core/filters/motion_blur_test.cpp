#include "core/filters/motion_blur.h"

#include <gtest/gtest.h>

#include <numbers>

#include "core/filters/plane_fixture.h"

namespace zenk {
namespace {

using test::Argb;
using test::FillRect;
using test::WholePlane;

TEST(MotionBlur, StrengthOneAveragesFiveHalfPixelSamples) {
  // Offsets (i * 0.5) rounded down for i = -2..2 are -1, -1, 0, 0, 1.
  for (const double angle : {0.0, std::numbers::pi / 2}) {
    SCOPED_TRACE(angle);
    const bool horizontal = angle == 0.0;
    CImageTile8 plane;
    plane.Resize(64, 64);
    if (horizontal) {
      FillRect(plane, 10, 0, 1, 64, 255);
    } else {
      FillRect(plane, 0, 10, 64, 1, 255);
    }
    FilterMotionBlur8(WholePlane(plane), plane, 1.0, angle);
    auto at = [&](std::int32_t i) { return horizontal ? plane.GetPixel(i, 5) : plane.GetPixel(5, i); };
    EXPECT_EQ(at(8), 0);
    EXPECT_EQ(at(9), 51);
    EXPECT_EQ(at(10), 102);
    EXPECT_EQ(at(11), 102);
    EXPECT_EQ(at(12), 0);
  }
}

TEST(MotionBlur, TransparentSamplesLowerAlphaButKeepTheColour) {
  CImageTile32 plane;
  plane.Resize(32, 32);
  plane.SetPixel(10, 4, Argb(255, 255, 0, 0));
  FilterMotionBlur32(WholePlane(plane), plane, 1.0, 0.0);
  EXPECT_EQ(plane.GetPixel(10, 4), Argb(102, 255, 0, 0));
  EXPECT_EQ(plane.GetPixel(9, 4), Argb(51, 255, 0, 0));
  EXPECT_EQ(plane.GetPixel(10, 5), 0u);
}

TEST(MotionBlur, SmearsIntoAnUnallocatedTileWithoutFading) {
  CImageTile8 plane;
  plane.Resize(256, 128);
  FillRect(plane, 0, 0, 128, 128, 200);
  ASSERT_EQ(plane.GetTile(1, 0), nullptr);
  FilterMotionBlur8(WholePlane(plane), plane, 4.0, 0.0);
  // Offsets reach -4 .. 4; only samples on the allocated tile count.
  EXPECT_EQ(plane.GetPixel(127, 7), 200);
  EXPECT_EQ(plane.GetPixel(131, 7), 200);
  EXPECT_EQ(plane.GetPixel(132, 7), 0);
  EXPECT_NE(plane.GetTile(1, 0), nullptr);
}

TEST(MotionBlur, AnEmptyPlaneGetsNoTiles) {
  CImageTile32 plane;
  plane.Resize(600, 400);
  FilterMotionBlur32(WholePlane(plane), plane, 32.0, 0.3);
  EXPECT_FALSE(plane.HasAnyTile());
}

TEST(MotionBlur, MasksMixByteByByteAndKeepUnselectedPixels) {
  CImageTile32 plane, reference;
  plane.Resize(64, 64);
  for (std::int32_t x = 0; x < 64; ++x) FillRect(plane, x, 0, 1, 64, Argb(255, x * 4, 255 - x * 4, 7));
  reference.CopyFrom(plane);
  FilterMotionBlur32(WholePlane(reference), reference, 3.0, 0.0);

  // The selection lives in document coordinates, the layer sits at (5, 3).
  CImageTile8 mask;
  mask.Resize(100, 100);
  FillRect(mask, 5, 3, 20, 64, 255);
  FillRect(mask, 25, 3, 10, 64, 128);
  TFilterParam param = WholePlane(plane);
  param.mask = &mask;
  param.maskOffsetX = 5;
  param.maskOffsetY = 3;
  CImageTile32 source;
  source.CopyFrom(plane);
  FilterMotionBlur32(param, plane, 3.0, 0.0);

  EXPECT_EQ(plane.GetPixel(10, 10), reference.GetPixel(10, 10));
  EXPECT_EQ(plane.GetPixel(50, 10), source.GetPixel(50, 10));
  const std::uint32_t f = reference.GetPixel(25, 10), s = source.GetPixel(25, 10);
  std::uint32_t mixed = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    mixed |= ((128 * ((f >> shift) & 255) + 127 * ((s >> shift) & 255)) / 255) << shift;
  }
  EXPECT_NE(f, s);
  EXPECT_EQ(plane.GetPixel(25, 10), mixed);
}

}  // namespace
}  // namespace zenk
