/*
 * Drives the name prompt and the move dialog through their own widgets, with a real modal run
 * where the result matters. Answer queues its work before ShowModal blocks, so the callback runs
 * inside the dialog's event loop, acts on the widgets and closes the dialog with the wanted
 * result. The table test needs no modal run: it reads the OK button after each change of the combo
 * box.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <functional>

#include "ui/brushui/move_item_win.h"
#include "ui/brushui/name_win.h"

namespace zenk {
namespace {

/// Shows `dialog` modally, runs `answer` on it once it is up, and closes it with `close`.
ModalResult Answer(CDialog& dialog, const std::function<void()>& answer, ModalResult close) {
  // Queued before ShowModal, since that call blocks and a zero timer fires only once an event loop
  // runs. The captured references stay valid because this function waits for the modal run to end.
  QTimer::singleShot(0, &dialog, [&] {
    QApplication::processEvents();
    answer();
    dialog.CloseWith(close);
  });
  return dialog.ShowModal();
}

TEST(NameDialog, APresetTextIsSelectedSoThatTypingReplacesIt) {
  TFormName form(nullptr);
  form.EditName->setText(QStringLiteral("Group"));
  QString typed;
  const ModalResult result = Answer(
      form,
      [&] {
        EXPECT_EQ(form.EditName->selectedText(), QStringLiteral("Group"));
        // QLineEdit::insert replaces a selection; without one, "Inks" would be joined to "Group".
        form.EditName->insert(QStringLiteral("Inks"));
        typed = form.EditName->text();
      },
      ModalResult::Ok);
  EXPECT_EQ(result, ModalResult::Ok);
  EXPECT_EQ(typed, QStringLiteral("Inks"));
}

TEST(NameDialog, ReturnsAnyTextTheEmptyOneAndBlanksIncluded) {
  TFormName form(nullptr);
  for (const QString& text : {QString(), QStringLiteral("  a b  "), QStringLiteral("../x")}) {
    SCOPED_TRACE(text.toStdString());
    // Put back on each pass, so that the empty case can't pass on a box that was empty anyway.
    form.EditName->setText(QStringLiteral("preset"));
    EXPECT_EQ(Answer(
                  form, [&] { form.EditName->setText(text); }, ModalResult::Ok),
              ModalResult::Ok);
    EXPECT_EQ(form.EditName->text(), text);
  }
  EXPECT_EQ(Answer(
                form, [] {}, ModalResult::Cancel),
            ModalResult::Cancel);
}

TEST(MoveDialog, OkIsEnabledOnlyAwayFromTheCurrentDestination) {
  struct Case {
    const char* name;
    int current;
    int chosen;
    bool okEnabled;
  };
  const Case cases[] = {
      {"opens on the current destination", 0, 0, false},
      {"another destination", 0, 2, true},
      {"back to where it is", 2, 2, false},
      {"current outside the list", -1, 0, true},
      {"current past the list", 7, 3, true},
  };
  TFormMoveItem form(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.ComboBox->clear();
    form.ComboBox->addItems(
        {QStringLiteral("--"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    form.ComboBox->setCurrentIndex(0);
    form.SetCurrentIndex(c.current);
    form.UpdateOkButton();
    // Index 0 is chosen at this point, so OK is off in the first two cases and on for a current
    // index of 2, -1 or 7.
    EXPECT_EQ(form.BitBtnOk->isEnabled(), c.current != 0);
    // UpdateOkButton is not called again: the change of index alone must refresh the button. In
    // the third case, going from 0 to 2 lands on the current destination and turns OK off.
    form.ComboBox->setCurrentIndex(c.chosen);
    EXPECT_EQ(form.BitBtnOk->isEnabled(), c.okEnabled);
  }
}

TEST(MoveDialog, TheChoiceIsReadAfterOk) {
  TFormMoveItem form(nullptr);
  // SetCurrentIndex is not called in this test, so the current destination stays 0 and the later
  // choice of 2 leaves OK enabled.
  EXPECT_EQ(form.GetCurrentIndex(), 0);
  form.ComboBox->addItems({QStringLiteral("--"), QStringLiteral("A"), QStringLiteral("B")});
  form.ComboBox->setCurrentIndex(0);
  form.UpdateOkButton();
  EXPECT_EQ(Answer(
                form, [&] { form.ComboBox->setCurrentIndex(2); }, ModalResult::Ok),
            ModalResult::Ok);
  EXPECT_EQ(form.ComboBox->currentIndex(), 2);
  EXPECT_TRUE(form.BitBtnOk->isEnabled());
}

}  // namespace
}  // namespace zenk
