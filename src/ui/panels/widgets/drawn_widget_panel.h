#pragma once
// The dialog control around one drawn widget (track bars, the colour picker): the widget draws into
// its own image, which is shown at the control's origin; the control lays it out with its own size,
// passes the left button on and tells its owner when the user moved the value, while dragging too.
// The program's own changes call no handler.
#include <QWidget>

#include <algorithm>
#include <functional>

#include "platform/image_view.h"

namespace zenk {

class CDrawnWidgetPanel : public QWidget {
 public:
  /// Runs after each move of the value by the user.
  void OnUserChange(std::function<void()> handler) { changed_ = std::move(handler); }

 protected:
  explicit CDrawnWidgetPanel(QWidget* parent);

  /// Lays the widget out at the control's new size.
  virtual void LayOut(int width, int height) = 0;
  /// Draws the widget and returns its image.
  virtual CImageViewWin32& Render() = 0;
  virtual void Press(QPoint at) = 0;
  virtual void Drag(QPoint at) = 0;
  virtual void Release() = 0;
  virtual bool IsDragging() const = 0;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void UserMoved();

  std::function<void()> changed_;
};

/// A track bar across the whole control: its rectangle follows the control's size.
template <class Bar>
void FitBarToControl(Bar& bar, int width, int height) {
  const auto& old = bar.GetRect();
  if (old.w != width || old.h != height) bar.SetRect(0, 0, std::max(1, width), std::max(1, height));
}

/// Draws a track bar as enabled or not and returns its image.
template <class Bar>
CImageViewWin32& DrawBarOfControl(Bar& bar, bool enabled) {
  bar.SetEnabled(enabled);
  bar.Draw();
  return bar.GetImage();
}

}  // namespace zenk
