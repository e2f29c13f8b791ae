#include "ui/panels/widgets/track_bar_panel.h"

#include <algorithm>

namespace zenk {

CTrackBarPanel::CTrackBarPanel(QWidget* parent) : CDrawnWidgetPanel(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CTrackBarPanel::SetSingle(double minimum, double maximum, double value) {
  bar_.SetRange(minimum, maximum, maximum);
  if (bar_.GetHandleCount() == 0) {
    bar_.AddValue(value);
  } else {
    bar_.SetValueUnordered(0, value);
  }
  update();
}

void CTrackBarPanel::SetValue(double value, int handle) {
  bar_.SetValue(handle, value);
  update();
}

void CTrackBarPanel::LayOut(int width, int height) {
  const NRECT& old = bar_.GetRect();
  if (old.w != width || old.h != height) bar_.SetRect(0, 0, std::max(1, width), std::max(1, height));
}

CImageViewWin32& CTrackBarPanel::Render() {
  bar_.SetEnabled(isEnabled());
  bar_.Draw();
  return bar_.GetImage();
}

}  // namespace zenk
