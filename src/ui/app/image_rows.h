#pragma once
// Copies a whole image into a tile plane of the same size, row by row. A plane takes rows as whole
// 128-pixel chunks, so each row goes through a buffer padded to the plane's chunks.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/raster/pixel/image1.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// Bits a pixel of each depth takes in a row.
inline constexpr int BitsPerPixel(const CImage32&) {
  return 32;
}
inline constexpr int BitsPerPixel(const CImage8&) {
  return 8;
}
inline constexpr int BitsPerPixel(const CImage1&) {
  return 1;
}

template <class Image, class Plane>
void CopyImageToPlane(const Image& image, Plane& plane) {
  const std::int32_t width = image.GetWidth();
  const int bits = BitsPerPixel(image);
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * bits + 7) / 8;
  const std::size_t paddedBytes = static_cast<std::size_t>((width + 127) / 128) * 128 * bits / 8;
  std::vector<std::uint8_t> row(paddedBytes, 0);
  for (std::int32_t y = 0; y < image.GetHeight(); ++y) {
    const auto* from = reinterpret_cast<const std::uint8_t*>(image.RowPtr(0, y, width));
    std::memcpy(row.data(), from, std::min(rowBytes, paddedBytes));
    plane.WriteRowFrom(row.data(), 0, y, width);
  }
}

}  // namespace zenk
