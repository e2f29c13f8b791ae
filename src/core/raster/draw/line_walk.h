#pragma once
// The two line walks that images and tile planes share: one pixel a step along the major axis, or two
// pixels a step in 16.16 fixed point with an opacity ramp. `plot(x, y, opacity)` receives every pixel;
// pixels off the target are its business (the per-pixel plots ignore them).
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "core/base/saturate.h"
#include "core/raster/geom/clip.h"
#include "core/raster/geom/rect.h"

namespace zenk {
namespace line_detail {

inline std::int32_t ToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(ClampInt<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace line_detail

/// The start pixel is the start plus 0.5 on the major axis, the count comes from the truncated ends, so
/// 0.7 to 3.2 plots the columns 1 to 4. False when the line misses `bounds`.
template <class Plot>
bool WalkLine(double x0, double y0, double x1, double y1, const NRECT& bounds, Plot&& plot) {
  bool swapped = false;
  bool xMajor = false;
  if (!ClipLineToRect(x0, y0, x1, y1, bounds, swapped, xMajor)) return false;
  const double a0 = xMajor ? x0 : y0;
  const double a1 = xMajor ? x1 : y1;
  const double b0 = xMajor ? y0 : x0;
  const double b1 = xMajor ? y1 : x1;
  std::int64_t major = SaturateCast(a0 + 0.5);
  double minor = b0;
  const double slope = a1 == a0 ? 0.0 : (b1 - b0) / (a1 - a0);
  const std::int64_t n = std::int64_t{SaturateCast(a1)} - SaturateCast(a0) + 1;
  for (std::int64_t i = 0; i < n; ++i, ++major, minor += slope) {
    const std::int32_t m = line_detail::ToInt32(major);
    const std::int32_t k = SaturateCast(minor + 0.5);
    if (xMajor) {
      plot(m, k);
    } else {
      plot(k, m);
    }
  }
  return true;
}

/// Two pixels a step, weighted by the fraction of the 16.16 minor position; the opacities ramp from
/// the given start to the given end even when the clip swaps the ends.
template <class Plot>
bool WalkLineAA(double x0, double y0, int alpha0, double x1, double y1, int alpha1, const NRECT& bounds,
                Plot&& plot) {
  bool swapped = false;
  bool xMajor = false;
  if (!ClipLineToRect(x0, y0, x1, y1, bounds, swapped, xMajor)) return false;
  if (swapped) std::swap(alpha0, alpha1);
  const std::int64_t ix0 = SaturateCast(x0);
  const std::int64_t iy0 = SaturateCast(y0);
  const std::int64_t ix1 = SaturateCast(x1);
  const std::int64_t iy1 = SaturateCast(y1);
  const std::int64_t m0 = xMajor ? ix0 : iy0;
  const std::int64_t span = xMajor ? ix1 - ix0 : iy1 - iy0;
  const std::int64_t minorSpan = xMajor ? iy1 - iy0 : ix1 - ix0;
  std::int64_t a = std::int64_t{alpha0} << 16;
  std::int64_t pos = (xMajor ? iy0 : ix0) * 65536;
  const std::int64_t da = span == 0 ? 0 : (std::int64_t{alpha1 - alpha0} * 65536) / span;
  const std::int64_t dpos = span == 0 ? 0 : (minorSpan * 65536) / span;
  const std::int64_t n = std::llabs(span) + 1;
  for (std::int64_t i = 0; i < n; ++i, pos += dpos, a += da) {
    const std::int64_t f = (pos >> 8) & 255;
    const std::int64_t alpha = a >> 16;
    const std::int32_t major = line_detail::ToInt32(m0 + i);
    const std::int32_t minor = line_detail::ToInt32(pos >> 16);
    const auto nearAlpha = static_cast<std::int32_t>((255 - f) * alpha / 255);
    const auto farAlpha = static_cast<std::int32_t>(f * alpha / 255);
    if (xMajor) {
      plot(major, minor, nearAlpha);
      plot(major, line_detail::ToInt32(std::int64_t{minor} + 1), farAlpha);
    } else {
      plot(minor, major, nearAlpha);
      plot(line_detail::ToInt32(std::int64_t{minor} + 1), major, farAlpha);
    }
  }
  return true;
}

}  // namespace zenk
