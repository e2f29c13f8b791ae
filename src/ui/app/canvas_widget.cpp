/*
 * Shows a document's picture from one QImage and hands input to the owner's handlers. PresentRect
 * creates the image, and makes it again when the device size changes; until then painting gives
 * plain grey and DrawPixels does nothing. Both writers change pixels at once but only queue an
 * update, and the next paint event draws the image. A handler that is not set is skipped.
 */
#include "ui/app/canvas_widget.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTabletEvent>

#include <algorithm>

#include "core/raster/pixel/image32.h"

namespace zenk {

CCanvasWidget::CCanvasWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PaintBox"));
  // With this and the next attribute Qt clears nothing before a paint, so paintEvent has to fill
  // the area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  // Hover samples tell the pen's end and proximity before the tip touches.
  setTabletTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(16, 16);
}

QSize CCanvasWidget::DeviceSize() const {
  const qreal ratio = devicePixelRatioF();
  // At least 1 a side, since a QImage with a zero side would be null.
  return {std::max(1, qRound(width() * ratio)), std::max(1, qRound(height() * ratio))};
}

QPointF CCanvasWidget::ToDevice(const QPointF& point) const {
  return point * devicePixelRatioF();
}

void CCanvasWidget::PresentRect(const CImage32& image, std::int32_t x, std::int32_t y, std::int32_t sx,
                                std::int32_t sy, std::int32_t w, std::int32_t h) {
  const QSize size = DeviceSize();
  // A change of size drops the old picture for grey, so the view has to present its blocks again.
  if (front_.size() != size) {
    front_ = QImage(size, QImage::Format_RGB32);
    front_.fill(0xFF707070u);
    front_.setDevicePixelRatio(devicePixelRatioF());
  }
  // Clip the block to both images: the view may hand a block that reaches past either edge.
  if (sx < 0) x -= sx, w += sx, sx = 0;
  // Each target moves before its source is zeroed: sy = -3, y = 5, h = 10 becomes sy = 0, y = 8, h
  // = 7.
  if (sy < 0) y -= sy, h += sy, sy = 0;
  if (x < 0) sx -= x, w += x, x = 0;
  if (y < 0) sy -= y, h += y, y = 0;
  w = std::min({w, image.GetWidth() - sx, front_.width() - x});
  h = std::min({h, image.GetHeight() - sy, front_.height() - y});
  if (w <= 0 || h <= 0) return;
  for (std::int32_t row = 0; row < h; ++row) {
    const std::uint32_t* from = image.PixelAt(sx, sy + row);
    auto* to = reinterpret_cast<std::uint32_t*>(front_.scanLine(y + row)) + x;
    std::copy(from, from + w, to);
  }
  const qreal ratio = devicePixelRatioF();
  // Device pixels go back to widget units here. At ratio 1.5 a pixel can straddle two units, so
  // the rectangle is rounded outwards and widened by one.
  update(QRectF(x / ratio, y / ratio, w / ratio, h / ratio).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void CCanvasWidget::DrawPixels(const std::vector<TWindowPixel>& pixels) {
  if (front_.isNull() || pixels.empty()) return;
  std::int32_t x0 = front_.width();
  std::int32_t y0 = front_.height();
  std::int32_t x1 = -1;
  std::int32_t y1 = -1;
  for (const TWindowPixel& p : pixels) {
    // Pixels outside the image are skipped before they can stretch the update rectangle.
    if (p.x < 0 || p.y < 0 || p.x >= front_.width() || p.y >= front_.height()) continue;
    reinterpret_cast<std::uint32_t*>(front_.scanLine(p.y))[p.x] = p.color;
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // True when no pixel lay inside: x1 is still -1 and x0 still the width.
  if (x1 < x0) return;
  const qreal ratio = devicePixelRatioF();
  update(QRectF(x0 / ratio, y0 / ratio, (x1 - x0 + 1) / ratio, (y1 - y0 + 1) / ratio)
             .toAlignedRect()
             .adjusted(-1, -1, 1, 1));
}

bool CCanvasWidget::event(QEvent* event) {
  // The toolkit passes the blocking of the top window on to every widget in it.
  if (event->type() == QEvent::WindowBlocked) ++modalCount_;
  return QWidget::event(event);
}

void CCanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (front_.isNull()) {
    painter.fillRect(event->rect(), QColor(0x70, 0x70, 0x70));
    return;
  }
  painter.drawImage(QPointF(0, 0), front_);
}

void CCanvasWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResize) onResize();
}

void CCanvasWidget::Mouse(QMouseEvent* event) {
  if (onMouse) onMouse(*event);
  event->accept();
}
void CCanvasWidget::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  Mouse(event);
}
void CCanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  Mouse(event);
}
void CCanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  Mouse(event);
}
void CCanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  Mouse(event);
}

void CCanvasWidget::tabletEvent(QTabletEvent* event) {
  if (onTablet) onTablet(*event);
  // Ignored, so that the toolkit makes the mouse event the dispatcher also needs.
  event->ignore();
}

void CCanvasWidget::wheelEvent(QWheelEvent* event) {
  if (onWheel) onWheel(*event);
  event->accept();
}

void CCanvasWidget::keyPressEvent(QKeyEvent* event) {
  if (onKey) onKey(*event);
  // The handler answers through the accepted flag: a key it marks as ignored goes on to QWidget's
  // own handling.
  if (!event->isAccepted()) QWidget::keyPressEvent(event);
}
void CCanvasWidget::keyReleaseEvent(QKeyEvent* event) {
  if (onKey) onKey(*event);
  if (!event->isAccepted()) QWidget::keyReleaseEvent(event);
}

void CCanvasWidget::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (onEnterLeave) onEnterLeave(true);
}
void CCanvasWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (onEnterLeave) onEnterLeave(false);
}

}  // namespace zenk
