#pragma once
// The base of every filter dialog: the run sequence (capture the layer for the preview, prepare, show
// modally, apply on OK, release), the canvas preview and the 100 ms timer with the debounce that the
// dialogs share. A dialog adds its controls, its passes and, where it needs one, its preparation.
#include <QTimer>

#include <cstdint>
#include <string_view>

#include "core/edit/filter_run.h"
#include "platform/dialog.h"

namespace zenk {

class CEditContext;
class CMangaView;
class IViewWindow;

/// What a filter run needs of the document window.
struct TFilterTarget {
  CEditContext* event = nullptr;
  CMangaView* view = nullptr;
  IViewWindow* window = nullptr;
};

class CFilterDialog : public CDialog {
 public:
  FilterId Id() const { return id_; }
  /// The run sequence; true when the dialog closed with OK and the filter was applied. The capture
  /// is released before it returns.
  bool Run(const TFilterTarget& target);
  /// After OK: the apply sequence of the frame with `Passes`; the line filters draw their own way.
  virtual bool Apply(const TFilterTarget& target);
  /// The filter's passes with the dialog's current parameters.
  virtual TFilterPasses Passes() const = 0;

 protected:
  CFilterDialog(QWidget* owner, std::string_view formName, FilterId id);

  /// Called after the capture, before the dialog shows (centres, offsets, histograms).
  virtual void PrepareRun(const TFilterTarget& /*target*/) {}
  /// Every 100 ms while the dialog shows.
  virtual void TimerTick() {}

  /// The document of the run in progress; null outside a run.
  const TFilterTarget* Target() const { return running_ ? &target_ : nullptr; }
  /// Recomputes the canvas preview from the layer under the wait cursor.
  void Preview();
  /// A parameter changed now: the debounced preview waits 500 ms from here.
  void MarkChanged();
  /// More than `settleMs` passed since the last change.
  bool ChangeSettled(std::uint32_t settleMs = 500) const;

  /// Gives the OK button the focus when it is enabled.
  void FormActivate() override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  FilterId id_;
  TFilterTarget target_;
  bool running_ = false;
  QTimer timer_;
  std::uint32_t changedAt_ = 0;
};

}  // namespace zenk
