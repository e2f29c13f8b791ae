/*
 * Answers queries about lines, point lists and polygons. Lines are first sorted by direction,
 * because the slope formulas divide by the x extent or by the slope itself and would fail on
 * axis-aligned lines. Both public intersection functions share one routine and differ only for
 * sloped lines of equal slope. The edge search joins two line queries: SpansPoint picks the edges
 * that qualify and ProjectPoint measures them.
 */
#include "core/raster/geom/line.h"

#include <algorithm>
#include <cmath>

#include "core/raster/geom/rect.h"
#include "core/raster/geom/units.h"

namespace zenk {
namespace {

enum class LineKind { Horizontal, Vertical, Sloped };

// A degenerate segment counts as horizontal.
LineKind KindOf(const CLine& l) {
  // The comparisons are exact, so a nearly vertical line still counts as sloped, with a very large
  // slope.
  if (l.p1.y == l.p2.y) return LineKind::Horizontal;
  if (l.p1.x == l.p2.x) return LineKind::Vertical;
  return LineKind::Sloped;
}

// The end points must differ in x, or this divides by zero.
double SlopeOf(const CLine& l) {
  return (l.p2.y - l.p1.y) / (l.p2.x - l.p1.x);
}

double Dot(const CVector2d& a, const CVector2d& b) {
  return a.x * b.x + a.y * b.y;
}

// `out` is written only when the result is true. Each mix of directions gets its own formula, and
// only two sloped lines reach the slope equations at the end.
bool Intersect(const CLine& a, const CLine& b, CVector2d& out, bool strict) {
  const LineKind ka = KindOf(a);
  const LineKind kb = KindOf(b);
  if (ka == LineKind::Horizontal) {
    if (kb == LineKind::Horizontal) return false;
    if (kb == LineKind::Vertical) {
      out.Set(b.p1.x, a.p1.y);
    } else {
      b.XAtY(a.p1.y, out);
    }
    return true;
  }
  if (ka == LineKind::Vertical) {
    if (kb == LineKind::Horizontal) {
      out.Set(a.p1.x, b.p1.y);
      return true;
    }
    if (kb == LineKind::Vertical) return false;
    b.YAtX(a.p1.x, out);
    return true;
  }
  if (kb == LineKind::Horizontal) {
    a.XAtY(b.p1.y, out);
    return true;
  }
  if (kb == LineKind::Vertical) {
    a.YAtX(b.p1.x, out);
    return true;
  }
  const double m1 = SlopeOf(a);
  const double m2 = SlopeOf(b);
  if (strict && m1 == m2) return false;
  // Solves m1 * x + b1 = m2 * x + b2. For y = x and y = -x + 4 that is x = (4 - 0) / (1 + 1) = 2,
  // y = 2. Equal slopes keep x = 0, so the point is where `a` crosses the y axis.
  const double b1 = a.p1.y - m1 * a.p1.x;
  const double b2 = b.p1.y - m2 * b.p1.x;
  double x = 0.0;
  if (m1 != m2) x = (b2 - b1) / (m1 - m2);
  out.Set(x, m1 * x + b1);
  return true;
}

}  // namespace

// The line must not be horizontal, since the slope is the divisor. On (0, 0)-(4, 2) with y = 1 the
// slope is 0.5 and x becomes 2.
void CLine::XAtY(double y, CVector2d& out) const {
  const double m = SlopeOf(*this);
  out.Set(p1.x + (y - p1.y) / m, y);
}

void CLine::YAtX(double x, CVector2d& out) const {
  const double m = SlopeOf(*this);
  out.Set(x, (x - p1.x) * m + p1.y);
}

void CLine::ProjectPoint(const CLine& l, const CVector2d& p, double& distance, double& footX, double& footY) {
  if (l.p1.x == l.p2.x) {
    if (l.p1.y == l.p2.y) {
      distance = 0.0;
      footX = l.p1.x;
      footY = l.p1.y;
      return;
    }
    distance = std::fabs(l.p1.x - p.x);
    footX = l.p1.x;
    footY = p.y;
    return;
  }
  if (l.p1.y == l.p2.y) {
    distance = std::fabs(l.p1.y - p.y);
    footX = p.x;
    footY = l.p1.y;
    return;
  }
  // The perpendicular through p has slope -1 / m, and the foot is where the two lines cross. The
  // axis-aligned cases are gone by now, so m is neither zero nor infinite. For y = x and p = (2,
  // 0), n is -1, the foot is (1, 1) and the distance is the root of 2.
  const double m = SlopeOf(l);
  const double b = l.p1.y - m * l.p1.x;
  const double n = -1.0 / m;
  footX = ((p.y - n * p.x) - b) / (m - n);
  footY = m * footX + b;
  const double dx = p.x - footX;
  const double dy = p.y - footY;
  distance = SafeSqrt(dx * dx + dy * dy);
}

// Looks from each end towards the other and needs p to lie ahead, or exactly at a right angle,
// both times. On (0, 0)-(10, 0) the point (12, 3) passes from the first end but lies behind the
// second, so the result is false.
bool CLine::SpansPoint(const CLine& l, const CVector2d& p) {
  CVector2d u1 = p - l.p1;
  CVector2d u2 = l.p2 - l.p1;
  CVector2d u3 = p - l.p2;
  CVector2d u4 = l.p1 - l.p2;
  u1.SetLength(1);
  u2.SetLength(1);
  u3.SetLength(1);
  u4.SetLength(1);
  return Dot(u1, u2) >= 0 && Dot(u3, u4) >= 0;
}

bool IntersectLines(const CLine& a, const CLine& b, CVector2d& out) {
  return Intersect(a, b, out, false);
}

bool IntersectLinesStrict(const CLine& a, const CLine& b, CVector2d& out) {
  return Intersect(a, b, out, true);
}

// Compares squared distances and takes one root at the end. An empty list gives distance 0 and
// index 0, so callers must check for points themselves.
double NearestPointIndex(const std::vector<CVector2d>& points, double x, double y, int& index) {
  index = 0;
  double best = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double dx = points[i].x - x;
    const double dy = points[i].y - y;
    const double d = dx * dx + dy * dy;
    if (i == 0 || d <= best) {
      best = d;
      index = static_cast<int>(i);
    }
  }
  return SafeSqrt(best);
}

