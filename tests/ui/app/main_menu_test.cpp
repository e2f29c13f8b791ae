/*
 * Builds the real main form over a temporary settings folder and checks that the tables describing
 * its menus agree with the actions it holds. Caption rows, shortcut commands and handler tables
 * are looked up by name in the live window, while the other tests change one condition, the saved
 * language or an open document, and read titles, texts and enabled states back from Qt. A setting
 * has to be in the folder's config.xml before the form is built. The interface language outlives a
 * form, so the test that switches it sets it back at its end.
 */
#include "ui/app/main_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include <set>
#include <string>

#include "core/base/text_convert.h"
#include "core/lang/caption_table.h"
#include "core/lang/shortcut_table.h"
#include "core/lang/ui_language.h"
#include "platform/caption_applier.h"
#include "platform/qt_text.h"
#include "support/caption_check.h"
#include "support/temp_dir.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/main_form.h"
#include "ui/app/mdi_child.h"
#include "ui/app/modal_answers.h"

namespace zenk {
namespace {

// The settings folder is only named here, not created. Each caller declares dir before the form,
// so the form is destroyed first, while dir still exists.
std::unique_ptr<TMainForm> MakeMain(const test::TempDir& dir) {
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  return std::make_unique<TMainForm>(startup);
}

TEST(MainMenu, EveryCaptionRowAndEveryCommandFindsItsPlace) {
  test::TempDir dir;
  auto main = MakeMain(dir);
  EXPECT_TRUE(frelin_test::MissingCaptionTargets(*main, FindCaptionRows("TMainForm")).isEmpty())
      << frelin_test::MissingCaptionTargets(*main, FindCaptionRows("TMainForm")).join(u',').toStdString();
  // FindMenuAction proves only that an action exists; this set of the rows' actions shows whether
  // a menu item drives it.
  std::set<std::string> itemActions;
  for (const TMenuRow& row : MainMenuRows()) itemActions.insert(std::string(row.action));
  for (const TShortcutCommand& command : ShortcutCommands()) {
    SCOPED_TRACE(std::string(command.action));
    EXPECT_NE(FindMenuAction(*main, command.action), nullptr);
    // Only the layer and brush commands live without a menu item.
    const std::u16string id(command.id);
    // The exemption goes by the command's id, not its action, and comes after the lookup, so a
    // layer or brush command still needs an existing action.
    if (id.starts_with(u"Layer") || id.starts_with(u"Brush")) continue;
    EXPECT_TRUE(itemActions.count(std::string(command.action))) << "no menu item drives it";
  }
  // Every handler's name is a menu item or a command action: a misspelt row would never run.
  for (const std::span<const TCommand> table : AllCommandTables()) {
    for (const TCommand& command : table) {
      EXPECT_NE(FindMenuAction(*main, command.action), nullptr) << command.action;
    }
  }
}

TEST(MainMenu, CaptionsFollowTheInterfaceLanguageAndTheHelpMenuReadsTheSameInEach) {
  const std::pair<int, std::pair<QString, QString>> cases[] = {
      {0, {QStringLiteral("ファイル(&F)"), QStringLiteral("新規作成(&N)...")}},
      {1, {QStringLiteral("&File"), QStringLiteral("&New...")}},
      {2, {QStringLiteral("文件(&F)"), QStringLiteral("新建(&N)...")}},
  };
  for (const auto& [language, texts] : cases) {
    SCOPED_TRACE(language);
    test::TempDir dir;
    // The language setting decides, whatever the desktop's.
    {
      CConfigFile config;
      // The stored index is one above the case number: case 0 saves 1, case 1 saves 2 and case 2
      // saves 3.
      config.SetInt("MainWindow", "LangIndex", language + 1);
      std::filesystem::create_directories(dir.File("settings"));
      ASSERT_TRUE(config.Save(Utf8ToWide(dir.File("settings/config.xml"))));
    }
    auto main = MakeMain(dir);
    EXPECT_EQ(FindMenu(*main, "FileItem")->title(), texts.first);
    EXPECT_EQ(FindMenuAction(*main, "FileNewItem")->text(), texts.second);
    EXPECT_EQ(FindMenu(*main, "HelpItem")->title(), QStringLiteral("&Help"));
    EXPECT_EQ(FindMenuAction(*main, "HelpLangChineseItem")->text(), QStringLiteral("Chinese (Simplified)"));
    EXPECT_EQ(FindMenuAction(*main, "ViewZoom12Item")->text(), QStringLiteral("12.5%"));
  }
  // The last case leaves language 2 set for the whole process; without this, later tests would
  // start with its captions.
  SetUiLanguage(0);
}

TEST(MainMenu, WithoutADocumentEveryCommandIsHarmlessAndTheDocumentOnesAreDisabled) {
  test::TempDir dir;
  auto main = MakeMain(dir);
  main->UpdateCommandStates();
  for (const char* name :
       {"FileSaveItem", "FileCloseItem", "EditUndoItem", "ViewZoomInItem", "EditCutItem"}) {
    EXPECT_FALSE(FindMenuAction(*main, name)->isEnabled()) << name;
  }
  EXPECT_TRUE(FindMenuAction(*main, "FileNewItem")->isEnabled());
  // Commands that open a window of the desktop or end the run are left out.
  const std::set<std::string_view> skipped = {
      "ActionFileNew",       "ActionFileOpen",      "ActionFileShortcut", "FileQuitItem",
      "HelpVersionItem",     "HelpFolderItem",      "HelpLangAutoItem",   "HelpLangJapaneseItem",
      "HelpLangEnglishItem", "HelpLangChineseItem", "ActionFileClipboard"};
  // The program's settings dialogs open without a document; their own tests answer them.
  const std::set<std::string_view> settings = {"ActionFileEnv",        "ViewGridSetItem",
                                               "SelectSettingItem",    "FilePrintSetItem",
                                               "WindowTabSettingItem", "WindowInitItem"};
  // It is given no answers and must be alive before the first command runs: a text it has
  // collected by the end fails the test and is printed.
  frelin_test::CModalAnswers answers({});
  for (const TMenuRow& row : MainMenuRows()) {
    if (row.kind == MenuRowKind::Menu || row.kind == MenuRowKind::Separator) continue;
    if (skipped.count(CommandKeyOf(row)) || settings.count(CommandKeyOf(row))) continue;
    // RunCommand takes the same key as the two exclusion sets, which is why they mix Action names
    // with Item names.
    main->RunCommand(CommandKeyOf(row));
  }
  EXPECT_EQ(main->GetActiveChild(), nullptr);
  EXPECT_EQ(answers.Texts().size(), 0) << answers.Texts().join(u'|').toStdString();
}

// The language is chosen with no document open: meanwhile the Language submenu itself is greyed out,
// not opened onto four greyed items.
TEST(MainMenu, TheLanguageSubmenuIsGreyedOutWhileADocumentIsOpen) {
  test::TempDir dir;
  auto main = MakeMain(dir);
  main->show();
  QMenu* help = FindMenu(*main, "HelpItem");
  ASSERT_NE(help, nullptr);
  // Opens the Help menu as a user would and handles the pending events before reading the state,
  // so that what the form updates on opening has taken effect. The state is read before the menu
  // is hidden again.
  const auto languageShown = [&] {
    help->popup(main->geometry().center());
    QApplication::processEvents();
    const bool enabled = FindMenuAction(*main, "HelpLangItem")->isEnabled();
    help->hide();
    return enabled;
  };
  EXPECT_TRUE(languageShown());
  TMDIChild* child = main->NewDocument(64, 64, 600, LayerKind::Bit8, false, 0xFFFFFFFFu, -1);
  ASSERT_NE(child, nullptr);
  EXPECT_FALSE(languageShown());
  // This has to come before the closing, since no answers are prepared here for a question about
  // the document.
  child->MarkCloseConfirmed();
  main->MdiArea().closeAllSubWindows();
  QApplication::processEvents();
  EXPECT_TRUE(languageShown());
}

}  // namespace
}  // namespace zenk
