#include "platform/image_panel.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/qt_keys.h"

namespace zenk {
namespace {

ShiftState ShiftOf(const QMouseEvent& event) {
  return ShiftStateFromQt(event.modifiers(), event.buttons());
}

}  // namespace

CImagePanel::CImagePanel(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // The image covers what it shows; the toolkit need not clear the surface first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
}

void CImagePanel::SetImage(const QImage& image, QPoint origin) {
  image_ = image;
  origin_ = origin;
  repaint();
}

void CImagePanel::ClearImage() {
  image_ = QImage();
  update();
}

QSize CImagePanel::sizeHint() const {
  return image_.isNull() ? QSize(64, 64) : image_.size();
}

void CImagePanel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect imageArea(origin_, image_.size());
  for (const QRect& part : event->region()) {
    const QRect shown = part & imageArea;
    if (!shown.isEmpty()) painter.drawImage(shown.topLeft(), image_, shown.translated(-origin_));
    // Outside the image the panel shows its background.
    for (const QRect& rest : QRegion(part).subtracted(QRegion(shown))) {
      painter.fillRect(rest, palette().window());
    }
  }
}

void CImagePanel::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (handlers_.mouseDown)
    handlers_.mouseDown(MouseButtonFromQt(event->button()), ShiftOf(*event), at.x(), at.y());
}

void CImagePanel::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (handlers_.mouseMove) handlers_.mouseMove(ShiftOf(*event), at.x(), at.y());
}

void CImagePanel::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (handlers_.mouseUp)
    handlers_.mouseUp(MouseButtonFromQt(event->button()), ShiftOf(*event), at.x(), at.y());
}

// The toolkit sends press, release, double click, release; the panels expect the second click's
// press too, after the double click.
void CImagePanel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (handlers_.doubleClick) handlers_.doubleClick();
  const QPoint at = event->position().toPoint();
  if (handlers_.mouseDown) {
    handlers_.mouseDown(MouseButtonFromQt(event->button()), ShiftOf(*event) | ShiftState::Double, at.x(),
                        at.y());
  }
}

void CImagePanel::wheelEvent(QWheelEvent* event) {
  const QPoint at = event->position().toPoint();
  const ShiftState shift = ShiftStateFromQt(event->modifiers(), event->buttons());
  if (handlers_.mouseWheel && handlers_.mouseWheel(event->angleDelta().y(), shift, at.x(), at.y())) {
    event->accept();
    return;
  }
  QWidget::wheelEvent(event);
}

void CImagePanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (handlers_.resized) handlers_.resized(width(), height());
}

void CImagePanel::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (handlers_.mouseEnter) handlers_.mouseEnter();
}

void CImagePanel::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (handlers_.mouseLeave) handlers_.mouseLeave();
}

}  // namespace zenk
