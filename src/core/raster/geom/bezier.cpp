/*
 * Builds cubic paths, samples them into point lists and searches them for nearby parameters. The x
 * and y segment lists run in parallel, one index naming both halves of a segment. The move, curve
 * and line operators chain through the current point, while the spline builders overwrite the
 * lists by index. Flattening and outlining choose their sample counts from a rough five-chord
 * length, then evaluate the curve through the same two lists. Neighbour points beyond the ends of
 * an open spline come from the Catmull-Rom helpers.
 */
#include "core/raster/geom/bezier.h"

#include <cmath>
#include <numbers>

#include "core/base/saturate.h"
#include "core/raster/geom/catmull_rom.h"
#include "core/raster/geom/units.h"

namespace zenk {
namespace {

constexpr double kStraightLimit = 0.7853981633974483;  // pi / 4
constexpr double kCornerLimit = 1.9198621771937625;    // 110 degrees

double SquaredDistance(double ax, double ay, double bx, double by) {
  const double dx = ax - bx;
  const double dy = ay - by;
  return dx * dx + dy * dy;
}

}  // namespace

double CBezier::Eval(double t) const {
  const double u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

double BezierLength(const CBezier& x, const CBezier& y, int count) {
  // A negative count also gives 0, and the test keeps the division below defined. A count of 5
  // measures chords between samples 0.2 apart in t.
  if (count <= 0) return 0;
  const double step = 1.0 / count;
  double t = 0;
  double px = x.Eval(0);
  double py = y.Eval(0);
  double length = 0;
  for (int i = 0; i < count; ++i) {
    t += step;
    const double nx = x.Eval(t);
    const double ny = y.Eval(t);
    length += Hypot(nx - px, ny - py);
    px = nx;
    py = ny;
  }
  return length;
}

// The tangent at each end follows the chord between that end's two neighbours. With k = 1/6 this
// is the uniform Catmull-Rom segment in Bezier form.
void MakeCardinalSegment(const CVector2d& p0, const CVector2d& p1, const CVector2d& p2, const CVector2d& p3,
                         CBezier& outX, CBezier& outY, double k) {
  outX.Set(p1.x, p1.x + k * (p2.x - p0.x), p2.x - k * (p3.x - p1.x), p2.x);
  outY.Set(p1.y, p1.y + k * (p2.y - p0.y), p2.y - k * (p3.y - p1.y), p2.y);
}

// The direction from b to a in radians, not the angle between two directions: a = (0, 1) and b =
// (0, 0) give pi / 2. Coinciding points give 0.
double AngleBetween(const CVector2d& a, const CVector2d& b) {
  const double dy = a.y - b.y;
  const double dx = a.x - b.x;
  if (dx == 0 && dy == 0) return 0;
  return std::atan2(dy, dx);
}

double TurnAngle(const CVector2d& a, const CVector2d& b, const CVector2d& c) {
  const CVector2d in = b - c;
  const CVector2d out = a - b;
  const double a1 = VectorAngle(in.y, in.x);
  const double a2 = VectorAngle(out.y, out.x);
  double d = std::fabs(a1 - a2);
  // Two directions can lie on either side of the angle wrap: a difference of 340 degrees is really
  // a turn of 20.
  if (d >= std::numbers::pi) d = 2 * std::numbers::pi - d;
  return d;
}

// The current point and the clip rectangle survive; the mode does not, so SetMode has to follow
// Clear.
void CBezierPath::Clear() {
  segmentsX.clear();
  segmentsY.clear();
  startsSubpath.clear();
  mode = 0;
}

const CBezier* CBezierPath::GetSegmentX(int i) const {
  return i >= 0 && i < GetSegmentCount() ? &segmentsX[i] : nullptr;
}

const CBezier* CBezierPath::GetSegmentY(int i) const {
  return i >= 0 && i < GetSegmentCount() ? &segmentsY[i] : nullptr;
}

double CBezierPath::GetSegmentLength(int i, int steps) const {
  if (i < 0 || i >= GetSegmentCount()) return 0;
  return BezierLength(segmentsX[i], segmentsY[i], steps);
}

// Boxes the control points rather than the curve. For t in [0, 1] a cubic stays within the hull of
// its controls, so no extrema have to be solved for. A bad index gives the default rectangle.
NRECT CBezierPath::GetSegmentBounds(int i) const {
  NRECT bounds;
  if (i < 0 || i >= GetSegmentCount()) return bounds;
  const CBezier& x = segmentsX[i];
  const CBezier& y = segmentsY[i];
  bounds.UnionPoint(SaturateCast<int>(x.p0), SaturateCast<int>(y.p0));
  bounds.UnionPoint(SaturateCast<int>(x.p1), SaturateCast<int>(y.p1));
  bounds.UnionPoint(SaturateCast<int>(x.p2), SaturateCast<int>(y.p2));
  bounds.UnionPoint(SaturateCast<int>(x.p3), SaturateCast<int>(y.p3));
  return bounds;
}

void CBezierPath::Resize(int n) {
  segmentsX.resize(n);
  segmentsY.resize(n);
}

void CBezierPath::AddSegment(bool starts) {
  segmentsX.emplace_back();
  segmentsY.emplace_back();
  // The spline builders resize only the segment lists; keep the flags in step before appending.
  startsSubpath.resize(segmentsX.size() - 1, false);
  startsSubpath.push_back(starts);
}

// A move is stored as a segment of its own with all four values on one point. It therefore counts
// in GetSegmentCount and takes up an index, which callers holding per-segment data must allow for.
void CBezierPath::MoveTo(double x, double y) {
  AddSegment(true);
  segmentsX.back().Set(x, x, x, x);
  segmentsY.back().Set(y, y, y, y);
  SetCurrentPoint(x, y);
}

void CBezierPath::CurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  AddSegment(false);
  segmentsX.back().Set(currentX, c1x, c2x, x);
  segmentsY.back().Set(currentY, c1y, c2y, y);
  SetCurrentPoint(x, y);
}

// The first control sits on the current point; CurveToY instead puts the second control on the end
// point.
void CBezierPath::CurveToV(double cx, double cy, double x, double y) {
  CurveTo(currentX, currentY, cx, cy, x, y);
}

void CBezierPath::CurveToY(double cx, double cy, double x, double y) {
  CurveTo(cx, cy, x, y, x, y);
}

// Both controls sit on their ends, so IsStraight holds on both axes and flattening adds just the
// end point.
void CBezierPath::LineTo(double x, double y) {
  CurveTo(currentX, currentY, x, y, x, y);
}

bool CBezierPath::PointAt(int i, double t, double& x, double& y) const {
  if (i < 0 || i >= GetSegmentCount()) return false;
  x = segmentsX[i].Eval(t);
  y = segmentsY[i].Eval(t);
  return true;
}

bool CBezierPath::PointAtOffset(int i, double t, double offset, double& x, double& y) const {
  // At a joint the next segment supplies the point and the normal: segment 0 at t = 1 becomes
  // segment 1 at t = 0. The last segment has no successor, so its t + 0.001 probe runs slightly
  // past the end, which Eval permits.
  if (t >= 1 && i + 1 < GetSegmentCount() && i >= 0) {
    ++i;
    t -= 1;
  }
  double px = 0;
  double py = 0;
  double qx = 0;
  double qy = 0;
  if (!PointAt(i, t, px, py) || !PointAt(i, t + 0.001, qx, qy)) return false;
  // The short chord between the two probes stands in for the tangent; a quarter turn and unit
  // length make it the normal, so the sign of `offset` selects the side.
  CVector2d normal(qx - px, qy - py);
  normal.Rotate(std::numbers::pi / 2);
  normal.Normalize();
  x = px + offset * normal.x;
  y = py + offset * normal.y;
  return true;
}

// Up to length 40 five samples do; a length of 100 gives 10, or 30 in mode 1.
int CBezierPath::GetSampleCount(int i) const {
  const double length = GetSegmentLength(i, 5);
  int count = length > 40 ? SaturateCast<int>(0.1 * length) : 5;
  if (mode == 1) count *= 3;
  return count;
}

int CBezierPath::GetOutlineSampleCount(int i, int fallback) const {
  const double length = GetSegmentLength(i, 5);
  int count = fallback;
  // The tests overlap and the later one wins, so their order matters: length 3 gives 1, 10 keeps
  // the fallback, 20 gives 4, and 100 first gets 20 and then 10.
  if (length < 4) count = 1;
  if (length > 15) count = SaturateCast<int>(0.2 * length);
  if (length > 30) count = SaturateCast<int>(0.1 * length);
  if (mode == 1) count *= 3;
  return count;
}

void CBezierPath::FlattenSegment(int i, std::vector<CVector2d>& points) const {
  if (i < 0 || i >= GetSegmentCount()) return;
  const CBezier& x = segmentsX[i];
  const CBezier& y = segmentsY[i];
  // The start point is added to an empty list only. Later segments rely on the previous end point
  // being there already, so joints are not doubled.
  if (points.empty()) points.emplace_back(x.p0, y.p0);
  if (x.IsStraight() && y.IsStraight()) {
    points.emplace_back(x.p3, y.p3);
    return;
  }
  const int n = GetSampleCount(i);
  for (int k = 1; k <= n; ++k) {
    const double t = static_cast<double>(k) / n;
    points.emplace_back(x.Eval(t), y.Eval(t));
  }
}

void CBezierPath::Flatten(std::vector<CVector2d>& points) const {
  for (int i = 0; i < GetSegmentCount(); ++i) FlattenSegment(i, points);
}

void CBezierPath::FlattenSubpaths(std::vector<std::vector<CVector2d>>& polygons) const {
  polygons.clear();
  polygons.emplace_back();
  for (int i = 0; i < GetSegmentCount(); ++i) {
    // A move opens a new polygon and adds no point itself; the following segment supplies it as
    // its p0. Move, line, line, move, line gives polygons of 0, 3 and 2 points. The size test is
    // needed because splines fill the segment lists without adding flags.
    if (i < static_cast<int>(startsSubpath.size()) && startsSubpath[i]) {
      polygons.emplace_back();
    } else {
      FlattenSegment(i, polygons.back());
    }
  }
}

bool CBezierPath::HasSubpaths() const {
  for (bool starts : startsSubpath) {
    if (starts) return true;
  }
  return false;
}

void CBezierPath::Translate(double dx, double dy) {
  for (CBezier& x : segmentsX) x.Offset(dx);
  for (CBezier& y : segmentsY) y.Offset(dy);
}

// The centre is the mean of all control values, not the middle of the bounds. Joints count once
// for each segment they belong to, and moves weigh in with four equal values.
void CBezierPath::MoveCenterToOrigin() {
  if (segmentsX.empty()) return;
  double sx = 0;
  double sy = 0;
  for (const CBezier& x : segmentsX) sx += x.p0 + x.p1 + x.p2 + x.p3;
  for (const CBezier& y : segmentsY) sy += y.p0 + y.p1 + y.p2 + y.p3;
  const double n = 4.0 * static_cast<double>(segmentsX.size());
  Translate(-(sx / n), -(sy / n));
}

void CBezierPath::Scale(double sx, double sy) {
  for (CBezier& x : segmentsX) x.Set(x.p0 * sx, x.p1 * sx, x.p2 * sx, x.p3 * sx);
  for (CBezier& y : segmentsY) y.Set(y.p0 * sy, y.p1 * sy, y.p2 * sy, y.p3 * sy);
}

// Turns about the origin, so a path that should spin in place is centred first. Both axes of a
// control are needed together, hence the paired pointers.
void CBezierPath::Rotate(double a) {
  for (std::size_t i = 0; i < segmentsX.size(); ++i) {
    CBezier& x = segmentsX[i];
    CBezier& y = segmentsY[i];
    double* xs[4] = {&x.p0, &x.p1, &x.p2, &x.p3};
    double* ys[4] = {&y.p0, &y.p1, &y.p2, &y.p3};
    for (int k = 0; k < 4; ++k) {
      CVector2d p(*xs[k], *ys[k]);
      p.Rotate(a);
      *xs[k] = p.x;
      *ys[k] = p.y;
    }
  }
}

void CBezierPath::SetSegment(int i, const CVector2d& a, const CVector2d& b, const CVector2d& c,
                             const CVector2d& d) {
  segmentsX[i].Set(a.x, b.x, c.x, d.x);
  segmentsY[i].Set(a.y, b.y, c.y, d.y);
}

// Segment i from p[1] to p[2], its tangents through the neighbours p[0] and p[3], each cut to half the
// chord before the control factors apply.
void CBezierPath::SplineSegment(int i, const CVector2d* p, double k1, double k2) {
  CVector2d ta = p[2] - p[0];
  CVector2d tb = p[3] - p[1];
  // Equal tangent lengths stop distant neighbours from causing overshoot. For a chord of 10 both
  // become 5, and a factor of 0.6 puts the controls 3 from their ends.
  const double half = PointDistance(p[2], p[1]) / 2;
  ta.SetLength(half);
  tb.SetLength(half);
  SetSegment(i, p[1], p[1] + ta * k1, p[2] - tb * k2, p[2]);
}

// Neighbours wrap around, giving as many segments as points: with 4 points, segment 0 uses points
// 3, 0, 1 and 2. Fewer than 3 points leave the path as it was.
void CBezierPath::SetClosedSpline(const std::vector<CVector2d>& points, double tension) {
  const int n = static_cast<int>(points.size());
  if (n < 3) return;
  Resize(n);
  const double k = tension * 0.7;
  for (int i = 0; i < n; ++i) {
    const CVector2d p[4] = {points[(i + n - 1) % n], points[i], points[(i + 1) % n], points[(i + 2) % n]};
    SplineSegment(i, p, k, k);
  }
}

void CBezierPath::SetOpenSpline(const std::vector<CVector2d>& points, double tension) {
  const int n = static_cast<int>(points.size());
  if (n < 2) return;
  // Zero tension puts the controls on their ends, so two points make a straight segment.
  if (n == 2) tension = 0;
  Resize(n - 1);
  const double k = tension * 0.6;
  for (int i = 0; i + 1 < n; ++i) {
    const CVector2d p[4] = {GetPointExtended(points, i - 1), GetPointExtended(points, i),
                            GetPointExtended(points, i + 1), GetPointExtended(points, i + 2)};
    SplineSegment(i, p, k, k);
  }
}

void CBezierPath::SetOpenSplineCorners(const std::vector<CVector2d>& points, double tension,
                                       std::vector<bool>& corners) {
  const int n = static_cast<int>(points.size());
  if (n <= 1) return;
  if (n == 2) tension = 0;
  corners.assign(n, false);
  Resize(n - 1);
  const double k = tension * 0.6;
  for (int i = 0; i + 1 < n; ++i) {
    const CVector2d p[4] = {GetPointExtended(points, i - 1), GetPointExtended(points, i),
                            GetPointExtended(points, i + 1), GetPointExtended(points, i + 2)};
    // a1 is the turn at the segment's start and a2 the one at its end. Above 45 degrees the
    // control at that end collapses onto its point; above 110 the point is flagged too. A turn of
    // 90 degrees is thus drawn sharp but not reported as a corner.
    const double a1 = TurnAngle(p[2], p[1], p[0]);
    const double a2 = TurnAngle(p[3], p[2], p[1]);
    if (a1 > kCornerLimit) corners[i] = true;
    if (a2 > kCornerLimit) corners[i + 1] = true;
    SplineSegment(i, p, a1 > kStraightLimit ? 0 : k, a2 > kStraightLimit ? 0 : k);
  }
}

double CBezierPath::NearestPoint(double x, double y, int& segment, double& t) const {
  segment = 0;
  t = 0;
  const int count = GetSegmentCount();
  if (count == 0) return 0;
  double best = 0;
  bool first = true;
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j < 6; ++j) {
      const double u = j / 6.0;
      double px = 0;
      double py = 0;
      PointAt(i, u, px, py);
      const double d = SquaredDistance(x, y, px, py);
      // Squared distances order the same way and save a root per sample. Ties go to the later
      // sample, so a joint is credited to the segment that starts there.
      if (first || d <= best) {
        first = false;
        best = d;
        segment = i;
        t = u;
      }
    }
  }
  // The second pass refines within the chosen segment, at about two samples per unit of length. If
  // the segment is too short to give any, the coarse result stands.
  const int fine = SaturateCast<int>(2 * GetSegmentLength(segment, 16));
  for (int i = 0; i < fine; ++i) {
    const double u = static_cast<double>(i) / fine;
    double px = 0;
    double py = 0;
    PointAt(segment, u, px, py);
    const double d = SquaredDistance(x, y, px, py);
    if (i == 0 || d <= best) {
      best = d;
      t = u;
    }
  }
  return SafeSqrt(best);
}

