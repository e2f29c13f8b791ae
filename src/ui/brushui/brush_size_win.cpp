/*
 * Draws a grid of brush sizes into an off-screen image and keeps track of the cell under the
 * pointer. FitToSizes sets the list and the grid; a timer that runs while the popup is shown feeds
 * the pointer's place to HoverAt, which redraws the image when the cell changes, and paintEvent
 * merely copies that image out. The list is held by pointer, so a change to its contents shows
 * only after the next DrawCells.
 */
#include "ui/brushui/brush_size_win.h"

#include <QCursor>
#include <QPainter>

#include <algorithm>

#include "core/base/text_convert.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/dab/dab.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_blit.h"
#include "core/vector/text/text_render.h"

namespace zenk {
namespace {

constexpr int kTimerMs = 50;
constexpr std::uint32_t kGround = 0xfff0f0f0u;
constexpr std::uint32_t kCell = 0xffffffffu;
constexpr std::uint32_t kHoveredCell = 0xffc8e3f3u;
constexpr std::uint32_t kDisc = 0xff202020u;
constexpr std::uint32_t kLabel = 0xff404040u;
constexpr std::int32_t kLabelHeight = 10;
constexpr double kMaxDiscRadius = 15.0;

// FitToSizes keeps the address of its list, so the empty start list needs static storage; a
// temporary would be gone after the constructor.
const TBrushSizeList kNoSizes;

}  // namespace

TFormBrushSize::TFormBrushSize(QWidget* owner)
    : TForm<QWidget>(
          owner, "TFormBrushSize",
          Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  // Shown while the brush control window holds the pointer: taking the focus or the pointer would
  // end that press.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  timer_.setInterval(kTimerMs);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { TimerTimer(); });
  FitToSizes(kNoSizes);
}

// Twelve sizes give (12 + 4) / 5 = 3 rows and a popup of 200 by 150; sixty would need 12 rows and
// are cut to 10. An empty list still gets a height of 1, not 0.
void TFormBrushSize::FitToSizes(const TBrushSizeList& sizes) {
  sizes_ = &sizes;
  const std::int32_t count = static_cast<std::int32_t>(sizes.size());
  rows_ = std::min((count + kColumns - 1) / kColumns, kMaxRows);
  const std::int32_t width = kColumns * kCellWidth;
  const std::int32_t height = std::max(1, rows_ * kCellHeight);
  image_.Resize(width, height);
  setFixedSize(width, height);
  DrawCells();
}

std::int32_t TFormBrushSize::CellAt(std::int32_t x, std::int32_t y) {
  // Integer division rounds toward zero, so -5 / 40 would land in column 0 without this test. The
  // point (85, 120) gives column 2 and row 2, cell 12.
  if (x < 0 || y < 0) return -1;
  const std::int32_t column = x / kCellWidth;
  if (column >= kColumns) return -1;
  return column + kColumns * (y / kCellHeight);
}

void TFormBrushSize::HoverAt(std::int32_t x, std::int32_t y) {
  const std::int32_t hovered = CellAt(x, y);
  if (hovered == hovered_) return;
  hovered_ = hovered;
  DrawCells();
  update();
}

void TFormBrushSize::DrawCells() {
  image_.Fill(kGround);
  if (sizes_ == nullptr) return;
  CTextRender font;
  font.SetHeight(kLabelHeight);
  font.SetAntialias(true);
  font.Select();
  const std::int32_t count = static_cast<std::int32_t>(sizes_->size());
  for (std::int32_t k = 0; k < count && k / kColumns < rows_; ++k) {
    const std::int32_t x = kCellWidth * (k % kColumns);
    const std::int32_t y = kCellHeight * (k / kColumns);
    const double size = (*sizes_)[static_cast<std::size_t>(k)];
    image_.FillRect(x + 1, y + 1, kCellWidth - 2, kCellHeight - 2, k == hovered_ ? kHoveredCell : kCell);
    TDabParam disc;
    disc.color = kDisc;
    DrawCircleDab32(image_, x + 20, y + 20, std::min(size / 2.0, kMaxDiscRadius), disc);

    const std::u16string label = Utf8ToWide(BrushSizeCellLabel(size));
    CImage8 coverage(kCellWidth, kLabelHeight + 4);
    coverage.Fill(0);
    TGlyphCanvas canvas{coverage.GetPixels(), coverage.GetWidth(), coverage.GetHeight(),
                        coverage.GetStride()};
    NRECT extent;
    font.DrawString(nullptr, label, 0, 0, extent, false);
    font.DrawString(&canvas, label, 0, 0, extent, true);
    TBltOp32 op;
    op.op = OpCode(BlendOp::Normal);
    op.color = kLabel;
    // The label is centred under the disc and ends at y + 48: an extent of 24 by 12 starts at x +
    // 8, y + 36.
    BltImage8To32Rect(op, image_, x + 20 - extent.w / 2, y + 48 - extent.h, coverage, 0, 0,
                      std::min(extent.w, kCellWidth), std::min(extent.h, coverage.GetHeight()));
  }
}

void TFormBrushSize::TimerTimer() {
  const QPoint at = mapFromGlobal(QCursor::pos());
  HoverAt(at.x(), at.y());
}

void TFormBrushSize::FormShow() {
  timer_.start();
}

// Hiding forgets the hovered cell, so GetHovered has to be read before the popup is hidden.
void TFormBrushSize::FormHide() {
  timer_.stop();
  hovered_ = -1;
}

void TFormBrushSize::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  image_.BltToDC(painter, 0, 0);
}

void TFormBrushSize::mousePressEvent(QMouseEvent* /*event*/) {
  hide();
}

}  // namespace zenk
