/*
 * Weights four neighbouring samples with a piecewise cubic kernel that is zero beyond distance 2.
 */
#include "core/filters/cubic.h"

#include <algorithm>
#include <cmath>

#include "core/base/saturate.h"

namespace zenk {

float CubicWeight(float x) {
  const float a = std::fabs(x);
  if (a <= 1.0f) return 1.25f * a * a * a - 2.25f * a * a + 1.0f;
  if (a <= 2.0f) return -0.75f * a * a * a + 3.75f * a * a - 6.0f * a + 3.0f;
  return 0.0f;
}

std::uint8_t CubicInterpolate4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, float t) {
  if (a == b && b == c && c == d) return a;
  const float sum = a * CubicWeight(t + 1.0f) + b * CubicWeight(t) + c * CubicWeight(1.0f - t) +
                    d * CubicWeight(2.0f - t) + 0.45f;
  const std::int32_t v = SaturateCast(static_cast<double>(sum));
  const std::int32_t lo = std::min({a, b, c, d});
  const std::int32_t hi = std::max({a, b, c, d});
  // The negative outer weights can overshoot: samples 0, 255, 255, 0 at t = 0.5 sum to about 303,
  // which is held at 255.
  return static_cast<std::uint8_t>(std::clamp(v, lo, hi));
}

}  // namespace zenk
