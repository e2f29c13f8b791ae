/*
 * Holds the modal sequence and the preview timing that concrete filter dialogs build on. Run
 * stores the target and calls PrepareRun and Apply around the modal loop, while Preview and Apply
 * both ask the derived class for Passes, so each sees the controls as they stand at that moment.
 * The timer runs only between the show and hide events.
 */
#include "ui/filters/filter_dialog.h"

#include <QPushButton>

#include "core/base/clock.h"
#include "core/host/wait_cursor.h"

namespace zenk {
namespace {

constexpr int kTimerMs = 100;

}  // namespace

CFilterDialog::CFilterDialog(QWidget* owner, std::string_view formName, FilterId id)
    : CDialog(owner, formName), id_(id) {
  timer_.setInterval(kTimerMs);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { TimerTick(); });
}

bool CFilterDialog::Run(const TFilterTarget& target) {
  if (target.event == nullptr || target.view == nullptr) return false;
  target_ = target;
  running_ = true;
  bool applied = false;
  {
    // The inner block ends the capture's life after Apply but before target_ is cleared.
    CFilterCapture capture(target.view);
    PrepareRun(target);
    if (ShowModal() == ModalResult::Ok) {
      CWaitCursor wait;
      applied = Apply(target);
    }
  }
  running_ = false;
  target_ = {};
  return applied;
}

bool CFilterDialog::Apply(const TFilterTarget& target) {
  return ApplyFilter(target.event, id_, Passes());
}

void CFilterDialog::Preview() {
  // Controls may signal outside a run, when target_ holds only null pointers.
  if (!running_) return;
  CWaitCursor wait;
  PreviewFilter(target_.view, target_.window, Passes());
}

void CFilterDialog::MarkChanged() {
  changedAt_ = GetTimeMs();
}

bool CFilterDialog::ChangeSettled(std::uint32_t settleMs) const {
  // Unsigned, so that the clock's wrap does not matter.
  return static_cast<std::uint32_t>(GetTimeMs() - changedAt_) > settleMs;
}

void CFilterDialog::FormActivate() {
  auto* ok = findChild<QPushButton*>(QStringLiteral("BitBtnOk"));
  if (ok != nullptr && ok->isEnabled()) ok->setFocus();
}

void CFilterDialog::showEvent(QShowEvent* event) {
  CDialog::showEvent(event);
  timer_.start();
}

void CFilterDialog::hideEvent(QHideEvent* event) {
  timer_.stop();
  CDialog::hideEvent(event);
}

}  // namespace zenk
