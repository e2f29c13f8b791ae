#pragma once
// The size popup: the brush size candidates as cells of a disc and a label, five a row, shown beside
// the brush control window while its preview is held down. It takes neither the pointer nor the
// focus: the press, the drag and the release stay with the brush control window, and the popup finds
// the cell under the pointer itself, every 50 ms.
#include <QTimer>

#include <cstdint>

#include "core/brush/library/brush_sizes.h"
#include "platform/form.h"
#include "platform/image_view.h"

namespace zenk {

class TFormBrushSize final : public TForm<QWidget> {
 public:
  static constexpr std::int32_t kCellWidth = 40;
  static constexpr std::int32_t kCellHeight = 50;
  static constexpr std::int32_t kColumns = 5;
  static constexpr std::int32_t kMaxRows = 10;

  explicit TFormBrushSize(QWidget* owner = nullptr);

  /// Sizes the popup for `sizes`, which it shows until the next call; the list must outlive it.
  void FitToSizes(const TBrushSizeList& sizes);
  /// The candidate under the pointer, -1 for none. It may lie past the last one.
  std::int32_t GetHovered() const { return hovered_; }
  /// The candidate of a point in the popup's coordinates: below the popup the rows go on.
  static std::int32_t CellAt(std::int32_t x, std::int32_t y);
  /// Takes the pointer's place (popup coordinates) as the hovered cell; repaints when it changed.
  void HoverAt(std::int32_t x, std::int32_t y);
  const CImage32& Image() const { return image_; }
  /// Redraws the cells into the image.
  void DrawCells();

 protected:
  void FormShow() override;
  void FormHide() override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void TimerTimer();

  QTimer timer_;
  std::int32_t hovered_ = -1;
  CImageViewWin32 image_;
  const TBrushSizeList* sizes_ = nullptr;
  std::int32_t rows_ = 0;
};

}  // namespace zenk
