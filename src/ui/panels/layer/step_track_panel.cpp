/*
 * Passes pointer input to a bar that holds the value and draws itself into an image, which the
 * widget then copies to the screen.
 */
#include "ui/panels/layer/step_track_panel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace zenk {

CStepTrackPanel::CStepTrackPanel(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::ClickFocus);
  // Qt no longer clears the background before painting, so the bar's image has to cover the whole
  // widget; resizeEvent keeps the two the same size.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CStepTrackPanel::SetValue(std::int32_t value) {
  bar_.SetValue(value);
  update();
}

void CStepTrackPanel::paintEvent(QPaintEvent* /*event*/) {
  bar_.SetEnabled(isEnabled());
  bar_.Draw();
  QPainter painter(this);
  painter.drawImage(0, 0, bar_.GetImage().GetQImage());
}

void CStepTrackPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const NRECT& old = bar_.GetRect();
  // A widget squeezed to 0 still gives the bar at least 1 by 1 pixel.
  if (old.w != width() || old.h != height()) bar_.SetRect(0, 0, std::max(1, width()), std::max(1, height()));
}

void CStepTrackPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) update();
}

void CStepTrackPanel::UserMoved() {
  update();
  if (changed_) changed_();
}

void CStepTrackPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  bar_.MouseDown(at.x(), at.y());
  // A press that starts no drag in the bar is not reported as a move.
  if (bar_.IsDragging()) UserMoved();
}

void CStepTrackPanel::mouseMoveEvent(QMouseEvent* event) {
  if (!bar_.IsDragging()) return;
  bar_.MouseMove(event->position().toPoint().x());
  UserMoved();
}

void CStepTrackPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) bar_.MouseUp();
}

}  // namespace zenk
