/*
 * Tests the shortcut editor: its category list, the rows of the chosen category, and the buttons
 * that edit, clear or reset bindings. Changes go into the shared table at once and the rows
 * follow; closing the window without OK has to bring the earlier bindings back. Modal windows
 * block the call that opens them, so a test queues its step with `OnNextModal` first and then
 * makes the click or call that opens the window. Steps can be nested, one for the editor and one
 * for the window it opens.
 */
#include "ui/lang/shortcut_win.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/lang/shortcut_table.h"
#include "core/lang/ui_language.h"
#include "support/caption_check.h"
#include "support/shortcut_text.h"

namespace {

using zenk::CFrelinShortcut;
using zenk::TFormShortcut;

// Runs `step` on the next modal window that opens, once the event loop has shown it.
void OnNextModal(std::function<void(QWidget&)> step) {
  // The zero timer fires inside the event loop that the modal window starts, so this must be
  // called before the window is opened. The step has to close that window, or the opening call
  // does not return. The assertion leaves just this lambda, not the test.
  QTimer::singleShot(0, [step] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    step(*modal);
  });
}

// Finds the button by its full text, mnemonic included, so "&No" matches and "No" does not. The
// loop ends at the click, since that can close the box whose buttons it walks.
void Answer(QWidget& modal, const QString& button) {
  auto* box = qobject_cast<QMessageBox*>(&modal);
  ASSERT_NE(box, nullptr);
  for (QAbstractButton* b : box->buttons()) {
    if (b->text() == button) return b->click();
  }
  ADD_FAILURE() << "no button " << button.toStdString();
}

// Holds an editor over a default table. The window is not shown here, because some tests show it
// themselves and others let `EditShortcuts` run it modally.
class ShortcutEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    zenk::SetUiLanguage(1);
    editor = std::make_unique<TFormShortcut>(nullptr, table);
  }
  void TearDown() override { zenk::SetUiLanguage(0); }

  // A row that does not exist gives an empty list, so a comparison fails instead of reading
  // through a null item.
  QStringList Row(int row) const {
    QTreeWidgetItem* item = editor->ListView->topLevelItem(row);
    return item ? QStringList{item->text(0), item->text(1)} : QStringList{};
  }
  // Setting the current item also selects it and raises the selection signals, with no mouse event
  // involved.
  void SelectRow(int row) { editor->ListView->setCurrentItem(editor->ListView->topLevelItem(row)); }

  CFrelinShortcut table;
  std::unique_ptr<TFormShortcut> editor;
};

TEST_F(ShortcutEditor, ShowsTheCategoriesAndTheFileCommandsInEnglish) {
  editor->show();
  EXPECT_EQ(editor->windowTitle(), "Shortcut Settings");
  ASSERT_EQ(editor->ListBoxMenu->count(), 10);
  EXPECT_EQ(editor->ListBoxMenu->item(0)->text(), "File");
  EXPECT_EQ(editor->ListBoxMenu->item(9)->text(), "Brush");
  ASSERT_EQ(editor->ListView->topLevelItemCount(), 11);
  EXPECT_EQ(Row(0), (QStringList{"New", "Ctrl+N"}));
  EXPECT_EQ(Row(1), (QStringList{"New Project", ""}));
  EXPECT_EQ(Row(10), (QStringList{"Settings", "Ctrl+K"}));
  EXPECT_EQ(editor->ListView->headerItem()->text(0), "Action");
  EXPECT_EQ(editor->BitBtnOk->text(), "OK");

  // Choosing another category refills the rows, so row 0 is now the first command of category 8
  // and no longer "New".
  editor->ListBoxMenu->setCurrentRow(8);
  EXPECT_EQ(Row(0), (QStringList{"Add (1bpp)", "Ctrl+Shift+1"}));
}

TEST_F(ShortcutEditor, EditAndClearFollowTheSelection) {
  editor->show();
  EXPECT_FALSE(editor->ButtonEdit->isEnabled());
  EXPECT_FALSE(editor->ButtonClear->isEnabled());
  SelectRow(0);  // by the keyboard or the program as well as by a click
  EXPECT_TRUE(editor->ButtonEdit->isEnabled());
  EXPECT_TRUE(editor->ButtonClear->isEnabled());

  // Clearing empties the binding in both the list and the table, and drops the selection, which
  // disables the buttons again.
  QTest::mouseClick(editor->ButtonClear, Qt::LeftButton);
  EXPECT_EQ(Row(0), (QStringList{"New", ""}));
  EXPECT_EQ(BindingTextOf(table, u"FileNew"), u"");
  EXPECT_TRUE(editor->ListView->selectedItems().isEmpty());
  EXPECT_FALSE(editor->ButtonEdit->isEnabled());
}

