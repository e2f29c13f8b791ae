// The document window's input: pointer, pen, wheel and keys.
#include <QKeyEvent>
#include <QWheelEvent>

#include "core/view/view_event.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"

namespace zenk {

void TMDIChild::ConnectInput() {
  canvas_->onWheel = [this](QWheelEvent& event) { HandleWheel(event); };
}

void TMDIChild::ResetKeys() {}

void TMDIChild::ResetInput() {}

void TMDIChild::AutoScrollDrag() {}

void TMDIChild::DrawAnts() {
  if (IsBusy()) return;
  view_->GetViewEvent()->DrawAnts(canvas_, antPhase_++, 0, 0, false, false);
}

void TMDIChild::HandleWheel(QWheelEvent& event) {
  if (IsBusy()) return;
  const int delta = event.angleDelta().y();
  if (delta == 0) return;
  const QPointF at = canvas_->ToDevice(event.position());
  // The wheel turned towards the user zooms in about the pointer.
  if (delta < 0) {
    view_->GetViewEvent()->ZoomInAt(canvas_, qRound(at.x()), qRound(at.y()));
  } else {
    view_->GetViewEvent()->ZoomOutAt(canvas_, qRound(at.x()), qRound(at.y()));
  }
  view_->UpdateScrollRanges();
  UpdateCaption();
}

}  // namespace zenk
