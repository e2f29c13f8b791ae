// Spans, circles, per-pixel plots and lines into tile planes: the members of CImageTile that the
// polygon fills, the dabs, the filters and the texture mappers draw with.
#include <algorithm>
#include <cmath>

#include "core/base/saturate.h"
#include "core/raster/blend/row_blit.h"
#include "core/raster/dab/dab.h"
#include "core/raster/draw/line_walk.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {
namespace {

// Clips the run from x1 to x2 (either order) of row y to the plane and hands it to `fill(row, x, count)`
// in the plane's row buffer, then writes it back; false when no pixel of it lies on the plane.
template <class Plane, class Fill>
bool FillClippedHLine(Plane& plane, std::int32_t x1, std::int32_t x2, std::int32_t y, Fill fill) {
  const std::int32_t width = plane.GetWidth();
  if (y < 0 || y >= plane.GetHeight()) return false;
  // The ends are put in order first, since the tests and the count below take x1 as the left one.
  if (x2 < x1) std::swap(x1, x2);
  // Runs wholly off the plane must be refused before clamping. Otherwise -9 to -3 would become 0
  // to 0 and paint the first column.
  if (x2 < 0 || x1 >= width) return false;
  x1 = std::clamp(x1, 0, width - 1);
  x2 = std::clamp(x2, 0, width - 1);
  // Both ends are part of the run. On a plane 100 wide, -5 to 3 is cut to 0 to 3, which is 4
  // pixels.
  const std::int32_t count = x2 - x1 + 1;
  std::uint8_t* row = plane.ReadRow(x1, y, count);
  if (row == nullptr) return false;
  fill(row, x1, count);
  plane.WriteRow(x1, y, count);
  return true;
}

}  // namespace

// These names shorten the member definitions below and are undefined again at the end.
#define ZENK_TILE CImageTile<Image, TileSize, PixelTag, LevelTag>
#define ZENK_TILE_TEMPLATE template <class Image, int TileSize, class PixelTag, class LevelTag>

// Gives the address of a pixel for writing and creates its tile if there is none. The result is
// null outside the plane or when no tile could be had.
ZENK_TILE_TEMPLATE
typename ZENK_TILE::Value* ZENK_TILE::PixelPtrCreate(std::int32_t x,
                                                     std::int32_t y) requires(!kTileIs1<Image>) {
  if (!InsidePixel(x, y)) return nullptr;
  // The unchecked call relies on the bounds test above. Shifting by 7 and masking with 127 fit
  // tiles of 128 pixels only, so another `TileSize` would need other numbers here. Pixel (300,
  // 130) lies in tile (2, 1) at column 44 of row 2.
  Image* tile = GetTileCreateUnchecked(x >> 7, y >> 7);
  return tile == nullptr ? nullptr : tile->GetPixels() + (x & 127) + (y & 127) * TileSize;
}

// The result is the byte that holds the pixel, and the caller still has to pick the bit from x. In
// a 128-pixel tile a row takes 16 bytes, so (300, 130) is byte 2 * 16 + 5 = 37 of its tile.
ZENK_TILE_TEMPLATE
std::uint8_t* ZENK_TILE::BytePtrCreate(std::int32_t x, std::int32_t y) requires kTileIs1<Image> {
  if (!InsidePixel(x, y)) return nullptr;
  Image* tile = GetTileCreateUnchecked(x >> 7, y >> 7);
  return tile == nullptr ? nullptr : tile->GetData() + (y & 127) * (TileSize / 8) + ((x & 127) >> 3);
}