double CBezierPath::ParamAtX(double x, int& segment, double& t) const {
  segment = 0;
  t = 0;
  for (int i = 0; i < GetSegmentCount(); ++i) {
    // The half-open range gives a joint to the segment starting there. If several ranges contain x
    // the last one wins; if none does, segment 0 is searched.
    if (segmentsX[i].p0 <= x && x < segmentsX[i].p3) segment = i;
  }
  double best = 0;
  // An empty path has length 0 here, so the loop that indexes the segment list does not run.
  const int count = SaturateCast<int>(2 * GetSegmentLength(segment, 16));
  for (int i = 0; i < count; ++i) {
    const double u = static_cast<double>(i) / count;
    const double d = std::fabs(x - segmentsX[segment].Eval(u));
    if (i == 0 || d <= best) {
      best = d;
      t = u;
    }
  }
  return best;
}

double CBezierBrush::PressureAt(double t, double p0, double p1) {
  const double p = (1 - t) * p0 + t * p1;
  // The clamp also covers a t that has drifted just past 1 through repeated addition in
  // BuildOutline.
  return p < 0 ? 0 : (p > 1 ? 1 : p);
}

double CBezierBrush::WidthAt(double width, double minRatio, double pressure) {
  // Pressure 0 still leaves width * minRatio: width 10 and ratio 0.2 give 2 at no pressure, 6 at
  // half and 10 at full.
  return width * (minRatio + (1 - minRatio) * pressure);
}

