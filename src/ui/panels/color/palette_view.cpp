/*
 * Lays out one palette as scrolling square cells and turns pointer events into picks and moves.
 * Layout derives columns_ and rows_ from the surface width and the swatch count, and both
 * CellOrigin and HitTest map through those numbers, so Layout has to run after either input
 * changes. Pointer events update the hover and press state that Draw later renders, and the
 * returned action tells the caller which colour to pick. Marks are plain indices tested with
 * IsValid at each use, since the palette can shrink beneath them.
 */
#include "ui/panels/color/palette_view.h"

#include <algorithm>

#include "core/raster/draw/line_draw.h"
#include "ui/panels/panel_scale.h"

namespace zenk {
namespace {

constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr std::uint32_t kChecker = 0xffe8e8e8u;
constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::uint32_t kRed = 0xffff0000u;
constexpr std::uint32_t kBlue = 0xff0000ffu;

void DoubleOutline(CImage32& image, std::int32_t x, std::int32_t y, std::int32_t c, std::uint32_t color,
                   std::uint8_t opacity) {
  DrawRectFrame32(image, x, y, c, c, color, opacity);
  DrawRectFrame32(image, x + 1, y + 1, c - 2, c - 2, color, opacity);
}

}  // namespace

void CMangaPaletteView::Init(IScroll* scroll, std::int32_t listTop, TPaletteList* palette) {
  scroll_ = scroll;
  listTop_ = listTop;
  palette_ = palette;
  // -1 matches no row count, so Layout ranges the scroll bar again even when the new palette has
  // as many rows as the old one.
  rows_ = -1;
  Layout();
}

std::int32_t CMangaPaletteView::GetCellSize() {
  return PanelPixels(14);
}

void CMangaPaletteView::Resize(std::int32_t w, std::int32_t h) {
  surface_.Resize(std::max(w, 1), std::max(h, 1));
  // The scroll range also depends on the surface height, so it is redone even if the row count
  // stays the same.
  rows_ = -1;
  Layout();
}

// With 14-pixel cells a width of 100 fits 7 per row (98 < 100), while a width of 98 fits only 6.
// However narrow the surface, a row holds at least one cell.
void CMangaPaletteView::Layout() {
  const std::int32_t c = GetCellSize();
  const std::int32_t width = surface_.GetWidth();
  // A row ends when the next cell would reach the right edge, so no cell touches it.
  std::int32_t perRow = 1;
  while ((perRow + 1) * c < width) ++perRow;
  const std::int32_t count = Count();
  const std::int32_t columns = std::min(perRow, count);
  // Rounds up: 15 swatches at 7 per row give (15 + 6) / 7 = 3 rows.
  const std::int32_t rows = count == 0 ? 0 : (count + perRow - 1) / perRow;
  columns_ = columns;
  if (rows != rows_) {
    rows_ = rows;
    if (scroll_) scroll_->Setup(rows_, c, surface_.GetHeight());
  }
}

void CMangaPaletteView::CellOrigin(std::int32_t index, std::int32_t& x, std::int32_t& y) const {
  const std::int32_t c = GetCellSize();
  // columns_ is 0 for an empty palette; the floor of 1 keeps the division defined.
  const std::int32_t columns = std::max(columns_, 1);
  x = index % columns * c;
  y = index / columns * c - ScrollPosition();
}

void CMangaPaletteView::DrawSwatch(std::int32_t x, std::int32_t y, std::uint32_t color) {
  const std::int32_t c = GetCellSize();
  surface_.FillRect(x, y, c, c, kWhite);
  surface_.FillRect(x + 1, y + 1, c - 2, c - 2, color);
}

void CMangaPaletteView::Draw() {
  Layout();
  const std::int32_t c = GetCellSize();
  surface_.FillChecker(kWhite, kChecker, 8);
  for (std::int32_t i = 0; i < Count(); ++i) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    CellOrigin(i, x, y);
    DrawSwatch(x, y, (*palette_)[i].color);
    DrawRectFrame32(surface_, x, y, c, c, kBlack, 24);
  }
  std::int32_t x = 0;
  std::int32_t y = 0;
  if (IsValid(hover_)) {
    CellOrigin(hover_, x, y);
    DrawRectFrame32(surface_, x, y, c, c, kRed, 128);
  }
  if (IsValid(selected_)) {
    CellOrigin(selected_, x, y);
    DoubleOutline(surface_, x, y, c, kRed, 196);
  }
  // While a swatch is dragged the cell under the pointer shows where it will land.
  if (pressed_ && IsValid(pressedIndex_) && IsValid(hover_) && !locked_) {
    // Fades the grid, marks included, so that the landing cell drawn next stands out.
    if (hover_ != pressedIndex_) surface_.BlendFill(kWhite, 96);
    CellOrigin(hover_, x, y);
    DrawSwatch(x, y, (*palette_)[pressedIndex_].color);
    DoubleOutline(surface_, x, y, c, kBlue, 255);
  }
}

