/*
 * Builds outlines as point lists and moves, scales and turns them. The rotated boxes are laid out
 * upright and then turned about their centre, while the segment shapes step sideways from a line
 * along the normal from NormalOf. Thick polylines and frames share MitreVertex, which finds where
 * two offset edges meet. The setters replace the old points and leave the outline open; Close
 * repeats the first point for callers that need it.
 */
#include "core/raster/geom/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/saturate.h"
#include "core/raster/geom/line.h"

namespace zenk {
namespace {

constexpr double kPi = std::numbers::pi;

// The direction `d` normalised and turned a quarter: clockwise on screen (+pi/2, toward +y) or back.
// A zero direction gives the zero normal.
CVector2d NormalOf(const CVector2d& d, bool forward = true) {
  CVector2d n = d;
  n.Normalize();
  return forward ? CVector2d(-n.y, n.x) : CVector2d(n.y, -n.x);
}

// With y down, positive means `b` turns clockwise on screen from `a`; zero means parallel, or that
// one of them is zero.
double Cross(const CVector2d& a, const CVector2d& b) {
  return a.x * b.y - a.y * b.x;
}

// The mitre vertex at `p` between the incoming edge from `prev` and the outgoing edge to `next`, both
// offset by `o` along their normals. Parallel edges (collinear points included) take the incoming offset.
CVector2d MitreVertex(const CVector2d& prev, const CVector2d& p, const CVector2d& next, double o,
                      bool forward) {
  // A one-sided frame passes 0 for its second outline, which therefore reproduces the source
  // points exactly.
  if (o == 0) return p;
  const CVector2d din = p - prev;
  const CVector2d dout = next - p;
  const CVector2d n1 = NormalOf(din, forward) * o;
  const CVector2d n2 = NormalOf(dout, forward) * o;
  const CVector2d fallback = p + n1;
  // A repeated point makes one edge zero and ends here too; if that is the incoming edge, n1 is
  // zero and the vertex stays at `p`.
  if (Cross(din, dout) == 0) return fallback;
  CVector2d hit;
  // Example: edges (0,0) to (10,0) to (10,10) with o = 2 and forward normals are shifted to the
  // lines y = 2 and x = 8, which meet at (8,2).
  if (!IntersectLinesStrict(CLine(prev + n1, p + n1), CLine(p + n2, next + n2), hit)) return fallback;
  return hit;
}

}  // namespace

bool CShape::GetCentroid(double& x, double& y) const {
  x = 0;
  y = 0;
  if (points.empty()) return false;
  for (const CVector2d& p : points) {
    x += p.x;
    y += p.y;
  }
  // After Close the first point is in the list twice and pulls the mean toward itself.
  x /= static_cast<double>(points.size());
  y /= static_cast<double>(points.size());
  return true;
}

void CShape::Close() {
  if (!points.empty()) points.push_back(points.front());
}

void CShape::Transform(double tx, double ty, double sx, double sy) {
  // Scaling comes before the shift, so tx and ty are not scaled: x = 10 with sx = 2 and tx = 5
  // gives 25.
  for (CVector2d& p : points) p.Set(p.x * sx + tx, p.y * sy + ty);
}

void CShape::Rotate(double a) {
  for (CVector2d& p : points) p.Rotate(a);
}

void CShape::RotateAbout(double cx, double cy, double a) {
  for (CVector2d& p : points) {
    // CVector2::Rotate turns about the origin, so the centre is moved there first and put back
    // afterwards.
    p.Translate(-cx, -cy);
    p.Rotate(a);
    p.Translate(cx, cy);
  }
}

void CShape::SetRectRotated(double cx, double cy, double w, double h, double a) {
  const double l = cx - w / 2;
  const double r = cx + w / 2;
  const double t = cy - h / 2;
  const double b = cy + h / 2;
  points = {{l, t}, {r, t}, {r, b}, {l, b}};
  RotateAbout(cx, cy, a);
}

void CShape::SetRectWithMidpoints(double cx, double cy, double w, double h, double a) {
  const double l = cx - w / 2;
  const double r = cx + w / 2;
  const double t = cy - h / 2;
  const double b = cy + h / 2;
  points = {{l, t}, {cx, t}, {r, t}, {r, cy}, {r, b}, {cx, b}, {l, b}, {l, cy}};
  RotateAbout(cx, cy, a);
}

void CShape::SetRoundRect(double cx, double cy, double w, double h, double rate) {
  const double l = cx - w / 2;
  const double r = cx + w / 2;
  const double t = cy - h / 2;
  const double b = cy + h / 2;
  // At rate 1 the corners use up half the shorter side, so a square becomes a circle.
  const double radius = std::min(w / 2, h / 2) * rate;
  // One step for about eight pixels of the quarter arc: radius 100 has an arc of 157 pixels and
  // gives 19 steps. The lower limit of 16 keeps small corners smooth, the upper one bounds the
  // point count.
  const int k = std::clamp(SaturateCast<int>(radius * 2 * kPi * 0.25 * 0.125), 16, 256);
  points.clear();
  // Each corner has two tangent points and k - 1 points between them, k + 1 in all.
  points.reserve(4 * (k + 1));
  auto arc = [&](auto point) {
    // Steps 0 and k are left out because they are the tangent points, which are added by hand
    // around each arc.
    for (int i = 1; i < k; ++i) {
      const double theta = static_cast<double>(i) / k * (kPi / 2);
      points.push_back(point(std::sin(theta), std::cos(theta)));
    }
  };
  points.emplace_back(l + radius, t);
  points.emplace_back(r - radius, t);
  // Top-right corner: at theta 0 this would be (r - radius, t), at a quarter turn (r, t + radius).
  // The other three arcs swap sine and cosine or their signs so that the outline keeps running
  // clockwise.
  arc([&](double s, double c) { return CVector2d(r - radius + radius * s, t + radius - radius * c); });
  points.emplace_back(r, t + radius);
  points.emplace_back(r, b - radius);
  arc([&](double s, double c) { return CVector2d(r - radius + radius * c, b - radius + radius * s); });
  points.emplace_back(r - radius, b);
  points.emplace_back(l + radius, b);
  arc([&](double s, double c) { return CVector2d(l + radius - radius * s, b - radius + radius * c); });
  points.emplace_back(l, b - radius);
  points.emplace_back(l, t + radius);
  arc([&](double s, double c) { return CVector2d(l + radius - radius * c, t + radius - radius * s); });
}

void CShape::SetRoundRectRotated(double cx, double cy, double w, double h, double a, double rate) {
  SetRoundRect(cx, cy, w, h, rate);
  RotateAbout(cx, cy, a);
}

void CShape::SetEllipseRotated(double cx, double cy, double w, double h, double a) {
  const double rx = w / 2;
  const double ry = h / 2;
  // One point for about eight pixels round a circle of the larger radius: radius 100 gives 78
  // points.
  const int n = std::clamp(SaturateCast<int>(std::max(rx, ry) * 2 * kPi * 0.125), 32, 512);
  points.clear();
  points.reserve(n);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / n * 2 * kPi;
    CVector2d p(rx * std::cos(t), ry * std::sin(t));
    // Turning before the shift to (cx, cy) makes the ellipse turn about its own centre.
    p.Rotate(a);
    points.push_back(p.Translate(cx, cy));
  }
}

