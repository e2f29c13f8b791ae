#pragma once
// Line segments and the queries that shapes, guides and vector editing share. A `CLine` stands for the
// segment between its end points or for the infinite line through them; each query says which.
#include <vector>

#include "core/raster/geom/vector2.h"

namespace zenk {

struct NRECT;

struct CLine {
  CVector2d p1;
  CVector2d p2;

  CLine() = default;
  CLine(const CVector2d& a, const CVector2d& b) : p1(a), p2(b) {}
  static CLine CLineCoords(double x1, double y1, double x2, double y2) { return {{x1, y1}, {x2, y2}}; }
  static CLine CLinePoints(const CVector2d& a, const CVector2d& b) { return {a, b}; }
  void Set(double x1, double y1, double x2, double y2) {
    p1.Set(x1, y1);
    p2.Set(x2, y2);
  }

  /// The point of the infinite line at height `y`.
  void XAtY(double y, CVector2d& out) const;
  /// The point of the infinite line at `x`.
  void YAtX(double x, CVector2d& out) const;

  /// Foot of the perpendicular from `p` onto the infinite line `l`, and its distance.
  static void ProjectPoint(const CLine& l, const CVector2d& p, double& distance, double& footX,
                           double& footY);
  /// Whether `p` projects onto the closed segment `l`.
  static bool SpansPoint(const CLine& l, const CVector2d& p);
};

/// Intersection of two infinite lines; false only for two parallel axis-aligned lines. Two sloped
/// parallels give true with x = 0, which the frame divider relies on.
bool IntersectLines(const CLine& a, const CLine& b, CVector2d& out);
/// As `IntersectLines`, but also false (output untouched) for sloped lines of equal slope.
bool IntersectLinesStrict(const CLine& a, const CLine& b, CVector2d& out);

/// Distance to the nearest point of `points` (the last of equal distances wins) and its index.
double NearestPointIndex(const std::vector<CVector2d>& points, double x, double y, int& index);
/// The nearest edge among those onto which (x, y) projects; `index` is -1 (feet untouched) when none does.
double NearestEdge(const std::vector<CVector2d>& points, bool closed, double x, double y, int& index,
                   double& footX, double& footY);

/// Width and height of the axis-aligned box around `rect`'s w x h turned by `angle` about its centre.
/// True when the point lies on the same side of every edge of the closed polygon (a zero cross product
/// counts as either side); false for fewer than 3 vertices.
bool PointInConvexPolygon(const std::vector<CVector2d>& polygon, const CVector2d& point);
void GetRotatedRectExtent(const NRECT& rect, double angle, double& width, double& height);

}  // namespace zenk
