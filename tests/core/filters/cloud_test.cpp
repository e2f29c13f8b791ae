/*
 * Renders seeded noise textures into tiled planes and checks colour range, repeatability and
 * masking. Further tests take the building blocks alone: the easing table, the base cell size, the
 * fixed-point grid sampler and the area limit. Most expected numbers can be worked out by hand
 * from the inputs.
 */
#include "core/filters/cloud.h"

#include <gtest/gtest.h>

#include "core/filters/plane_fixture.h"

namespace zenk {
namespace {

using test::Argb;
using test::FillRect;
using test::WholePlane;

TEST(Cloud, SpansFromTheBackColourToTheForeColour) {
  for (const bool sand : {false, true}) {
    SCOPED_TRACE(sand ? "sand" : "cloud");
    CImageTile32 plane;
    plane.Resize(300, 200);
    TCloudParam cloud;
    cloud.seed = 77;
    sand ? cloud.SetSand() : cloud.SetCloud();
    const std::uint32_t fore = Argb(255, 250, 10, 0), back = Argb(255, 0, 20, 240);
    ASSERT_TRUE(DrawCloud32(WholePlane(plane), plane, fore, back, cloud));
    bool sawFore = false, sawBack = false;
    std::int32_t distinct = 0;
    std::uint32_t last = 0;
    for (std::int32_t y = 0; y < 200; ++y) {
      for (std::int32_t x = 0; x < 300; ++x) {
        const std::uint32_t p = plane.GetPixel(x, y);
        // Both end colours must occur exactly, so the noise has to be stretched over its full
        // range rather than merely come close.
        sawFore |= p == fore;
        sawBack |= p == back;
        // Counts changes from the previous pixel in scan order, not separate colours. A flat or
        // blocky result would stay under the limit.
        distinct += p != last;
        last = p;
        ASSERT_EQ(p >> 24, 255u);
      }
    }
    EXPECT_TRUE(sawFore);
    EXPECT_TRUE(sawBack);
    EXPECT_GT(distinct, 1000);
  }
}

TEST(Cloud, OnePixelTakesTheBackColour) {
  CImageTile8 plane;
  plane.Resize(1, 1);
  TCloudParam cloud;
  ASSERT_TRUE(DrawCloud8(WholePlane(plane), plane, 200, 30, cloud));
  EXPECT_EQ(plane.GetPixel(0, 0), 30);
}

TEST(Cloud, TheSameSeedRepeatsTheTexture) {
  auto render = [](std::int32_t seed) {
    CImageTile8 plane;
    plane.Resize(64, 64);
    TCloudParam cloud;
    cloud.seed = seed;
    DrawCloud8(WholePlane(plane), plane, 255, 0, cloud);
    std::vector<int> values;
    for (std::int32_t i = 0; i < 64 * 64; ++i) values.push_back(plane.GetPixel(i % 64, i / 64));
    return values;
  };
  EXPECT_EQ(render(5), render(5));
  EXPECT_NE(render(5), render(6));
}

TEST(Cloud, OutsideTheSelectionPixelsKeepTheirValues) {
  CImageTile8 plane;
  plane.Resize(64, 64);
  FillRect(plane, 0, 0, 64, 64, 77);
  CImageTile8 mask;
  mask.Resize(64, 64);
  // The selection covers x 0 to 31, so column 10 lies inside it and column 40 outside. One changed
  // pixel is enough, since noise may also land on 77.
  FillRect(mask, 0, 0, 32, 64, 255);
  TFilterParam param = WholePlane(plane);
  param.mask = &mask;
  TCloudParam cloud;
  cloud.seed = 3;
  DrawCloud8(param, plane, 255, 0, cloud);
  bool changed = false;
  for (std::int32_t y = 0; y < 64; ++y) {
    changed |= plane.GetPixel(10, y) != 77;
    EXPECT_EQ(plane.GetPixel(40, y), 77);
  }
  EXPECT_TRUE(changed);
}

TEST(Cloud, FadeTableAndBaseCells) {
  std::int32_t fade[256];
  MakeFadeTable(fade);
  EXPECT_EQ(fade[0], 0);
  EXPECT_EQ(fade[128], 128);  // 255 * (1 - cos(pi * 128 / 255)) / 2 + 0.5 = 128.78
  EXPECT_EQ(fade[255], 255);
  EXPECT_LT(fade[32], 32);  // eased in
  // 100 goes up to the next power of two, 256 already is one, and 4096 is held at 512.
  EXPECT_EQ(CloudBaseCell(100), 128);
  EXPECT_EQ(CloudBaseCell(256), 256);
  EXPECT_EQ(CloudBaseCell(4096), 512);
}

TEST(Cloud, SamplesTheFourCellsUpAndLeftOfThePosition) {
  CImage8 grid(2, 2);
  grid.SetPixel(0, 0, 0);
  grid.SetPixel(1, 0, 255);
  grid.SetPixel(0, 1, 100);
  grid.SetPixel(1, 1, 100);
  std::uint8_t out = 0;
  // Positions are 16.16 fixed point, so 1 << 16 is 1.0 and reads cell 0 with no share of its
  // neighbours.
  SampleNoiseFaded(grid, 1 << 16, 1 << 16, out, nullptr, false);
  EXPECT_EQ(out, 0);
  // Half way across the top row and a quarter down: top 128, bottom 100.
  SampleNoiseFaded(grid, (1 << 16) + (128 << 8), (1 << 16) + (64 << 8), out, nullptr, false);
  // The weights 191 and 64 add up to 255, and the shifts divide by 255 without a division: 30848 /
  // 255 gives 120.
  EXPECT_EQ(out, ((191 * 128 + 64 * 100 + 1) + ((191 * 128 + 64 * 100 + 1) >> 8)) >> 8);
  // With wrap, cell -1 is the last one.
  SampleNoiseFaded(grid, 0, 1 << 16, out, nullptr, true);
  EXPECT_EQ(out, 255);
}

TEST(Cloud, LargeAreasAskFirst) {
  // The limit is inclusive at 2048 * 2048 = 4194304 pixels. The last case has 10^10 pixels, more
  // than 32 bits can hold.
  EXPECT_TRUE(IsLargeCloudArea(2048, 2048));
  EXPECT_FALSE(IsLargeCloudArea(2048, 2047));
  EXPECT_TRUE(IsLargeCloudArea(100000, 100000));
}

}  // namespace
}  // namespace zenk
