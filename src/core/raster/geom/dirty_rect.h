#pragma once
// The 128-pixel cells of a layer that an operation has touched, one flag byte a cell. A stroke marks the
// rectangles it paints; the engine then refreshes, stores and undoes only the dirty cells.
#include <cstdint>
#include <vector>

#include "core/raster/geom/rect.h"

namespace zenk {

class CDirtyRect {
 public:
  /// One clean 128-pixel cell.
  CDirtyRect();
  ~CDirtyRect();
  CDirtyRect(const CDirtyRect&) = delete;
  CDirtyRect& operator=(const CDirtyRect&) = delete;

  /// Covers width x height with cells of `cellSize` (nothing for cellSize <= 0), all clean. When the
  /// block cannot be had, the grid is one 128-pixel cell.
  void Resize(std::int32_t width, std::int32_t height, std::int32_t cellSize);
  void Release();
  void Clear();
  void SetCell(std::int32_t cx, std::int32_t cy, std::uint8_t value);
  /// Marks every cell the rectangle meets; cells outside the grid are dropped.
  void MarkRect(const NRECT& rect);
  void Mark(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) { MarkRect(NRECT(x, y, w, h)); }

  std::int32_t GetCellSize() const { return cellSize_; }
  std::int32_t GetCellsX() const { return cellsX_; }
  std::int32_t GetCellsY() const { return cellsY_; }
  /// The union of the dirty cells (whole cells, which may reach past the area).
  void GetBounds(NRECT& out) const;
  /// The rectangle of each dirty cell, rows top to bottom.
  void GetRects(std::vector<NRECT>& out) const;

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t cellsX_ = 0;
  std::int32_t cellsY_ = 0;
  std::int32_t cellSize_ = 0;
  std::uint8_t inlineCell_ = 0;
  std::uint8_t* cells_ = nullptr;
};

}  // namespace zenk
