#include "support/caption_check.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include <string>

#include "core/lang/caption_table.h"
#include "core/lang/language_scope.h"
#include "platform/caption_applier.h"

namespace frelin_test {

using zenk::CaptionProperty;
using zenk::TCaptionRow;

void ExpectCaptionsShownWhole(std::string_view form, const std::function<std::unique_ptr<QWidget>()>& make) {
  const auto rows = zenk::FindCaptionRows(form);
  ASSERT_FALSE(rows.empty()) << form;
  for (int language : {0, 1, 2}) {
    SCOPED_TRACE(::testing::Message() << form << " language " << language);
    const test::LanguageScope scope(language);
    std::unique_ptr<QWidget> window = make();
    EXPECT_TRUE(zenk::MissingCaptionTargets(*window, rows).isEmpty());
    window->show();
    QApplication::processEvents();
    for (const TCaptionRow& row : rows) {
      if (row.property != CaptionProperty::Caption) continue;
      const QString expected = QString::fromStdU16String(std::u16string(zenk::CaptionText(row, language)));
      if (row.component.empty()) {
        EXPECT_EQ(window->windowTitle(), expected);
        continue;
      }
      auto* control =
          window->findChild<QWidget*>(QString::fromLatin1(row.component.data(), row.component.size()));
      ASSERT_NE(control, nullptr);
      if (auto* label = qobject_cast<QLabel*>(control)) {
        EXPECT_EQ(label->text(), expected);
      } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        EXPECT_EQ(button->text(), expected);
      }
      EXPECT_GE(control->width(), control->sizeHint().width()) << row.component;
    }
    window->hide();
  }
}

}  // namespace frelin_test
