/*
 * Keeps one flag byte for each square cell of an area and turns the flags back into pixel
 * rectangles. Resize builds a clean grid, marking sets flags, and the two getters scan them row by
 * row without resetting them, so Clear has to start the next round. Release drops the cells but
 * keeps the counts, so Resize must follow before the grid is used again.
 */
#include "core/raster/geom/dirty_rect.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zenk {

CDirtyRect::CDirtyRect() {
  Resize(128, 128, 128);
}

CDirtyRect::~CDirtyRect() {
  Release();
}

void CDirtyRect::Release() {
  // The cells are a malloc block of ours unless they are the inline one.
  if (cells_ != nullptr && cells_ != &inlineCell_)
    std::free(cells_);  // NOLINT(cppcoreguidelines-owning-memory)
  cells_ = nullptr;
}

void CDirtyRect::Resize(std::int32_t width, std::int32_t height, std::int32_t cellSize) {
  // Returns before Release, so a bad cell size leaves the old grid and its marks intact.
  if (cellSize <= 0) return;
  Release();
  width_ = width;
  height_ = height;
  cellSize_ = cellSize;
  // Rounds up so that a partial last cell is covered: width 300 with cells of 128 gives (300 +
  // 127) / 128 = 3.
  cellsX_ = width > 0 ? static_cast<std::int32_t>((std::int64_t{width} + cellSize - 1) / cellSize) : 0;
  cellsY_ = height > 0 ? static_cast<std::int32_t>((std::int64_t{height} + cellSize - 1) / cellSize) : 0;
  const std::int64_t count = std::int64_t{cellsX_} * cellsY_;
  cells_ = count > 0 ? static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(count))) : nullptr;
  // An area without width or height lands here as well, so a grid always has at least one cell for
  // Clear to write to.
  if (cells_ == nullptr) {
    cellSize_ = 128;
    width_ = height_ = 128;
    cellsX_ = cellsY_ = 1;
    cells_ = &inlineCell_;
  }
  Clear();
}

void CDirtyRect::Clear() {
  std::memset(cells_, 0, static_cast<std::size_t>(cellsX_) * cellsY_);
}

void CDirtyRect::SetCell(std::int32_t cx, std::int32_t cy, std::uint8_t value) {
  // Each axis is checked by itself, because a cx past the row's end would otherwise flag a cell of
  // the next row.
  if (cx < 0 || cy < 0 || cx >= cellsX_ || cy >= cellsY_) return;
  cells_[cx + std::int64_t{cy} * cellsX_] = value;
}

void CDirtyRect::MarkRect(const NRECT& rect) {
  if (rect.IsEmpty()) return;
  NRECT cells = rect;
  // Aligning first makes the division exact, also for negative positions. With cells of 128, x =
  // 100, w = 60 becomes x = 0, w = 256, and then cells 0 and 1.
  cells.AlignToGrid(cellSize_);
  cells.Divide(cellSize_);
  // Only the part inside the grid can be marked; clamping first keeps a huge rectangle cheap.
  const std::int64_t x0 = cells.x < 0 ? 0 : cells.x;
  const std::int64_t y0 = cells.y < 0 ? 0 : cells.y;
  const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{cells.x} + cells.w, cellsX_);
  const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{cells.y} + cells.h, cellsY_);
  for (std::int64_t cy = y0; cy < y1; ++cy) {
    for (std::int64_t cx = x0; cx < x1; ++cx)
      SetCell(static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy), 1);
  }
}

void CDirtyRect::GetBounds(NRECT& out) const {
  // The all-zero start counts as empty, so the first dirty cell is copied whole. Cells (1, 0) and
  // (3, 2) of 128 pixels give x = 128, y = 0, w = 384, h = 384.
  out.Clear();
  for (std::int32_t cy = 0; cy < cellsY_; ++cy) {
    for (std::int32_t cx = 0; cx < cellsX_; ++cx) {
      if (cells_[cx + std::int64_t{cy} * cellsX_] != 0) {
        out.Union(NRECT(cx * cellSize_, cy * cellSize_, cellSize_, cellSize_));
      }
    }
  }
}

void CDirtyRect::GetRects(std::vector<NRECT>& out) const {
  out.clear();
  for (std::int32_t cy = 0; cy < cellsY_; ++cy) {
    for (std::int32_t cx = 0; cx < cellsX_; ++cx) {
      if (cells_[cx + std::int64_t{cy} * cellsX_] != 0) {
        out.emplace_back(cx * cellSize_, cy * cellSize_, cellSize_, cellSize_);
      }
    }
  }
}

}  // namespace zenk