// Unlike `PixelPtrCreate`, this never creates a tile, so null can also mean that the pixel's tile
// is missing.
ZENK_TILE_TEMPLATE
const typename ZENK_TILE::Value* ZENK_TILE::PixelPtr(std::int32_t x, std::int32_t y) const
    requires(!kTileIs1<Image>) {
  const Image* tile = GetTileAtPixel(x, y);
  return tile == nullptr ? nullptr : tile->GetPixels() + (x & 127) + (y & 127) * TileSize;
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::CreateTilesIn(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  NRECT tiles(x, y, w, h);
  tiles.AlignToGrid(TileSize);
  tiles.Divide(TileSize);
  bool complete = true;
  for (std::int32_t row = tiles.y; row < tiles.y + tiles.h; ++row) {
    for (std::int32_t col = tiles.x; col < tiles.x + tiles.w; ++col) {
      // Cells outside the plane are passed over and do not count as failures. A tile that cannot
      // be created makes the result false, but the loop goes on and the remaining tiles are still
      // made.
      if (IsTileInRange(col, row) && GetTileCreateUnchecked(col, row) == nullptr) complete = false;
    }
  }
  return complete;
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::BlendHLine(std::int32_t x1, std::int32_t x2, std::int32_t y, Value ink,
                           std::uint8_t opacity) {
  FillRecord fill;
  fill.mode = 2;
  fill.opacity = opacity;
  // The callable refers to `fill` and `ink` on this stack frame, which is sound because the helper
  // runs it before returning. The 32-bit filler takes its ink from `color`, the other two from
  // `value`.
  return FillClippedHLine(*this, x1, x2, y, [&](std::uint8_t* row, std::int32_t x, std::int32_t count) {
    if constexpr (kIs32) {
      fill.color = ink;
      FillRow32(fill, reinterpret_cast<std::uint32_t*>(row), x, count);
    } else if constexpr (kIs8) {
      fill.value = ink;
      FillRow8(fill, row, x, count);
    } else {
      fill.value = ink;
      FillRow1(fill, row, x, count);
    }
  });
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::MaxHLine(std::int32_t x1, std::int32_t x2, std::int32_t y, Value value,
                         std::uint8_t opacity) requires kTileIs8<Image> {
  TFillOp8 fill;
  fill.mode = 6;
  fill.opacity = opacity;
  fill.value = value;
  return FillClippedHLine(*this, x1, x2, y, [&](std::uint8_t* row, std::int32_t x, std::int32_t count) {
    // The path is that of `BlendHLine` with another fill mode. `FillCircle` chooses it when the
    // record has `keepMax` set.
    FillRow8(fill, row, x, count);
  });
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::BlendHLineAA(double x1, double x2, std::int32_t y, Value ink, std::uint8_t opacity) {
  if (y < 0 || y >= height_) return false;
  if (x2 < x1) std::swap(x1, x2);
  // The pixels the span touches, cut to the row: the fill itself clips its run to the width.
  const std::int32_t first = std::clamp(SaturateCast(x1), 0, width_ - 1);
  // first and last only bound what is read and written back, while the fill gets the unrounded
  // ends. For 1-bit planes the range reaches one pixel further: 3.0 to 7.0 reads 3 to 8, a count
  // of 6. A span wholly beside the plane still leaves a count of 1, so the result can be true
  // where `BlendHLine` gives false.
  const std::int32_t last = std::clamp(SaturateCast(kIs1 ? x1 + (x2 - x1 + 1) : x2), 0, width_ - 1);
  const std::int32_t count = last - first + 1;
  std::uint8_t* row = ReadRow(first, y, count);
  if (row == nullptr) return false;
  FillRecord fill;
  fill.opacity = opacity;
  if constexpr (kIs32) {
    fill.color = ink;
    FillRowAA32(fill, reinterpret_cast<std::uint32_t*>(row), width_, x1, x2);
  } else if constexpr (kIs8) {
    fill.value = ink;
    FillRowAA8(fill, row, width_, x1, x2);
  } else {
    fill.value = ink;
    FillRowSpan1(fill, row, width_, x1, x2);
  }
  WriteRow(first, y, count);
  return true;
}

// Draws the disc as one horizontal run per row of the rectangle from `DabRect`. True means that
// there was such a rectangle, not that a run was drawn.
ZENK_TILE_TEMPLATE
bool ZENK_TILE::FillCircle(double cx, double cy, double radius, const DabRecord& param) {
  NRECT rect;
  if (!DabRect(width_, height_, cx, cy, radius, rect)) return false;
  for (std::int32_t y = rect.y; y < rect.y + rect.h; ++y) {
    const double dy = y - cy;
    // This is the square of half the chord at this row. With radius 5 and dy 3 it is 16, so h is 4
    // and the run goes from cx - 4 to cx + 4. Rows at or beyond the radius give 0 or less and are
    // left out, which also keeps negatives from the square root.
    const double s = radius * radius - dy * dy;
    if (s <= 0) continue;
    const double h = std::sqrt(s);
    double xl = cx - h;
    double xr = cx + h;
    if constexpr (kIs1) {
      const std::int32_t il = SaturateCast(xl);
      const std::int32_t ir = SaturateCast(xr);
      if (ir < 0 || il >= width_) continue;
      // The right end may equal `width_`, one past the last column, and `BlendHLine` cuts it back.
      // The same holds for the other depths below.
      BlendHLine(std::max(il, 0), std::min(ir, width_), y, param.value, 255);
    } else {
      if (xr < 0 || xl >= width_) continue;
      xl = std::max(xl, 0.0);
      xr = std::min(xr, static_cast<double>(width_));
      const std::int32_t a = SaturateCast(xl);
      const std::int32_t b = SaturateCast(xr);
      if constexpr (kIs32) {
        // The record's opacity is used by the 8-bit runs only. Rows of 32-bit and 1-bit planes are
        // drawn with 255.
        BlendHLine(a, b, y, param.color, 255);
      } else if (param.keepMax) {
        MaxHLine(a, b, y, param.value, param.opacity);
      } else {
        BlendHLine(a, b, y, param.value, param.opacity);
      }
    }
  }
  return true;
}

namespace {

// The tile image of (x, y) for a per-pixel plot: none outside, none for a zero ink on a missing tile.
template <class Plane>
typename Plane::Tile* PlotTile(Plane& plane, std::int32_t x, std::int32_t y, bool zeroInk) {
  // As unsigned numbers, negative coordinates become very large (-1 turns into 4294967295), so one
  // comparison rejects both sides.
  if (static_cast<std::uint32_t>(x) >= static_cast<std::uint32_t>(plane.GetWidth()) ||
      static_cast<std::uint32_t>(y) >= static_cast<std::uint32_t>(plane.GetHeight())) {
    return nullptr;
  }
  // A zero ink only looks the tile up, so plotting nothing onto an empty area does not create
  // tiles.
  if (zeroInk) return plane.GetTile(x >> 7, y >> 7);
  return plane.GetTileCreate(x >> 7, y >> 7);
}

}  // namespace

// Only a colour whose 32 bits are all zero counts as zero ink. One with alpha 0 and other bits set
// still creates the tile.
ZENK_TILE_TEMPLATE
void ZENK_TILE::PlotOver(std::int32_t x, std::int32_t y, Value color,
                         std::uint8_t opacity) requires kTileIs32<Image> {
  if (Image* tile = PlotTile(*this, x, y, color == 0)) PlotOver32(*tile, x & 127, y & 127, color, opacity);
}

ZENK_TILE_TEMPLATE
void ZENK_TILE::PlotNormal(std::int32_t x, std::int32_t y, Value color,
                           std::uint8_t opacity) requires kTileIs32<Image> {
  if (Image* tile = PlotTile(*this, x, y, color == 0)) PlotNormal32(*tile, x & 127, y & 127, color, opacity);
}

ZENK_TILE_TEMPLATE
void ZENK_TILE::PlotBlend(std::int32_t x, std::int32_t y, Value value,
                          std::int32_t alpha) requires kTileIs8<Image> {
  if (Image* tile = PlotTile(*this, x, y, value == 0)) {
    // The alpha is limited before it is narrowed, since a plain cast would turn 300 into 44.
    tile->BlendPixel(x & 127, y & 127, value, static_cast<std::uint8_t>(ClampByte(alpha)));
  }
}

// Serves the line members of both the 8-bit and the 1-bit planes, and the depth decides between
// blending and a threshold plot.
ZENK_TILE_TEMPLATE
void ZENK_TILE::PlotLinePixel(std::int32_t x, std::int32_t y, Value value,
                              std::int32_t alpha) requires(!kTileIs32<Image>) {
  if (Image* tile = PlotTile(*this, x, y, value == 0)) {
    if constexpr (kIs8) {
      PlotNormal8(*tile, x & 127, y & 127, value, static_cast<std::uint8_t>(ClampByte(alpha)));
    } else {
      PlotThreshold1(*tile, x & 127, y & 127, value, static_cast<std::uint8_t>(ClampByte(alpha)));
    }
  }
}

// `WalkLineAA` supplies each pixel with its alpha, and the callback plots it through
// `PlotLinePixel`, which checks the bounds again.
ZENK_TILE_TEMPLATE
bool ZENK_TILE::DrawLineRampAA(double x0, double y0, std::int32_t alpha0, double x1, double y1,
                               std::int32_t alpha1, Value value) requires kTileIs8<Image> {
  return WalkLineAA(
      x0, y0, alpha0, x1, y1, alpha1, NRECT(0, 0, width_, height_),
      [&](std::int32_t x, std::int32_t y, std::int32_t alpha) { PlotLinePixel(x, y, value, alpha); });
}

// A line of even strength is a ramp with the same alpha at both ends.
ZENK_TILE_TEMPLATE
bool ZENK_TILE::DrawLineAA(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Value value,
                           std::int32_t alpha) requires kTileIs8<Image> {
  return DrawLineRampAA(x0, y0, alpha, x1, y1, alpha, value);
}

// The walk hands over positions only, so every pixel is plotted with the same alpha.
ZENK_TILE_TEMPLATE
bool ZENK_TILE::DrawLine(double x0, double y0, double x1, double y1, Value value,
                         std::uint8_t alpha) requires kTileIs1<Image> {
  return WalkLine(x0, y0, x1, y1, NRECT(0, 0, width_, height_),
                  [&](std::int32_t x, std::int32_t y) { PlotLinePixel(x, y, value, alpha); });
}

// The member templates are defined in a .cpp, so other translation units can link only to what is
// instantiated here. A new member or plane type needs its own entry.
#define ZENK_INSTANTIATE_COMMON(T)                                                               \
  template bool T::CreateTilesIn(std::int32_t, std::int32_t, std::int32_t, std::int32_t);        \
  template bool T::BlendHLine(std::int32_t, std::int32_t, std::int32_t, T::Value, std::uint8_t); \
  template bool T::BlendHLineAA(double, double, std::int32_t, T::Value, std::uint8_t);           \
  template bool T::FillCircle(double, double, double, const T::DabRecord&);

ZENK_INSTANTIATE_COMMON(CImageTile32)
ZENK_INSTANTIATE_COMMON(CImageTile8)
ZENK_INSTANTIATE_COMMON(CImageTile1)

template CImageTile32::Value* CImageTile32::PixelPtrCreate(std::int32_t, std::int32_t);
// There is no 1-bit entry because the `requires` clause shuts that depth out. `BytePtrCreate`
// takes its place.
template CImageTile8::Value* CImageTile8::PixelPtrCreate(std::int32_t, std::int32_t);
template std::uint8_t* CImageTile1::BytePtrCreate(std::int32_t, std::int32_t);
template const CImageTile32::Value* CImageTile32::PixelPtr(std::int32_t, std::int32_t) const;
template const CImageTile8::Value* CImageTile8::PixelPtr(std::int32_t, std::int32_t) const;
template bool CImageTile8::MaxHLine(std::int32_t, std::int32_t, std::int32_t, std::uint8_t, std::uint8_t);
template void CImageTile32::PlotOver(std::int32_t, std::int32_t, std::uint32_t, std::uint8_t);
template void CImageTile32::PlotNormal(std::int32_t, std::int32_t, std::uint32_t, std::uint8_t);
template void CImageTile8::PlotBlend(std::int32_t, std::int32_t, std::uint8_t, std::int32_t);
template void CImageTile8::PlotLinePixel(std::int32_t, std::int32_t, std::uint8_t, std::int32_t);
template void CImageTile1::PlotLinePixel(std::int32_t, std::int32_t, std::uint8_t, std::int32_t);
template bool CImageTile8::DrawLineRampAA(double, double, std::int32_t, double, double, std::int32_t,
                                          std::uint8_t);
template bool CImageTile8::DrawLineAA(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint8_t,
                                      std::int32_t);
template bool CImageTile1::DrawLine(double, double, double, double, std::uint8_t, std::uint8_t);

#undef ZENK_INSTANTIATE_COMMON
#undef ZENK_TILE_TEMPLATE
#undef ZENK_TILE

}  // namespace zenk
