#pragma once
// The one conversion from floating point to integers that pixel code uses: round half away from zero
// would differ between callers, so every caller truncates or rounds through these helpers and values
// outside the target range saturate instead of being undefined.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace zenk {

/// Truncates `value` toward zero into `Int`, saturating at the type's limits; NaN gives 0.
template <std::integral Int = std::int32_t>
constexpr Int SaturateCast(double value) {
  if (!(value == value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (value >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

/// Clamps an integer into [lo, hi].
template <std::integral Int>
constexpr Int ClampInt(Int value, Int lo, Int hi) {
  return value < lo ? lo : (value > hi ? hi : value);
}

/// Clamps into 0..255 for a channel byte.
constexpr std::uint8_t ClampByte(std::int64_t value) {
  return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

}  // namespace zenk
