/*
 * These tests apply a shortcut table to a window full of actions and then press keys to see which
 * actions run. The fixture names its actions after the commands, since ApplyShortcutsToActions is
 * given just the table, the window and the dispatcher. A change to the table reaches the actions
 * only when it is applied again. Counting triggered signals shows what a key did, while shortcut()
 * shows what the action displays.
 */
#include "platform/shortcut_actions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QTest>

#include "core/lang/shortcut_table.h"

namespace {

// A main window with one action for each of the 139 commands, named as the table names them.
class ShortcutActions : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& command : zenk::ShortcutCommands()) {
      auto* action = new QAction(&main);
      // The name is built from pointer and length, so it does not depend on a terminating zero.
      action->setObjectName(
          QString::fromUtf8(command.action.data(), static_cast<qsizetype>(command.action.size())));
    }
    main.show();
    // Key presses are sent to the main window, so it has to be active and hold the focus first.
    QApplication::setActiveWindow(&main);
    main.setFocus();
  }
  QAction* Action(const char* name) { return main.findChild<QAction*>(name); }
  int ActionsWithShortcuts() {
    int count = 0;
    for (QAction* action : main.findChildren<QAction*>()) count += action->shortcut().isEmpty() ? 0 : 1;
    return count;
  }

  // Declared before the dispatcher, which is given its address; members are destroyed in reverse,
  // so the dispatcher goes before its window.
  QMainWindow main;
  zenk::CShortcutDispatcher dispatcher{&main};
  zenk::CFrelinShortcut table;
};

TEST_F(ShortcutActions, TheDefaultsReachTheirActions) {
  zenk::ApplyShortcutsToActions(table, main, dispatcher);
  EXPECT_EQ(ActionsWithShortcuts(), 74);
  EXPECT_EQ(Action("ActionFileNew")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_EQ(Action("ActionEditFill")->shortcut(), QKeySequence(Qt::Key_Insert));
  EXPECT_EQ(Action("ActionSnapShapeGrid")->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(Action("ActionViewZoomOut")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
  int runs = 0;
  QObject::connect(Action("ActionSnapShapeGrid"), &QAction::triggered, [&] { ++runs; });
  QTest::keyClick(&main, Qt::Key_F1);
  // Exactly one run also shows that the shortcut displayed on the action and the dispatcher do not
  // both fire for one press.
  EXPECT_EQ(runs, 1);
}

TEST_F(ShortcutActions, AnEmptyTableLeavesNoActionAShortcut) {
  // Applied once with the defaults, so that the second call has real shortcuts to take away.
  zenk::ApplyShortcutsToActions(table, main, dispatcher);
  table.ClearAll();
  zenk::ApplyShortcutsToActions(table, main, dispatcher);
  EXPECT_EQ(ActionsWithShortcuts(), 0);
  int runs = 0;
  QObject::connect(Action("ActionFileNew"), &QAction::triggered, [&] { ++runs; });
  QTest::keyClick(&main, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(runs, 0);
}

TEST_F(ShortcutActions, KeysThatBindNothingAndDuplicatesFromAFile) {
  // As a hand-edited file may leave them: an unknown key text, flags without a key, and one key on
  // two commands, which goes to the first in table order.
  table.ApplyBinding({u"FileOpen", false, false, false, u"Space"});
  // Bindings name a command by its id, "FileSave", while the action carries the prefix:
  // "ActionFileSave". Ctrl without a key must leave the action bare, not keep its former shortcut.
  table.ApplyBinding({u"FileSave", true, false, false, u""});
  table.ApplyBinding({u"EditUndo", false, false, false, u"Q"});
  table.ApplyBinding({u"ToolBrush", false, false, false, u"Q"});
  zenk::ApplyShortcutsToActions(table, main, dispatcher);
  EXPECT_TRUE(Action("ActionFileOpen")->shortcut().isEmpty());
  EXPECT_TRUE(Action("ActionFileSave")->shortcut().isEmpty());
  int undo = 0;
  int brush = 0;
  QObject::connect(Action("ActionEditUndo"), &QAction::triggered, [&] { ++undo; });
  QObject::connect(Action("ActionToolBrush"), &QAction::triggered, [&] { ++brush; });
  QTest::keyClick(&main, Qt::Key_Q);
  EXPECT_EQ(undo, 1);
  EXPECT_EQ(brush, 0);
}

TEST_F(ShortcutActions, FixedBindingsStayWhenTheTableIsApplied) {
  auto* tab = new QAction(&main);
  int runs = 0;
  QObject::connect(tab, &QAction::triggered, [&] { ++runs; });
  // Bound before the table is applied, so the test fails if applying drops bindings that did not
  // come from the table.
  dispatcher.BindFixed(tab, {zenk::VirtualKey::Tab});
  zenk::ApplyShortcutsToActions(table, main, dispatcher);
  QTest::keyClick(&main, Qt::Key_Tab);
  EXPECT_EQ(runs, 1);
}

}  // namespace
