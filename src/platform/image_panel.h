#pragma once
// The surface of a tool window that draws itself (layer list, navigator, colour picker ...): it
// shows the panel's off-screen image as it is, without a copy, and passes the pointer on as the
// panels expect it: buttons by the codes 1, 2, 4, moves also without a button held, and a double
// click as press, release, double click, press, release.
#include <QImage>
#include <QWidget>

#include <functional>

#include "core/host/input_state.h"

namespace zenk {

class CImagePanel : public QWidget {
 public:
  /// Pointer handlers; positions are in the panel's pixels. Any of them may be empty.
  struct THandlers {
    std::function<void(MouseButton button, ShiftState shift, int x, int y)> mouseDown;
    std::function<void(ShiftState shift, int x, int y)> mouseMove;
    std::function<void(MouseButton button, ShiftState shift, int x, int y)> mouseUp;
    std::function<void()> doubleClick;
    /// Return true when the turn was used; 120 a notch, positive away from the user.
    std::function<bool(int delta, ShiftState shift, int x, int y)> mouseWheel;
    std::function<void(int width, int height)> resized;
    /// The pointer came over the panel or left it.
    std::function<void()> mouseEnter;
    std::function<void()> mouseLeave;
  };

  explicit CImagePanel(QWidget* parent = nullptr);

  THandlers& Handlers() { return handlers_; }

  /// Shows `image` with its top-left at `origin`. The panel reads the image's pixels whenever it
  /// repaints, so the image must stay alive and unmoved until the next `SetImage` or
  /// `ClearImage`; it is not copied. Repaints at once.
  void SetImage(const QImage& image, QPoint origin = {});
  void ClearImage();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  THandlers handlers_;
  QImage image_;
  QPoint origin_;
};

}  // namespace zenk
