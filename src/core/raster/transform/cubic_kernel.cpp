/*
 * Evaluates the cubic kernel and mixes four grey samples with its weights, clamping because the
 * outer weights can be negative.
 */
#include "core/raster/transform/cubic_kernel.h"

#include <algorithm>
#include <cmath>

#include "core/base/saturate.h"
#include "core/raster/blend/blend_pixel.h"

namespace zenk {

float CubicWeight(float x) {
  const float a = std::fabs(x);
  if (a <= 1.0f) return 1.25f * a * a * a - 2.25f * a * a + 1.0f;
  if (a <= 2.0f) return -0.75f * a * a * a + 3.75f * a * a - 6.0f * a + 3.0f;
  return 0.0f;
}

std::array<float, 4> CubicWeights(float t) {
  // At t = 0.5 the weights are -0.09375, 0.59375, 0.59375 and -0.09375, which add up to 1.
  return {CubicWeight(t + 1.0f), CubicWeight(t), CubicWeight(1.0f - t), CubicWeight(2.0f - t)};
}

std::uint8_t CubicInterpolate4(const std::uint8_t (&v)[4], const std::array<float, 4>& w) {
  if (v[0] == v[1] && v[1] == v[2] && v[2] == v[3]) return v[0];
  const float sum = v[0] * w[0] + v[1] * w[1] + v[2] * w[2] + v[3] * w[3] + 0.45f;
  const std::int32_t value = SaturateCast(static_cast<double>(sum));
  const std::int32_t lo = std::min({v[0], v[1], v[2], v[3]});
  const std::int32_t hi = std::max({v[0], v[1], v[2], v[3]});
  // Samples 0, 255, 255, 0 at t = 0.5 sum to about 303 and are held at 255.
  return static_cast<std::uint8_t>(std::clamp(value, lo, hi));
}

}  // namespace zenk
