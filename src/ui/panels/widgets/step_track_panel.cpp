/*
 * Joins the step bar to its widget: a new value also asks for a repaint, and layout and rendering
 * pass the bar to the shared helpers.
 */
#include "ui/panels/widgets/step_track_panel.h"

namespace zenk {

CStepTrackPanel::CStepTrackPanel(QWidget* parent) : CDrawnWidgetPanel(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CStepTrackPanel::SetValue(std::int32_t value) {
  bar_.SetValue(value);
  update();
}

void CStepTrackPanel::LayOut(int width, int height) {
  FitBarToControl(bar_, width, height);
}

CImageViewWin32& CStepTrackPanel::Render() {
  return DrawBarOfControl(bar_, isEnabled());
}

}  // namespace zenk
