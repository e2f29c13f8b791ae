/*
 * Checks the outlines that CShape and CShape2 build: how many points come out, where they lie, and
 * what happens with too little input. A setter replaces the earlier points, so one object serves
 * several cases in turn.
 */
#include "core/raster/geom/shape.h"

#include <gtest/gtest.h>

namespace zenk {
namespace {

TEST(Shape, PointCountsOfRoundShapes) {
  CShape shape;
  shape.SetRoundRect(0, 0, 100, 60, 0);
  EXPECT_EQ(shape.GetPoints().size(), 68u);
  shape.SetRoundRect(0, 0, 100, 100, 1);
  EXPECT_EQ(shape.GetPoints().size(), 68u);
  shape.SetEllipseRotated(0, 0, 1000, 1000, 0);
  EXPECT_EQ(shape.GetPoints().size(), 392u);
  EXPECT_NEAR(shape.GetPoints()[0].x, 500, 1e-9);
  shape.SetEllipseRotated(0, 0, 10, 10, 0);
  EXPECT_EQ(shape.GetPoints().size(), 32u);
  shape.SetEllipseRotated(0, 0, 100000, 10, 0);
  EXPECT_EQ(shape.GetPoints().size(), 512u);
  shape.SetStar(50, 50, 20, 0.5, 5);
  ASSERT_EQ(shape.GetPoints().size(), 10u);
  // The first tip lies straight above the centre: y = 50 - 20 = 30.
  EXPECT_NEAR(shape.GetPoints()[0].x, 50, 1e-12);
  EXPECT_NEAR(shape.GetPoints()[0].y, 30, 1e-12);
}

TEST(Shape, ThickPolylineMitres) {
  CShape shape;
  shape.SetThickPolyline({{0, 0}, {10, 0}}, 4);
  // Width 4 puts points 2 to either side; the ring runs out along +y and returns along -y.
  EXPECT_EQ(shape.GetPoints(), (std::vector<CVector2d>{{0, 2}, {10, 2}, {10, -2}, {0, -2}}));
  shape.SetThickPolyline({{0, 0}, {10, 10}, {20, 20}}, 2);
  ASSERT_EQ(shape.GetPoints().size(), 6u);
  for (const CVector2d& p : shape.GetPoints()) {
    EXPECT_LT(std::abs(p.x), 30);  // collinear points: no far-away intersection
    EXPECT_LT(std::abs(p.y), 30);
  }
  // A single point has no direction to widen, so the call must leave the previous outline
  // untouched.
  const auto before = shape.GetPoints();
  shape.SetThickPolyline({{1, 1}}, 2);
  EXPECT_EQ(shape.GetPoints(), before);
}

TEST(Shape, OneSidedFrameLiesInsideForEitherWinding) {
  const std::vector<CVector2d> clockwise = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<CVector2d> counter = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  for (const auto* outline : {&clockwise, &counter}) {
    CShape2 frame;
    frame.SetFrame(*outline, 2, true);
    ASSERT_EQ(frame.GetPolygons().size(), 2u);
    EXPECT_EQ(frame.GetPolygons()[1], *outline);
    for (const CVector2d& p : frame.GetPolygons()[0]) {
      // The inset edges sit at 0 + 2 and 10 - 2; a winding mistake would push them out to -2 and
      // 12.
      EXPECT_TRUE(p.x == 2 || p.x == 8) << p.x;
      EXPECT_TRUE(p.y == 2 || p.y == 8) << p.y;
    }
  }
}

TEST(Shape, CentroidAndClose) {
  CShape shape;
  // Nonzero start values show that the failing call still writes x.
  double x = 5;
  double y = 5;
  EXPECT_FALSE(shape.GetCentroid(x, y));
  EXPECT_EQ(x, 0.0);
  shape.Close();
  EXPECT_TRUE(shape.IsEmpty());
  shape.SetRectRotated(10, 20, 4, 2, 0);
  EXPECT_TRUE(shape.GetCentroid(x, y));
  EXPECT_EQ(x, 10.0);
  EXPECT_EQ(y, 20.0);
}

}  // namespace
}  // namespace zenk
