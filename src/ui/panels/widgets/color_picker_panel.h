#pragma once
// A dialog control showing one `CColorPalette` at its own size; the owner hears of the user's picks.
#include <cstdint>

#include "ui/panels/widgets/color_palette.h"
#include "ui/panels/widgets/drawn_widget_panel.h"

namespace zenk {

class CColorPickerPanel : public CDrawnWidgetPanel {
 public:
  explicit CColorPickerPanel(QWidget* parent = nullptr, int type = 0);

  CColorPalette& Picker() { return picker_; }
  std::uint32_t Color() const { return picker_.GetColor(); }
  /// Shows `color` (the nearest the picker can show); no handler runs.
  void SetColor(std::uint32_t color);

  QSize sizeHint() const override { return {180, 150}; }
  QSize minimumSizeHint() const override { return {120, 100}; }

 protected:
  void LayOut(int width, int height) override;
  CImageViewWin32& Render() override;
  void Press(QPoint at) override { picker_.MouseDown(at.x(), at.y()); }
  void Drag(QPoint at) override { picker_.MouseMove(at.x(), at.y()); }
  void Release() override { picker_.MouseUp(); }
  bool IsDragging() const override { return picker_.IsDragging(); }

 private:
  CColorPalette picker_;
  bool laidOut_ = false;
};

}  // namespace zenk
