#include "ui/panels/widgets/color_picker_panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace zenk {

CColorPickerPanel::CColorPickerPanel(QWidget* parent, int type) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  picker_.SetType(type);
  picker_.Reset();
  // Laid out at once, so that the colour can be set and read before the dialog is first shown.
  resize(sizeHint());
  picker_.SetSize(width(), height());
  laidOut_ = true;
}

void CColorPickerPanel::SetColor(std::uint32_t color) {
  picker_.SetColor(color);
  update();
}

void CColorPickerPanel::paintEvent(QPaintEvent* /*event*/) {
  picker_.Draw(palette().window().color().rgb() | 0xff000000u);
  QPainter painter(this);
  painter.drawImage(0, 0, picker_.GetView().GetQImage());
}

void CColorPickerPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout moves the markers' pixels; the colour shown stays the one chosen.
  const std::uint32_t shown = picker_.GetColor();
  picker_.SetSize(width(), height());
  if (laidOut_) picker_.SetColor(shown);
}

void CColorPickerPanel::UserMoved() {
  update();
  if (changed_) changed_();
}

void CColorPickerPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  picker_.MouseDown(at.x(), at.y());
  if (picker_.IsDragging()) UserMoved();
}

void CColorPickerPanel::mouseMoveEvent(QMouseEvent* event) {
  if (!picker_.IsDragging()) return;
  const QPoint at = event->position().toPoint();
  picker_.MouseMove(at.x(), at.y());
  UserMoved();
}

void CColorPickerPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) picker_.MouseUp();
}

}  // namespace zenk
