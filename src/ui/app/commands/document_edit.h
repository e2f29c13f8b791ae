#pragma once
// Runs an editing operation of the core on the active document and passes on what it changed: the
// document is marked when its history moved, and the windows the mask names are redrawn.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "core/edit/edit_context.h"
#include "ui/app/main_form.h"

namespace zenk {

class TFormProgress;

/// The progress window as the editing operations drive it; the document windows' input dispatchers
/// and the menu commands' edit contexts each hold one.
std::unique_ptr<IEditProgress> MakeEditProgress(TFormProgress& window);
/// After an edit: the modified mark when the history moved, the refresh the mask names, a repaint.
void FinishDocumentEdit(TMainForm& main, std::uint64_t serialBefore, std::uint32_t mask);
/// The edit context of the active document, with the progress window.
class CDocumentEdit final : public CEditContext {
 public:
  explicit CDocumentEdit(TMainForm& main);
  ~CDocumentEdit() override;

 private:
  std::unique_ptr<IEditProgress> progress_;
};
std::uint64_t ActiveEditSerial(TMainForm& main);

template <auto Operation>
void RunDocumentEdit(TMainForm& main) {
  const std::uint64_t before = ActiveEditSerial(main);
  TMainForm::CBusyScope busy(main);
  CDocumentEdit context(main);
  std::uint32_t mask = 0;
  if constexpr (std::is_same_v<decltype(Operation(&context)), void>) {
    Operation(&context);
  } else {
    mask = Operation(&context);
  }
  FinishDocumentEdit(main, before, mask);
}

}  // namespace zenk
