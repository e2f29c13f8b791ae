/*
 * Drives the key capture dialog with synthetic key events and reads its labels, its buttons and
 * the shortcut table it works on. A press builds up a combination, the dialog looks it up in the
 * table, and the verdict decides whether OK or Overwrite is offered. The two ways out differ:
 * Overwrite writes the table itself, while OK leaves the result in `Captured()` for the caller to
 * store. The fixture fills `Captured()` before it shows the window, and showing clears whatever an
 * earlier combination left.
 */
#include "ui/lang/shortcut_input_win.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "core/lang/shortcut_table.h"
#include "core/lang/ui_language.h"
#include "support/shortcut_text.h"

namespace {

using zenk::CFrelinShortcut;
using zenk::CShortcutPattern;
using zenk::TFormShortcutInput;

// The capture window over a default table, shown (not modally) for "FileNewProject" in English.
class ShortcutInput : public ::testing::Test {
 protected:
  // The expected labels are English, so the language is switched before the command names are set
  // and the form is built.
  void SetUp() override {
    zenk::SetUiLanguage(1);
    zenk::SetCommandNames(table);
    form = std::make_unique<TFormShortcutInput>(nullptr, table);
    form->Captured() = Command(u"FileNewProject");
    form->show();
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
  }
  // The interface language is shared by the whole process, so it is put back for the tests that
  // run later.
  void TearDown() override { zenk::SetUiLanguage(0); }

  // Returns a copy of the table row with this id. An unknown id marks the test failed but does not
  // stop it; the caller goes on with an empty pattern.
  CShortcutPattern Command(std::u16string_view id) const {
    for (std::size_t i = 0; i < table.Count(); ++i) {
      if (table.At(i).id == id) return table.At(i);
    }
    ADD_FAILURE() << "no command";
    return {};
  }
  // The event goes straight to the form, so it does not matter which child has the focus.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyPress(form.get(), key, modifiers);
  }
  void Release(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyRelease(form.get(), key, modifiers);
  }

  // Declared before `form`, so it is destroyed after the dialog that works on it.
  CFrelinShortcut table;
  std::unique_ptr<TFormShortcutInput> form;
};

