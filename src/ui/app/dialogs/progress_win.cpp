/*
 * Shows how far a long operation has got while that operation runs on the same thread. The work
 * calls the callback, and each report updates the labels and bar, then pumps the event queue so
 * the window stays alive. From the outermost ShowProgress to its matching HideProgress, an
 * application-wide event filter holds back input, paints and timers meant for the rest of the
 * program. Withheld paints are remembered in waitingPaints_ and requested again at the end. Cancel
 * only sets a flag, which reports pass back to the work as 0.
 */
#include "ui/app/dialogs/progress_win.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "core/lang/message_text.h"
#include "platform/qt_text.h"

namespace zenk {
namespace {

// Close counts as input here, so that other windows cannot be closed in the middle of an
// operation.
bool IsInputEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

// The argument has to be set before the message text is fetched. Seconds are rounded to whole
// numbers and negatives become 0, so 2.6 is shown as 3.
QString SecondsText(std::int32_t message, double seconds) {
  SetMessageArg(0, ToU16(QString::number(static_cast<long long>(std::max(0.0, std::round(seconds))))));
  return ToQString(GetMessageText(message));
}

}  // namespace

TFormProgress::TFormProgress(QWidget* owner) : CDialog(owner, "TFormProgress") {
  setModal(false);
  SetMinimumClientSize(320, 0);
  AddWidget(LabelStatus = Label("LabelStatus", QStringLiteral("0 %")));
  ProgressBar = Make<QProgressBar>("ProgressBar");
  ProgressBar->setRange(0, 100);
  ProgressBar->setTextVisible(false);
  AddWidget(ProgressBar);
  AddWidget(LabelTime = Label("LabelTime"));
  AddButtons({BitBtnCancel = CancelButton()});
  // Cancel asks the operation to stop; the window stays until the operation has ended.
  BitBtnCancel->disconnect(this);
  OnClick(BitBtnCancel, [this] {
    if (cancellable_) cancelled_ = true;
  });
}

// Covers destruction during an operation, when HideProgress has not yet taken the filter off.
TFormProgress::~TFormProgress() {
  if (filtering_) qApp->removeEventFilter(this);
}

void TFormProgress::ShowProgress(bool cancellable) {
  // An operation inside another reports to the outer one's window.
  if (depth_++ > 0) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // The keys are read once, at the start; pressing or releasing them later does not change whether
  // the window appears.
  shiftOrCtrl_ = (QGuiApplication::queryKeyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
  startMs_ = clock_();
  cancelled_ = false;
  cancellable_ = cancellable;
  running_ = true;
  BitBtnCancel->setEnabled(cancellable);
  ProgressBar->setValue(0);
  LabelStatus->setText(QStringLiteral("0 %"));
  LabelTime->setText(SecondsText(97, 0));
  if (!filtering_) {
    qApp->installEventFilter(this);
    filtering_ = true;
  }
  // A cancellable operation stays hidden here; Report shows the window once the delay has passed.
  if (!cancellable && !shiftOrCtrl_) show();
}

void TFormProgress::HideProgress() {
  // A call without a matching ShowProgress is ignored, and an inner call only lowers the depth.
  if (depth_ == 0 || --depth_ > 0) return;
  running_ = false;
  if (filtering_) {
    qApp->removeEventFilter(this);
    filtering_ = false;
  }
  hide();
  QGuiApplication::restoreOverrideCursor();
  // The paints held back while the operation ran are asked for again.
  // A held-back update request leaves the window waiting for it, so it is sent anew.
  for (const QPointer<QWidget>& window : waitingPaints_) {
    // The pointer is null when the widget was destroyed while its paint was waiting.
    if (!window) continue;
    QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    window->update();
  }
  waitingPaints_.clear();
}

TProgressCallback TFormProgress::GetProgressCallback() {
  return [this](TProgressInfo info) { return Report(info); };
}

void TFormProgress::LockProgressCancel() {
  if (!isVisible()) return;
  // Both are switched off before the queue is pumped, so a click still waiting there no longer
  // cancels. A cancel recorded earlier stays in force.
  cancellable_ = false;
  BitBtnCancel->setEnabled(false);
  QCoreApplication::processEvents();
}

// Returns 1 to carry on and 0 to stop. Outside an operation it answers 1 and leaves the window
// alone.
int TFormProgress::Report(const TProgressInfo& info) {
  if (!running_) return 1;
  const double elapsed = (clock_() - startMs_) / 1000.0;
  if (info.kind == ProgressKind::Count) {
    LabelStatus->setText(QStringLiteral("%1 / %2").arg(info.current).arg(info.total));
    // Integer division rounds down: 3 of 8 gives 37. A total of 0 shows an empty bar instead of
    // dividing by zero.
    ProgressBar->setValue(info.total > 0 ? std::clamp(info.current * 100 / info.total, 0, 100) : 0);
    LabelTime->setText(SecondsText(97, elapsed));
  } else {
    const double percent = std::clamp(info.percent, 0.0, 100.0);
    LabelStatus->setText(QStringLiteral("%1 %").arg(static_cast<int>(percent)));
    ProgressBar->setValue(static_cast<int>(percent));
    QString time = SecondsText(97, elapsed);
    // The remaining time assumes a steady pace: 10 s spent at 25 % gives 10 * 75 / 25 = 30 s. At 0
    // % there is no estimate, as the division would be by zero.
    if (percent > 0.0)
      time += QStringLiteral("    ") + SecondsText(96, elapsed * (100.0 - percent) / percent);
    LabelTime->setText(time);
  }
  if (!isVisible() && !shiftOrCtrl_ && clock_() - startMs_ >= kShowDelayMs) show();
  // Pumping before the return lets a Cancel click handled here count in this same report.
  QCoreApplication::processEvents();
  return cancelled_ ? 0 : 1;
}

bool TFormProgress::Blocks(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  auto* widget = qobject_cast<QWidget*>(watched);
  // Events reach a top-level window first as its toolkit window, then its widgets.
  const bool mine = widget ? widget->window() == this : watched == windowHandle();
  if (IsInputEvent(type)) return !mine;
  if (type == QEvent::UpdateRequest || type == QEvent::Paint) {
    if (!widget || mine) return false;
    // A widget is listed once however many paints it asks for, so it is refreshed once at the end.
    if (std::find(waitingPaints_.begin(), waitingPaints_.end(), widget) == waitingPaints_.end()) {
      waitingPaints_.emplace_back(widget);
    }
    return true;
  }
  // Timers and socket notices of the rest of the program come again once the operation is over.
  if (type == QEvent::Timer || type == QEvent::SockAct || type == QEvent::SockClose) {
    // The parent chain is walked because timers and notifiers may belong to plain objects, which
    // have no window() to compare.
    for (QObject* object = watched; object; object = object->parent()) {
      if (object == this) return false;
    }
    return true;
  }
  return false;
}

bool TFormProgress::eventFilter(QObject* watched, QEvent* event) {
  if (running_ && Blocks(watched, event)) {
    // A close event starts out accepted, so swallowing it without ignore() would still let the
    // window close.
    if (event->type() == QEvent::Close) event->ignore();
    return true;
  }
  return CDialog::eventFilter(watched, event);
}

bool TFormProgress::FormCloseQuery() {
  // The close box is Cancel; the window goes when the operation ends.
  if (running_) {
    if (cancellable_) cancelled_ = true;
    return false;
  }
  return true;
}

}  // namespace zenk
