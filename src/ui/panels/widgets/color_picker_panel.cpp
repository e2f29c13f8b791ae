#include "ui/panels/widgets/color_picker_panel.h"

namespace zenk {

CColorPickerPanel::CColorPickerPanel(QWidget* parent, int type) : CDrawnWidgetPanel(parent) {
  picker_.SetType(type);
  picker_.Reset();
  // Laid out at once, so that the colour can be set and read before the dialog is first shown.
  resize(sizeHint());
  picker_.SetSize(width(), height());
  laidOut_ = true;
}

void CColorPickerPanel::SetColor(std::uint32_t color) {
  picker_.SetColor(color);
  update();
}

void CColorPickerPanel::LayOut(int width, int height) {
  // The layout moves the markers' pixels; the colour shown stays the one chosen.
  const std::uint32_t shown = picker_.GetColor();
  picker_.SetSize(width, height);
  if (laidOut_) picker_.SetColor(shown);
}

CImageViewWin32& CColorPickerPanel::Render() {
  picker_.Draw(palette().window().color().rgb() | 0xff000000u);
  return picker_.GetView();
}

}  // namespace zenk