TEST_F(ShortcutInput, ATakenCombinationNamesItsOwnerAndOverwriteMovesIt) {
  Press(Qt::Key_Control, Qt::ControlModifier);
  Press(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(form->Label1->text(), "Ctrl + N");
  EXPECT_EQ(form->Label2->text(), "Key is duplicated.");
  EXPECT_EQ(form->Label3->text(), "File -> New");
  EXPECT_FALSE(form->BitBtnOk->isEnabled());
  EXPECT_TRUE(form->ButtonOver->isVisible());

  // Two rows change at once: the old owner loses Ctrl+N and the captured command gets it, so the
  // combination is never bound twice.
  QTest::mouseClick(form->ButtonOver, Qt::LeftButton);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(BindingTextOf(table, u"FileNew"), u"");
  EXPECT_EQ(BindingTextOf(table, u"FileNewProject"), u"Ctrl+N");
}

TEST_F(ShortcutInput, ACommandsOwnBindingCountsAsTakenAndOverwriteKeepsIt) {
  form->Captured() = Command(u"FileNew");
  // The captured command was replaced while the window was open, so the window is shown again to
  // start from it, in the order `SetUp` uses.
  form->hide();
  form->show();
  Press(Qt::Key_Control, Qt::ControlModifier);
  Press(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(form->Label3->text(), "File -> New");
  QTest::mouseClick(form->ButtonOver, Qt::LeftButton);
  EXPECT_EQ(BindingTextOf(table, u"FileNew"), u"Ctrl+N");
}

TEST_F(ShortcutInput, AFreeCombinationEnablesOkAndLeavesTheTableToTheEditor) {
  Press(Qt::Key_Control, Qt::ControlModifier);
  Press(Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(form->Label2->text(), "OK");
  EXPECT_TRUE(form->BitBtnOk->isEnabled());
  // OK is enabled here but not pressed. The captured pattern already holds the combination while
  // the table row is still empty.
  const CShortcutPattern& captured = form->Captured();
  EXPECT_EQ(captured.id, u"FileNewProject");
  EXPECT_TRUE(captured.ctrl);
  EXPECT_FALSE(captured.shift);
  EXPECT_EQ(captured.key, u"M");
  EXPECT_EQ(BindingTextOf(table, u"FileNewProject"), u"");
}

// With no usable key the label keeps just the modifier prefix, such as "Ctrl + " for Ctrl and
// minus, and neither button can store it. The keypad 5 counts as such a key too.
TEST_F(ShortcutInput, AKeyWithoutTextLeavesNothingToStore) {
  struct TCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* label1;
  };
  const TCase cases[] = {
      {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "Shift + "},
      {"F13", Qt::Key_F13, Qt::NoModifier, ""},
      {"keypad digit", Qt::Key_5, Qt::KeypadModifier, ""},
      {"minus", Qt::Key_Minus, Qt::ControlModifier, "Ctrl + "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Reopening empties the labels, so a case cannot pass on what the one before it left.
    form->hide();
    form->show();
    Press(c.key, c.modifiers);
    EXPECT_EQ(form->Label1->text(), c.label1);
    EXPECT_FALSE(form->BitBtnOk->isEnabled());
    EXPECT_FALSE(form->ButtonOver->isVisible());
    Release(c.key, c.modifiers);
  }
}

// Holding a taken Ctrl+N and then pressing Shift empties the key: the verdict for Ctrl+N must not
// stay, or Overwrite would store "Ctrl+Shift+" and OK would close on nothing.
TEST_F(ShortcutInput, ATakenCombinationThatLosesItsKeyOffersNeitherOkNorOverwrite) {
  Press(Qt::Key_Control, Qt::ControlModifier);
  Press(Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(form->ButtonOver->isVisible());
  Press(Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(form->Label1->text(), "Ctrl + Shift + ");
  EXPECT_FALSE(form->ButtonOver->isVisible());
  EXPECT_FALSE(form->BitBtnOk->isEnabled());
  EXPECT_EQ(form->Label2->text(), "");
  EXPECT_EQ(form->Label3->text(), "");
}

TEST_F(ShortcutInput, AutoRepeatReleasesDoNotEndTheCombination) {
  // A held key repeats as release and press pairs marked as auto-repeat.
  QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier, QString(), true);
  Press(Qt::Key_Control, Qt::ControlModifier);
  // `QTest::keyRelease` has no argument for the auto-repeat flag, so a hand-made event is sent.
  QApplication::sendEvent(form.get(), &repeatRelease);
  Press(Qt::Key_Control, Qt::ControlModifier);
  Press(Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(form->Label1->text(), "Ctrl + M");
}

// Up is bound in the default table, so it shows that arrows reach the capture and are looked up
// like other keys.
TEST_F(ShortcutInput, ArrowsAreCapturedAndTheReleaseStartsAFreshCombination) {
  Press(Qt::Key_Up);
  EXPECT_EQ(form->Label1->text(), "Up");
  EXPECT_EQ(form->Label2->text(), "Key is duplicated.");  // "Reset Rotation/Flip"
  Release(Qt::Key_Up);
  Press(Qt::Key_Control, Qt::ControlModifier);
  Release(Qt::Key_Control);
  Press(Qt::Key_N);
  EXPECT_EQ(form->Label1->text(), "N");  // Ctrl was released before N
}

// Letting go of all keys keeps the finished combination on offer. Return then acts as OK and is
// not captured itself, which is why the key is still "M".
TEST_F(ShortcutInput, EnterConfirmsAFreeCombinationAndEscCancels) {
  Press(Qt::Key_Control, Qt::ControlModifier);
  Press(Qt::Key_M, Qt::ControlModifier);
  Release(Qt::Key_M, Qt::ControlModifier);
  Release(Qt::Key_Control);
  Press(Qt::Key_Return);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(form->Captured().key, u"M");

  form->show();
  Press(Qt::Key_Escape);
  EXPECT_EQ(form->result(), QDialog::Rejected);
}

// Ctrl+M was free and had enabled OK. If that verdict outlived the hide, OK could confirm a
// combination that the reopened window no longer shows.
TEST_F(ShortcutInput, ShowingAgainStartsWaiting) {
  Press(Qt::Key_Control, Qt::ControlModifier);
  Press(Qt::Key_M, Qt::ControlModifier);
  form->hide();
  form->show();
  EXPECT_EQ(form->Label1->text(), "");
  EXPECT_EQ(form->Label2->text(), "");
  EXPECT_FALSE(form->BitBtnOk->isEnabled());
  EXPECT_FALSE(form->ButtonOver->isVisible());
}

}  // namespace
