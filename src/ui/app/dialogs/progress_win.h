#pragma once
// The progress window of long operations. `ShowProgress` starts one operation and `HideProgress` ends
// it (`CProgressRun` pairs them); `GetProgressCallback` is what the core's loops report to. Each
// report shows the percentage or the count with the elapsed and remaining seconds, pumps the event
// queue, and answers 0 once Cancel was pressed. While an operation runs, input reaches only this
// window, and other windows' paints, timers and socket notices wait until it ends, so nothing can
// touch a document that the operation is changing.
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <cstdint>
#include <vector>

#include "core/base/clock.h"
#include "core/base/progress.h"
#include "platform/dialog.h"

namespace zenk {

class TFormProgress final : public CDialog {
 public:
  /// How long a cancellable operation runs before the window appears.
  static constexpr std::uint32_t kShowDelayMs = 1000;

  explicit TFormProgress(QWidget* owner);
  ~TFormProgress() override;

  /// Starts an operation: the wait cursor, the clock, Cancel cleared and enabled only when
  /// `cancellable`. Without Cancel the window shows at once; with it, after `kShowDelayMs`. Holding
  /// Shift or Ctrl at the start keeps the window hidden.
  void ShowProgress(bool cancellable);
  /// Ends the operation: hides the window, restores the cursor, lets waiting paints through. Calls
  /// nest: only the outermost pair shows and hides.
  void HideProgress();
  /// The callback for the running operation.
  TProgressCallback GetProgressCallback();
  /// Past the point of no return: Cancel is disabled, and what waits in the queue for this window is
  /// handled.
  void LockProgressCancel();

  bool IsRunning() const { return running_; }
  bool IsCancelled() const { return cancelled_; }
  bool IsShiftOrCtrlHeld() const { return shiftOrCtrl_; }
  /// The time source of the show delay and the seconds shown; tests give their own.
  void SetClock(std::uint32_t (*clock)()) { clock_ = clock; }

  QLabel* LabelStatus;
  QProgressBar* ProgressBar;
  QLabel* LabelTime;
  QPushButton* BitBtnCancel;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool FormCloseQuery() override;

 private:
  int Report(const TProgressInfo& info);
  bool Blocks(QObject* watched, QEvent* event);

  std::uint32_t (*clock_)() = &GetTimeMs;
  std::uint32_t startMs_ = 0;
  bool running_ = false;
  bool cancelled_ = false;
  bool cancellable_ = false;
  bool shiftOrCtrl_ = false;
  bool filtering_ = false;
  int depth_ = 0;
  std::vector<QPointer<QWidget>> waitingPaints_;
};

/// One long operation under the progress window, from construction to destruction.
class CProgressRun {
 public:
  CProgressRun(TFormProgress& window, bool cancellable) : window_(window) {
    window_.ShowProgress(cancellable);
  }
  ~CProgressRun() { window_.HideProgress(); }
  CProgressRun(const CProgressRun&) = delete;
  CProgressRun& operator=(const CProgressRun&) = delete;

  TProgressCallback Callback() { return window_.GetProgressCallback(); }
  bool Cancelled() const { return window_.IsCancelled(); }

 private:
  TFormProgress& window_;
};

}  // namespace zenk
