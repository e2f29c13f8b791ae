#pragma once
// Helpers shared by the three line renderers.
#include <cmath>
#include <cstdint>

#include "core/filters/line_filter_param.h"
#include "core/filters/line_stroke.h"
#include "core/raster/geom/rect.h"

namespace zenk {

inline constexpr double kTwoPi = 6.283185307179586476925286766559;

/// The distance from (x, y) to the farthest corner of the rectangle.
inline double FarthestCornerDistance(const NRECT& r, double x, double y) {
  const double xs[2] = {static_cast<double>(r.x), static_cast<double>(r.x) + r.w};
  const double ys[2] = {static_cast<double>(r.y), static_cast<double>(r.y) + r.h};
  double best = 0.0;
  for (double cx : xs) {
    for (double cy : ys) {
      const double d = std::sqrt((cx - x) * (cx - x) + (cy - y) * (cy - y));
      if (d > best) best = d;
    }
  }
  return best;
}

/// The record's clip rectangle in plane coordinates (empty stays empty).
inline NRECT PlaneClip(const TLineFilterParam& record) {
  NRECT clip = record.clip;
  if (!clip.IsEmpty()) {
    clip.x -= record.offsetX;
    clip.y -= record.offsetY;
  }
  return clip;
}

/// A line count that the loop can finish: a zero width or a runaway radius draws nothing.
inline bool IsDrawableCount(double count) {
  return std::isfinite(count) && count > 0.0 && count < 1e7;
}

inline double Clamp01(double v) {
  return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

inline void ReportLine(const TLineFilterParam& record, std::int32_t index, double count) {
  ReportProgressRatio(record.progress, index, static_cast<std::int32_t>(count));
}

}  // namespace zenk
