/*
 * Checks that Qt's dialog texts and the standard button texts follow the language number: 0 is
 * Japanese, 1 English and 2 Chinese.
 */
#include "platform/toolkit_texts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/lang/ui_language.h"

namespace {

// The toolkit's own dialogs (files, folders, printing) speak the interface language too.
TEST(ToolkitTexts, TheToolkitsDialogsFollowTheInterfaceLanguage) {
  // The English text is also the lookup key, so an untranslated string comes back equal to it.
  const QString english = QStringLiteral("Look in:");
  ASSERT_TRUE(zenk::InstallToolkitTranslations(0));
  const QString japanese = QCoreApplication::translate("QFileDialog", "Look in:");
  EXPECT_NE(japanese, english);
  ASSERT_TRUE(zenk::InstallToolkitTranslations(2));
  const QString chinese = QCoreApplication::translate("QFileDialog", "Look in:");
  EXPECT_NE(chinese, english);
  EXPECT_NE(chinese, japanese);
  // Going back to English must undo the translations installed before, not merely add another.
  ASSERT_TRUE(zenk::InstallToolkitTranslations(1));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), english);
}

TEST(ToolkitTexts, StandardButtonsHaveTheirTextInEveryLanguage) {
  for (int language : {0, 1, 2, 7}) {
    SCOPED_TRACE(language);
    zenk::SetUiLanguage(language);
    for (auto button : {zenk::StandardButton::Ok, zenk::StandardButton::Cancel, zenk::StandardButton::Yes,
                        zenk::StandardButton::No, zenk::StandardButton::Retry}) {
      EXPECT_FALSE(zenk::StandardButtonText(button).isEmpty());
    }
  }
  zenk::SetUiLanguage(7);  // outside 0..2 reads as Japanese
  EXPECT_EQ(zenk::StandardButtonText(zenk::StandardButton::Cancel), "キャンセル");
  // The language is global state, so it is set back to 0 for the tests that follow.
  zenk::SetUiLanguage(0);
}

}  // namespace
