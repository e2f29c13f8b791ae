#include "ui/panels/widgets/step_track_panel.h"

#include <algorithm>

namespace zenk {

CStepTrackPanel::CStepTrackPanel(QWidget* parent) : CDrawnWidgetPanel(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CStepTrackPanel::SetValue(std::int32_t value) {
  bar_.SetValue(value);
  update();
}

void CStepTrackPanel::LayOut(int width, int height) {
  const NRECT& old = bar_.GetRect();
  if (old.w != width || old.h != height) bar_.SetRect(0, 0, std::max(1, width), std::max(1, height));
}

CImageViewWin32& CStepTrackPanel::Render() {
  bar_.SetEnabled(isEnabled());
  bar_.Draw();
  return bar_.GetImage();
}

}  // namespace zenk
