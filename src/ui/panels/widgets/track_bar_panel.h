#pragma once
// A dialog control showing one `CMultiTrackBar` across its width.
#include "ui/panels/widgets/drawn_widget_panel.h"
#include "ui/panels/widgets/multi_track_bar.h"

namespace zenk {

class CTrackBarPanel : public CDrawnWidgetPanel {
 public:
  explicit CTrackBarPanel(QWidget* parent = nullptr);

  CMultiTrackBar& Bar() { return bar_; }
  /// One handle on [minimum, maximum] at `value`; call it once, before any other handle is added.
  void SetSingle(double minimum, double maximum, double value);
  double Value(int handle = 0) const { return bar_.GetValue(handle); }
  void SetValue(double value, int handle = 0);

  QSize sizeHint() const override { return {160, 14}; }
  QSize minimumSizeHint() const override { return {60, 14}; }

 protected:
  void LayOut(int width, int height) override;
  CImageViewWin32& Render() override;
  void Press(QPoint at) override { bar_.MouseDown(at.x(), at.y()); }
  void Drag(QPoint at) override { bar_.MouseMove(at.x(), at.y()); }
  void Release() override { bar_.MouseUp(); }
  bool IsDragging() const override { return bar_.IsDragging(); }

 private:
  CMultiTrackBar bar_;
};

}  // namespace zenk
