#pragma once
// The dialog control around one drawn widget (track bars, the colour picker): the widget draws into
// its own image, which is shown at the control's origin; the control lays it out with its own size,
// passes the left button on and tells its owner when the user moved the value, while dragging too.
// The program's own changes call no handler.
#include <QWidget>

#include <functional>

namespace zenk {

class CImageViewWin32;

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

}  // namespace zenk