void CShape::SetStar(double cx, double cy, double r, double ratio, int n) {
  points.clear();
  if (n <= 0) return;
  // With n = 5 the spikes are 72 degrees apart and the inner points lie 36 degrees after them, 10
  // points in all.
  const double step = 2 * kPi / n;
  for (int k = 0; k < 2 * n; ++k) {
    const int corner = k / 2;  // each outer point and the inner one after it share an angle
    double angle = corner * step;
    double radius = r;
    if (k % 2 == 1) {
      angle += step / 2;
      radius = ratio * r;
    }
    // Angle 0 points along +x; a quarter turn back points it up, since y grows downward.
    angle -= kPi / 2;
    points.emplace_back(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
  }
}

void CShape::SetThickPolyline(const std::vector<CVector2d>& source, double width) {
  const int n = static_cast<int>(source.size());
  if (n < 2) return;
  // `source` must not be this shape's own point list, which is overwritten here while the source
  // is still to be read.
  points.assign(2 * n, CVector2d());
  for (int pass = 0; pass < 2; ++pass) {
    const double o = pass == 0 ? width / 2 : -width / 2;
    // The second pass fills the list from its end, so the outline goes out along one side and back
    // along the other. For n = 3 the first pass writes slots 0, 1, 2 and the second 5, 4, 3.
    auto put = [&](int i, const CVector2d& p) { points[pass == 0 ? i : 2 * n - 1 - i] = p; };
    put(0, source[0] + NormalOf(source[1] - source[0]) * o);
    put(n - 1, source[n - 1] + NormalOf(source[n - 1] - source[n - 2]) * o);
    for (int i = 1; i + 1 < n; ++i) put(i, MitreVertex(source[i - 1], source[i], source[i + 1], o, true));
  }
}

void CShape::SetTaperedSegment(double x1, double y1, double hw1, double x2, double y2, double hw2) {
  const CVector2d p1(x1, y1);
  const CVector2d p2(x2, y2);
  const CVector2d n = NormalOf(p2 - p1);
  // Going across the first end and back across the second keeps the four sides from crossing.
  points = {p1 + n * hw1, p1 - n * hw1, p2 - n * hw2, p2 + n * hw2};
}

void CShape::SetWedge(double x1, double y1, double x2, double y2, double hw) {
  const CVector2d p1(x1, y1);
  const CVector2d p2(x2, y2);
  const CVector2d n = NormalOf(p2 - p1);
  points = {p1 + n * hw, p1 - n * hw, p2};
}

void CShape::SetSpindle(double x1, double y1, double x2, double y2, double hw, double t) {
  const CVector2d p1(x1, y1);
  const CVector2d p2(x2, y2);
  const CVector2d n = NormalOf(p2 - p1);
  // `t` is the fraction of the way from the first point to the second at which the shape is
  // widest; 0.5 is the middle.
  const CVector2d m = p1 + (p2 - p1) * t;
  points = {p1, m + n * hw, p2, m - n * hw};
}

void CShape2::SetFrame(const std::vector<CVector2d>& source, double width, bool oneSided) {
  // Both polygons exist even for an empty source, so callers can index 0 and 1.
  polygons.assign(2, {});
  const int n = static_cast<int>(source.size());
  int orientation = 0;
  if (n >= 3) {
    int sum = 0;
    for (int i = 0; i < n; ++i) {
      const double c = Cross(source[(i + 1) % n] - source[i], source[(i + 2) % n] - source[(i + 1) % n]);
      // Each corner votes with the sign of its turn. A square listed clockwise on screen scores +4
      // and gets orientation -1.
      sum += c > 0 ? 1 : (c < 0 ? -1 : 0);
    }
    orientation = sum > 0 ? -1 : (sum < 0 ? 1 : 0);
  }
  // The forward normal points inward on a clockwise outline; a counter-clockwise one needs the
  // other normal for `width` to go inward. A centred band offsets both ways, so its direction does
  // not matter.
  const bool forward = !(oneSided && orientation == 1);
  const double offsets[2] = {oneSided ? width : width / 2, oneSided ? 0.0 : -width / 2};
  for (int i = 0; i < n; ++i) {
    // Adding n keeps the index from going negative at i = 0, where the previous point is the last
    // one.
    const CVector2d& prev = source[(i + n - 1) % n];
    const CVector2d& next = source[(i + 1) % n];
    for (int s = 0; s < 2; ++s)
      polygons[s].push_back(MitreVertex(prev, source[i], next, offsets[s], forward));
  }
}

}  // namespace zenk
