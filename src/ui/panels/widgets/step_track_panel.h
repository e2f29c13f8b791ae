/*
 * Owns a step bar and forwards the base class's press, drag and release hooks to it, handing the
 * bar's drag state back.
 */
#pragma once
// A dialog control showing one `CStepTrackBar` across its width.
#include "ui/panels/widgets/drawn_widget_panel.h"
#include "ui/panels/widgets/step_track_bar.h"

namespace zenk {

class CStepTrackPanel : public CDrawnWidgetPanel {
 public:
  explicit CStepTrackPanel(QWidget* parent = nullptr);

  // A value set directly on the bar asks for no repaint; the panel's own SetValue does both.
  CStepTrackBar& Bar() { return bar_; }
  std::int32_t Value() const { return bar_.GetValue(); }
  void SetValue(std::int32_t value);

  QSize sizeHint() const override { return {120, 20}; }
  QSize minimumSizeHint() const override { return {60, 14}; }

 protected:
  void LayOut(int width, int height) override;
  CImageViewWin32& Render() override;
  void Press(QPoint at) override { bar_.MouseDown(at.x(), at.y()); }
  // Only x matters once a drag has begun, so the pointer may stray above or below the bar.
  void Drag(QPoint at) override { bar_.MouseMove(at.x()); }
  void Release() override { bar_.MouseUp(); }
  bool IsDragging() const override { return bar_.IsDragging(); }

 private:
  CStepTrackBar bar_;
};

}  // namespace zenk
