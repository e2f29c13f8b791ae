#pragma once
// The record that every tile filter receives, and the tile helpers of the filter walks.
#include <cstdint>

#include "core/base/progress.h"
#include "core/raster/geom/rect.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

struct TFilterParam {
  /// Where the algorithm reports its progress; empty in previews.
  ProgressCallback progress;
  /// The target in the plane's pixels; the algorithm clips it to the plane.
  NRECT rect;
  /// The selection mask in document coordinates; null = the whole rectangle fully.
  const CImageTile8* mask = nullptr;
  /// Added to a plane position to read the mask (the layer's offset).
  std::int32_t maskOffsetX = 0;
  std::int32_t maskOffsetY = 0;
};

/// The tiles a filter walks for `rect`: from its first tile, (w + 127) / 128 + 2 columns and
/// (h + 127) / 128 + 2 rows, the extra two covering a rectangle that does not start on a tile edge.
void RectToTileRange(const NRECT& rect, std::int32_t& col, std::int32_t& row, std::int32_t& cols,
                     std::int32_t& rows);

/// Allocated tiles among the (2 * radius + 1)^2 around (col, row); tiles outside the plane count as absent.
std::int32_t CountTilesAround(const CImageTile32& plane, std::int32_t col, std::int32_t row,
                              std::int32_t radius);
std::int32_t CountTilesAround(const CImageTile8& plane, std::int32_t col, std::int32_t row,
                              std::int32_t radius);

}  // namespace zenk
