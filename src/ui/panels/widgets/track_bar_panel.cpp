#include "ui/panels/widgets/track_bar_panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace zenk {

CTrackBarPanel::CTrackBarPanel(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CTrackBarPanel::SetSingle(double minimum, double maximum, double value) {
  bar_.SetRange(minimum, maximum, maximum);
  if (bar_.GetHandleCount() == 0) {
    bar_.AddValue(value);
  } else {
    bar_.SetValueUnordered(0, value);
  }
  update();
}

void CTrackBarPanel::SetValue(double value, int handle) {
  bar_.SetValue(handle, value);
  update();
}

void CTrackBarPanel::paintEvent(QPaintEvent* /*event*/) {
  bar_.SetEnabled(isEnabled());
  bar_.Draw();
  QPainter painter(this);
  painter.drawImage(0, 0, bar_.GetImage().GetQImage());
}

void CTrackBarPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const NRECT& old = bar_.GetRect();
  if (old.w != width() || old.h != height()) bar_.SetRect(0, 0, std::max(1, width()), std::max(1, height()));
}

void CTrackBarPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) update();
}

void CTrackBarPanel::UserMoved() {
  update();
  if (changed_) changed_();
}

void CTrackBarPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  bar_.MouseDown(at.x(), at.y());
  if (bar_.IsDragging()) UserMoved();
}

void CTrackBarPanel::mouseMoveEvent(QMouseEvent* event) {
  if (!bar_.IsDragging()) return;
  const QPoint at = event->position().toPoint();
  bar_.MouseMove(at.x(), at.y());
  UserMoved();
}

void CTrackBarPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) bar_.MouseUp();
}

}  // namespace zenk
