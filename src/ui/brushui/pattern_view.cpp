/*
 * Draws the pattern list and the preview of the selected pattern into two images, and turns mouse
 * positions into pattern indexes. It shows nothing on screen itself: mouse calls change the hover
 * and selection and return a code, and the owner redraws and acts on it. Drawing, scrolling and
 * hit testing share the column and row counts set by LayOutGrid. After the patterns, the mode or
 * the size change, UpdateScrollBar has to run so that the scroll range fits the new layout.
 */
#include "ui/brushui/pattern_view.h"

#include <algorithm>

#include "core/brush/pattern/pattern_tile.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_blit.h"
#include "ui/panels/layer/layer_list_view.h"
#include "ui/panels/views/list_text.h"

namespace zenk {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBackChecker = 0xFFE8E8E8u;
constexpr std::uint32_t kCellChecker = 0xFFE0E0E0u;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kRowTint = 0xFF80C4F7u;
constexpr std::uint32_t kRowFrame = 0xFF808080u;
constexpr std::uint8_t kHoverOpacity = 128;
constexpr std::uint8_t kSelectOpacity = 196;
constexpr std::uint8_t kFrameOpacity = 128;
constexpr std::int32_t kTextHeight = 13;
constexpr std::int32_t kTextX = 60;
constexpr std::int32_t kTextY = 6;
constexpr std::int32_t kTileX = 27;
// Checkerboard cells hold two squares: 8 gives squares of 4 pixels, 4 squares of 2.
constexpr std::int32_t kChecker4 = 8;
constexpr std::int32_t kChecker2 = 4;

void BlendOver(CImage32& image, std::int32_t x, std::int32_t y, const CImage32& picture) {
  TBltOp32 op;
  op.op = OpCode(BlendOp::Normal);
  image.BltImage(op, x, y, picture);
}

bool RowMeetsImage(const CImage32& image, std::int32_t y, std::int32_t h) {
  // A row that ends exactly at the top edge or starts at the bottom edge has no visible pixel and
  // is skipped.
  return y + h > 0 && y < image.GetHeight();
}

}  // namespace

// The view owns both images. A null one is replaced by an empty image, so the other methods can
// use them without a test.
CMangaTextureView::CMangaTextureView(std::unique_ptr<CImage32> listImage,
                                     std::unique_ptr<CImage32> previewImage)
    : list_(listImage ? std::move(listImage) : std::make_unique<CImage32>()),
      preview_(previewImage ? std::move(previewImage) : std::make_unique<CImage32>()) {
  for (std::size_t k = 0; k < fonts_.size(); ++k) {
    fonts_[k].SetHeight(kTextHeight);
    // The second font is the bold one, which DrawList picks for the selected row.
    fonts_[k].SetBold(k == 1);
    fonts_[k].SetAntialias(true);
  }
}

CMangaTextureView::~CMangaTextureView() = default;

void CMangaTextureView::Init(IListScrollBar* scrollBar, std::int32_t top,
                             const std::vector<CTextureInfo>* patterns) {
  // Both pointers are borrowed and must outlive their use here. Either may be null: without
  // patterns the count is 0, and without a scroll bar the offset is 0.
  scrollBar_ = scrollBar;
  top_ = top;
  patterns_ = patterns;
}

std::int32_t CMangaTextureView::Count() const {
  return patterns_ != nullptr ? static_cast<std::int32_t>(patterns_->size()) : 0;
}

void CMangaTextureView::SetViewMode(std::int32_t mode) {
  // An unknown mode number is ignored and the present mode stays. The scroll bar is not touched
  // here.
  if (mode < 0 || mode > 2) return;
  mode_ = static_cast<TextureViewMode>(mode);
  LayOutGrid();
}

void CMangaTextureView::Resize(std::int32_t listWidth, std::int32_t listHeight, std::int32_t previewWidth,
                               std::int32_t previewHeight) {
  list_->Resize(std::max(1, listWidth), std::max(1, listHeight));
  preview_->Resize(std::max(1, previewWidth), std::max(1, previewHeight));
  UpdatePreview();
  UpdateScrollBar();
}

