#pragma once
// The writes of one dab pixel at strength v, shared by the row rasterisers and their vector kernels.
#include <cstdint>

#include "core/raster/blend/blend_pixel.h"

namespace zenk::dab {

/// Colour dab, `over`: composited over the pixel and raising its alpha.
constexpr void WriteOver32(std::uint32_t& d, std::uint32_t color, std::uint32_t v) {
  const std::uint32_t da = d >> 24;
  const std::uint32_t ca = color >> 24;
  if (da == 0) {
    d = v < 255 ? (color & 0x00FFFFFFu) | ((ca * v / 255) << 24) : color;
  } else if (ca == 255 && v == 255) {
    d = color;
  } else if (da == 255) {
    BlendNormal32(d, color, v);
  } else {
    BlendNormalAlpha32(d, color, v);
  }
}

/// Colour dab without `over`: the colour channels only.
constexpr void WriteKeep32(std::uint32_t& d, std::uint32_t color, std::uint32_t v) {
  BlendNormal32(d, color, v);
}

/// Grey dab mixing the pixel toward the value, or accumulating as a union.
constexpr void WriteMix8(std::uint8_t& d, std::uint32_t value, std::uint32_t v, bool unite) {
  if (v == 255) {
    d = static_cast<std::uint8_t>(value);
  } else if (!unite) {
    d = static_cast<std::uint8_t>(Mix(d, value, v));
  } else {
    const std::uint32_t s = v * value;
    const std::uint32_t big = 255u * d;
    d = static_cast<std::uint8_t>(Div255(big + s - Div255(s) * Div255(big)));
  }
}

constexpr void WriteMax8(std::uint8_t& d, std::uint32_t v) {
  if (d < v) d = static_cast<std::uint8_t>(v);
}

}  // namespace zenk::dab
