/*
 * These tests send key events to focused widgets and check which commands the dispatcher runs. The
 * fixture binds the default table to actions on the main window, and each trigger is counted in
 * `runs` under its command id. A test calls Focus first and then Type, which sends the key to
 * whatever holds the focus, often a button or text field in a separate floating window. The cases
 * cover who gets a key first: the command, the text field, a modal dialog or the toolkit's own
 * focus handling.
 */
#include "platform/shortcut_dispatcher.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <map>
#include <string>

#include "core/lang/key_text.h"
#include "core/lang/shortcut_table.h"
#include "platform/tool_window.h"
#include "support/tool_window_host.h"

namespace {

using zenk::CShortcutDispatcher;
using zenk::TKeyBinding;
using zenk::VirtualKey;

// A tool window with one text field and two buttons: the field competes for typed keys, and the
// second button gives Tab somewhere to move the focus.
class CFloating final : public zenk::CToolWindow {
 public:
  explicit CFloating(zenk::IToolWindowHost& host)
      : CToolWindow(host, "TFormFloating", "FloatingWindow", zenk::ToolFrame::Sizeable) {
    AddWidget(EditName = Edit("EditName"));
    AddWidget(ButtonFirst = Button("ButtonFirst"));
    AddWidget(ButtonSecond = Button("ButtonSecond"));
  }
  QLineEdit* EditName;
  QPushButton* ButtonFirst;
  QPushButton* ButtonSecond;
  void SetDefaultPlacement() override {}
};

// A main window with the default bindings of the command table on actions named after the
// commands, and a floating tool window with a text field.
class Shortcuts : public ::testing::Test {
 protected:
  void SetUp() override {
    main.setObjectName("TMainForm");
    dispatcher = new CShortcutDispatcher(&main);
    const zenk::CFrelinShortcut table;
    for (std::size_t i = 0; i < table.Count(); ++i) {
      const zenk::CShortcutPattern& command = table.At(i);
      auto* action = new QAction(&main);
      const std::string id(command.id.begin(), command.id.end());
      action->setObjectName(QString::fromStdString(id));
      // The id is copied into the lambda because the loop variable is gone by the time a key
      // triggers the action.
      QObject::connect(action, &QAction::triggered, [this, id] { ++runs[id]; });
      const auto key = zenk::KeyCodeOf(command.key);
      // A command whose key text has no code is still passed to Bind, with None as its key.
      dispatcher->Bind(action, {key.value_or(VirtualKey::None), command.ctrl, command.shift, command.alt});
    }
    floating = new CFloating(host);
    main.show();
    floating->SetShown(true);
  }

  // Gives `widget` the focus in its active window, as a click would.
  void Focus(QWidget* widget) {
    // The window is activated before the widget takes the focus, because
    // QApplication::focusWidget(), which Type relies on, reports the focus of the active window.
    QApplication::setActiveWindow(widget->window());
    widget->setFocus();
  }
  // One press and release sent the way the desktop sends them: to the focused control.
  void Type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    // This leaves Type alone, not the calling test, so a missing focus also shows up in the counts
    // that follow.
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
  }

  zenk::CTestToolHost host;
  // Refers into `host`, so `host` must stay declared above it.
  QMainWindow& main = host.main;
  CShortcutDispatcher* dispatcher = nullptr;
  CFloating* floating = nullptr;
  std::map<std::string, int> runs;
};

TEST_F(Shortcuts, RealKeyEventsReachTheirCommandsFromAFloatingToolWindow) {
  struct TCase {
    const char* command;
    int key;
    Qt::KeyboardModifiers modifiers;
  };
  // As a US layout sends them: Ctrl+Shift+3 arrives as "#", ":" and "@" need Shift.
  const TCase cases[] = {
      {"LayerAdd32", Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier},
      {"LayerAdd1", Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier},
      {"BrushPrev", Qt::Key_BracketLeft, Qt::NoModifier},
      {"BrushSizeLarge", Qt::Key_At, Qt::NoModifier},     // the "@" key of a Japanese layout
      {"BrushSizeLarge", Qt::Key_At, Qt::ShiftModifier},  // Shift+2 of a US layout
      {"LayerAdd8", Qt::Key_At, Qt::ControlModifier | Qt::ShiftModifier},
      {"BrushSizeSmall", Qt::Key_Colon, Qt::ShiftModifier},
      {"ViewZoomIn", Qt::Key_Semicolon, Qt::ControlModifier},
      {"EditFill", Qt::Key_Insert, Qt::NoModifier},
      {"EditFillPat", Qt::Key_Insert, Qt::ShiftModifier},
      {"ViewLeft", Qt::Key_Left, Qt::NoModifier},
      {"ViewFlipInit", Qt::Key_Up, Qt::NoModifier},
      {"ViewRight", Qt::Key_Right, Qt::NoModifier},
      {"ViewFlip", Qt::Key_Down, Qt::NoModifier},
      {"SnapGrid", Qt::Key_F1, Qt::NoModifier},
      {"FileNew", Qt::Key_N, Qt::ControlModifier},
      {"ToolFillRect", Qt::Key_N, Qt::NoModifier},
  };
  // A focused button would normally use the arrow keys to move the focus, so the arrow cases also
  // show that the commands come first. Key_At is read in two ways below: as the "@" key with or
  // without Shift, but as the digit 2 with Ctrl+Shift.
  Focus(floating->ButtonFirst);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.command);
    runs.clear();
    Type(c.key, c.modifiers);
    EXPECT_EQ(runs[c.command], 1);
    // Looking up a missing id in the map adds it with 0, so a wrong command fails both checks: its
    // own entry makes the size 2.
    EXPECT_EQ(runs.size(), 1u);
  }
}