// A cell goes to the right of the previous one while its right edge stays short of the width, so a
// row holds at least one cell.
void CMangaTextureView::LayOutGrid() {
  // The comparison is strict: with cells of 50 in a width of 200, three fit, because 4 * 50 is not
  // less than 200. Seven patterns then need (7 + 2) / 3 = 3 rows.
  const std::int32_t s = CellSize();
  std::int32_t perRow = 1;
  while ((perRow + 1) * s < list_->GetWidth()) ++perRow;
  const std::int32_t count = Count();
  // Fewer patterns than places narrow the grid to their number, and an empty list gives 0 columns.
  // That is why DrawGrid divides by at least 1.
  columns_ = std::min(perRow, count);
  rows_ = count == 0 ? 0 : (count + perRow - 1) / perRow;
}

void CMangaTextureView::Draw() {
  LayOutGrid();
  list_->FillChecker(kWhite, kBackChecker, kChecker4);
  if (mode_ == TextureViewMode::List) {
    DrawList();
  } else {
    DrawGrid();
  }
}

void CMangaTextureView::DrawGrid() {
  const std::int32_t s = CellSize();
  const std::int32_t y0 = -GetScrollPos();
  const bool normal = mode_ == TextureViewMode::Normal;
  CImage32& image = *list_;
  const auto cellOf = [&](std::int32_t i, std::int32_t& x, std::int32_t& y) {
    x = (i % std::max(1, columns_)) * s;
    y = y0 + (i / std::max(1, columns_)) * s;
  };
  for (std::int32_t i = 0; i < Count(); ++i) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    cellOf(i, x, y);
    // One pixel is added because a cell's frame reaches one past the cell, onto the edge it shares
    // with the next.
    if (!RowMeetsImage(image, y, s + 1)) continue;
    const CTextureInfo& pattern = (*patterns_)[static_cast<std::size_t>(i)];
    const CImage32& picture = normal ? pattern.thumbnail : pattern.smallTile;
    image.FillCheckerRect(x, y, picture.GetWidth(), picture.GetHeight(), kWhite, kCellChecker, kChecker4, 0,
                          0);
    BlendOver(image, x, y, picture);
    if (!normal) DrawRectOutline32(image, x, y, s + 1, s + 1, kBlack, kFrameOpacity);
  }
  // The markers come after all the cells, so that no neighbour's picture or frame covers them. The
  // selection is drawn last and stays on top when the pointer is over it.
  std::int32_t x = 0;
  std::int32_t y = 0;
  if (hover_ >= 0 && hover_ < Count()) {
    cellOf(hover_, x, y);
    DrawRectOutline32(image, x, y, s, s, kRed, kHoverOpacity);
  }
  if (selected_ >= 0 && selected_ < Count()) {
    cellOf(selected_, x, y);
    DrawRectOutline32(image, x, y, s, s, kRed, kSelectOpacity);
    // A second outline one pixel further in makes the selection two pixels thick, against one for
    // the hover.
    DrawRectOutline32(image, x + 1, y + 1, s - 2, s - 2, kRed, kSelectOpacity);
  }
}

void CMangaTextureView::DrawList() {
  CImage32& image = *list_;
  const std::int32_t w = image.GetWidth();
  const std::int32_t scroll = GetScrollPos();
  for (std::int32_t i = 0; i < Count(); ++i) {
    const std::int32_t y = i * kRowHeight - scroll;
    if (!RowMeetsImage(image, y, kRowHeight + 1)) continue;
    image.BlendFillRect(0, y, w, kRowHeight, kWhite, 255);
    // The selected row keeps its stronger tint even under the pointer.
    if (i == selected_) {
      image.BlendFillRect(0, y, w, kRowHeight, kRowTint, 128);
    } else if (i == hover_) {
      image.BlendFillRect(0, y, w, kRowHeight, kRowTint, 24);
    }
    const CTextureInfo& pattern = (*patterns_)[static_cast<std::size_t>(i)];
    const auto picture = [&](std::int32_t x, const CImage32& p) {
      image.FillCheckerRect(x, y, p.GetWidth(), p.GetHeight(), kWhite, kBackChecker, kChecker2, 0, 0);
      BlendOver(image, x, y, p);
    };
    picture(0, pattern.smallThumbnail);
    picture(kTileX, pattern.smallTile);
    DrawRectOutline32(image, kTileX, y, kSmallCell, kSmallCell, kBlack, kFrameOpacity);
    DrawListText(image, fonts_[i == selected_ ? 1 : 0], pattern.name, kTextX, y + kTextY, kTextHeight);
    // The frame is one pixel taller than the row, so its lower line falls on the next row's upper
    // line and the two look like one.
    DrawRectOutline32(image, 0, y, w, kRowHeight + 1, kRowFrame, 255);
  }
}

