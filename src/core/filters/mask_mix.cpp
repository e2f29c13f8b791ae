/*
 * Blends filtered values with their source by a mask weight, one byte at a time.
 */
#include "core/filters/mask_mix.h"

namespace zenk {

std::uint32_t MixByMask(std::uint32_t filtered, std::uint32_t source, std::uint32_t m) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t f = (filtered >> shift) & 0xFF;
    const std::uint32_t s = (source >> shift) & 0xFF;
    // The weights add up to 255, so no byte carries into the next; m must not exceed 255, or 255 -
    // m wraps.
    out |= ((m * f + (255 - m) * s) / 255) << shift;
  }
  return out;
}

std::uint8_t MixByMask(std::uint8_t filtered, std::uint8_t source, std::uint32_t m) {
  return static_cast<std::uint8_t>((m * filtered + (255 - m) * source) / 255);
}

}  // namespace zenk
