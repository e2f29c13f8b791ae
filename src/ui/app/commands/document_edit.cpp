/*
 * Ties the core's editing operations to the active document and the progress window. A caller
 * reads the edit serial first, builds the context, runs the operation, then finishes with that
 * serial and the refresh mask. An unchanged serial leaves the modified mark alone, though the
 * windows and the view are still refreshed.
 */
#include "ui/app/commands/document_edit.h"

#include "core/engine/refresh_mask.h"
#include "ui/app/dialogs/progress_win.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"

namespace zenk {
namespace {

// The progress window as the editing operations drive it.
class CEditProgress final : public IEditProgress {
 public:
  explicit CEditProgress(TFormProgress& window) : window_(window) {}
  void ShowProgress(bool cancellable) override { window_.ShowProgress(cancellable); }
  void DisableProgressCancel() override { window_.LockProgressCancel(); }
  void HideProgress() override { window_.HideProgress(); }
  TProgressCallback GetProgressCallback() override { return window_.GetProgressCallback(); }

 private:
  TFormProgress& window_;
};

}  // namespace

std::unique_ptr<IEditProgress> MakeEditProgress(TFormProgress& window) {
  return std::make_unique<CEditProgress>(window);
}

std::uint64_t ActiveEditSerial(TMainForm& main) {
  return main.GetActiveChild()->GetUndo().GetEditSerial();
}

CDocumentEdit::CDocumentEdit(TMainForm& main)
    : CEditContext(&main.GetActiveChild()->GetView(), &main.GetActiveChild()->GetUndo(), &main.GetControl()) {
  // The context is handed only a plain pointer, so progress_ keeps the adapter owned for as long
  // as this object lives.
  progress_ = MakeEditProgress(main.Forms().Get<TFormProgress>());
  SetProgress(progress_.get());
}

CDocumentEdit::~CDocumentEdit() = default;

void FinishDocumentEdit(TMainForm& main, std::uint64_t serialBefore, std::uint32_t mask) {
  TMDIChild* child = main.GetActiveChild();
  if (!child) return;
  if (child->GetUndo().GetEditSerial() != serialBefore) child->SetModified();
  main.UpdateWindows(mask | Refresh::DocumentRepaint);
  child->RefreshView();
}

}  // namespace zenk
