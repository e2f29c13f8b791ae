// The Help menu.
#include <QDesktopServices>
#include <QUrl>

#include "core/lang/text_catalogue.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/main_form.h"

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

constexpr TCommand kCommands[] = {
    {"HelpLangAutoItem", ChooseLanguage<0>, NoActiveDocument, IsLanguage<0>},
    {"HelpLangJapaneseItem", ChooseLanguage<1>, NoActiveDocument, IsLanguage<1>},
    {"HelpLangEnglishItem", ChooseLanguage<2>, NoActiveDocument, IsLanguage<2>},
    {"HelpLangChineseItem", ChooseLanguage<3>, NoActiveDocument, IsLanguage<3>},
    {"HelpFolderItem", OpenSettingsFolder},
};

}  // namespace

std::span<const TCommand> HelpCommands() {
  return kCommands;
}

}  // namespace zenk