double NearestEdge(const std::vector<CVector2d>& points, bool closed, double x, double y, int& index,
                   double& footX, double& footY) {
  index = -1;
  double best = 0.0;
  const int n = static_cast<int>(points.size());
  // Edge i runs from point i to point i + 1; a closed list adds the edge from the last point back
  // to the first. An open list of fewer than two points has no edges.
  const int edges = closed ? n : n - 1;
  const CVector2d p(x, y);
  for (int i = 0; i < edges; ++i) {
    const CLine edge(points[i], points[(i + 1) % n]);
    if (!CLine::SpansPoint(edge, p)) continue;
    double d = 0.0;
    double fx = 0.0;
    double fy = 0.0;
    CLine::ProjectPoint(edge, p, d, fx, fy);
    // The strict comparison keeps the first of equally near edges.
    if (index == -1 || d < best) {
      index = i;
      best = d;
      footX = fx;
      footY = fy;
    }
  }
  // The 0 returned when no edge qualifies looks like a direct hit, so callers must test `index`
  // first.
  return index == -1 ? 0.0 : best;
}

void GetRotatedRectExtent(const NRECT& rect, double angle, double& width, double& height) {
  const double a = rect.w / 2.0;
  const double b = rect.h / 2.0;
  const CVector2d corners[4] = {{a, b}, {a, -b}, {-a, -b}, {-a, b}};
  width = 0.0;
  height = 0.0;
  // The corners are centred on the origin, so the position of `rect` plays no part, and the box is
  // twice the largest absolute coordinate. A 4 x 2 rectangle after a quarter turn gives 2 x 4. The
  // loop turns a copy of each corner.
  for (CVector2d c : corners) {
    c.Rotate(angle);
    width = std::max(width, 2.0 * std::fabs(c.x));
    height = std::max(height, 2.0 * std::fabs(c.y));
  }
}

bool PointInConvexPolygon(const std::vector<CVector2d>& polygon, const CVector2d& point) {
  const std::size_t n = polygon.size();
  if (n < 3) return false;
  bool positive = false;
  bool negative = false;
  for (std::size_t i = 0; i < n; ++i) {
    const CVector2d& a = polygon[i];
    const CVector2d& b = polygon[(i + 1) % n];
    // The sign tells on which side of edge a-b the point lies. Either winding order works, because
    // only a mix of signs rejects: in (0, 0), (4, 0), (4, 4) the point (2, 1) gives 4, 8 and 4.
    const double cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
    if (cross > 0) positive = true;
    if (cross < 0) negative = true;
    if (positive && negative) return false;
  }
  return true;
}

}  // namespace zenk
