/*
 * Runs the colour balance, channel routing, monochrome and posterize code on small planes and
 * compares pixels with values worked out beforehand. Most tests are tables of cases: each row
 * fills a new plane with one colour, applies the filter and reads one pixel back. The selection
 * tests add a mask with an offset, where a partly selected pixel becomes a weighted mix of its old
 * and new colour. A larger plane covers the work split over many tiles.
 */
#include <gtest/gtest.h>

#include "core/filters/argb_mono.h"
#include "core/filters/color_table.h"
#include "core/filters/colour_balance.h"
#include "core/filters/plane_fixture.h"

namespace zenk {
namespace {

using test::Argb;
using test::FillRect;
using test::WholePlane;

TEST(ColourBalance, PushesMidTonesByTheChosenBlend) {
  const std::uint32_t grey = Argb(255, 128, 128, 128);
  // The same bar acts differently by blend: red 255 under Mix raises red and lowers the other two,
  // while under Subtract it changes red alone. Black, white and fully transparent pixels must come
  // back unchanged, even with every bar at 255.
  const struct {
    const char* name;
    double red, green, blue;
    BalanceBlend type;
    std::uint32_t in, out;
  } cases[] = {
      {"red mix", 255, 0, 0, BalanceBlend::Mix, grey, Argb(255, 159, 96, 96)},
      {"red subtract", 255, 0, 0, BalanceBlend::Subtract, grey, Argb(255, 65, 128, 128)},
      {"cyan add", -100, 0, 0, BalanceBlend::Add, grey, Argb(255, 128, 153, 153)},
      {"black stays", 255, 0, 0, BalanceBlend::Mix, Argb(255, 0, 0, 0), Argb(255, 0, 0, 0)},
      {"white stays", 255, 0, 0, BalanceBlend::Mix, Argb(255, 255, 255, 255), Argb(255, 255, 255, 255)},
      {"neutral", 0, 0, 0, BalanceBlend::Add, Argb(255, 90, 120, 30), Argb(255, 90, 120, 30)},
      {"transparent", 255, 255, 255, BalanceBlend::Mix, Argb(0, 128, 128, 128), Argb(0, 128, 128, 128)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CImageTile32 plane;
    plane.Resize(4, 4);
    FillRect(plane, 0, 0, 4, 4, c.in);
    FilterBalance32(WholePlane(plane), plane, TBalanceParam::FromBars(c.red, c.green, c.blue, c.type));
    EXPECT_EQ(plane.GetPixel(2, 2), c.out);
  }
}

TEST(ArgbTransform, EachOutputReadsTheUnchangedPixel) {
  const std::uint32_t in = Argb(200, 10, 20, 30);
  // A choice lists the sources for alpha, red, green and blue in that order. Swapping shows why
  // the input must be read whole first: if red were overwritten with 30 before blue was computed,
  // blue would become 30 instead of 10. Grey is the plain average, (10 + 20 + 30) / 3 = 20, and an
  // inverse is 255 minus the source, so alpha 200 gives 55.
  const struct {
    const char* name;
    TArgbChoice choice;
    std::uint32_t out;
  } cases[] = {
      {"identity", {}, in},
      {"swap red and blue",
       {ArgbSource::A, ArgbSource::B, ArgbSource::G, ArgbSource::R},
       Argb(200, 30, 20, 10)},
      {"grey to alpha mask",
       {ArgbSource::Grey, ArgbSource::Zero, ArgbSource::Zero, ArgbSource::Zero},
       Argb(20, 0, 0, 0)},
      {"inverses",
       {ArgbSource::InverseA, ArgbSource::InverseR, ArgbSource::InverseGrey, ArgbSource::Full},
       Argb(55, 245, 235, 255)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CImageTile32 plane;
    plane.Resize(8, 8);
    FillRect(plane, 0, 0, 8, 8, in);
    FilterArgb32(WholePlane(plane), plane, c.choice);
    EXPECT_EQ(plane.GetPixel(3, 3), c.out);
  }
}

TEST(ArgbTransform, OpaqueAlphaFillsEmptyAreasAndZeroAlphaSkipsThem) {
  CImageTile32 plane;
  plane.Resize(300, 130);
  plane.SetPixel(5, 5, Argb(255, 9, 9, 9));
  // With full alpha an empty pixel becomes opaque black, so no tile may be skipped and all 3 x 2
  // of them get allocated.
  FilterArgb32(WholePlane(plane), plane, {ArgbSource::Full, ArgbSource::R, ArgbSource::G, ArgbSource::B});
  EXPECT_EQ(plane.GetPixel(299, 129), Argb(255, 0, 0, 0));
  EXPECT_EQ(plane.CountTiles(), 6);

  CImageTile32 clear;
  clear.Resize(300, 130);
  clear.SetPixel(5, 5, Argb(255, 9, 9, 9));
  // With zero alpha an empty pixel stays zero, so the pass adds no tiles. The existing pixel loses
  // its alpha but keeps its colour bytes.
  FilterArgb32(WholePlane(clear), clear, {ArgbSource::Zero, ArgbSource::R, ArgbSource::G, ArgbSource::B});
  EXPECT_EQ(clear.GetPixel(5, 5), Argb(0, 9, 9, 9));
  EXPECT_EQ(clear.CountTiles(), 1);
}

TEST(ArgbTransform, WithASelectionOnlySelectedPixelsChange) {
  CImageTile32 plane;
  plane.Resize(256, 256);
  FillRect(plane, 0, 0, 256, 256, Argb(255, 200, 0, 100));
  CImageTile8 mask;
  mask.Resize(300, 300);
  FillRect(mask, 10, 10, 20, 20, 255);
  mask.SetPixel(40, 40, 128);
  TFilterParam param;
  // The rectangle is in document coordinates, like the mask, and not in those of the layer.
  param.rect = mask.GetUsedBounds();
  param.mask = &mask;
  param.maskOffsetX = 10;  // the layer sits at (10, 0) in the document
  FilterArgb32(param, plane, {ArgbSource::A, ArgbSource::B, ArgbSource::G, ArgbSource::R});
  // Mask x is layer x + 10, so this pixel reads the mask at (15, 15), which is selected. Layer
  // (25, 15) reads (35, 15), which is not.
  EXPECT_EQ(plane.GetPixel(5, 15), Argb(255, 100, 0, 200));
  // Reads the mask value 128 at (40, 40). Red becomes (12800 + 25400) / 255 = 149 and blue (25600
  // + 12700) / 255 = 150, both truncated.
  EXPECT_EQ(plane.GetPixel(30, 40),
            Argb(255, (128 * 100 + 127 * 200) / 255, 0, (128 * 200 + 127 * 100) / 255));
  EXPECT_EQ(plane.GetPixel(25, 15), Argb(255, 200, 0, 100));
  EXPECT_EQ(plane.GetPixel(200, 200), Argb(255, 200, 0, 100));
}

TEST(Monochrome, GreyByLuminanceOrAverageMixedByTheMask) {
  // Pure green gives 0.587 * 255 = 149.7 by luminance, cut to 149, and 255 / 3 = 85 by average. In
  // the half selected row the grey is 200 / 3 = 66, so red becomes (128 * 66 + 127 * 200) / 255 =
  // 132 and the others 128 * 66 / 255 = 33.
  const struct {
    const char* name;
    bool luma;
    std::uint32_t in;
    std::uint8_t m;
    std::uint32_t out;
  } cases[] = {
      {"green by luma", true, Argb(255, 0, 255, 0), 255, Argb(255, 149, 149, 149)},
      {"green by average", false, Argb(255, 0, 255, 0), 255, Argb(255, 85, 85, 85)},
      {"white", true, Argb(255, 255, 255, 255), 255, Argb(255, 255, 255, 255)},
      {"transparent", false, Argb(0, 200, 0, 0), 255, Argb(0, 200, 0, 0)},
      {"half selected", false, Argb(255, 200, 0, 0), 128, Argb(255, 132, 33, 33)},
  };
  // The mask is uniform and 32 wide, so a shift of 3 still covers the 16-pixel plane. Aligned and
  // shifted masks must therefore give the same colours.
  for (const bool offset : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (offset ? " offset" : " aligned"));
      CImageTile32 plane;
      plane.Resize(16, 16);
      FillRect(plane, 0, 0, 16, 16, c.in);
      CImageTile8 mask;
      mask.Resize(32, 32);
      FillRect(mask, 0, 0, 32, 32, c.m);
      TFilterParam param = WholePlane(plane);
      param.mask = &mask;
      param.maskOffsetX = offset ? 3 : 0;
      c.luma ? FilterMonoLuma32(param, plane) : FilterMonoAverage32(param, plane);
      EXPECT_EQ(plane.GetPixel(7, 7), c.out);
    }
  }
}

TEST(Monochrome, EveryTileOfALargePlaneIsConverted) {
  // Many tiles run on the workers at once; each must come out as a serial pass would.
  CImageTile32 plane;
  plane.Resize(1000, 700);
  // A fixed start value and wrapping unsigned arithmetic give the same pixels on every run. The
  // shift drops the lowest bits, which repeat soonest in such a generator.
  std::uint32_t state = 12345;
  auto next = [&] { return (state = state * 1103515245u + 12345u) >> 8; };
  // The steps of 3 and 2 leave empty pixels between the coloured ones, so every tile mixes both
  // kinds.
  for (std::int32_t y = 0; y < 700; y += 3) {
    for (std::int32_t x = 0; x < 1000; x += 2) plane.SetPixel(x, y, 0xFF000000u | (next() & 0xFFFFFFu));
  }
  CImageTile32 before;
  // The filter works in place, so the expected greys need a copy taken beforehand.
  before.CopyFrom(plane);
  FilterMonoAverage32(WholePlane(plane), plane);
  for (std::int32_t y = 0; y < 700; ++y) {
    for (std::int32_t x = 0; x < 1000; ++x) {
      const std::uint32_t p = before.GetPixel(x, y);
      const std::uint32_t grey = (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3;
      // Written pixels have alpha 255, so zero can only mean an empty one. It must stay zero and
      // not turn into opaque black.
      const std::uint32_t expected = p == 0 ? 0 : Argb(255, grey, grey, grey);
      ASSERT_EQ(plane.GetPixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST(Posterize, EveryStepCountReachesFullWhite) {
  // In doubles the top level of these counts comes out as 254.
  for (const std::int32_t steps : {2, 4, 26, 104, 122, 201, 208, 256}) {
    SCOPED_TRACE(steps);
    const ColorTable table = MakePosterizeTable(steps);
    // Input 255 falls in the last band, steps - 1. For 26 steps that is 255 * 26 / 256 = 25, and
    // 25 * 255 / 25 is exactly 255 if the multiplication comes first.
    EXPECT_EQ(table[255], 255);
    EXPECT_EQ(table[0], 0);
  }
  const ColorTable four = MakePosterizeTable(4);
  EXPECT_EQ(four[63], 0);
  EXPECT_EQ(four[64], 85);
  EXPECT_EQ(four[127], 85);
  EXPECT_EQ(four[128], 170);
  EXPECT_EQ(four[192], 255);
  // With 256 steps each input has a band of its own, so the table must change nothing.
  const ColorTable all = MakePosterizeTable(256);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(all[i], i);
}

}  // namespace
}  // namespace zenk
