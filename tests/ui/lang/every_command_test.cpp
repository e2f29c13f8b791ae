// The key binding table against the main window: each of its commands has an action there, and the
// action is driven by a handler row, so that a key bound to it does something; the default keys are
// on the actions.
#include <gtest/gtest.h>

#include <QAction>

#include <string>

#include "core/base/text_convert.h"
#include "core/lang/shortcut_table.h"
#include "support/shortcut_text.h"
#include "support/temp_dir.h"
#include "ui/app/commands/command_table.h"
#include "ui/app/main_form.h"
#include "ui/app/main_menu.h"

namespace zenk {
namespace {

TEST(EveryCommand, ReachesAnActionOfTheMainWindowWithAHandler) {
  test::TempDir dir;
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  TMainForm main(startup);
  ASSERT_EQ(ShortcutCommands().size(), 139u);
  int shown = 0;
  for (const TShortcutCommand& command : ShortcutCommands()) {
    SCOPED_TRACE(std::string(command.action));
    QAction* action = FindMenuAction(main, command.action);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(main.actions().contains(action)) << "a key must work in every window of the program";
    const TCommand* row = FindCommand(command.action);
    ASSERT_NE(row, nullptr) << "no handler runs it";
    EXPECT_NE(row->run, nullptr);
    // With fresh settings the table holds the defaults, and the window has given them to its actions.
    const bool bound = !BindingTextOf(main.Shortcuts(), command.id).empty();
    EXPECT_EQ(!action->shortcut().isEmpty(), bound);
    shown += bound ? 1 : 0;
  }
  EXPECT_EQ(shown, 74);
}

}  // namespace
}  // namespace zenk