void CMangaTextureView::UpdatePreview() {
  // The list may have become shorter since the selection was made; an index past its end is
  // dropped before it is used.
  if (selected_ >= Count()) selected_ = -1;
  CImage32& image = *preview_;
  image.FillChecker(kWhite, kBackChecker, kChecker4);
  if (selected_ >= 0) TileImage32(image, (*patterns_)[static_cast<std::size_t>(selected_)].tile);
  DrawRectOutline32(image, 0, 0, image.GetWidth(), image.GetHeight(), kBlack, kFrameOpacity);
}

void CMangaTextureView::UpdateScrollBar() {
  if (scrollBar_ == nullptr) return;
  // The row count must be fresh before it is handed to the scroll bar.
  LayOutGrid();
  switch (mode_) {
    case TextureViewMode::Normal:
      scrollBar_->Setup(rows_, kCell, list_->GetHeight());
      break;
    case TextureViewMode::List:
      scrollBar_->Setup(Count(), kRowHeight, list_->GetHeight());
      break;
    case TextureViewMode::Catalogue:
      scrollBar_->Setup(rows_, kSmallCell, list_->GetHeight());
      break;
  }
  // The range may have shrunk, so the position is brought back into it after the setup.
  scrollBar_->Clamp();
}

std::int32_t CMangaTextureView::GetScrollPos() const {
  return scrollBar_ != nullptr ? scrollBar_->GetPosition() : 0;
}

void CMangaTextureView::Select(std::int32_t i) {
  // The hover mark is cleared with every selection, until the next mouse move sets it again. An
  // index outside the list clears the selection.
  hover_ = -1;
  selected_ = i >= 0 && i < Count() ? i : -1;
}

void CMangaTextureView::SetHover(std::int32_t i) {
  // -1 removes the hover; any other index outside the list leaves it unchanged.
  if (i == -1 || (i >= 0 && i < Count())) hover_ = i;
}

std::int32_t CMangaTextureView::HitTest(std::int32_t x, std::int32_t y) const {
  std::int32_t index = -1;
  if (mode_ == TextureViewMode::List) {
    index = (y + GetScrollPos() - top_) / kRowHeight;
  } else {
    const std::int32_t s = CellSize();
    const std::int32_t column = x / s;
    // With cells of 50, three columns, top_ at 0 and a scroll of 100, the point (120, 30) is in
    // column 2 and row 130 / 50 = 2, which gives index 2 + 2 * 3 = 8.
    const std::int32_t row = (GetScrollPos() + y - top_) / s;
    // Without the column test, a point right of the last column would count as a cell of the next
    // row.
    if (column >= columns_ || row >= rows_) return -1;
    index = column + row * columns_;
  }
  return index >= 0 && index < Count() ? index : -1;
}

TTextureViewResult CMangaTextureView::MouseDown(std::int32_t x, std::int32_t y, std::int32_t button) {
  const std::int32_t i = HitTest(x, y);
  if (i == -1 || button != 1) return {};
  // The first click selects and a click on the selected pattern asks for the paste. A miss or
  // another button returns an empty result and keeps the selection.
  if (i == selected_) return {TextureViewCode::PasteRequested, 0};
  Select(i);
  return {TextureViewCode::SelectionChanged, i};
}

TTextureViewResult CMangaTextureView::MouseMove(std::int32_t x, std::int32_t y) {
  // A point outside the patterns gives -1 and so clears the hover.
  hover_ = HitTest(x, y);
  return {};
}

TTextureViewResult CMangaTextureView::MouseUp(std::int32_t /*x*/, std::int32_t /*y*/) {
  return {};
}

}  // namespace zenk
