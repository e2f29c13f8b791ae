// The Tool and Window commands of the main window, run as their menu items and keys run them.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include <memory>

#include "core/base/text_convert.h"
#include "platform/image_panel.h"
#include "support/temp_dir.h"
#include "ui/app/main_form.h"
#include "ui/app/main_menu.h"
#include "ui/app/modal_answers.h"
#include "ui/panels/toolbar/tool_table.h"
#include "ui/panels/toolbar/toolbar_win.h"

namespace zenk {
namespace {

// The settings go to the temporary folder, so the user's own stay untouched. The tests declare the
// folder before the form, so it outlives the form.
std::unique_ptr<TMainForm> MakeMain(const test::TempDir& dir) {
  TStartup startup;
  startup.settingsFolder = Utf8ToWide(dir.File("settings")) + u"/";
  return std::make_unique<TMainForm>(startup);
}

// The first activation places the tool windows, from the event loop: wait until it did, however busy the
// machine is.
void ShowFirstTime(TMainForm& main) {
  main.show();
  main.activateWindow();
  const TFormToolbar* toolbar = main.ToolWindows().Find<TFormToolbar>();
  // A failed ASSERT here leaves only this helper, not the calling test, so a test that depends on
  // the toolbar has to check it again.
  ASSERT_TRUE(QTest::qWaitFor([toolbar] { return toolbar->IsFrameShown(); }, 10000));
}

// Compares the choice kept for every kind, not just the active one, so a command that alters
// another kind's setting by mistake is noticed.
bool SameTool(const TMangaToolState& a, const TMangaToolState& b) {
  return a.kind == b.kind && a.paint == b.paint && a.fill == b.fill && a.select == b.select &&
         a.object == b.object && a.move == b.move && a.view == b.view;
}

TEST(ToolCommands, EachCommandSetsTheToolItsButtonSets) {
  test::TempDir dir;
  auto main = MakeMain(dir);
  TFormToolbar* toolbar = main->ToolWindows().Find<TFormToolbar>();
  ASSERT_NE(toolbar, nullptr);
  for (std::int32_t index = 0; index < kToolCount; ++index) {
    const std::string action(ToolRows()[index].action);
    SCOPED_TRACE(action);
    // The button first, from a tool of another kind.
    main->RunCommand(index == 24 ? "ActionToolBrush" : "ActionToolHandMove");
    // Buttons stand in two columns of 24-pixel cells behind a margin of 1, and the click goes to
    // the middle. Index 5 is column 1, row 2, at (37, 61).
    QTest::mouseClick(&toolbar->Panel(), Qt::LeftButton, {},
                      QPoint(1 + (index % 2) * 24 + 12, 1 + (index / 2) * 24 + 12));
    const TMangaToolState byButton = main->ToolState();
    // Back to the starting tool; otherwise the button's result would still be set, and a command
    // that does nothing would pass.
    main->RunCommand(index == 24 ? "ActionToolBrush" : "ActionToolHandMove");
    main->RunCommand(action);
    EXPECT_TRUE(SameTool(main->ToolState(), byButton));
    EXPECT_EQ(toolbar->GetCurrentToolIndex(), index);
    // The toolbar's stored tool has to follow the command as well, not only the main window's
    // state.
    EXPECT_TRUE(SameTool(toolbar->SavedTool(), byButton));
    QAction* item = FindMenuAction(*main, action);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isChecked());
  }
}

TEST(WindowCommands, TabTwiceRestoresTheToolbarAndTheResetAsksFirst) {
  test::TempDir dir;
  auto main = MakeMain(dir);
  ShowFirstTime(*main);
  TFormToolbar* toolbar = main->ToolWindows().Find<TFormToolbar>();
  ASSERT_TRUE(toolbar->IsFrameShown());
  main->RunCommand("WindowTabItem");
  EXPECT_FALSE(toolbar->IsFrameShown());
  // Hiding with Tab must not count as closing: the remembered visibility stays on, and the second
  // Tab relies on it.
  EXPECT_TRUE(toolbar->RememberedVisible());
  main->RunCommand("WindowTabItem");
  EXPECT_TRUE(toolbar->IsFrameShown());

  // Moves the toolbar to a spot away from its default place, so a reset can be seen.
  toolbar->PlaceFrame(QPoint(3, 100));
  ASSERT_EQ(toolbar->FrameGeometry().topLeft(), QPoint(3, 100));
  {
    // The answer is No. Exactly one question must have been asked, and the toolbar must stay where
    // it was put.
    frelin_test::CModalAnswers answers({QMessageBox::NoRole});
    main->RunCommand("WindowInitItem");
    EXPECT_EQ(answers.Texts().size(), 1);
  }
  EXPECT_EQ(toolbar->FrameGeometry().topLeft(), QPoint(3, 100));
  {
    frelin_test::CModalAnswers answers({QMessageBox::YesRole});
    main->RunCommand("WindowInitItem");
  }
  EXPECT_NE(toolbar->FrameGeometry().topLeft(), QPoint(3, 100));
}

TEST(WindowCommands, TheTabKeyBeatsFocusTraversalInAToolWindow) {
  test::TempDir dir;
  auto main = MakeMain(dir);
  ShowFirstTime(*main);
  TFormToolbar* toolbar = main->ToolWindows().Find<TFormToolbar>();
  // The key has to arrive in the tool window, not in the main window, where the shortcut would be
  // the easier case.
  toolbar->Dock().activateWindow();
  // With a focusable panel Qt would normally use Tab to move the focus; the command has to win
  // over that.
  toolbar->Panel().setFocusPolicy(Qt::StrongFocus);
  toolbar->Panel().setFocus();
  QTest::keyClick(&toolbar->Panel(), Qt::Key_Tab);
  EXPECT_TRUE(main->ToolWindows().IsHidden());
  EXPECT_FALSE(toolbar->IsFrameShown());
}

}  // namespace
}  // namespace zenk
