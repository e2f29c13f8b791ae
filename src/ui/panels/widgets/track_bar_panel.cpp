/*
 * Puts a multi-handle bar into a widget: value changes go to the bar and then ask for a repaint,
 * while layout and rendering pass it to the shared helpers.
 */
#include "ui/panels/widgets/track_bar_panel.h"

namespace zenk {

CTrackBarPanel::CTrackBarPanel(QWidget* parent) : CDrawnWidgetPanel(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CTrackBarPanel::SetSingle(double minimum, double maximum, double value) {
  bar_.SetRange(minimum, maximum, maximum);
  // The handle is added on the first call; a later call sets handle 0 again and adds none.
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
  FitBarToControl(bar_, width, height);
}

CImageViewWin32& CTrackBarPanel::Render() {
  return DrawBarOfControl(bar_, isEnabled());
}

}  // namespace zenk
