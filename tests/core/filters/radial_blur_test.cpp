/*
 * Checks the radial blur, whose smear runs along the line through a pixel and the centre and
 * lengthens with their distance. Expected values come from counting half-pixel samples: n is twice
 * the strength times the distance over the plane's diagonal, truncated, and samples outside the
 * plane do not count. The last test covers the thumbnail scaling helpers instead.
 */
#include "core/filters/radial_blur.h"

#include <gtest/gtest.h>

#include "core/filters/plane_fixture.h"
#include "core/filters/thumbnail_scale.h"

namespace zenk {
namespace {

using test::Argb;
using test::FillRect;
using test::WholePlane;

TEST(RadialBlur, ThePixelAtTheCentreKeepsItsValue) {
  CImageTile8 plane;
  plane.Resize(256, 256);
  for (std::int32_t x = 0; x < 256; ++x) FillRect(plane, x, 0, 1, 256, static_cast<std::uint8_t>(x));
  FilterRadialBlur8(WholePlane(plane), plane, 200.0, 100, 40);
  EXPECT_EQ(plane.GetPixel(100, 40), 100);
  EXPECT_NE(plane.GetPixel(250, 40), 250);
}

TEST(RadialBlur, LengthGrowsWithTheDistanceFromTheCentre) {
  CImageTile8 plane;
  plane.Resize(256, 256);
  FillRect(plane, 100, 0, 1, 256, 255);
  FilterRadialBlur8(WholePlane(plane), plane, 100.0, 0, 0);
  // At (101, 0): n = trunc(200 * 101 / 362.04) = 55, 111 samples from -28 to 27, two of them on x = 100.
  EXPECT_EQ(plane.GetPixel(101, 0), 510 / 111);
}

TEST(RadialBlur, OnlyThe8BitFormReachesBeyondTheStrength) {
  // The centre lies 2000 px left of a 256 x 1 plane: t = 7.81 uncapped, 1 capped.
  CImageTile8 grey;
  grey.Resize(256, 1);
  grey.SetPixel(50, 0, 255);
  FilterRadialBlur8(WholePlane(grey), grey, 10.0, -2000, 0);
  // n = 156: offsets 0 .. 78 fall inside the plane (157 samples), two of them on x = 50.
  EXPECT_EQ(grey.GetPixel(0, 0), 510 / 157);

  CImageTile32 colour;
  colour.Resize(256, 1);
  colour.SetPixel(50, 0, Argb(255, 1, 2, 3));
  FilterRadialBlur32(WholePlane(colour), colour, 10.0, -2000, 0);
  // Capped, n = 20 reaches 10 px: too short from x = 0 to 50, long enough from 45.
  EXPECT_EQ(colour.GetPixel(0, 0), 0u);
  EXPECT_NE(colour.GetPixel(45, 0), 0u);
}

TEST(RadialBlur, UnselectedPixelsKeepTheirValueInRewrittenTiles) {
  CImageTile32 plane;
  plane.Resize(200, 200);
  for (std::int32_t y = 0; y < 200; ++y) FillRect(plane, 0, y, 200, 1, Argb(255, y, 0, 200 - y));
  CImageTile32 before;
  before.CopyFrom(plane);
  CImageTile8 mask;
  mask.Resize(200, 200);
  FillRect(mask, 150, 150, 50, 50, 255);
  TFilterParam param = WholePlane(plane);
  param.mask = &mask;
  FilterRadialBlur32(param, plane, 50.0, 0, 0);
  // (149, 149) shares its 128-pixel tile with selected pixels, so its old value has to be carried
  // over when the tile is rewritten.
  EXPECT_EQ(plane.GetPixel(149, 149), before.GetPixel(149, 149));
  EXPECT_NE(plane.GetPixel(190, 190), before.GetPixel(190, 190));
}

TEST(RadialBlur, ThumbnailScaleNeverComesFromAZeroWidth) {
  NRECT fitted;
  // The exact width would be 150 / 20000, far below one pixel, so plain truncation would give 0.
  FitRectToAspect(150, 150, 1, 20000, fitted);
  const double scale = ThumbnailScale(fitted.w, 1);
  EXPECT_GT(scale, 0.0);
  EXPECT_DOUBLE_EQ(ThumbnailScale(75, 300), 0.25);
}

}  // namespace
}  // namespace zenk
