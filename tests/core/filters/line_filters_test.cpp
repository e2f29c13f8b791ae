/*
 * Checks the stroke geometry and the drawing of the concentrated, parallel and ring line filters.
 * Most tests hand a ForEach walk to Collect, which seeds the random source and gathers the emitted
 * strokes, so that ends, widths and shapes can be compared as numbers without any pixels. The
 * others draw on real planes and read pixels back. Jitter is mostly set to zero where an exact
 * position is expected, and the seed is repeated where two runs must agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/filters/concent_lines.h"
#include "core/filters/line_stroke.h"
#include "core/filters/plane_fixture.h"
#include "core/filters/ryusen_lines.h"
#include "core/filters/uni_lines.h"
#include "core/raster/geom/random.h"

namespace zenk {
namespace {

using test::Argb;

constexpr double kPi = std::numbers::pi;

// Seeding comes before the walk because the random source is shared: without it the strokes would
// depend on which tests ran earlier. Strokes are kept in the order they are emitted, which lets
// callers compare two runs index by index.
template <class Record, class Walk>
std::vector<TLineStroke> Collect(const Record& record, const Walk& walk, std::uint32_t seed = 1) {
  RandomSource::Seed(seed);
  std::vector<TLineStroke> strokes;
  walk(record, [&](const TLineStroke& s) { strokes.push_back(s); });
  return strokes;
}

// With the three jitters at zero, ends and counts follow from the record alone and can be written
// as formulas.
TConcentParam PlainConcent() {
  TConcentParam p;
  p.lengthJitter = 0;
  p.spacingJitter = 0;
  p.widthJitter = 0;
  return p;
}

TEST(ConcentLines, AFractionalCountDrawsOneMoreLine) {
  TConcentParam p = PlainConcent();
  p.density = 1.0;
  // The rectangle reaches 100 from the centre (0, 0), so the circumference divided by this width
  // is 10.2 lines, which must round up to 11.
  p.width = 2 * kPi * 100 / 10.2;
  const auto strokes = Collect(p, [](const TConcentParam& r, auto emit) {
    ForEachConcentLine(r, NRECT(0, 0, 100, 0), 1.0, 0, 0, emit);
  });
  EXPECT_EQ(strokes.size(), 11u);
}

TEST(ConcentLines, WedgesAimAtTheCentreAndAspectSqueezesTheRing) {
  TConcentParam p = PlainConcent();
  p.density = 1.0;
  p.length = 0.25;
  p.width = 2 * kPi * 100 / 4;  // four lines: right, down, left, up
  for (const double aspect : {0.0, 1.0, -1.0}) {
    SCOPED_TRACE(aspect);
    p.aspect = aspect;
    const auto s = Collect(p, [](const TConcentParam& r, auto emit) {
      ForEachConcentLine(r, NRECT(0, 0, 100, 0), 2.0, 0, 0, emit);
    });
    ASSERT_EQ(s.size(), 4u);
    // The ring grows before one axis is halved. For aspect 1 the radius 100 becomes 150, so at
    // scale 2 the right line starts at x = 300 and the downward one at y = 150.
    const double grown = 100 * (1 + std::fabs(aspect) / 2);
    const double sx = aspect < 0 ? 0.5 : 1.0, sy = aspect > 0 ? 0.5 : 1.0;
    EXPECT_NEAR(s[0].first.x, 2 * grown * sx, 1e-9);
    // A length of 0.25 takes a quarter off the radius, leaving the inner end at 0.75 of it.
    EXPECT_NEAR(s[0].second.x, 2 * grown * 0.75 * sx, 1e-9);
    EXPECT_NEAR(s[1].first.y, 2 * grown * sy, 1e-9);
    EXPECT_NEAR(s[1].first.x, 0, 1e-9);
    // The record's width becomes half the stroke's width, multiplied by the scale.
    EXPECT_DOUBLE_EQ(s[0].halfWidth, 2 * p.width);
    EXPECT_EQ(s[0].shape, StrokeShape::Wedge);
  }
}

TEST(ConcentLines, WavesMoveInnerEndsInwardAndStopAtTheCentre) {
  TConcentParam p = PlainConcent();
  p.length = 0.5;
  // Width 2 at radius 100 gives 315 lines, about 45 to a wave, close enough together for some line
  // to fall near the wave's outermost point and meet the 0.5 tolerance below.
  p.width = 2;
  p.density = 1;
  p.waveCount = 7;
  p.waveAmplitude = 0.3;
  const auto s = Collect(p, [](const TConcentParam& r, auto emit) {
    ForEachConcentLine(r, NRECT(-100, 0, 200, 0), 1.0, 0, 0, emit);
  });
  double least = 1e9, most = 0;
  for (const auto& line : s) {
    const double inner = std::hypot(line.second.x, line.second.y);
    least = std::min(least, inner);
    most = std::max(most, inner);
  }
  EXPECT_NEAR(most, 50, 0.5);   // 0.5 of R = 100, never outward
  EXPECT_NEAR(least, 0, 1e-9);  // 0.5 - 2 * 0.3 passes the centre and is clamped
}

TEST(ConcentLines, TheSameSeedDrawsTheSameLinesAndClippedLinesAreSkipped) {
  TConcentParam p;
  auto walk = [](const TConcentParam& r, auto emit) {
    ForEachConcentLine(r, NRECT(0, 0, 400, 300), 1.0, 200, 150, emit);
  };
  const auto a = Collect(p, walk, 9), b = Collect(p, walk, 9), c = Collect(p, walk, 10);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].first.x, b[i].first.x);
  // The jitters keep their defaults here, so another seed has to move the lines.
  EXPECT_NE(a[3].first.x, c[3].first.x);
  // The centre (200, 150) lies right of the clip, so lines on the far side cannot touch it and are
  // dropped. The lower bound below guards against dropping too many.
  p.SetClipRect(0, 0, 150, 300);
  const auto clipped = Collect(p, walk, 9);
  EXPECT_LT(clipped.size(), a.size());
  EXPECT_GT(clipped.size(), a.size() / 4);
}

TEST(ConcentLines, TheRadiusFollowsTheSelectionsBounds) {
  CImageTile8 mask;
  mask.Resize(400, 300);
  for (std::int32_t y = 100; y < 200; ++y) {
    for (std::int32_t x = 100; x < 300; ++x) mask.SetPixel(x, y, 255);
  }
  TConcentParam p = PlainConcent();
  auto outerReach = [](const TConcentParam& r) {
    double reach = 0;
    const auto s = Collect(r, [](const TConcentParam& q, auto emit) {
      ForEachConcentLine(q, NRECT(0, 0, 400, 300), 1.0, 200, 150, emit);
    });
    for (const auto& line : s) reach = std::max(reach, std::hypot(line.first.x - 200, line.first.y - 150));
    return reach;
  };
  // Half of 400 x 300 is 200 x 150, whose diagonal is 250.
  EXPECT_NEAR(outerReach(p), 250, 1e-9);  // to the canvas corners
  p.SetMask(&mask, 0, 0);
  // The selected block is 200 x 100 around the same centre, so its corners are hypot(100, 50),
  // about 111.8, away.
  EXPECT_NEAR(outerReach(p), std::hypot(100, 50), 1e-9);  // to the selection's corners
}

TEST(ConcentLines, PreviewsAtAnyZoomDrawTheAppliedLinesScaled) {
  TConcentParam p;
  p.widthJitter = 0.5;
  auto at = [&](double scale) {
    return Collect(
        p,
        [scale](const TConcentParam& r, auto emit) {
          ForEachConcentLine(r, NRECT(0, 0, 640, 480), scale, 250, 200, emit);
        },
        21);
  };
  const auto full = at(1.0), quarter = at(0.25);
  ASSERT_EQ(full.size(), quarter.size());
  // Matching by index works only if both scales take the same random numbers in the same order; a
  // count or a draw that depended on the scale would shift all later lines.
  for (std::size_t i = 0; i < full.size(); ++i) {
    EXPECT_DOUBLE_EQ(quarter[i].first.x, full[i].first.x * 0.25);
    EXPECT_DOUBLE_EQ(quarter[i].second.y, full[i].second.y * 0.25);
    EXPECT_DOUBLE_EQ(quarter[i].halfWidth, full[i].halfWidth * 0.25);
  }
}

TEST(RyusenLines, LineScreenPresetDrawsEvenBars) {
  TRyusenParam p;
  p.length = 1.0;
  // Width over density is the distance between bars, 6.25 / 0.25 = 25, and 141.42 in the note
  // below is the half-diagonal of the 200 x 200 extent.
  p.width = 25 * 0.25;
  p.density = 0.25;
  p.lengthJitter = 0;
  p.spacingJitter = 0;
  p.widthJitter = 0;
  p.taper = false;
  p.angle = 0;
  CImageTile8 plane;
  plane.Resize(200, 200);
  RandomSource::Seed(1);
  DrawRyusenLines8(p, plane, NRECT(0, 0, 200, 200), 1.0, 255);
  // Bars lie on y = 100 + 25 i - 141.42 with half-width 6.25: one covers 2.33 .. 14.83.
  for (std::int32_t x : {0, 100, 199}) {
    SCOPED_TRACE(x);
    for (std::int32_t y = 4; y <= 13; ++y) EXPECT_EQ(plane.GetPixel(x, y), 255) << y;
    // The next bar is centred on 33.58 and starts at 27.33, so rows 16 to 26 are clear gap. Rows
    // at the bar edges are left out of the three ranges, since coverage there can be partial.
    for (std::int32_t y = 16; y <= 26; ++y) EXPECT_EQ(plane.GetPixel(x, y), 0) << y;
    for (std::int32_t y = 29; y <= 38; ++y) EXPECT_EQ(plane.GetPixel(x, y), 255) << y;
  }
}

TEST(RyusenLines, EveryDepthInksInFullAndFastMode) {
  TRyusenParam p;
  p.length = 1.0;
  p.width = 6.25;
  p.density = 0.25;
  p.lengthJitter = 0;
  p.spacingJitter = 0;
  p.taper = false;
  const NRECT extent(0, 0, 200, 200);
  for (const bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "fast" : "full");
    p.SetFast(fast);
    // One bar's centre line runs along y = 100 + 25 * 2 - 141.42 = 8.58.
    TRyusenParam r32 = p, r8 = p, r1 = p;
    CImageTile32 colour;
    colour.Resize(200, 200);
    // Seeded again before each draw, so the three depths get the same lines.
    RandomSource::Seed(1);
    DrawRyusenLines32(r32, colour, extent, 1.0, Argb(255, 10, 20, 30));
    EXPECT_EQ(colour.GetPixel(100, 8) >> 24, 255u);
    EXPECT_EQ(colour.GetPixel(100, 8) & 0xFFFFFF, 0x0A141Eu);
    CImageTile8 grey;
    grey.Resize(200, 200);
    RandomSource::Seed(1);
    DrawRyusenLines8(r8, grey, extent, 1.0, 200);
    EXPECT_EQ(grey.GetPixel(100, 8), 200);
    CImageTile1 bits;
    bits.Resize(200, 200);
    RandomSource::Seed(1);
    DrawRyusenLines1(r1, bits, extent, 1.0, 1);
    // The centre line at 8.58 lies between two rows, and a one-bit plane cannot share coverage
    // between them, so ink in either row is accepted.
    EXPECT_GE(bits.GetPixel(100, 8) + bits.GetPixel(100, 9), 1);
    EXPECT_EQ(bits.GetPixel(100, 20), 0);
  }
}

// With y growing downward, a quarter turn takes the direction from right (1, 0) to down (0, 1),
// which is clockwise on screen.
TEST(RyusenLines, TheAngleTurnsTheBandClockwise) {
  TRyusenParam p;
  p.lengthJitter = 0;
  p.spacingJitter = 0;
  const NRECT extent(0, 0, 200, 100);
  for (const auto& [angle, dx, dy] :
       {std::tuple{0.0, 1.0, 0.0}, {kPi / 2, 0.0, 1.0}, {-kPi / 2, 0.0, -1.0}}) {
    SCOPED_TRACE(angle);
    p.angle = angle;
    const auto s =
        Collect(p, [&](const TRyusenParam& r, auto emit) { ForEachRyusenLine(r, extent, 1.0, emit); });
    ASSERT_FALSE(s.empty());
    // Only the direction matters, so the stroke is divided by its length before the comparison.
    const double ux = s[0].second.x - s[0].first.x, uy = s[0].second.y - s[0].first.y;
    const double len = std::hypot(ux, uy);
    EXPECT_NEAR(ux / len, dx, 1e-9);
    EXPECT_NEAR(uy / len, dy, 1e-9);
    EXPECT_EQ(s[0].shape, StrokeShape::Wedge);
  }
}

TEST(UniLines, StrokesSpanTheOuterPartOfTheInscribedEllipse) {
  TUniParam p;
  p.lengthJitter = 0;
  p.spacingJitter = 0;
  p.length = 0.5;
  const auto s = Collect(p, [](const TUniParam& r, auto emit) {
    ForEachUniLine(r, NRECT(0, 0, 400, 200), 1.0, 200, 100, emit);
  });
  ASSERT_GT(s.size(), 4u);
  // The first stroke points right: from the ellipse (x = 400) halfway in.
  EXPECT_NEAR(s[0].first.x, 400, 1e-9);
  // The half-axis is 200, and a length of 0.5 takes the inner end 100 inward from 400.
  EXPECT_NEAR(s[0].second.x, 300, 1e-9);
  EXPECT_EQ(s[0].shape, StrokeShape::Diamond);
  // The count follows the half-diagonal, not the perimeter.
  EXPECT_EQ(s.size(),
            static_cast<std::size_t>(std::ceil(2 * kPi * std::hypot(200, 100) / p.width * p.density)));
}

TEST(UniLines, TheRingFitsTheSelectionsEllipse) {
  CImageTile8 mask;
  mask.Resize(400, 300);
  for (std::int32_t y = 50; y < 150; ++y) {
    for (std::int32_t x = 100; x < 300; ++x) mask.SetPixel(x, y, 255);
  }
  TUniParam p;
  p.spacingJitter = 0;
  p.lengthJitter = 0;
  p.SetMask(&mask, 0, 0);
  const auto s = Collect(p, [](const TUniParam& r, auto emit) {
    ForEachUniLine(r, NRECT(0, 0, 400, 300), 1.0, 200, 100, emit);
  });
  ASSERT_FALSE(s.empty());
  for (const auto& stroke : s) {
    // Offsets from the centre are divided by the selection's half-axes, 100 and 50, so a point on
    // its ellipse gives a sum of squares of 1. A ring fitted to the 400 x 300 canvas would miss
    // it.
    const double ex = (stroke.first.x - 200) / 100, ey = (stroke.first.y - 100) / 50;
    EXPECT_NEAR(ex * ex + ey * ey, 1.0, 1e-9);  // every outer end lies on the ellipse
  }
}

TEST(UniLines, TaperFlagsChooseTheShape) {
  const struct {
    bool outside, inside;
    StrokeShape shape;
    // A wedge runs from its base, first, to its point, second. Tapering only the outside therefore
    // swaps the ends, and first becomes the inner one.
    bool baseOutside;
  } cases[] = {{false, true, StrokeShape::Wedge, true},
               {true, false, StrokeShape::Wedge, false},
               {false, false, StrokeShape::Segment, true},
               {true, true, StrokeShape::Diamond, true}};
  for (const auto& c : cases) {
    TUniParam p;
    p.outsideTaper = c.outside;
    p.insideTaper = c.inside;
    p.spacingJitter = 0;
    const auto s = Collect(p, [](const TUniParam& r, auto emit) {
      ForEachUniLine(r, NRECT(0, 0, 200, 200), 1.0, 100, 100, emit);
    });
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0].shape, c.shape);
    // The first stroke points right from the centre, so the end with the larger x is the outer
    // one.
    EXPECT_EQ(s[0].first.x > s[0].second.x, c.baseOutside);
  }
}

TEST(LineStroke, FastLinesSpreadCoverageOverTwoPixels) {
  CImageTile32 plane;
  plane.Resize(64, 64);
  // The slope is one half: at x = 1 the line is at y = 0.5 and its coverage of 255 is split
  // between rows 0 and 1, while at both ends it meets a pixel exactly.
  ASSERT_TRUE(DrawLineAATile32Int(plane, 0, 0, 10, 5, Argb(255, 0, 0, 0), 255));
  EXPECT_EQ(plane.GetPixel(0, 0) >> 24, 255u);
  EXPECT_EQ(plane.GetPixel(1, 0) >> 24, 127u);  // half a pixel down: 127 and 128
  EXPECT_EQ(plane.GetPixel(1, 1) >> 24, 128u);
  EXPECT_EQ(plane.GetPixel(10, 5) >> 24, 255u);
  // This line lies wholly outside the plane, which the return value reports as false.
  EXPECT_FALSE(DrawLineAATile32Int(plane, -10, -10, -5, -20, Argb(255, 0, 0, 0), 255));
}

}  // namespace
}  // namespace zenk
