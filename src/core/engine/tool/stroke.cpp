/*
 * Turns pointer samples into a stored point list and evaluates positions between those points.
 * AddPoint first averages a sample over the recent window, then drops it if it repeats or lies too
 * close to the last stored point. Evaluate reads the stored points through ClampIndex, so
 * neighbours beyond either end resolve to the end point itself. The smoothing and pressure passes
 * rewrite the stored points in place without changing their number.
 */
#include "core/engine/tool/stroke.h"

#include <algorithm>
#include <cmath>

#include "core/base/clock.h"
#include "core/raster/geom/bezier.h"

namespace zenk {

CStroke::CStroke() : clock_([] { return GetTimeMs(); }) {}

void CStroke::Clear() {
  bounds_.Clear();
  points_.clear();
  window_.clear();
}

// An empty list yields index 0, which refers to no element, so callers need at least one point.
std::size_t CStroke::ClampIndex(std::int32_t index) const {
  const auto last = static_cast<std::int32_t>(points_.size()) - 1;
  return static_cast<std::size_t>(std::clamp(index, 0, std::max(last, 0)));
}

bool CStroke::AddPoint(TStrokePoint& sample, double zoom, bool force, bool padFirst) {
  lastRaw_ = sample;
  if (smoothing_ > 0) {
    window_.push_back(sample);
    // The window holds the current sample and up to smoothing_ earlier ones: a setting of 3
    // averages at most four samples. Until it fills, the mean covers what has arrived.
    if (window_.size() > static_cast<std::size_t>(smoothing_) + 1) window_.erase(window_.begin());
    double sx = 0, sy = 0, sp = 0;
    for (const TStrokePoint& p : window_) {
      sx += p.x;
      sy += p.y;
      sp += p.pressure;
    }
    const auto n = static_cast<double>(window_.size());
    sample.x = sx / n;
    sample.y = sy / n;
    sample.pressure = sp / n;
  }
  const std::size_t count = points_.size();
  // This test precedes the thinning, so force does not bring a repeated position through.
  if (count > 0 && !acceptRepeats_ && sample.x == points_.back().x && sample.y == points_.back().y)
    return false;
  if (count >= 8) {
    const TStrokePoint& last = points_.back();
    const bool late = ElapsedMs(last.time, clock_()) >= minInterval_;
    // Distance is measured from the last stored point and scaled by zoom: with the default limit
    // of 5, a step of 2.5 is enough at zoom 2.
    const bool far = std::hypot(sample.x - last.x, sample.y - last.y) * zoom >= minDistance_;
    if (!late && !far && !force) return false;
  }
  points_.push_back(sample);
  if (padFirst && count == 0) points_.insert(points_.end(), 6, sample);
  return true;
}

bool CStroke::Evaluate(std::int32_t i, double t, double& x, double& y, double& pressure,
                       double& length) const {
  return spline_ ? EvaluateSpline(i, t, x, y, pressure, length)
                 : EvaluateLinear(i, t, x, y, pressure, length);
}

bool CStroke::EvaluateLinear(std::int32_t i, double t, double& x, double& y, double& pressure,
                             double& length) const {
  const TStrokePoint p0 = GetPoint(i);
  const TStrokePoint p1 = GetPoint(i + 1);
  x = p0.x + (p1.x - p0.x) * t;
  y = p0.y + (p1.y - p0.y) * t;
  pressure = p0.pressure + (p1.pressure - p0.pressure) * t;
  // At the last index both ends clamp to the same point, so the length is 0.
  length = std::hypot(p1.x - p0.x, p1.y - p0.y);
  return true;
}

namespace {

// The handles of a stroke's spline follow the neighbouring points with this tension.
constexpr double kSplineTension = 0.2;

}  // namespace

bool CStroke::EvaluateSpline(std::int32_t i, double t, double& x, double& y, double& pressure,
                             double& length) const {
  const TStrokePoint p0 = GetPoint(i - 1);
  const TStrokePoint p1 = GetPoint(i);
  const TStrokePoint p2 = GetPoint(i + 1);
  const TStrokePoint p3 = GetPoint(i + 2);
  CBezier bx;
  CBezier by;
  MakeCardinalSegment({p0.x, p0.y}, {p1.x, p1.y}, {p2.x, p2.y}, {p3.x, p3.y}, bx, by, kSplineTension);
  x = bx.Eval(t);
  y = by.Eval(t);
  pressure = p1.pressure + (p2.pressure - p1.pressure) * t;
  // This is the straight chord between the two points, not the arc length of the curve.
  length = std::hypot(p2.x - p1.x, p2.y - p1.y);
  return true;
}

TStrokePoint CStroke::GetSmoothedPoint(std::int32_t index) const {
  TStrokePoint p = GetPoint(index);
  const TStrokePoint a = GetPoint(index - 1);
  const TStrokePoint b = GetPoint(index + 1);
  p.x = (a.x + p.x + b.x) / 3;
  p.y = (a.y + p.y + b.y) / 3;
  p.pressure = (a.pressure + p.pressure + b.pressure) / 3;
  return p;
}

void CStroke::SmoothPoint(std::int32_t index) {
  if (points_.empty()) return;
  *GetPointPtr(index) = GetSmoothedPoint(index);
}

// Reads from an untouched copy; smoothing in place would feed already averaged neighbours into the
// next point.
void CStroke::SmoothAll() {
  CStroke copy;
  copy.points_ = points_;
  for (std::int32_t i = 0; i < GetCount(); ++i)
    points_[static_cast<std::size_t>(i)] = copy.GetSmoothedPoint(i);
}

void CStroke::RampPressure() {
  const std::int32_t n = GetCount();
  if (n <= 4) return;
  double peak = 0;
  for (const TStrokePoint& p : points_) peak = std::max(peak, p.pressure);
  for (std::int32_t i = 0; i < n; ++i) {
    // Dividing by n leaves the last point short of 1, so both ends are set to 0 explicitly. With
    // 10 points, index 2 gives t = 0.2 and half the peak, index 5 the full peak.
    const double t = (i == 0 || i == n - 1) ? 0.0 : static_cast<double>(i) / n;
    const double ramp = t < 0.4 ? 2.5 * t : t > 0.6 ? 2.5 * (1 - t) : 1.0;
    points_[static_cast<std::size_t>(i)].pressure = std::clamp(ramp * peak, 0.0, 1.0);
  }
}

}  // namespace zenk
