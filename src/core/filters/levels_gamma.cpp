/*
 * Turns the middle handle's relative position into a gamma, with a steeper slope right of the
 * centre.
 */
#include "core/filters/levels_gamma.h"

#include <cstdint>
#include <cstdlib>

#include "core/base/saturate.h"

namespace zenk {

double LevelsGamma(double low, double middle, double high) {
  const double a = low;
  const double b = high + 1.0;
  const std::int64_t centre = SaturateCast<std::int64_t>((a + b) * 0.5);
  if (std::llabs(centre - SaturateCast<std::int64_t>(middle)) <= 1) return 1.0;
  // For 0, 192, 255: c = 192 / 256 = 0.75, giving 3.0.
  const double c = (middle - a) / (b - a);
  return c < 0.5 ? 2.0 * c : (c - 0.5) * 8.0 + 1.0;
}

}  // namespace zenk
