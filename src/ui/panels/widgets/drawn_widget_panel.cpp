/*
 * Turns Qt's paint, resize and left-button events into calls of the subclass's layout, drawing and
 * drag methods, and reports the user's moves to the owner.
 */
#include "ui/panels/widgets/drawn_widget_panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace zenk {

CDrawnWidgetPanel::CDrawnWidgetPanel(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::ClickFocus);
  // Qt then skips erasing the background, so the image from Render has to cover the whole control.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CDrawnWidgetPanel::paintEvent(QPaintEvent* /*event*/) {
  const QImage& image = Render().GetQImage();
  QPainter painter(this);
  painter.drawImage(0, 0, image);
}

void CDrawnWidgetPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut(width(), height());
}

void CDrawnWidgetPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Render may draw a disabled control differently.
  if (event->type() == QEvent::EnabledChange) update();
}

void CDrawnWidgetPanel::UserMoved() {
  update();
  if (changed_) changed_();
}

void CDrawnWidgetPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Press(event->position().toPoint());
  // A press that starts no drag is not reported.
  if (IsDragging()) UserMoved();
}

void CDrawnWidgetPanel::mouseMoveEvent(QMouseEvent* event) {
  if (!IsDragging()) return;
  Drag(event->position().toPoint());
  UserMoved();
}

void CDrawnWidgetPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Release();
}

}  // namespace zenk
