// The autosave driver: after the ant timer's work, one turn of autosave for one document that is due.
// A document is due once it has had unsaved changes for a while and the pointer has rested; a turn
// writes layers for at most 100 ms, so drawing never waits long.
#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>

#include "core/base/file_replace.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/native/manga_auto_save.h"
#include "core/lang/text_catalogue.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "ui/app/dialogs/debug_log_win.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/save_failure.h"

namespace zenk {

void TMainForm::RunAutoSave() {
  if (!config_.autoSave) return;
  const std::uint32_t now = AutoSaveTime();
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
    // After a failure the next pass waits, longer after each failure in a row (up to ten minutes).
    if (!running && child->AutoSaveFailures() > 0 &&
        static_cast<std::int32_t>(now - child->AutoSaveRetryAt()) < 0) {
      continue;
    }
    if (!running) {
      autoSave.Begin(serial);
      TFormDebugLog* log = forms_.Find<TFormDebugLog>();
      if (log) log->AddLine(std::string_view("[AutoSave] Begin..."));
    }
    ShowNotice(ToQString(UiTextMain(50)));
    TDocSaveOption option;
    option.now = QDateTime::currentSecsSinceEpoch();
    const AutoSaveTurn turn = autoSave.Turn(child->GetEngine(), serial, option);
    if (TFormDebugLog* log = forms_.Find<TFormDebugLog>()) {
      log->AddLine(QStringLiteral("[AutoSave] write %1 ms / pass %2 ms")
                       .arg(autoSave.GetWriteTime())
                       .arg(AutoSaveTime() - autoSave.GetPassStartTime()));
    }
    switch (turn) {
      case AutoSaveTurn::Done:
        autoSave.MarkClean(serial);
        child->SetDirtySince(0);
        child->SetAutoSaveFailures(0);
        ShowNotice(ToQString(UiTextMain(51)));
        break;
      case AutoSaveTurn::Failed: {
        const int failures = child->AutoSaveFailures() + 1;
        child->SetAutoSaveFailures(failures);
        constexpr std::uint32_t kFirstWait = 30000;
        constexpr std::uint32_t kLongestWait = 600000;
        const std::uint32_t wait =
            failures >= 6 ? kLongestWait : std::min(kLongestWait, kFirstWait << (failures - 1));
        child->SetAutoSaveRetryAt(AutoSaveTime() + wait);
        ShowNotice({});
        // Said once for a run of failures, with the cause; the work itself is still in the window.
        if (failures == 1) {
          std::u16string text = UiTextMain(60) + u"\n\n" + autoSave.GetPath();
          const std::u16string cause = SaveFailureCause(CFileReplace::LastError());
          if (!cause.empty()) text += u"\n\n" + cause;
          MsgBox(this, text, MsgIcon::Warning, MsgButtons::Ok);
        }
        break;
      }
      default:
        break;
    }
    // One document a turn.
    return;
  }
}

}  // namespace zenk
