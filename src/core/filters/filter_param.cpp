/*
 * Converts pixel rectangles to ranges of 128-pixel tiles and counts allocated tiles around a
 * position.
 */
#include "core/filters/filter_param.h"

namespace zenk {
namespace {

// The centre tile is counted too, so radius 1 gives at most 9.
template <class Plane>
std::int32_t CountAround(const Plane& plane, std::int32_t column, std::int32_t row, std::int32_t radius) {
  std::int32_t count = 0;
  for (std::int32_t r = row - radius; r <= row + radius; ++r) {
    for (std::int32_t c = column - radius; c <= column + radius; ++c) count += plane.TileExists(c, r) ? 1 : 0;
  }
  return count;
}

}  // namespace

void RectToTileRange(const NRECT& rect, std::int32_t& firstColumn, std::int32_t& firstRow,
                     std::int32_t& columns, std::int32_t& rows) {
  firstColumn = rect.x / 128;
  firstRow = rect.y / 128;
  // The range may exceed what the rectangle touches: x = 100, w = 100 gives columns 0 to 2 though
  // only 0 and 1 are reached, and an empty width still gives 2.
  columns = (rect.w + 127) / 128 + 2;
  rows = (rect.h + 127) / 128 + 2;
}

std::int32_t CountTilesAround(const CImageTile32& plane, std::int32_t column, std::int32_t row,
                              std::int32_t radius) {
  return CountAround(plane, column, row, radius);
}

std::int32_t CountTilesAround(const CImageTile8& plane, std::int32_t column, std::int32_t row,
                              std::int32_t radius) {
  return CountAround(plane, column, row, radius);
}

}  // namespace zenk
