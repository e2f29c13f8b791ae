#include "core/filters/filter_param.h"

namespace zenk {
namespace {

template <class Plane>
std::int32_t CountAround(const Plane& plane, std::int32_t col, std::int32_t row, std::int32_t radius) {
  std::int32_t count = 0;
  for (std::int32_t r = row - radius; r <= row + radius; ++r) {
    for (std::int32_t c = col - radius; c <= col + radius; ++c) {
      if (plane.GetTile(c, r) != nullptr) ++count;
    }
  }
  return count;
}

}  // namespace

void RectToTileRange(const NRECT& rect, std::int32_t& col, std::int32_t& row, std::int32_t& cols,
                     std::int32_t& rows) {
  col = rect.x / 128;
  row = rect.y / 128;
  cols = (rect.w + 127) / 128 + 2;
  rows = (rect.h + 127) / 128 + 2;
}

std::int32_t CountTilesAround(const CImageTile32& plane, std::int32_t col, std::int32_t row,
                              std::int32_t radius) {
  return CountAround(plane, col, row, radius);
}

std::int32_t CountTilesAround(const CImageTile8& plane, std::int32_t col, std::int32_t row,
                              std::int32_t radius) {
  return CountAround(plane, col, row, radius);
}

}  // namespace zenk
