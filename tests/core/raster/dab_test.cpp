/*
 * Exercises dab drawing on 32-bit, 8-bit and 1-bit tile planes, and the row kernels beneath it.
 * Some tests pin exact numbers: radius limits, profile entries, blend results and which tiles get
 * created. The others run two routes to the same picture and demand identical pixels: vector
 * kernel against scalar loop, threaded against single-threaded, unmasked against masked. Both
 * sides of such a pair must start from the same pixels and parameters, otherwise a mismatch says
 * nothing about the drawing. Random input comes from fixed seeds, so a failing round can be
 * repeated.
 */
#include "core/raster/dab/dab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/raster/dab/dab_kernels.h"
#include "core/raster/dab/dab_pixel.h"
#include "core/raster/pixel/image32.h"

namespace zenk {
namespace {

// Reads in row order through GetPixel, so two planes compare by content however their tiles are
// stored. The size is not part of the result, so compare planes of equal width and height.
template <class Plane>
std::vector<typename Plane::Value> Pixels(const Plane& plane) {
  std::vector<typename Plane::Value> out;
  for (int y = 0; y < plane.GetHeight(); ++y) {
    for (int x = 0; x < plane.GetWidth(); ++x) out.push_back(plane.GetPixel(x, y));
  }
  return out;
}

// The per-pixel writes, one pixel after another, that the vector rows must reproduce byte for byte.
namespace scalar {
// A negative strength means the pixel is skipped altogether. Strength 0 is not skipped: it still
// goes through the write, so the vector row has to match whatever the write does at 0.
void RowOver32(std::uint32_t* pixels, std::int32_t count, std::uint32_t color, const std::int32_t* v) {
  for (std::int32_t i = 0; i < count; ++i) {
    if (v[i] >= 0) dab::WriteOver32(pixels[i], color, static_cast<std::uint32_t>(v[i]));
  }
}
void RowKeep32(std::uint32_t* pixels, std::int32_t count, std::uint32_t color, const std::int32_t* v) {
  for (std::int32_t i = 0; i < count; ++i) {
    if (v[i] >= 0) dab::WriteKeep32(pixels[i], color, static_cast<std::uint32_t>(v[i]));
  }
}
// One strength serves the whole run, so unlike the row functions there is no per-pixel skip here.
void RunMix8(std::uint8_t* pixels, std::int32_t count, std::uint8_t value, std::uint32_t v) {
  for (std::int32_t i = 0; i < count; ++i) dab::WriteMix8(pixels[i], value, v, false);
}
}  // namespace scalar

TEST(Dab, RadiusLimitsAndMisses) {
  CImageTile32 plane;
  ASSERT_TRUE(plane.Resize(400, 300));
  TDabParam param;
  param.color = 0xFF000000u;
  // The upper limit is inclusive: 2000.5 is refused here, while 2000 is accepted at the end of the
  // test.
  for (double r : {0.0, -1.0, 2000.5}) {
    EXPECT_FALSE(DrawDab32(plane, nullptr, 0, 0, 50, 50, r, param)) << r;
  }
  // A dab that misses the plane also returns false: centre -50 with radius 10 reaches x = -40 at
  // most, and centre 400 starts near y = 390, below the 300 rows.
  EXPECT_FALSE(DrawDab32(plane, nullptr, 0, 0, -50, 50, 10, param));
  EXPECT_FALSE(DrawDab32(plane, nullptr, 0, 0, 50, 400, 10, param));
  // Refused and missing dabs must not leave tiles behind, so this check has to come before the
  // first successful dab.
  EXPECT_EQ(plane.CountTiles(), 0);
  EXPECT_TRUE(DrawDab32(plane, nullptr, 0, 0, 50, 50, 2000, param));
  // The farthest corner is about 430 px from (50, 50), well inside radius 2000, so the dab touches
  // each tile of the plane.
  EXPECT_EQ(plane.CountTiles(), plane.GetTilesX() * plane.GetTilesY());
}

TEST(Dab, ProfileTable) {
  const auto table = MakeDabProfile(10, 255, 1.0);
  EXPECT_EQ(DabProfileSize(10), 60);
  // The table decays by a steady factor: 108/255 and 46/108 are both near 0.42 per five entries.
  // Near the end the values drop below 1 and are stored as 0.
  EXPECT_EQ(table[0], 255);
  EXPECT_EQ(table[5], 108);
  EXPECT_EQ(table[10], 46);
  EXPECT_EQ(table[30], 1);
  for (int i = 35; i < 60; ++i) EXPECT_EQ(table[i], 0) << i;
  // The last argument is held to the range 1 to 100: 0.5 gives the same table as 1, and 150 the
  // same as 100.
  const auto soft = MakeDabProfile(10, 255, 0.5);
  const auto hard = MakeDabProfile(10, 255, 150);
  const auto hardest = MakeDabProfile(10, 255, 100);
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(soft[i], table[i]);
    EXPECT_EQ(hard[i], hardest[i]);
  }
}

TEST(Dab, GreyWritesUnionMixAndMax) {
  struct Case {
    const char* name;
    bool unite, max;
    std::uint8_t before, opacity, after;
  };
  // Value 255 at opacity 128 gives a strength of 128. Union adds and takes off the overlap: 128 +
  // 128 - 128 * 128 / 255 is 191.75, stored as 191. Mix moves 0 towards 255 by 128/255, giving
  // 128. Max compares 128 with the old pixel and keeps the larger.
  const Case cases[] = {
      {"union", true, false, 128, 128, 191},
      {"mix", false, false, 0, 128, 128},
      {"max keeps a higher pixel", false, true, 200, 128, 200},
      {"max raises a lower pixel", false, true, 10, 128, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CImageTile8 plane;
    ASSERT_TRUE(plane.Resize(64, 64));
    plane.FillRect(0, 0, 64, 64, c.before);
    TDabParam8 param;
    param.value = 255;
    param.opacity = c.opacity;
    param.unionAccumulate = c.unite;
    param.keepMax = c.max;
    ASSERT_TRUE(DrawDab8(plane, nullptr, 0, 0, 32, 32, 20, param));
    // The centre is fully covered, so it shows the plain blend result. The corner is about 45 px
    // away, beyond radius 20, and must keep its old value.
    EXPECT_EQ(plane.GetPixel(32, 32), c.after);
    EXPECT_EQ(plane.GetPixel(0, 0), c.before);
  }
}

TEST(Dab, AntiAliasOffDrawsRimPixelsFullyOrNot) {
  CImageTile8 plane;
  ASSERT_TRUE(plane.Resize(64, 64));
  TDabParam8 param;
  param.value = 200;
  param.antiAlias = false;
  // A fractional centre and radius make the circle cut through many pixels, which would take
  // in-between values if coverage were still applied. The opacity stays at its default, which has
  // to let the value 200 through whole.
  DrawDab8(plane, nullptr, 0, 0, 32.3, 31.7, 12.6, param);
  for (auto v : Pixels(plane)) EXPECT_TRUE(v == 0 || v == 200) << int(v);
}

TEST(Dab, ZeroMaskDrawsNothingButCreatesTheTiles) {
  CImageTile32 plane;
  CImageTile8 mask;
  ASSERT_TRUE(plane.Resize(300, 300));
  ASSERT_TRUE(mask.Resize(300, 300));
  mask.FillAll(0);
  TDabParam param;
  param.color = 0xFFFF0000u;
  ASSERT_TRUE(DrawDab32(plane, &mask, 0, 0, 128, 128, 20, param));
  // The dab spans 108 to 148 on both axes and touches four tiles. They are created even though the
  // mask then lets no pixel change, so the tile count is no proof that something was drawn.
  EXPECT_EQ(plane.CountTiles(), 4);
  for (auto v : Pixels(plane)) ASSERT_EQ(v, 0u);
}

TEST(Dab, OneBitWithProfileSetsEveryNonZeroEntry) {
  CImageTile1 plane;
  ASSERT_TRUE(plane.Resize(64, 64));
  TDabParam8 param;
  param.value = 1;
  param.profile = true;
  param.opacity = 255;
  ASSERT_TRUE(DrawDab1(plane, nullptr, 0, 0, 32, 32, 10, param));
  EXPECT_EQ(plane.GetPixel(32, 32), 1);
  // A bit cannot hold a weak strength, so a profile entry as low as 5 of 255 sets it just as the
  // centre does. The pixel 11 away lies outside radius 10 and stays clear.
  EXPECT_EQ(plane.GetPixel(32 + 7, 32), 1);  // entry 22 of the table is 5, not 0
  EXPECT_EQ(plane.GetPixel(32 + 11, 32), 0);
  // The same dab with value 0 clears bits, so the value chooses between drawing and erasing.
  param.value = 0;
  DrawDab1(plane, nullptr, 0, 0, 32, 32, 10, param);
  EXPECT_EQ(plane.GetPixel(32, 32), 0);
}

TEST(Dab, ThreadedDabEqualsTheSingleThreadOne) {
  for (double r : {150.0, 400.5}) {
    CImageTile32 single;
    CImageTile32 threaded;
    ASSERT_TRUE(single.Resize(1000, 900));
    ASSERT_TRUE(threaded.Resize(1000, 900));
    TDabParam param;
    param.color = 0xC0336699u;
    param.opacity = 180;
    // The small dab runs without a profile and the large one with it, so both strength sources go
    // through the threads.
    param.profile = r > 200;
    // The fill ends at row 450 and the dab is centred at 450.6, so its upper half lands on
    // translucent white and its lower half on empty pixels. Colour and opacity are both partial,
    // so a row drawn twice by neighbouring bands would differ from one drawn once.
    single.FillRect(0, 0, 1000, 450, 0x80FFFFFFu);
    threaded.FillRect(0, 0, 1000, 450, 0x80FFFFFFu);
    ASSERT_TRUE(DrawDabTile32(single, nullptr, 0, 0, 500.3, 450.6, r, param));
    ASSERT_TRUE(DrawDabTile32Threaded(threaded, nullptr, 0, 0, 500.3, 450.6, r, param));
    EXPECT_EQ(Pixels(single), Pixels(threaded)) << r;
  }
  // The dab is 240 px high but the plane has three rows, so there is very little to share out
  // between threads, and the centre row must still be drawn.
  CImageTile8 thin;
  ASSERT_TRUE(thin.Resize(300, 3));
  TDabParam8 grey;
  grey.value = 255;
  EXPECT_TRUE(DrawDabTile8Threaded(thin, nullptr, 0, 0, 150, 1.5, 120, grey));
  EXPECT_EQ(thin.GetPixel(150, 1), 255);
}

TEST(Dab, ThreadedGreyAndLineArtDabsEqualTheSingleThreadOnes) {
  // Each depth has its own band workers; a band boundary falls inside the dab at any processor count.
  TDabParam8 param;
  param.value = 255;
  param.opacity = 170;
  CImageTile8 single8, threaded8;
  CImageTile1 single1, threaded1;
  ASSERT_TRUE(single8.Resize(700, 640) && threaded8.Resize(700, 640));
  ASSERT_TRUE(single1.Resize(700, 640) && threaded1.Resize(700, 640));
  ASSERT_TRUE(DrawDabTile8(single8, nullptr, 0, 0, 350.5, 300.25, 260, param));
  ASSERT_TRUE(DrawDabTile8Threaded(threaded8, nullptr, 0, 0, 350.5, 300.25, 260, param));
  ASSERT_TRUE(DrawDabTile1(single1, nullptr, 0, 0, 350.5, 300.25, 260, param));
  ASSERT_TRUE(DrawDabTile1Threaded(threaded1, nullptr, 0, 0, 350.5, 300.25, 260, param));
  int inked = 0;
  for (std::int32_t y = 0; y < 640; ++y) {
    for (std::int32_t x = 0; x < 700; ++x) {
      ASSERT_EQ(single8.GetPixel(x, y), threaded8.GetPixel(x, y)) << x << "," << y;
      ASSERT_EQ(single1.GetPixel(x, y), threaded1.GetPixel(x, y)) << x << "," << y;
      inked += single1.GetPixel(x, y);
    }
  }
  // Guards against two blank planes passing as equal. The whole circle fits on the plane and
  // covers about pi * 260 * 260, or 212,000 pixels, so 100,000 leaves ample margin.
  EXPECT_GT(inked, 100000);
}

TEST(Dab, VectorWritesEqualTheScalarWrites) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> any;
  // Extremes of alpha (0, 1, 254 and 255) and of the channels, where rounding and the special
  // cases for clear and opaque pixels are most likely to part.
  const std::uint32_t extremes[] = {0x00000000u, 0xFFFFFFFFu, 0xFF000000u,
                                    0x00FFFFFFu, 0x01010101u, 0xFE7F80FFu};
  for (int round = 0; round < 400; ++round) {
    // Lengths 1 to 37 include rows shorter than a vector and rows with a remainder after the last
    // full one.
    const int count = 1 + round % 37;
    std::vector<std::uint32_t> pixels(count);
    for (int i = 0; i < count; ++i) {
      pixels[i] = round % 4 == 0 ? extremes[(round + i) % 6] : any(random);
      if (round % 5 == 1) pixels[i] &= 0x00FFFFFFu;  // transparent
      if (round % 5 == 2) pixels[i] |= 0xFF000000u;  // opaque
    }
    // The index is used when round is a multiple of 3, so round % 6 is 0 or 3 and the fixed
    // colours used are the two with alpha 0.
    const std::uint32_t color = round % 3 == 0 ? extremes[round % 6] : any(random);
    // Multiples of 7 alternate between the end strengths: round 0 gives 0, round 7 gives 255,
    // round 14 gives 0 again.
    const std::uint32_t v = round % 7 == 0 ? (round % 2 ? 255 : 0) : any(random) & 255;
    std::vector<std::int32_t> strengths(count);
    for (int i = 0; i < count; ++i) {
      // The pattern shifts by one pixel per round, so skip, zero and full strength move through
      // the vector lanes. In round 0 pixel 0 is skipped, pixel 1 has strength 0, pixel 2 has 255,
      // and pixel 9 is skipped again.
      const int pick = (round + i) % 9;
      strengths[i] = pick == 0   ? -1
                     : pick == 1 ? 0
                     : pick == 2 ? 255
                                 : static_cast<std::int32_t>(any(random) & 255);
    }
    std::vector<std::uint32_t> a = pixels;
    std::vector<std::uint32_t> b = pixels;
    dab::RowOver32(a.data(), count, color, strengths.data());
    scalar::RowOver32(b.data(), count, color, strengths.data());
    ASSERT_EQ(a, b) << "over, round " << round;
    // Both rows go back to the starting pixels, so the keep check does not depend on what the over
    // write left.
    a = b = pixels;
    dab::RowKeep32(a.data(), count, color, strengths.data());
    scalar::RowKeep32(b.data(), count, color, strengths.data());
    ASSERT_EQ(a, b) << "keep, round " << round;
    std::vector<std::uint8_t> g(count);
    // Takes one byte of each pixel, moving from the lowest channel to alpha as round % 4 goes from
    // 0 to 3.
    for (int i = 0; i < count; ++i) g[i] = static_cast<std::uint8_t>(pixels[i] >> (8 * (round % 4)));
    std::vector<std::uint8_t> h = g;
    dab::RunMix8(g.data(), count, static_cast<std::uint8_t>(color), v);
    scalar::RunMix8(h.data(), count, static_cast<std::uint8_t>(color), v);
    ASSERT_EQ(g, h) << "mix, round " << round;
  }
}

TEST(Dab, VectorWritesEqualTheScalarOnesOverManyTranslucentPixels) {
  // The vector over-composite divides through a float reciprocal and mends the quotient; many random
  // translucent pixels check that the mending leaves no quotient off by one.
  std::mt19937 random(29);
  for (int call = 0; call < 200; ++call) {
    std::vector<std::uint32_t> pixels(1000);
    std::vector<std::int32_t> strengths(1000);
    for (int i = 0; i < 1000; ++i) {
      pixels[i] = random();
      // Strengths run from 0 to 255 and are never negative, so no pixel is skipped and all 200,000
      // go through the composite.
      strengths[i] = static_cast<std::int32_t>(random() % 256);
    }
    const std::uint32_t color = random();
    std::vector<std::uint32_t> a = pixels;
    std::vector<std::uint32_t> b = pixels;
    dab::RowOver32(a.data(), 1000, color, strengths.data());
    scalar::RowOver32(b.data(), 1000, color, strengths.data());
    ASSERT_EQ(a, b) << "call " << call;
  }
}

TEST(Dab, VectorWritesEqualTheScalarOnesOnRowsOfOneKindOfPixel) {
  // The over-composite works out each kind of destination pixel only where a vector holds one, so rows
  // are built of blocks of one kind (and mixtures), with untouched blocks between them.
  enum Kind { kUntouched, kClear, kOpaque, kTranslucent, kMixed };
  std::mt19937 random(41);
  const std::uint32_t colours[] = {0xFF203040u, 0x80FFFFFFu, 0x00102030u};
  for (int round = 0; round < 300; ++round) {
    const int count = 64 + round % 29;
    std::vector<std::uint32_t> pixels(count);
    std::vector<std::int32_t> strengths(count);
    for (int i = 0; i < count; ++i) {
      // Blocks are 16 pixels long, so a vector of 4 or 8 pixels counted from the row start sees
      // one kind. In round 0 they run untouched, clear, opaque, translucent; each round starts one
      // kind later.
      const int kind = ((i / 16) + round) % 5;
      const std::uint32_t rgb = random() & 0x00FFFFFFu;
      // Clear, opaque and translucent alphas mingle within a block, so one vector has to handle
      // several kinds together.
      const std::uint32_t mixed[] = {0, 255, static_cast<std::uint32_t>(1 + random() % 254)};
      const std::uint32_t alpha = kind == kClear    ? 0
                                  : kind == kOpaque ? 255
                                  : kind == kMixed  ? mixed[random() % 3]
                                                    : 1 + random() % 254;
      pixels[i] = (alpha << 24) | rgb;
      strengths[i] = kind == kUntouched ? -1 : static_cast<std::int32_t>(random() % 256);
      // Full strength throughout the touched blocks, which together with the opaque colour makes
      // the source cover completely.
      if (round % 4 == 0 && kind != kUntouched) strengths[i] = 255;
    }
    const std::uint32_t color = round % 2 == 0 ? colours[round % 3] : static_cast<std::uint32_t>(random());
    std::vector<std::uint32_t> a = pixels;
    std::vector<std::uint32_t> b = pixels;
    dab::RowOver32(a.data(), count, color, strengths.data());
    scalar::RowOver32(b.data(), count, color, strengths.data());
    ASSERT_EQ(a, b) << "over, round " << round;
    a = b = pixels;
    dab::RowKeep32(a.data(), count, color, strengths.data());
    scalar::RowKeep32(b.data(), count, color, strengths.data());
    ASSERT_EQ(a, b) << "keep, round " << round;
  }
}

TEST(Dab, DrawnDabsEqualThePerPixelPathUnderAFullMask) {
  // A mask of 255 everywhere changes no strength but sends every row down the per-pixel path, so the
  // same random dabs with and without it must leave the same bytes, across tile edges and plane edges.
  constexpr int kWidth = 300;
  constexpr int kHeight = 270;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(0, 1);
  CImageTile32 vector;
  CImageTile32 perPixel;
  CImageTile8 mask;
  ASSERT_TRUE(vector.Resize(kWidth, kHeight));
  ASSERT_TRUE(perPixel.Resize(kWidth, kHeight));
  ASSERT_TRUE(mask.Resize(kWidth, kHeight));
  mask.FillRect(0, 0, kWidth, kHeight, 255);
  // Bands of clear, opaque and translucent pixels under the dabs.
  const std::uint32_t bands[] = {0x00000000u, 0xFF808080u, 0x80FF0000u, 0x01FFFFFFu, 0xFE102030u};
  for (int band = 0; band < 5; ++band) {
    // Five bands of 54 rows fill the 270 rows exactly.
    vector.FillRect(0, band * 54, kWidth, 54, bands[band]);
    perPixel.FillRect(0, band * 54, kWidth, 54, bands[band]);
  }
  const TDabSampling grids[] = {{5, 1, 1}, {4, 2, 1}, {7, 1, 3}, {3, 1, 1}};
  for (int dab = 0; dab < 120; ++dab) {
    TDabParam param;
    param.color = static_cast<std::uint32_t>(random());
    // The dabs with over switched off are multiples of 6, hence also multiples of 3, so they draw
    // with an opaque colour.
    if (dab % 3 == 0) param.color |= 0xFF000000u;
    param.opacity = static_cast<std::uint8_t>(dab % 5 == 0 ? 255 : random() % 256);
    param.antiAlias = dab % 4 != 0;
    param.over = dab % 6 != 0;
    // This uses the same dab % 4 as antiAlias, so the first grid goes with anti-aliasing off and
    // the other three with it on.
    param.sampling = grids[dab % 4];
    const double radius = dab % 10 == 0 ? 1 + unit(random) * 3 : 3 + unit(random) * 90;
    // Centres reach 40 px beyond each edge, so some dabs are clipped and small ones can miss. The
    // masked call must then return the same false.
    const double cx = -40 + unit(random) * (kWidth + 80);
    const double cy = -40 + unit(random) * (kHeight + 80);
    const bool drawn = DrawDabTile32(vector, nullptr, 0, 0, cx, cy, radius, param);
    ASSERT_EQ(DrawDabTile32(perPixel, &mask, 0, 0, cx, cy, radius, param), drawn);
    // The planes are not reset between dabs, so later dabs land on blended pixels. The assertion
    // stops at the first difference, since all later ones would follow from it.
    ASSERT_EQ(Pixels(vector), Pixels(perPixel)) << "dab " << dab << " radius " << radius;
  }
}

TEST(Dab, HardCircleAndSpans) {
  CImageTile8 plane;
  ASSERT_TRUE(plane.Resize(100, 100));
  TDabParam8 param;
  param.value = 255;
  ASSERT_TRUE(plane.FillCircle(50, 50, 10, param));
  // Both ends of the centre row are included: 50 - 10 = 40 to 50 + 10 = 60, which is 21 pixels.
  EXPECT_EQ(plane.GetPixel(40, 50), 255);
  EXPECT_EQ(plane.GetPixel(39, 50), 0);
  EXPECT_EQ(plane.GetPixel(60, 50), 255);
  EXPECT_EQ(plane.GetPixel(50, 40), 0);  // |y - cy| >= r stays empty
  EXPECT_EQ(plane.GetPixel(50, 60), 0);

  CImageTile32 a;
  CImageTile32 b;
  ASSERT_TRUE(a.Resize(50, 2));
  ASSERT_TRUE(b.Resize(50, 2));
  // The ends may come in either order. A span that sticks out is clipped to the last column, 49,
  // while a span or row wholly outside returns false.
  EXPECT_TRUE(a.BlendHLine(30, 10, 0, 0xFF00FF00u, 255));
  EXPECT_TRUE(b.BlendHLine(10, 30, 0, 0xFF00FF00u, 255));
  EXPECT_EQ(Pixels(a), Pixels(b));
  EXPECT_TRUE(a.BlendHLine(45, 80, 1, 0xFF00FF00u, 255));
  EXPECT_EQ(a.GetPixel(49, 1), 0xFF00FF00u);
  EXPECT_FALSE(a.BlendHLine(60, 80, 1, 0xFF00FF00u, 255));
  EXPECT_FALSE(a.BlendHLine(1, 8, 2, 0xFF00FF00u, 255));
}

TEST(Dab, CircleIntoAnImage) {
  CImage32 image(40, 40);
  image.Clear();
  TDabParam param;
  param.color = 0xFF0000FFu;
  ASSERT_TRUE(DrawCircleDab32(image, 20, 20, 8, param));
  EXPECT_EQ(image.GetPixel(20, 20), 0xFF0000FFu);
  EXPECT_EQ(image.GetPixel(2, 2), 0u);
  // Pixel (20, 12) is exactly one radius above the centre, so the edge crosses it and its alpha
  // must lie strictly between empty and full.
  const std::uint32_t rim = image.GetPixel(20, 12) >> 24;
  EXPECT_GT(rim, 0u);
  EXPECT_LT(rim, 255u);
  // A radius beyond 1024 px squares past 32 bits in 1/32 px.
  CImage32 wide(8, 8);
  wide.Clear();
  // 1500 px is 48,000 steps of 1/32 px, whose square, 2,304,000,000, exceeds the signed 32-bit
  // maximum. Pixel (4, 4) is 1496 px from the centre, just inside the edge, and must be fully
  // covered.
  EXPECT_TRUE(DrawCircleDab32(wide, 1500, 4, 1500, param));
  EXPECT_EQ(wide.GetPixel(4, 4), 0xFF0000FFu);
}

}  // namespace
}  // namespace zenk