TEST_F(ShortcutEditor, InitializeAsksAndOnlyYesRestoresTheDefaults) {
  editor->show();
  // Emptied behind the editor's back, so that after "No" the binding must still be missing and
  // after "Yes" it can come only from the reset.
  table.ClearAll();
  OnNextModal([](QWidget& box) {
    EXPECT_EQ(box.windowTitle(), "frelin+");
    EXPECT_EQ(qobject_cast<QMessageBox*>(&box)->text(), "Are you sure you want to initialize?");
    Answer(box, "&No");
  });
  QTest::mouseClick(editor->ButtonInit, Qt::LeftButton);
  EXPECT_EQ(BindingTextOf(table, u"FileNew"), u"");

  OnNextModal([](QWidget& box) { Answer(box, "&Yes"); });
  QTest::mouseClick(editor->ButtonInit, Qt::LeftButton);
  EXPECT_EQ(BindingTextOf(table, u"FileNew"), u"Ctrl+N");
  EXPECT_EQ(Row(0), (QStringList{"New", "Ctrl+N"}));
}

TEST_F(ShortcutEditor, TheCloseBoxUndoesEveryChangeAResetIncluded) {
  // A full copy taken before the first change; the table is compared with it row by row at the
  // end.
  const CFrelinShortcut before = table;
  OnNextModal([this](QWidget&) {
    SelectRow(0);
    editor->ButtonClear->click();
    OnNextModal([](QWidget& box) { Answer(box, "&Yes"); });
    editor->ButtonInit->click();
    // The table began with the defaults, so a reset alone would look like a successful undo.
    // Another row is therefore cleared after it.
    SelectRow(3);
    editor->ButtonClear->click();
    editor->close();
  });
  EXPECT_FALSE(zenk::EditShortcuts(*editor, table));
  for (std::size_t i = 0; i < table.Count(); ++i) {
    SCOPED_TRACE(std::string(table.At(i).id.begin(), table.At(i).id.end()));
    EXPECT_TRUE(table.At(i).SameBinding(before.At(i)));
  }
}

TEST_F(ShortcutEditor, EditingWithATakenKeyAndOverwriteMovesTheBinding) {
  OnNextModal([this](QWidget&) {
    SelectRow(1);  // New Project
    // Queued before the Edit click, because that click does not return until the capture window
    // has closed. By then both rows are already refilled.
    OnNextModal([this](QWidget& input) {
      QTest::keyPress(&input, Qt::Key_Control, Qt::ControlModifier);
      QTest::keyPress(&input, Qt::Key_N, Qt::ControlModifier);
      auto& form = editor->InputWindow();
      EXPECT_EQ(form.Label2->text(), "Key is duplicated.");
      EXPECT_EQ(form.Label3->text(), "File -> New");
      EXPECT_FALSE(form.BitBtnOk->isEnabled());
      form.ButtonOver->click();
    });
    editor->ButtonEdit->click();
    EXPECT_EQ(Row(0), (QStringList{"New", ""}));
    EXPECT_EQ(Row(1), (QStringList{"New Project", "Ctrl+N"}));
    editor->BitBtnOk->click();
  });
  // True means the window was left with OK, and the moved binding stays in the table.
  EXPECT_TRUE(zenk::EditShortcuts(*editor, table));
  EXPECT_EQ(BindingTextOf(table, u"FileNewProject"), u"Ctrl+N");
  EXPECT_EQ(BindingTextOf(table, u"FileNew"), u"");
}

TEST_F(ShortcutEditor, AFreeKeyConfirmedWithOkBindsTheCommand) {
  editor->show();
  SelectRow(1);
  // The editor is shown without being modal here, so the capture window is the first modal one.
  // Return closes it, and the editor then writes the captured Ctrl+M into the table.
  OnNextModal([](QWidget& input) {
    QTest::keyPress(&input, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(&input, Qt::Key_M, Qt::ControlModifier);
    QTest::keyRelease(&input, Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(&input, Qt::Key_Return);
  });
  editor->ButtonEdit->click();
  EXPECT_EQ(Row(1), (QStringList{"New Project", "Ctrl+M"}));
  EXPECT_EQ(BindingTextOf(table, u"FileNewProject"), u"Ctrl+M");
}

}  // namespace

#include "core/lang/caption_table.h"
#include "platform/caption_applier.h"

namespace {

// An empty list means that no caption row lacks its control. The capture window is reached through
// the editor and can be checked without being opened.
TEST(ShortcutWindows, EveryCaptionRowFindsItsControl) {
  zenk::CFrelinShortcut table;
  zenk::TFormShortcut editor(nullptr, table);
  EXPECT_EQ(frelin_test::MissingCaptionTargets(editor, zenk::FindCaptionRows("TFormShortcut")),
            QStringList());
  EXPECT_EQ(
      frelin_test::MissingCaptionTargets(editor.InputWindow(), zenk::FindCaptionRows("TFormShortcutInput")),
      QStringList());
}

}  // namespace
