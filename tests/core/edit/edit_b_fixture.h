#pragma once
// Selections and markers for the tests of flips, canvas edits, clipboard and transforms.
#include <cstdint>

#include "core/engine/manga_select.h"
#include "edit_fixture.h"

namespace frelin_test {

/// Replaces the active selection by a rectangle of `value` and marks its shape kind.
inline zenk::CMangaSelect& SelectRect(TEditDocument& doc, std::int32_t x, std::int32_t y, std::int32_t w,
                                      std::int32_t h, std::uint8_t value = 255,
                                      zenk::SelectShape shape = zenk::SelectShape::Rectangle) {
  zenk::CMangaSelect& select = *doc.engine.GetActiveSelect();
  select.GetMask().FreeTiles();
  select.GetMask().FillRect(x, y, w, h, value);
  select.SetShapeKind(static_cast<std::int32_t>(shape));
  return select;
}

/// A value that tells pixel (x, y) of a layer from its neighbours, at the layer's depth.
inline std::uint32_t MarkerAt(std::int32_t x, std::int32_t y) {
  return 0xFF000000u | (static_cast<std::uint32_t>(x & 0xFFF) << 12) | static_cast<std::uint32_t>(y & 0xFFF);
}

/// Document pixel (x, y) of a raster layer as one number: the colour, the grey value or the bit.
inline std::uint32_t PixelAt(const zenk::CMangaLayer& layer, std::int32_t x, std::int32_t y) {
  const std::int32_t lx = x - layer.GetOffsetX();
  const std::int32_t ly = y - layer.GetOffsetY();
  if (layer.Is1bpp()) return layer.GetTile1().GetPixel(lx, ly);
  if (layer.Is8bpp()) return layer.GetTile8().GetPixel(lx, ly);
  return layer.GetTile32().GetPixel(lx, ly);
}

/// Draws a distinct value at document pixel (x, y): a marker colour, a grey of 1..255, or the bit
/// pattern of a checker.
inline void PutMarker(zenk::CMangaLayer& layer, std::int32_t x, std::int32_t y) {
  const std::int32_t lx = x - layer.GetOffsetX();
  const std::int32_t ly = y - layer.GetOffsetY();
  if (layer.Is1bpp()) layer.GetTile1().SetPixel(lx, ly, static_cast<std::uint8_t>(((x * 3 + y) % 5) != 0));
  if (layer.Is8bpp()) layer.GetTile8().SetPixel(lx, ly, static_cast<std::uint8_t>(1 + (x * 7 + y * 3) % 255));
  if (layer.Is32bpp()) layer.GetTile32().SetPixel(lx, ly, MarkerAt(x, y));
}

inline void PutMarkers(zenk::CMangaLayer& layer, std::int32_t x, std::int32_t y, std::int32_t w,
                       std::int32_t h) {
  for (std::int32_t j = y; j < y + h; ++j) {
    for (std::int32_t i = x; i < x + w; ++i) PutMarker(layer, i, j);
  }
}

}  // namespace frelin_test
