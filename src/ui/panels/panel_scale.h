#pragma once
// The drawing scale of the panel views: every panel metric is its base value times the scale,
// truncated toward zero.
#include <cstdint>

#include "core/base/saturate.h"

namespace zenk {

constexpr double GetPanelScale() {
  return 1.0;
}

/// A base metric of a panel at the panel scale.
constexpr std::int32_t PanelPixels(std::int32_t base) {
  return SaturateCast(GetPanelScale() * base);
}

}  // namespace zenk
