/*
 * Feeds CStroke hand-made samples and checks which ones it keeps, where it puts them and what it
 * reads back between them. AddPoint takes its sample by reference and returns whether the point
 * was stored, so the tests build a named sample per call and can read the smoothed position from
 * it afterwards. Thinning depends on elapsed time, so its test installs a clock, while the other
 * strokes stay under nine points or force their points in.
 */
#include "core/engine/tool/stroke.h"

#include <gtest/gtest.h>

#include <vector>

namespace zenk {
namespace {

TStrokePoint Sample(double x, double y, double pressure = 1.0, std::uint32_t time = 0) {
  TStrokePoint p;
  p.x = x;
  p.y = y;
  p.pressure = pressure;
  p.time = time;
  return p;
}

TEST(Stroke, AveragesOverAWindowOfNPlusOneSamples) {
  CStroke stroke;
  stroke.SetSmoothing(2);
  // The window fills up gradually: 0 alone, then (0 + 3) / 2 = 1.5, then (0 + 3 + 6) / 3 = 3.
  const double xs[] = {0, 3, 6, 30};
  std::vector<double> got;
  for (double x : xs) {
    TStrokePoint s = Sample(x, 0);
    ASSERT_TRUE(stroke.AddPoint(s, 1.0, false, false));
    got.push_back(s.x);
  }
  // The fourth sample averages with the second and third only: (3 + 6 + 30) / 3.
  EXPECT_EQ(got, (std::vector<double>{0, 1.5, 3, 13}));
  // The stroke has to keep the raw 30 beside the smoothed 13. Averaging values that were already
  // smoothed would give (1.5 + 3 + 30) / 3 = 11.5 for the last sample.
  EXPECT_EQ(stroke.GetLastRawPoint().x, 30);
}

TEST(Stroke, RefusesRepeatsAndThinsFromTheNinthPoint) {
  std::uint32_t now = 1000;
  CStroke stroke;
  stroke.SetClock([&] { return now; });
  TStrokePoint first = Sample(10, 10, 1, now);
  ASSERT_TRUE(stroke.AddPoint(first, 1.0, false, false));
  TStrokePoint same = Sample(10, 10, 1, now);
  EXPECT_FALSE(stroke.AddPoint(same, 1.0, false, false)) << "a repeat is refused even as the second point";
  // Seven steps of 0.1 px bring the count to eight and the last point to x = 10.7. The clock
  // stands still meanwhile, so neither distance nor time can be what lets them in.
  for (int i = 1; i < 8; ++i) {
    TStrokePoint s = Sample(10 + i * 0.1, 10, 1, now);
    EXPECT_TRUE(stroke.AddPoint(s, 1.0, false, false)) << "the first eight are always taken";
  }
  now += 20;
  TStrokePoint close = Sample(10.7 + 3, 10, 1, now);
  EXPECT_FALSE(stroke.AddPoint(close, 1.0, false, false)) << "3 px and 20 ms after the last point";
  EXPECT_TRUE(stroke.AddPoint(close, 2.0, false, false)) << "6 screen px at zoom 2";
  // Just 0.3 px and 0 ms from the point stored at 13.7: the third argument, true here, bypasses
  // the thinning.
  TStrokePoint forced = Sample(14, 10, 1, now);
  EXPECT_TRUE(stroke.AddPoint(forced, 1.0, true, false));
  now += 50;
  TStrokePoint late = Sample(14.5, 10, 1, now);
  EXPECT_TRUE(stroke.AddPoint(late, 1.0, false, false)) << "50 ms after the last point";
  // The time difference is unsigned: a clock that wrapped still counts forward.
  CStroke wrapped;
  // From 0xFFFFFFF0 to 0x30 the unsigned difference is 0x40, or 64 ms. The ninth point lies 0.1 px
  // from the eighth, so it can pass on time alone.
  std::uint32_t t = 0xFFFFFFF0u;
  wrapped.SetClock([&] { return t; });
  for (int i = 0; i < 8; ++i) {
    TStrokePoint s = Sample(i * 0.1, 0, 1, t);
    wrapped.AddPoint(s, 1.0, false, false);
  }
  t = 0x30;
  TStrokePoint after = Sample(0.8, 0, 1, t);
  EXPECT_TRUE(wrapped.AddPoint(after, 1.0, false, false));
}

TEST(Stroke, PadsTheFirstPointSevenTimes) {
  CStroke stroke;
  TStrokePoint s = Sample(4, 5, 0.5);
  ASSERT_TRUE(stroke.AddPoint(s, 1.0, false, true));
  ASSERT_EQ(stroke.GetCount(), 7);
  for (const TStrokePoint& p : stroke.GetPoints()) EXPECT_EQ(p.x, 4);
  TStrokePoint next = Sample(9, 5);
  // Padding happens on an empty stroke only; the second point adds one entry, not seven.
  stroke.AddPoint(next, 1.0, false, true);
  EXPECT_EQ(stroke.GetCount(), 8);
}

TEST(Stroke, EvaluatesSegmentsAndClampsAtTheEnds) {
  CStroke stroke;
  stroke.SetSpline(false);
  for (auto [x, p] : {std::pair{0.0, 0.0}, {10.0, 1.0}, {10.0, 1.0}}) {
    TStrokePoint s = Sample(x, 0, p);
    // The third sample equals the second and would be refused without this, leaving no index 2 to
    // evaluate below.
    stroke.SetAcceptRepeats(true);
    stroke.AddPoint(s, 1.0, false, false);
  }
  double x, y, p, len;
  stroke.Evaluate(0, 0.25, x, y, p, len);
  EXPECT_DOUBLE_EQ(x, 2.5);
  EXPECT_DOUBLE_EQ(p, 0.25);
  EXPECT_DOUBLE_EQ(len, 10);
  stroke.Evaluate(0, -0.5, x, y, p, len);
  EXPECT_DOUBLE_EQ(x, -5) << "a negative fraction extends the first segment backwards";
  stroke.Evaluate(2, 0.5, x, y, p, len);
  EXPECT_DOUBLE_EQ(x, 10) << "the last index repeats the last point";
  EXPECT_DOUBLE_EQ(len, 0);

  // The spline passes through its points and bends by tension 0.2 between them:
  // points 0, 10, 20 on x and 0, 0, 10 on y; at t = 0.5 of segment (0, 10) y = 3 * 0.125 * (-0.2 * 10) ...
  CStroke curve;
  for (auto [cx, cy] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {20.0, 10.0}}) {
    TStrokePoint s = Sample(cx, cy);
    curve.AddPoint(s, 1.0, false, false);
  }
  curve.Evaluate(1, 0.0, x, y, p, len);
  EXPECT_DOUBLE_EQ(x, 10);
  EXPECT_DOUBLE_EQ(y, 0);
  // The control points lean by 0.2 times the chord between a point's two neighbours. The last
  // point has no successor and stands in for it, so B2 uses the chord 20 - 10 and not one across
  // two segments.
  curve.Evaluate(1, 0.5, x, y, p, len);
  // B0 = (10, 0), B1 = (10 + 0.2 * 20, 0 + 0.2 * 10) = (14, 2), B2 = (20 - 0.2 * 10, 10 - 0.2 * 10) = (18,
  // 8), B3 = (20, 10): at t = 0.5, (B0 + 3 B1 + 3 B2 + B3) / 8.
  EXPECT_DOUBLE_EQ(x, (10 + 42 + 54 + 20) / 8.0);
  EXPECT_DOUBLE_EQ(y, (0 + 6 + 24 + 10) / 8.0);
}

TEST(Stroke, RampsPressureOverTheWholeStroke) {
  CStroke stroke;
  for (int i = 0; i < 10; ++i) {
    TStrokePoint s = Sample(i * 10, 0, 0.8);
    stroke.AddPoint(s, 1.0, true, false);
  }
  stroke.RampPressure();
  // The factors on 0.8 are 0, 1/4, 1/2, 3/4 and 1 at the head but 3/4, 1/2 and 0 over the last
  // three points: the tail does not mirror the head.
  const double expected[] = {0, 0.2, 0.4, 0.6, 0.8, 0.8, 0.8, 0.6, 0.4, 0};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(stroke.GetPoint(i).pressure, expected[i], 1e-12) << i;

  CStroke shortStroke;
  for (int i = 0; i < 4; ++i) {
    TStrokePoint s = Sample(i * 10, 0, 0.8);
    shortStroke.AddPoint(s, 1.0, true, false);
  }
  // Four points leave no room for the two ramps, so the pressures stay untouched.
  shortStroke.RampPressure();
  for (const TStrokePoint& p : shortStroke.GetPoints()) EXPECT_EQ(p.pressure, 0.8);
}

TEST(Stroke, SmoothAllAveragesFromUnsmoothedNeighbours) {
  CStroke stroke;
  for (double x : {0.0, 3.0, 9.0}) {
    TStrokePoint s = Sample(x, 0);
    stroke.AddPoint(s, 1.0, true, false);
  }
  // An end point counts itself twice to keep the divisor at three. Reading the smoothed first
  // point would put the middle at (1 + 3 + 9) / 3, about 4.33.
  stroke.SmoothAll();
  EXPECT_DOUBLE_EQ(stroke.GetPoint(0).x, 1.0);  // (2 * 0 + 3) / 3
  EXPECT_DOUBLE_EQ(stroke.GetPoint(1).x, 4.0);  // (0 + 3 + 9) / 3, not from the smoothed first point
  EXPECT_DOUBLE_EQ(stroke.GetPoint(2).x, 7.0);  // (3 + 2 * 9) / 3
}

}  // namespace
}  // namespace zenk
