#pragma once
// Small planes for the filter tests, filled from literal values.
#include <cstdint>
#include <initializer_list>

#include "core/filters/filter_param.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk::test {

/// A plane of the given size, every pixel 0.
template <class Plane>
void SizePlane(Plane& plane, std::int32_t width, std::int32_t height) {
  plane.Resize(width, height);
}

/// Writes `values` row by row starting at (x, y), `columns` a row.
template <class Plane, class Value>
void PutRows(Plane& plane, std::int32_t x, std::int32_t y, std::int32_t columns,
             std::initializer_list<Value> values) {
  std::int32_t i = 0;
  for (Value v : values) {
    plane.SetPixel(x + i % columns, y + i / columns, v);
    ++i;
  }
}

template <class Plane>
void FillRect(Plane& plane, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
              typename Plane::Value value) {
  for (std::int32_t j = y; j < y + h; ++j) {
    for (std::int32_t i = x; i < x + w; ++i) plane.SetPixel(i, j, value);
  }
}

/// A record over the whole plane without a mask.
template <class Plane>
TFilterParam WholePlane(const Plane& plane) {
  TFilterParam param;
  param.rect = NRECT(0, 0, plane.GetWidth(), plane.GetHeight());
  return param;
}

constexpr std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace zenk::test
