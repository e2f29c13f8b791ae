// The autosave driver: after the ant timer's work, one turn of autosave for one document that is due.
// A document is due once it has had unsaved changes for a while and the pointer has rested; a turn
// writes layers for at most 100 ms, so drawing never waits long.
#include <QDateTime>
#include <QElapsedTimer>

#include "core/engine/manga_engine.h"
#include "core/fileio/native/manga_auto_save.h"
#include "core/lang/text_catalogue.h"
#include "platform/qt_text.h"
#include "ui/app/auto_save_clock.h"
#include "ui/app/dialogs/debug_log_win.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"

namespace zenk {

void TMainForm::RunAutoSave() {
  if (!config_.autoSave) return;
  const std::uint32_t now = AutoSaveClock();
  for (TMDIChild* child : Children()) {
    // Lifted pixels are not in their layer while a transform is pending; the autosave waits for it.
    if (child->IsBusy() || child->HasPendingTransform()) continue;
    CMangaAutoSave& autoSave = child->GetAutoSave();
    const std::uint64_t serial = child->GetUndo().GetEditSerial();
    if (!autoSave.HasChanges(serial)) {
      child->SetDirtySince(0);
      continue;
    }
    if (child->DirtySince() == 0) child->SetDirtySince(now == 0 ? 1 : now);
    const bool running = autoSave.GetLayerIndex() >= 0;
    const bool due = now - child->DirtySince() >= static_cast<std::uint32_t>(config_.autoSaveDelay) &&
                     now - child->LastRelease() >= static_cast<std::uint32_t>(config_.autoSaveIdle) &&
                     !child->IsPointerDown();
    if (!running && !due) continue;
    if (child->IsPointerDown()) continue;
    if (!running) {
      autoSave.Begin(serial);
      TFormDebugLog* log = forms_.Find<TFormDebugLog>();
      if (log) log->AddLine(std::string_view("[AutoSave] Begin..."));
    }
    ShowNotice(ToQString(UiTextMain(50)));
    TDocSaveOption option;
    option.now = QDateTime::currentSecsSinceEpoch();
    switch (autoSave.Turn(child->GetEngine(), serial, option)) {
      case AutoSaveTurn::Done:
        autoSave.MarkClean(serial);
        child->SetDirtySince(0);
        ShowNotice(ToQString(UiTextMain(51)));
        break;
      case AutoSaveTurn::Failed:
        ShowNotice({});
        break;
      default:
        break;
    }
    // One document a turn.
    return;
  }
}

}  // namespace zenk
