#pragma once
// Whether two 32-bit images have the same size and the same pixels.
#include <cstdint>

#include "core/raster/pixel/image32.h"

namespace zenk {

inline bool SameImage(const CImage32& a, const CImage32& b) {
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
  for (std::int32_t y = 0; y < a.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < a.GetWidth(); ++x) {
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    }
  }
  return true;
}

}  // namespace zenk
