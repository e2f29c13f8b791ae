/*
 * Checks Bezier paths and Catmull-Rom curves through their flattened points, lengths and
 * nearest-point queries. A path stores its x and y as separate one-dimensional cubics per segment.
 * MoveTo takes up a segment of its own while SetCurrentPoint does not, which decides the segment
 * indices used throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/raster/geom/bezier.h"
#include "core/raster/geom/catmull_rom.h"

namespace zenk {
namespace {

// Because MoveTo fills segment 0, the line is segment 1; after SetCurrentPoint the curve itself is
// segment 0. The flattened list holds the start point as well as the samples, hence 11 and 31.
TEST(Bezier, EvalLengthAndFlattening) {
  CBezier b;
  b.Set(1, 7, -3, 9);
  EXPECT_EQ(b.Eval(0), 1.0);
  EXPECT_EQ(b.Eval(1), 9.0);
  CBezier x;
  CBezier y;
  x.Set(0, 0, 10, 10);
  EXPECT_EQ(BezierLength(x, y, 0), 0.0);
  EXPECT_NEAR(BezierLength(x, y, 5), 10.0, 1e-9);

  CBezierPath line;
  line.MoveTo(0, 0);
  line.LineTo(10, 0);
  std::vector<CVector2d> points;
  line.FlattenSegment(1, points);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1], CVector2d(10, 0));

  // A straight run of length 100 drawn as a curve (controls off the ends): 10 samples, 30 in mode 1.
  for (int mode : {0, 1}) {
    CBezierPath curve;
    curve.SetMode(mode);
    curve.SetCurrentPoint(0, 0);
    curve.CurveTo(25, 0, 75, 0, 100, 0);
    ASSERT_NEAR(curve.GetSegmentLength(0, 5), 100, 1e-9);
    std::vector<CVector2d> flat;
    curve.Flatten(flat);
    EXPECT_EQ(flat.size(), mode == 0 ? 11u : 31u);
    EXPECT_EQ(flat.front(), CVector2d(0, 0));
    EXPECT_NEAR(flat.back().x, 100, 1e-9);
  }
}

// Each MoveTo opens a new polygon, so the one at the very start leaves an empty polygon in front.
// Code that walks the result has to cope with that first entry.
TEST(Bezier, SubpathsStartEmpty) {
  CBezierPath path;
  path.MoveTo(0, 0);
  path.LineTo(10, 0);
  path.MoveTo(20, 0);
  path.LineTo(30, 0);
  std::vector<std::vector<CVector2d>> polygons;
  path.FlattenSubpaths(polygons);
  ASSERT_EQ(polygons.size(), 3u);
  EXPECT_TRUE(polygons[0].empty());
  EXPECT_EQ(polygons[1], (std::vector<CVector2d>{{0, 0}, {10, 0}}));
  EXPECT_EQ(polygons[2], (std::vector<CVector2d>{{20, 0}, {30, 0}}));
  EXPECT_TRUE(path.HasSubpaths());
}

// A closed spline needs three points; with two it produces no segments. Its last segment returns
// to the first point.
TEST(Bezier, Splines) {
  CBezierPath closed;
  closed.SetClosedSpline({{0, 0}, {5, 0}}, 1);
  EXPECT_EQ(closed.GetSegmentCount(), 0);
  closed.SetClosedSpline({{0, 0}, {10, 0}, {5, 8}}, 1);
  ASSERT_EQ(closed.GetSegmentCount(), 3);
  EXPECT_EQ(closed.GetSegmentX(2)->p3, 0.0);
  EXPECT_EQ(closed.GetSegmentY(2)->p3, 0.0);

  CBezierPath open;
  open.SetOpenSpline({{0, 0}, {10, 5}}, 1);
  ASSERT_EQ(open.GetSegmentCount(), 1);
  EXPECT_TRUE(open.GetSegmentX(0)->IsStraight());
  EXPECT_TRUE(open.GetSegmentY(0)->IsStraight());

  // One flag is written per point. At the right-angle turn both neighbouring controls sit on the
  // point (10, 0) itself, yet it is not flagged; the near reversal of about 174 degrees is.
  std::vector<bool> corners;
  CBezierPath right;
  right.SetOpenSplineCorners({{0, 0}, {10, 0}, {10, 10}}, 1, corners);
  EXPECT_EQ(corners, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(right.GetSegmentX(0)->p2, 10.0);  // reaches the turn straight
  EXPECT_EQ(right.GetSegmentY(0)->p2, 0.0);
  EXPECT_EQ(right.GetSegmentX(1)->p1, 10.0);  // leaves it straight
  EXPECT_EQ(right.GetSegmentY(1)->p1, 0.0);
  CBezierPath sharp;
  sharp.SetOpenSplineCorners({{0, 0}, {10, 0}, {0, 1}}, 1, corners);
  EXPECT_TRUE(corners[1]);
}

// The refused call returns 0 and leaves the caller's outline alone, while a successful one
// replaces it: the old point (1, 1) is no longer at the front. The outline runs along one side and
// back along the other, so its first and last points mirror each other across the stroke.
TEST(Bezier, OutlineAndQueries) {
  CBezierBrush brush;
  brush.MoveTo(0, 0);
  brush.LineTo(50, 0);
  std::vector<CVector2d> outline = {{1, 1}};
  EXPECT_EQ(brush.BuildOutline(outline, 4, 0.5, {1.0}), 0);
  EXPECT_EQ(outline.size(), 1u);
  CBezierBrush stroke;
  stroke.SetCurrentPoint(0, 0);
  stroke.LineTo(50, 0);
  const int n = stroke.BuildOutline(outline, 4, 0.5, {1.0, 1.0});
  ASSERT_GT(n, 4);
  EXPECT_NEAR(std::fabs(outline.front().y), 4, 1e-6);  // full pressure: full width off the line
  EXPECT_NEAR(outline.front().y, -outline.back().y, 1e-6);

  CBezierPath empty;
  int segment = 7;
  double t = 7;
  // On an empty path the result is 0, the same as an exact hit, and segment and t are reset to 0.
  // The return value alone cannot tell the two apart.
  EXPECT_EQ(empty.NearestPoint(1, 1, segment, t), 0.0);
  EXPECT_EQ(segment, 0);
  EXPECT_EQ(t, 0.0);
  CBezierPath ramp;
  ramp.SetCurrentPoint(0, 0);
  ramp.LineTo(100, 100);
  EXPECT_NEAR(ramp.NearestPoint(50, 50, segment, t), 0.0, 1.0);
  EXPECT_NEAR(ramp.ParamAtX(25, segment, t), 0.0, 1.0);
  double px = 0;
  double py = 0;
  ASSERT_TRUE(ramp.PointAt(segment, t, px, py));
  EXPECT_NEAR(px, 25, 1.0);

  // The angle measures the change of direction: 0 when going straight on, pi when doubling back.
  EXPECT_NEAR(TurnAngle({2, 0}, {1, 0}, {0, 0}), 0.0, 1e-12);
  EXPECT_NEAR(TurnAngle({0, 0}, {1, 0}, {0, 0}), std::numbers::pi, 1e-12);
}

// The output is cleared first, even for a single point that yields nothing, and coinciding points
// collapse into one. The point before the start is extrapolated by a quarter of the first step, so
// -0.25 and not -1. The sample count is half the length at 10 and 20 but only a fifth at 100, and
// the flattened list has one point more.
TEST(CatmullRom, EndsAndSampling) {
  std::vector<CVector2d> out = {{9, 9}};
  FlattenCatmullRom({{3, 3}}, out);
  EXPECT_TRUE(out.empty());
  FlattenCatmullRom({{3, 3}, {3, 3}}, out);
  EXPECT_EQ(out, (std::vector<CVector2d>{{3, 3}}));
  const CVector2d before = GetPointExtended({{0, 0}, {1, 0}, {2, 0}}, -1);
  EXPECT_NEAR(before.x, -0.25, 1e-12);
  EXPECT_NEAR(before.y, 0, 1e-12);
  EXPECT_EQ(GetPointExtended({}, 3), CVector2d(0, 0));
  FlattenCatmullRom({{0, 0}, {100, 0}}, out);
  EXPECT_EQ(out.front(), CVector2d(0, 0));
  EXPECT_EQ(out.back(), CVector2d(100, 0));
  EXPECT_EQ(out.size(), static_cast<std::size_t>(CatmullRomSampleCount(100) + 1));
  EXPECT_EQ(CatmullRomSampleCount(1), 1);
  EXPECT_EQ(CatmullRomSampleCount(10), 5);
  EXPECT_EQ(CatmullRomSampleCount(20), 10);
  EXPECT_EQ(CatmullRomSampleCount(100), 20);
}

}  // namespace
}  // namespace zenk
