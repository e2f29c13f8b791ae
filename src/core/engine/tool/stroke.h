#pragma once
// The sampled path of one pen or mouse stroke. The stroke capture feeds it one sample per pointer event;
// `AddPoint` averages and thins them into the point list that the brush engine walks by distance and
// evaluates at fractional indices, on straight segments or a cubic spline.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/raster/geom/rect.h"

namespace zenk {

/// One pen sample. Altitude -1 marks the eraser end of the pen.
struct TStrokePoint {
  double x = 0;
  double y = 0;
  double pressure = 0;
  double azimuth = 0;
  double altitude = 0;
  double twist = 0;
  std::uint32_t time = 0;
};

class CStroke {
 public:
  /// The millisecond clock that thinning by time reads; the program's clock unless a test injects one.
  using TClock = std::function<std::uint32_t()>;

  CStroke();

  /// Empties the changed area, the points and the averaging window; the settings stay.
  void Clear();
  /// Averages `sample` in place over the window, then appends it unless it repeats the last point or is
  /// too close in time and distance (the first eight always pass; `force` overrides the thinning).
  /// `padFirst` stores a first sample seven times, so that a click alone gives drawable segments.
  bool AddPoint(TStrokePoint& sample, double zoom, bool force, bool padFirst);

  const std::vector<TStrokePoint>& GetPoints() const { return points_; }
  std::int32_t GetCount() const { return static_cast<std::int32_t>(points_.size()); }
  /// The point at the index clamped into the list, which must not be empty.
  TStrokePoint GetPoint(std::int32_t index) const { return points_[ClampIndex(index)]; }
  TStrokePoint* GetPointPtr(std::int32_t index) { return &points_[ClampIndex(index)]; }
  TStrokePoint& PointAt(std::int32_t index) { return points_[static_cast<std::size_t>(index)]; }

  /// Position and pressure at fraction t of segment i (indices clamped, t not), and the segment length.
  bool Evaluate(std::int32_t i, double t, double& x, double& y, double& pressure, double& length) const;
  bool EvaluateLinear(std::int32_t i, double t, double& x, double& y, double& pressure, double& length) const;
  bool EvaluateSpline(std::int32_t i, double t, double& x, double& y, double& pressure, double& length) const;

  TStrokePoint GetSmoothedPoint(std::int32_t index) const;
  void SmoothPoint(std::int32_t index);
  void SmoothAll();
  void RampPressure();

  NRECT& GetBounds() { return bounds_; }
  const NRECT& GetBounds() const { return bounds_; }
  TStrokePoint GetLastRawPoint() const { return lastRaw_; }

  std::int32_t GetSmoothing() const { return smoothing_; }
  std::uint32_t GetMinInterval() const { return minInterval_; }
  double GetMinDistance() const { return minDistance_; }
  bool AcceptsRepeats() const { return acceptRepeats_; }
  bool IsSpline() const { return spline_; }
  bool IsSmoothWhileDrawing() const { return smoothWhileDrawing_; }
  void SetSmoothing(std::int32_t n) { smoothing_ = n < 0 ? 0 : n; }
  void SetMinInterval(std::uint32_t ms) { minInterval_ = ms; }
  void SetMinDistance(double d) { minDistance_ = d; }
  void SetAcceptRepeats(bool on) { acceptRepeats_ = on; }
  void SetSpline(bool on) { spline_ = on; }
  void SetSmoothWhileDrawing(bool on) { smoothWhileDrawing_ = on; }
  void SetClock(TClock clock) { clock_ = std::move(clock); }

 private:
  std::size_t ClampIndex(std::int32_t index) const;

  std::vector<TStrokePoint> window_;
  std::int32_t smoothing_ = 0;
  NRECT bounds_;
  std::vector<TStrokePoint> points_;
  TStrokePoint lastRaw_;
  std::uint32_t minInterval_ = 50;
  double minDistance_ = 5.0;
  bool acceptRepeats_ = false;
  bool spline_ = true;
  bool smoothWhileDrawing_ = true;
  TClock clock_;
};

}  // namespace zenk