std::int32_t CMangaPaletteView::HitTest(std::int32_t x, std::int32_t y) const {
  const std::int32_t c = GetCellSize();
  const std::int32_t inList = ScrollPosition() + y - listTop_;
  // Negative values must go before the divisions, which round toward zero: -5 / 14 is 0 and would
  // hit the first column.
  if (x < 0 || y < listTop_ || inList < 0) return -1;
  const std::int32_t column = x / c;
  if (column >= columns_) return -1;
  const std::int32_t row = inList / c;
  if (row >= rows_) return -1;
  // With 7 columns of 14 pixels, list top 0 and a scroll of 14, the point (30, 20) is column 2,
  // row 34 / 14 = 2, index 16. IsValid then rejects the blank cells after the last swatch.
  const std::int32_t index = column + row * columns_;
  return IsValid(index) ? index : -1;
}

CMangaPaletteView::TAction CMangaPaletteView::MouseDown(std::int32_t x, std::int32_t y, std::int32_t kind) {
  pressKind_ = kind;
  // The skipped press returns before pressed_ is set, so its release neither picks nor moves.
  if (skipNextPress_) {
    skipNextPress_ = false;
    return {};
  }
  TAction action;
  const std::int32_t index = HitTest(x, y);
  if (index >= 0) {
    // The left button picks at once; a drag may still move the swatch.
    if (kind != kRight) action = {TAction::PickFore, index, -1};
    pressed_ = true;
    pressedIndex_ = index;
  }
  return action;
}

CMangaPaletteView::TAction CMangaPaletteView::MouseMove(std::int32_t x, std::int32_t y,
                                                        std::int32_t /*kind*/) {
  pointerX_ = x;
  pointerY_ = y;
  hover_ = HitTest(x, y);
  return {};
}

CMangaPaletteView::TAction CMangaPaletteView::MouseUp(std::int32_t x, std::int32_t y, std::int32_t /*kind*/) {
  // Refreshes hover_ so that the drop lands under the release point, not under the last reported
  // move.
  MouseMove(x, y, pressKind_);
  TAction action;
  if (pressed_ && IsValid(pressedIndex_) && IsValid(hover_)) {
    // A right click works on a locked palette too; a drag to another cell, with either button,
    // needs it unlocked.
    if (pressKind_ == kRight && hover_ == pressedIndex_) {
      action = {TAction::PickBack, -1, hover_};
    } else if (!locked_) {
      MoveSwatch(pressedIndex_, hover_);
      action = {TAction::PickFore, hover_, -1};
    }
  }
  pressed_ = false;
  pressedIndex_ = -1;
  return action;
}

void CMangaPaletteView::MoveSwatch(std::int32_t from, std::int32_t to) {
  if (from == to) return;
  CMangaPalette swatch = std::move((*palette_)[from]);
  palette_->erase(palette_->begin() + from);
  // After the erase, `to` is the final index in both directions: moving 0 to 2 in A B C D leaves B
  // C D, then gives B C A D.
  palette_->insert(palette_->begin() + to, std::move(swatch));
}

void CMangaPaletteView::SetHover(std::int32_t index) {
  if (index == -1 || IsValid(index)) hover_ = index;
}

void CMangaPaletteView::SetSelected(std::int32_t index) {
  if (IsValid(index)) selected_ = index;
}

void CMangaPaletteView::SelectColor(std::uint32_t color) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    if ((*palette_)[i].color == color) {
      selected_ = i;
      return;
    }
  }
}

void CMangaPaletteView::DeleteSelected() {
  if (IsValid(selected_)) palette_->erase(palette_->begin() + selected_);
  // The erase shifts later swatches down by one, so the old indices would mark their neighbours.
  ClearMarks();
  Layout();
}

const CMangaPalette* CMangaPaletteView::GetSelectedSwatch() const {
  // The pointer leads into the palette itself; do not keep it across an insert or erase.
  return IsValid(selected_) ? &(*palette_)[selected_] : nullptr;
}

}  // namespace zenk
