/*
 * Turns source and destination sizes into the 16.16 steps used by the sampling templates, and
 * settles which filter applies.
 */
#include "core/raster/transform/resample_kernels.h"

#include "core/base/saturate.h"

namespace zenk::resample {

bool IsKnownKind(std::int32_t kind) {
  return kind == 0 || kind == 1 || kind == 3;
}

Steps MakeSteps(std::int32_t sw, std::int32_t sh, std::int32_t dw, std::int32_t dh, std::int32_t kind) {
  Steps s;
  const double m = static_cast<double>(sw) / dw;
  const double n = static_cast<double>(sh) / dh;
  // Going from 100 to 200 pixels, m is 0.5 and kind becomes 0.
  s.kind = m <= 0.5 || n <= 0.5 ? 0 : kind;
  s.x = SaturateCast<std::int64_t>(m * 65536);
  s.y = SaturateCast<std::int64_t>(n * 65536);
  s.subX = SaturateCast<std::int64_t>(m / 3 * 65536);
  s.subY = SaturateCast<std::int64_t>(n * 0.5 * 65536);
  return s;
}

}  // namespace zenk::resample
