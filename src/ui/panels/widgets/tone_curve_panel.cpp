/*
 * Connects a tone curve to the mouse and the screen. Pointer positions go through ToCurve before
 * the curve or the cursor test sees them; a press or drag then ends in Changed, which redraws the
 * image and calls the owner's handler. paintEvent only copies the finished image.
 */
#include "ui/panels/widgets/tone_curve_panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace zenk {

CToneCurvePanel::CToneCurvePanel(QWidget* parent) : QWidget(parent) {
  // The image covers the whole fixed-size widget, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, Qt sends moves only while a button is down and the cursor could not follow a
  // hover.
  setMouseTracking(true);
  setFixedSize(256, 256);
  Redraw();
}

void CToneCurvePanel::Redraw() {
  curve_.Draw(image_);
  update();
}

void CToneCurvePanel::Changed() {
  Redraw();
  if (changed_) changed_();
}

void CToneCurvePanel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawImage(0, 0, image_.GetQImage());
}

void CToneCurvePanel::ShowCursorFor(QPoint at) {
  const CToneCurveData& data = curve_.GetActiveData();
  std::int32_t index = 0;
  std::int32_t segment = 0;
  double t = 0.0;
  // Points are tested before the curve because the curve runs by them too; the other order would
  // hide the move cursor.
  if (data.HitPoint(at.x(), at.y(), index)) {
    setCursor(Qt::SizeAllCursor);
  } else if (data.HitCurve(at.x(), at.y(), segment, t)) {
    setCursor(Qt::CrossCursor);
  } else {
    unsetCursor();
  }
}

void CToneCurvePanel::mousePressEvent(QMouseEvent* event) {
  const std::int32_t button =
      event->button() == Qt::LeftButton ? 1 : (event->button() == Qt::RightButton ? 2 : 0);
  if (button == 0) return;
  const QPoint at = ToCurve(event->position().toPoint());
  curve_.MouseDown(at.x(), at.y(), button);
  Changed();
}

void CToneCurvePanel::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = ToCurve(event->position().toPoint());
  if (!curve_.IsDragging()) {
    ShowCursorFor(at);
    return;
  }
  curve_.MouseMove(at.x(), at.y(), 1);
  Changed();
}

void CToneCurvePanel::mouseReleaseEvent(QMouseEvent* /*event*/) {
  curve_.MouseUp();
  Redraw();
  // The cursor is left alone during a drag, so it is chosen again for what now lies under the
  // pointer.
  ShowCursorFor(ToCurve(mapFromGlobal(QCursor::pos())));
  if (released_) released_();
}

}  // namespace zenk
