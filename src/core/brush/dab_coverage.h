#pragma once
// The per-pixel coverage rules of the dab loops that read a source plane as they paint (the copy stamp
// and the finger) and so cannot use the raster core's dab rows: the radial profile's strength, the
// corner test and the sub-sampled coverage of a rim pixel. Geometry in fixed point, 1/unit px, 64-bit,
// so that the rasterisers' largest radius (2000) squares safely.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zenk {

/// The profile table's strength at pixel (i, j) of a dab centred at (cx, cy) with squared radius r2
/// (`tableScale` = trunc(4 r), see `MakeDabProfile`), sampled four units inside the pixel's corner;
/// 0 outside the dab and where the table is 0.
inline std::int32_t DabProfileStrength(const std::int32_t* profile, std::int32_t tableScale, std::int64_t cx,
                                       std::int64_t cy, std::int64_t r2, std::int32_t unit, std::int32_t i,
                                       std::int32_t j) {
  const std::int64_t ex = cx - unit * std::int64_t{i} - 4;
  const std::int64_t ey = cy - unit * std::int64_t{j} - 4;
  const std::int64_t q = ex * ex + ey * ey;
  if (q >= r2 || r2 < 256) return 0;
  const std::int64_t index = (q >> 8) * tableScale / (r2 >> 8);
  return index < 0 ? 0 : profile[index];
}

/// How many of a pixel's four corners lie inside the circle of squared radius r2; (ex, ey) is the
/// pixel's top-left corner less the centre.
inline std::int32_t DabCornersInside(std::int64_t ex, std::int64_t ey, std::int32_t unit, std::int64_t r2) {
  std::int32_t corners = 0;
  for (const std::int64_t cx : {ex, ex + unit}) {
    for (const std::int64_t cy : {ey, ey + unit}) {
      if (cx * cx + cy * cy < r2) ++corners;
    }
  }
  return corners;
}

/// The share (0..255) of pixel (i, j) inside the circle (x, y, r), counted on the sub-pixel grid of the
/// parameters' sampling; without anti-aliasing 0 below 128 and 255 from there on.
template <class Param>
std::int32_t DabRimCoverage(std::int32_t i, std::int32_t j, double x, double y, double r,
                            const Param& param) {
  const std::int32_t n = std::max(param.sampling.samples, 1);
  const auto nx = static_cast<std::int64_t>(std::trunc(n * x));
  const auto ny = static_cast<std::int64_t>(std::trunc(n * y));
  const auto nr = static_cast<std::int64_t>(std::trunc(n * r));
  std::int32_t hits = 0;
  std::int32_t total = 0;
  for (std::int32_t sy = 0; sy < n; sy += std::max(param.sampling.stepY, 1)) {
    for (std::int32_t sx = 0; sx < n; sx += std::max(param.sampling.stepX, 1)) {
      const std::int64_t dx = sx + std::int64_t{n} * i - nx;
      const std::int64_t dy = sy + std::int64_t{n} * j - ny;
      if (dx * dx + dy * dy < nr * nr) ++hits;
      ++total;
    }
  }
  const std::int32_t a = total == 0 ? 0 : hits * 255 / total;
  if (param.antiAlias) return a;
  return a < 128 ? 0 : 255;
}

}  // namespace zenk
