#pragma once
// What every tile filter receives: the progress callback, the target rectangle in plane pixels, and
// the selection mask in document coordinates with the layer offset that leads there. Built on the
// stack by the caller; owns nothing.
#include <cstdint>

#include "core/base/progress.h"
#include "core/raster/geom/rect.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

struct TFilterParam {
  TProgressCallback progress;
  /// Clipped to the plane by each algorithm.
  NRECT rect;
  /// Null: the whole rectangle is affected fully.
  const CImageTile8* mask = nullptr;
  std::int32_t maskOffsetX = 0;
  std::int32_t maskOffsetY = 0;

  /// The mask value of plane pixel (x, y): 255 without a mask, 0 outside it or on a missing tile.
  std::uint8_t MaskAt(std::int32_t x, std::int32_t y) const {
    return mask == nullptr ? 255 : mask->GetPixel(x + maskOffsetX, y + maskOffsetY);
  }
};

/// The tiles a rectangle reaches, with one extra tile on each axis for a start off the tile grid.
void RectToTileRange(const NRECT& rect, std::int32_t& firstColumn, std::int32_t& firstRow,
                     std::int32_t& columns, std::int32_t& rows);
/// The allocated tiles among the (2 radius + 1)^2 around tile (column, row); outside the plane counts
/// as absent.
std::int32_t CountTilesAround(const CImageTile32& plane, std::int32_t column, std::int32_t row,
                              std::int32_t radius);
std::int32_t CountTilesAround(const CImageTile8& plane, std::int32_t column, std::int32_t row,
                              std::int32_t radius);

}  // namespace zenk
