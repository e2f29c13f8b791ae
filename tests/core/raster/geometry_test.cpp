/*
 * Checks the plane geometry helpers: line intersection, projection, nearest point and edge, vector
 * length, affine maps and rotated extents. The interest lies in the degenerate inputs, such as
 * parallel lines, zero-length lines, empty lists and zero vectors, where each helper has its own
 * fallback value. Output arguments are preset to odd values, so a test can tell whether a failed
 * call wrote to them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/raster/geom/affine.h"
#include "core/raster/geom/line.h"
#include "core/raster/geom/rect.h"
#include "core/raster/geom/vector2.h"

namespace zenk {
namespace {

TEST(Geometry, IntersectLinesByCase) {
  struct Case {
    const char* name;
    CLine a, b;
    bool loose, strict;
    double x, y;
  };
  const Case cases[] = {
      {"horizontal and vertical, not touching", CLine::CLineCoords(0, 5, 2, 5),
       CLine::CLineCoords(9, 0, 9, 1), true, true, 9, 5},
      {"two horizontals", CLine::CLineCoords(0, 0, 1, 0), CLine::CLineCoords(0, 2, 1, 2), false, false, 0, 0},
      {"two verticals", CLine::CLineCoords(0, 0, 0, 1), CLine::CLineCoords(3, 0, 3, 1), false, false, 0, 0},
      {"sloped parallels", CLine::CLineCoords(0, 0, 1, 1), CLine::CLineCoords(0, 2, 1, 3), true, false, 0, 0},
      {"crossing diagonals", CLine::CLineCoords(0, 0, 10, 10), CLine::CLineCoords(0, 10, 10, 0), true, true,
       5, 5},
      {"sloped and horizontal", CLine::CLineCoords(0, 0, 2, 4), CLine::CLineCoords(-5, 2, 5, 2), true, true,
       1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVector2d loose(-7, -7);
    CVector2d strict(-7, -7);
    EXPECT_EQ(IntersectLines(c.a, c.b, loose), c.loose);
    EXPECT_EQ(IntersectLinesStrict(c.a, c.b, strict), c.strict);
    if (c.strict) {
      EXPECT_DOUBLE_EQ(strict.x, c.x);
      EXPECT_DOUBLE_EQ(strict.y, c.y);
    } else {
      EXPECT_EQ(strict, CVector2d(-7, -7));  // untouched
    }
  }
  CVector2d p;
  ASSERT_TRUE(IntersectLines(cases[3].a, cases[3].b, p));
  // For sloped parallels the loose form returns true and gives x = 0, so its true result is no
  // proof of a crossing. The strict form returns false for the same pair.
  EXPECT_EQ(p.x, 0.0);
}

TEST(Geometry, ProjectionAndSpan) {
  double d = 0;
  double fx = 0;
  double fy = 0;
  // The foot of (0, 5) on the diagonal is (2.5, 2.5), at a distance of 2.5 times the square root
  // of 2.
  CLine::ProjectPoint(CLine::CLineCoords(0, 0, 10, 10), {0, 5}, d, fx, fy);
  EXPECT_NEAR(fx, 2.5, 1e-12);
  EXPECT_NEAR(fy, 2.5, 1e-12);
  EXPECT_NEAR(d, 3.5355339059327378, 1e-12);
  CLine::ProjectPoint(CLine::CLineCoords(4, 4, 4, 4), {0, 5}, d, fx, fy);
  // A zero-length line gives its own start as the foot and distance 0, although the point is
  // really about 4.12 away.
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(fx, 4.0);

  const CLine segment = CLine::CLineCoords(0, 0, 10, 0);
  // Only the position along the segment counts, not the distance from it, and both ends belong to
  // the span.
  EXPECT_TRUE(CLine::SpansPoint(segment, {10, 3}));
  EXPECT_FALSE(CLine::SpansPoint(segment, {10.001, 3}));
  EXPECT_TRUE(CLine::SpansPoint(segment, {0, -3}));
}

TEST(Geometry, NearestPointAndEdge) {
  int index = -5;
  EXPECT_EQ(NearestPointIndex({{0, 0}, {2, 0}}, 1, 0, index), 1.0);
  EXPECT_EQ(index, 1);  // the later of equal distances
  // An empty list gives index 0 and distance 0, the same answer as an exact hit on the first
  // point, so a caller has to test for emptiness itself.
  EXPECT_EQ(NearestPointIndex({}, 1, 1, index), 0.0);
  EXPECT_EQ(index, 0);

  const std::vector<CVector2d> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  double fx = -1;
  double fy = -1;
  // Edge 3 joins the last point back to the first along x = 0, 2 px from the point. Without
  // closing, the nearest remaining edges are 5 px away.
  EXPECT_NEAR(NearestEdge(square, true, 2, 5, index, fx, fy), 2.0, 1e-12);
  EXPECT_EQ(index, 3);  // the closing edge
  EXPECT_NEAR(fx, 0.0, 1e-12);
  NearestEdge(square, false, 2, 5, index, fx, fy);
  EXPECT_NE(index, 3);
  fx = fy = -1;
  // The foot falls at x = 5, past the end of the edge, so no edge qualifies. Index -1 marks this,
  // because the returned 0 alone would look like a hit.
  EXPECT_EQ(NearestEdge({{0, 0}, {1, 0}}, false, 5, 5, index, fx, fy), 0.0);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(fx, -1.0);
}

TEST(Geometry, VectorLengthAndAffineOrder) {
  CVector2d v(3, 4);
  // The sign of the length is ignored: (3, 4) has length 5 and is scaled by 2/5, without turning
  // round.
  v.SetLength(-2);
  EXPECT_NEAR(v.x, 1.2, 1e-12);
  EXPECT_NEAR(v.y, 1.6, 1e-12);
  CVector2d zero;
  // A zero vector has no direction to stretch, so it stays zero.
  zero.SetLength(5);
  EXPECT_EQ(zero, CVector2d(0, 0));
  v.SetLength(0);
  EXPECT_EQ(v, CVector2d(0, 0));

  TAffine rotate;
  TAffine translate;
  rotate.InitRotate(std::numbers::pi / 2);
  translate.InitScaleTranslate(1, 0);
  rotate.Multiply(translate);  // translate first, then turn
  // The origin first moves to (1, 0) and the quarter turn takes it to (0, 1). In the opposite
  // order it would end at (1, 0).
  EXPECT_NEAR(rotate.MapX(0, 0), 0, 1e-12);
  EXPECT_NEAR(rotate.MapY(0, 0), 1, 1e-12);

  double w = 0;
  double h = 0;
  GetRotatedRectExtent(NRECT(0, 0, 10, 20), std::numbers::pi / 2, w, h);
  EXPECT_NEAR(w, 20, 1e-9);
  EXPECT_NEAR(h, 10, 1e-9);
}

}  // namespace
}  // namespace zenk
