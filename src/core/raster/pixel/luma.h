#pragma once
// Luminance of a 0xAARRGGBB colour as the blitters and the colour tools compute it.
#include <cstdint>

namespace zenk {

/// floor((19595 R + 38469 G + 7471 B) / 65535); 0..255.
constexpr std::uint32_t ColorLuma(std::uint32_t color) {
  const std::uint32_t r = (color >> 16) & 0xFF;
  const std::uint32_t g = (color >> 8) & 0xFF;
  const std::uint32_t b = color & 0xFF;
  return (19595u * r + 38469u * g + 7471u * b) / 65535u;
}

/// The same from the blue, green and red bytes of a pixel in memory order.
constexpr std::uint32_t ColorLumaBytes(const std::uint8_t* bgr) {
  return (19595u * bgr[2] + 38469u * bgr[1] + 7471u * bgr[0]) / 65535u;
}

}  // namespace zenk