int CBezierBrush::BuildOutline(std::vector<CVector2d>& out, double width, double minRatio,
                               const std::vector<double>& pressures) const {
  const int n = GetSegmentCount();
  // Neighbouring segments share the pressure at their joint, hence one value more than there are
  // segments.
  if (n == 0 || static_cast<int>(pressures.size()) != n + 1) return 0;
  out.clear();
  auto samplesOf = [&](int j) {
    int q = GetOutlineSampleCount(j, 3);
    // A segment outside the clip area keeps one sample, so the outline stays connected across it.
    // The lower limit of 1 protects the 1.0 / q steps below.
    if (!clipRect.IsEmpty() && !GetSegmentBounds(j).MeetsArea(clipRect.w, clipRect.h)) q = 1;
    return q < 1 ? 1 : q;
  };
  auto append = [&](int j, double t, double side) {
    // The full w is applied to each side, so the stroke is 2 * w across.
    const double w = WidthAt(width, minRatio, PressureAt(t, pressures[j], pressures[j + 1]));
    double x = 0;
    double y = 0;
    if (PointAtOffset(j, t, side * w, x, y)) out.emplace_back(x, y);
  };
  for (int j = 0; j < n; ++j) {
    const int q = samplesOf(j);
    const double step = 1.0 / q;
    // Each segment leaves its end to the next one's first sample; the last has no next, so it
    // takes one more to reach t = 1.
    const int count = j == n - 1 ? q + 1 : q;
    double t = 0;
    for (int k = 0; k < count; ++k, t += step) append(j, t, -1);
  }
  for (int j = n - 1; j >= 0; --j) {
    const int q = samplesOf(j);
    const double step = 1.0 / q;
    const int count = j == 0 ? q + 1 : q;
    // The way back walks t from 1 down to 0 on the other side, so the points form one continuous
    // ring; here the extra sample belongs to segment 0.
    double s = 0;
    for (int k = 0; k < count; ++k, s += step) append(j, 1 - s, 1);
  }
  return static_cast<int>(out.size());
}

}  // namespace zenk
