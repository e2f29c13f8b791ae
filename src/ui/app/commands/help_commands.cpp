// The Help menu.
#include <QDesktopServices>
#include <QUrl>

#include "core/engine/manga_system.h"
#include "core/lang/text_catalogue.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/dialogs/bench_win.h"
#include "ui/app/dialogs/test_win.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/view_bars.h"

namespace zenk {
namespace {

// The language takes effect at the next start: the program closes once the user has been told.
template <int Index>
void ChooseLanguage(TMainForm& main) {
  if (main.Config().langIndex == Index) return;
  main.Config().langIndex = Index;
  MsgBox(&main, UiTextMain(47), MsgIcon::Information, MsgButtons::Ok);
  main.close();
}
template <int Index>
bool IsLanguage(TMainForm& main) {
  return main.Config().langIndex == Index;
}
bool NoActiveDocument(TMainForm& main) {
  return main.GetActiveChild() == nullptr;
}

void OpenSettingsFolder(TMainForm& main) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(main.Config().Folder())));
}

// The view test paints every frame from scratch: no fast scroll, no scroll cache, while it is ticked.
bool IsViewTest(TMainForm& main) {
  return !main.System().IsFastScroll() && !main.System().IsScrollCache();
}
void ToggleViewTest(TMainForm& main) {
  const bool on = !IsViewTest(main);
  main.System().SetFastScroll(!on);
  main.System().SetScrollCache(!on);
  if (TMDIChild* child = main.GetActiveChild()) {
    child->GetView().ClearScrollCache();
    child->LayoutView();
  }
}
void ClearScrollCache(TMainForm& main) {
  main.GetActiveChild()->GetView().ClearScrollCache();
  main.GetActiveChild()->RepaintView();
}

void Benchmark(TMainForm& main) {
  main.Forms().Get<TFormBench>().ShowModal();
}
// Each showing starts on a blank page with the brush the main window has now.
void TestWindow(TMainForm& main) {
  TFormTest& form = main.Forms().Get<TFormTest>(main.GetControl());
  form.Reset();
  form.ShowModal();
}

constexpr TCommand kCommands[] = {
    // The language is chosen with no document open: the submenu itself is greyed out meanwhile.
    {"HelpLangItem", nullptr, NoActiveDocument},
    {"HelpLangAutoItem", ChooseLanguage<0>, NoActiveDocument, IsLanguage<0>},
    {"HelpLangJapaneseItem", ChooseLanguage<1>, NoActiveDocument, IsLanguage<1>},
    {"HelpLangEnglishItem", ChooseLanguage<2>, NoActiveDocument, IsLanguage<2>},
    {"HelpLangChineseItem", ChooseLanguage<3>, NoActiveDocument, IsLanguage<3>},
    {"HelpFolderItem", OpenSettingsFolder},
    {"HelpDevBenchItem", Benchmark},
    {"HelpDevTestItem", TestWindow},
    {"HelpDevViewItem", ToggleViewTest, nullptr, IsViewTest},
    {"HelpDevSCItem", ClearScrollCache, HasIdleDocument},
};

}  // namespace

std::span<const TCommand> HelpCommands() {
  return kCommands;
}

}  // namespace zenk
