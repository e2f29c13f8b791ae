/*
 * Checks the hue, saturation and value filter on small planes whose result can be worked out by
 * hand. One table fills a plane with a single colour and reads back one pixel; another test looks
 * only at the integers MakeHsvShift makes from the factors. The last adds a shifted mask and
 * uneven alpha, so that the mix between old and filtered colour shows.
 */
#include "core/filters/hsv_filter.h"

#include <gtest/gtest.h>

#include "core/filters/plane_fixture.h"

namespace zenk {
namespace {

using test::Argb;
using test::FillRect;
using test::WholePlane;

// Integer steps explain the odd rows: 255 at a factor of 0.01 is 2.55 and is cut to 2, and even
// the neutral shift moves 100 to 99 in a saturated colour.
TEST(HsvFilter, ShiftsInIntegerHsv) {
  const struct {
    const char* name;
    double h, s, v;
    std::uint32_t in, out;
  } cases[] = {
      {"neutral moves a step", 0, 1, 1, Argb(255, 200, 100, 50), Argb(255, 200, 99, 50)},
      {"neutral keeps grey", 0, 1, 1, Argb(255, 77, 77, 77), Argb(255, 77, 77, 77)},
      {"half turn of red", 180, 1, 1, Argb(255, 255, 0, 0), Argb(255, 0, 255, 255)},
      {"full turn wraps", 360, 1, 1, Argb(255, 255, 0, 0), Argb(255, 255, 0, 0)},
      {"saturation capped", 0, 2, 1, Argb(255, 250, 100, 100), Argb(255, 250, 0, 0)},
      {"value doubles grey", 0, 1, 2, Argb(255, 100, 100, 100), Argb(255, 200, 200, 200)},
      {"value capped on white", 0, 1, 2, Argb(255, 255, 255, 255), Argb(255, 255, 255, 255)},
      {"value 1 percent", 0, 1, 0.01, Argb(255, 255, 255, 255), Argb(255, 2, 2, 2)},
      {"alpha kept", 180, 1, 1, Argb(40, 255, 0, 0), Argb(40, 0, 255, 255)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CImageTile32 plane;
    plane.Resize(8, 8);
    FillRect(plane, 0, 0, 8, 8, c.in);
    FilterHsv32(WholePlane(plane), plane, c.h, c.s, c.v);
    EXPECT_EQ(plane.GetPixel(4, 4), c.out);
  }
}

TEST(HsvFilter, FactorsAreTakenInExtendedPrecision) {
  // 29 * 0.01 lies just below 0.29; a double product with 1000 rounds it up to 290.
  EXPECT_EQ(MakeHsvShift(0, 29 * 0.01, 29 * 0.01).saturation, 289);
  EXPECT_EQ(MakeHsvShift(0, 29 * 0.01, 29 * 0.01).value, 289);
  // Hue is held in tenths of a degree, the two factors in thousandths.
  EXPECT_EQ(MakeHsvShift(12.3, 1.0, 2.0).hue, 123);
}

TEST(HsvFilter, OffsetSelectionsMixAndSkipTransparentPixels) {
  CImageTile32 plane;
  plane.Resize(16, 16);
  FillRect(plane, 0, 0, 16, 16, Argb(255, 100, 100, 100));
  plane.SetPixel(2, 2, Argb(0, 100, 100, 100));
  plane.SetPixel(4, 4, Argb(128, 100, 100, 100));
  CImageTile8 mask;
  mask.Resize(32, 32);
  FillRect(mask, 0, 0, 32, 32, 255);
  FillRect(mask, 10, 0, 10, 32, 0);
  mask.SetPixel(8, 5, 128);
  TFilterParam param = WholePlane(plane);
  param.mask = &mask;
  // Plane x reads mask x + 5, so the cleared mask columns 10 to 19 cover plane columns 5 to 14,
  // and mask pixel (8, 5) governs plane pixel (3, 5).
  param.maskOffsetX = 5;
  FilterHsv32(param, plane, 0, 1, 2);
  EXPECT_EQ(plane.GetPixel(1, 1), Argb(255, 200, 200, 200));
  EXPECT_EQ(plane.GetPixel(2, 2), Argb(0, 100, 100, 100));
  EXPECT_EQ(plane.GetPixel(3, 5), Argb(255, 150, 150, 150));  // 100 mixed toward 200 at 128 / 255
  EXPECT_EQ(plane.GetPixel(7, 7), Argb(255, 100, 100, 100));
  // Inside a selection a half-transparent pixel is filtered only in part, even where fully selected.
  EXPECT_EQ(plane.GetPixel(4, 4), Argb(128, 150, 150, 150));
}

}  // namespace
}  // namespace zenk
