// Every dialog in the three interface languages: each caption row finds its control, the texts are
// the table's, and no label or button is narrower than its text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>

#include "core/lang/caption_table.h"
#include "core/lang/ui_language.h"
#include "platform/caption_applier.h"
#include "support/caption_check.h"
#include "ui/app/dialogs/all_dialogs.h"

namespace zenk {
namespace {

// The interface language is global state, so leaving the scope sets it to 0, also when a failed
// ASSERT returns early. It does not bring back an earlier value.
class LanguageScope {
 public:
  explicit LanguageScope(int language) { SetUiLanguage(language); }
  ~LanguageScope() { SetUiLanguage(0); }
};

TEST(DialogCaptions, EveryRowFindsItsControlInEveryLanguage) {
  for (const test::TDialogMaker& maker : test::AllDialogs()) {
    // The maker's name is the key to the caption table, so a name spelled differently there would
    // not match its rows.
    const auto rows = FindCaptionRows(maker.form);
    for (int language : {0, 1, 2}) {
      SCOPED_TRACE(::testing::Message() << maker.form << " language " << language);
      const LanguageScope scope(language);
      // Created after the scope, so the form is built in the chosen language and destroyed before
      // the language goes back to 0.
      std::unique_ptr<QWidget> form = maker.make();
      EXPECT_TRUE(frelin_test::MissingCaptionTargets(*form, rows).isEmpty())
          << frelin_test::MissingCaptionTargets(*form, rows).join(QStringLiteral(", ")).toStdString();
      form->show();
      for (const TCaptionRow& row : rows) {
        // Rows for other properties had only their targets checked above; their texts are not
        // compared.
        if (row.property != CaptionProperty::Caption) continue;
        const QString expected = QString::fromStdU16String(std::u16string(CaptionText(row, language)));
        // An empty component stands for the form itself, whose caption is the window title.
        if (row.component.empty()) {
          EXPECT_EQ(form->windowTitle(), expected);
          continue;
        }
        auto* control = form->findChild<QWidget*>(
            QString::fromLatin1(row.component.data(), static_cast<qsizetype>(row.component.size())));
        // Ends the whole test, since the cast below needs a control; the remaining dialogs then go
        // unchecked.
        ASSERT_NE(control, nullptr);
        if (auto* label = qobject_cast<QLabel*>(control)) {
          EXPECT_EQ(label->text(), expected);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
          EXPECT_EQ(button->text(), expected);
        }
      }
      form->hide();
    }
  }
}

// Labels and buttons on every tab, after the layout has sized the window in each language.
TEST(DialogCaptions, NoTextIsClipped) {
  for (const test::TDialogMaker& maker : test::AllDialogs()) {
    for (int language : {0, 1, 2}) {
      SCOPED_TRACE(::testing::Message() << maker.form << " language " << language);
      const LanguageScope scope(language);
      std::unique_ptr<QWidget> form = maker.make();
      form->show();
      const QList<QTabWidget*> tabs = form->findChildren<QTabWidget*>();
      // Only the first tab widget found is paged through; a form without one gets a single pass.
      const int pages = tabs.isEmpty() ? 1 : tabs.front()->count();
      for (int page = 0; page < pages; ++page) {
        if (!tabs.isEmpty()) tabs.front()->setCurrentIndex(page);
        form->adjustSize();
        // Lets pending layout work finish, so the sizes read below belong to this page.
        QApplication::processEvents();
        for (QWidget* control : form->findChildren<QWidget*>()) {
          // Controls on the pages not in front are hidden and get their turn when their page is
          // current.
          if (!control->isVisible()) continue;
          // Word-wrapped labels are left out because they can break their text over more lines
          // instead of needing the hinted width.
          const bool text =
              (qobject_cast<QLabel*>(control) && !qobject_cast<QLabel*>(control)->text().isEmpty() &&
               !qobject_cast<QLabel*>(control)->wordWrap()) ||
              (qobject_cast<QAbstractButton*>(control) &&
               !qobject_cast<QAbstractButton*>(control)->text().isEmpty());
          if (!text) continue;
          SCOPED_TRACE(control->objectName().toStdString());
          // A button 72 wide with a hint of 80 fails here, while height only has to reach the
          // minimum hint.
          EXPECT_GE(control->width(), control->sizeHint().width());
          EXPECT_GE(control->height(), control->minimumSizeHint().height());
        }
      }
      form->hide();
    }
  }
}

}  // namespace
}  // namespace zenk
