// The document window's input: pointer, pen, wheel and keys go to the document's input dispatcher,
// and what it answers (refresh mask, status texts, cursor) comes back to the windows.
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QWheelEvent>

#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "core/edit/input/input_codes.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_brush.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/undo/manga_undo.h"
#include "core/view/view_event.h"
#include "platform/qt_keys.h"
#include "platform/qt_text.h"
#include "platform/tablet.h"
#include "ui/app/canvas_cursors.h"
#include "ui/app/canvas_menu.h"
#include "ui/app/canvas_widget.h"
#include "ui/app/commands/document_edit.h"
#include "ui/app/dialogs/progress_win.h"
#include "ui/app/main_form.h"
#include "ui/app/material_icons.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"
#include "ui/panels/tool_windows.h"
#include "ui/vector/object_win.h"
#include "ui/vector/text_win_tool.h"

namespace zenk {
namespace {

std::int32_t ButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

// A right click that moved less than this (device pixels) opens the canvas menu.
constexpr double kMenuClickSlop = 4.0;

}  // namespace

void TMDIChild::ConnectInput() {
  event_ = std::make_unique<CMangaEvent>();
  event_->Attach(view_.get(), &main_.ToolState(), &undo_, &main_.GetControl(), &main_.Tablet());
  textDialogs_ = std::make_unique<CTextToolDialogs>(main_, this);
  event_->SetTextDialogs(textDialogs_.get());
  editProgress_ = MakeEditProgress(main_.Forms().Get<TFormProgress>());
  event_->SetProgress(editProgress_.get());
  // The strip's last button asks the window for its menu; what it did comes back as a mask.
  event_->SetMaterialMenu([this](std::int32_t x, std::int32_t y) {
    const std::unique_ptr<QMenu> menu = BuildMaterialMenu(main_, *this);
    menu->exec(canvas_->mapToGlobal(QPointF(x, y) / canvas_->devicePixelRatioF()).toPoint());
    return std::uint32_t{0};
  });
  SetMaterialIcons(*view_);
  canvas_->onMouse = [this](QMouseEvent& event) { HandleMouse(event); };
  canvas_->onTablet = [this](QTabletEvent& event) { HandleTablet(event); };
  canvas_->onWheel = [this](QWheelEvent& event) { HandleWheel(event); };
  canvas_->onKey = [this](QKeyEvent& event) { HandleKey(event); };
}

void TMDIChild::Answer(std::uint32_t mask) {
  // A stroke answers with no bits of its own; once the history has a new step, the layer panel's
  // thumbnail and sizes are out of date.
  if (undo_.GetEditSerial() != answeredSerial_) {
    answeredSerial_ = undo_.GetEditSerial();
    mask |= Refresh::LayerList;
  }
  main_.UpdateWindows(mask);
  main_.SetStatusTexts(ToQString(event_->GetNoticeText()), ToQString(event_->GetHintText()));
  statusLabel_->setText(ToQString(event_->GetStatusText()));
  canvas_->setCursor(CanvasCursor(event_->ChooseCursor(), canvas_->devicePixelRatioF()));
  UpdateCaption();
}

bool TMDIChild::IsPointerDown() const {
  return pressedButton_ != 0 && canvas_->ModalCount() == pressModals_;
}

bool TMDIChild::BeginPress(std::int32_t button) {
  pressedButton_ = button;
  pressModals_ = canvas_->ModalCount();
  return button != 0;
}

std::uint32_t TMDIChild::EndPressInDialog() {
  pressedButton_ = 0;
  firstClickOnCanvas_ = false;
  return event_->EndPressInDialog();
}

std::uint32_t TMDIChild::PressOnCanvas(const QMouseEvent& event, QPointF at) {
  pressAt_ = at;
  // A right click that takes back a vertex is not a request for the menu.
  menuAllowed_ = event_->GetPendingPoints().empty() && !HasPendingTransform();
  std::uint32_t mask = event_->MouseDown(canvas_, pressedButton_, at.x(), at.y(), 1.0);
  // A dialog the press opened (the text tool's) took its release: the press is over, or the window
  // would go on dragging (and scrolling at its edge) with no button held.
  if (event_->IsTextDialogShown() || !IsPointerDown()) return mask | EndPressInDialog();
  // The press sample of the pen came before the press; once more now, or a tap draws nothing.
  const CTablet& tablet = main_.Tablet();
  if (event.source() != Qt::MouseEventNotSynthesized && tablet.IsOpen() && tablet.IsInProximity() &&
      tablet.GetPressure() > 0) {
    const QPointF pen = canvas_->ToDevice(tablet.GetPosition());
    bool handled = false;
    mask |= event_->FilterPenMessage(canvas_, pen.x(), pen.y(), handled);
  }
  return mask;
}

void TMDIChild::HandleMouse(QMouseEvent& event) {
  if (IsBusy()) return;
  // A modal window opened since the press (the press's own dialog, a message from a timer): what comes
  // of that gesture now, its release above all, arrives late on a busy desktop and is no click.
  if (pressedButton_ != 0 && !IsPointerDown()) Answer(EndPressInDialog());
  const QPointF at = canvas_->ToDevice(event.position());
  std::uint32_t mask = 0;
  bool doubleClicked = false;
  switch (event.type()) {
    case QEvent::MouseButtonDblClick: {
      // The toolkit counts clicks wherever they land: this is a double-click of the canvas's own only
      // when its first click began a gesture here and no dialog has opened since; any other is no click.
      const bool ours = firstClickOnCanvas_ && canvas_->ModalCount() == pressModals_;
      firstClickOnCanvas_ = false;
      if (!ours || !BeginPress(ButtonCode(event.button()))) return;
      mask |= event_->DoubleClick(canvas_);
      // The double-click opened a dialog (a text's): the press that comes with it went there too.
      if (!IsPointerDown()) {
        mask |= EndPressInDialog();
        break;
      }
      mask |= PressOnCanvas(event, at);
      doubleClicked = true;
      break;
    }
    case QEvent::MouseButtonPress:
      if (!BeginPress(ButtonCode(event.button()))) return;
      firstClickOnCanvas_ = true;
      mask |= PressOnCanvas(event, at);
      break;
    case QEvent::MouseMove:
      mask |= event_->MouseMove(canvas_, pressedButton_, at.x(), at.y(), 1.0);
      // The rulers' pointer markers follow the pointer without a repaint of the canvas.
      view_->PresentRulers(canvas_);
      break;
    case QEvent::MouseButtonRelease:
      // Only the release of the press that began the gesture ends it; one whose press the canvas never
      // saw, or that a dialog took, does nothing.
      if (pressedButton_ == 0 || ButtonCode(event.button()) != pressedButton_) return;
      mask |= event_->MouseUp(canvas_, pressedButton_, at.x(), at.y(), 1.0);
      pressedButton_ = 0;
      lastRelease_ = main_.AutoSaveTime();
      if (event.button() == Qt::RightButton && menuAllowed_ && !main_.System().GetRightSpoit() &&
          (at - pressAt_).manhattanLength() < kMenuClickSlop) {
        Answer(mask);
        ShowCanvasMenu(at, event.globalPosition().toPoint());
        return;
      }
      break;
    default:
      return;
  }
  Answer(mask);
  if (doubleClicked && event.button() == Qt::LeftButton && IsPointerDown()) EditObjectAt(at);
}

void TMDIChild::EditObjectAt(QPointF at) {
  TFormObject* objects = main_.ToolWindows().Find<TFormObject>();
  if (objects == nullptr || !main_.ToolState().IsObjectTool()) return;
  double x = 0;
  double y = 0;
  view_->ScreenToCanvas(at.x(), at.y(), x, y);
  const std::int32_t index = objects->ObjectAt(x, y);
  if (index == -1) return;
  // The dialog takes the release of this press: the next move only ends the press.
  event_->SetTextDialogShown(true);
  pressedButton_ = 0;
  objects->EditProperties(index);
}

void TMDIChild::ShowCanvasMenu(QPointF at, QPoint global) {
  double x = 0;
  double y = 0;
  view_->ScreenToCanvas(at.x(), at.y(), x, y);
  const std::unique_ptr<QMenu> menu = BuildCanvasMenu(main_, *this, x, y);
  menu->exec(global);
}

void TMDIChild::HandleTablet(QTabletEvent& event) {
  if (IsBusy()) return;
  CTablet& tablet = main_.Tablet();
  // Left to the toolkit, the event comes back as the mouse event that the drag needs.
  event.ignore();
  if (!tablet.HandleTabletEvent(event)) return;
  // A hovering pen turned to its eraser end switches the tool and the cursor before it touches.
  const bool hover = event.type() == QEvent::TabletMove && event.buttons() == Qt::NoButton;
  if (event.type() == QEvent::TabletPress || hover) main_.PenEndChanged();
  const QPointF at = canvas_->ToDevice(tablet.GetPosition());
  bool handled = false;
  const std::uint32_t mask = event_->FilterPenMessage(canvas_, at.x(), at.y(), handled);
  if (mask != 0) {
    Answer(mask);
  } else if (hover) {
    canvas_->setCursor(CanvasCursor(event_->ChooseCursor(), canvas_->devicePixelRatioF()));
  }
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

void TMDIChild::HandleKey(QKeyEvent& event) {
  if (IsBusy()) return;
  // An auto-repeat comes as a release and a press on some desktops: neither reaches the dispatcher, so
  // that a held Space keeps the hand.
  const bool press = event.type() == QEvent::KeyPress;
  if (event.isAutoRepeat()) {
    if (VirtualKeyFromEvent(event) != VirtualKey::None) event.accept();
    return;
  }
  const std::optional<VirtualKey> key = press ? keyRoute_.Press(event) : keyRoute_.Release(event);
  if (!key) return;
  const std::uint32_t mask = press ? event_->KeyDown(canvas_, *key) : event_->KeyUp(canvas_, *key);
  event.accept();
  // A key redraws the tool's outline from the screen image, whose rulers mark the pointer of the last
  // paint: they follow the pointer again.
  view_->PresentRulers(canvas_);
  Answer(mask);
}

void TMDIChild::ForwardKey(VirtualKey key, bool down) {
  if (IsBusy() || key == VirtualKey::None) return;
  const std::uint32_t mask = down ? event_->KeyDown(canvas_, key) : event_->KeyUp(canvas_, key);
  view_->PresentRulers(canvas_);
  Answer(mask);
}

void TMDIChild::EndPenStroke() {
  const QPointF at = canvas_->ToDevice(main_.Tablet().GetPosition());
  bool ended = false;
  Answer(event_->HandlePenPacket(canvas_, at.x(), at.y(), ended));
}

void TMDIChild::ResetKeys() {
  keyRoute_.Clear();
  event_->ResetKeys();
}

void TMDIChild::ResetInput() {
  keyRoute_.Clear();
  main_.UpdateWindows(event_->Reset(true));
}

void TMDIChild::AutoScrollDrag() {
  // A drag held at the window's edge scrolls 40 pixels a tick. A dialog that the press opened (the
  // text dialog) ends the drag, though the press's handler may still be running when the timer ticks:
  // the page must not scroll away behind the dialog, nor from under the pointer once it is gone.
  if (!IsPointerDown() || event_->GetBrushEvent()->IsStroking()) return;
  const QPoint at = canvas_->mapFromGlobal(QCursor::pos());
  const QSize size = canvas_->size();
  constexpr int kEdge = 2;
  constexpr double kStep = 40.0;
  double dx = 0;
  double dy = 0;
  if (at.x() <= kEdge) dx = kStep;
  if (at.x() >= size.width() - 1 - kEdge) dx = -kStep;
  if (at.y() <= kEdge) dy = kStep;
  if (at.y() >= size.height() - 1 - kEdge) dy = -kStep;
  if (dx == 0 && dy == 0) return;
  view_->GetInfo()->AddScroll(dx, dy);
  view_->UpdateScrollRanges();
  RepaintView();
}

void TMDIChild::DrawAnts(bool overLayerPreview) {
  if (IsBusy()) return;
  // While the mouse tool drags, the ants follow it by whole canvas pixels.
  view_->GetViewEvent()->DrawAnts(canvas_, antPhase_++, std::round(event_->GetDragDeltaX()),
                                  std::round(event_->GetDragDeltaY()), event_->IsDragging(),
                                  overLayerPreview);
}

}  // namespace zenk
