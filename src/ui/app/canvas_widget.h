#pragma once
// The surface a document's view paints on. It keeps one front image in device pixels, so the picture
// is sharp and a pointer position maps to the pixel under it at any screen scale; the view copies its
// finished blocks in (`PresentRect`) and the widget shows them at the next paint. Pointer, pen, wheel
// and key events go to the owner through the handlers it sets, with positions in device pixels.
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/view/view_window.h"

class QTabletEvent;

namespace zenk {

class CCanvasWidget final : public QWidget, public IViewWindow {
 public:
  explicit CCanvasWidget(QWidget* parent);

  /// The client size in device pixels, which is the view's client size.
  QSize DeviceSize() const;
  /// A point of widget coordinates in device pixels.
  QPointF ToDevice(const QPointF& point) const;
  const QImage& FrontImage() const { return front_; }
  /// How many times a modal window has blocked the canvas's window: a press and a later event that see
  /// different counts have a dialog between them.
  std::uint32_t ModalCount() const { return modalCount_; }

  void PresentRect(const CImage32& image, std::int32_t x, std::int32_t y, std::int32_t sx, std::int32_t sy,
                   std::int32_t w, std::int32_t h) override;
  void DrawPixels(const std::vector<TWindowPixel>& pixels) override;

  std::function<void()> onResize;
  std::function<void(QMouseEvent&)> onMouse;
  std::function<void(QTabletEvent&)> onTablet;
  std::function<void(QWheelEvent&)> onWheel;
  std::function<void(QKeyEvent&)> onKey;
  std::function<void(bool inside)> onEnterLeave;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void tabletEvent(QTabletEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Mouse(QMouseEvent* event);
  QImage front_;
  std::uint32_t modalCount_ = 0;
};

}  // namespace zenk