TEST_F(Shortcuts, TypingInATextFieldRunsNoCommandButCtrlShortcutsStillWork) {
  Focus(floating->EditName);
  Type(Qt::Key_B);
  Type(Qt::Key_Left);
  Type(Qt::Key_Delete);
  Type(Qt::Key_1);
  EXPECT_TRUE(runs.empty());
  // The text proves that the four keys reached the field: B is typed, Left puts the cursor before
  // it, Delete removes it, and 1 is inserted.
  EXPECT_EQ(floating->EditName->text(), "1");
  Type(Qt::Key_Z, Qt::ControlModifier);  // the field's own undo
  EXPECT_TRUE(runs.empty());
  // Ctrl+S and F1 mean nothing to a line edit, so they go on to their commands, unlike Ctrl+Z
  // above.
  Type(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(runs["FileSave"], 1);
  Type(Qt::Key_F1);
  EXPECT_EQ(runs["SnapGrid"], 1);
}

TEST_F(Shortcuts, NothingRunsWhileAModalDialogIsOpen) {
  QDialog dialog(&main);
  auto* layout = new QVBoxLayout(&dialog);
  auto* button = new QPushButton("OK", &dialog);
  layout->addWidget(button);
  // Queued before exec() blocks, so the keys are typed while the dialog is open; reject() then
  // ends exec() and lets the test go on.
  QTimer::singleShot(0, [&] {
    Focus(button);
    Type(Qt::Key_B);
    Type(Qt::Key_N, Qt::ControlModifier);
    dialog.reject();
  });
  dialog.exec();
  EXPECT_TRUE(runs.empty());
}

TEST_F(Shortcuts, TabIsTakenBeforeFocusMovesAndADisabledActionStillRuns) {
  auto* toggle = new QAction(&main);
  int toggles = 0;
  QObject::connect(toggle, &QAction::triggered, [&] { ++toggles; });
  // Qt does not activate a disabled action, so the dispatcher has to get it to run and leave it
  // disabled afterwards.
  toggle->setEnabled(false);  // as a menu left it when it last opened
  dispatcher->Bind(toggle, {VirtualKey::Tab});
  Focus(floating->ButtonFirst);
  Type(Qt::Key_Tab);
  EXPECT_EQ(toggles, 1);
  // Had Tab reached the toolkit, the focus would have left ButtonFirst.
  EXPECT_EQ(QApplication::focusWidget(), floating->ButtonFirst);
  EXPECT_FALSE(toggle->isEnabled());
}

TEST_F(Shortcuts, TwoCommandsWithOneKeyGiveItToTheFirstBound) {
  auto* later = new QAction(&main);
  // Also where the actions sit on the focused window itself, which the toolkit would find ambiguous.
  main.addAction(later);
  main.addAction(main.findChild<QAction*>("FileNew"));
  int laterRuns = 0;
  QObject::connect(later, &QAction::triggered, [&] { ++laterRuns; });
  // SetUp has already bound Ctrl+N to FileNew, which makes this the later of the two bindings.
  dispatcher->Bind(later, {zenk::LetterKey('N'), true});
  for (QWidget* where : {static_cast<QWidget*>(floating->ButtonFirst), static_cast<QWidget*>(&main)}) {
    Focus(where);
    Type(Qt::Key_N, Qt::ControlModifier);
  }
  // One press in the floating window and one in the main window make two runs, none of them for
  // the later action.
  EXPECT_EQ(runs["FileNew"], 2);
  EXPECT_EQ(laterRuns, 0);
}

TEST_F(Shortcuts, ActionsShowTheirKeysAndClearForgetsThem) {
  auto* action = main.findChild<QAction*>("LayerAdd1");
  ASSERT_NE(action, nullptr);
  // The action shows the digit with Shift, although a US layout reports the same press as "!".
  EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_1));
  // Clear must undo both effects of Bind: the shortcut shown on the action and the key's hold on
  // its command.
  dispatcher->Clear();
  EXPECT_TRUE(action->shortcut().isEmpty());
  Focus(floating->ButtonFirst);
  Type(Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(runs.empty());
}

}  // namespace
