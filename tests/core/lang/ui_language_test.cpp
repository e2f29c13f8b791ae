#include "core/lang/ui_language.h"

#include <gtest/gtest.h>

namespace {

using zenk::UiLanguage;

TEST(UiLanguage, SettingChoosesTheLanguageAndOddValuesMeanJapanese) {
  struct Case {
    int langIndex;
    UiLanguage system;
    UiLanguage expected;
  };
  const Case cases[] = {
      {0, UiLanguage::Chinese, UiLanguage::Chinese},  {0, UiLanguage::Japanese, UiLanguage::Japanese},
      {0, UiLanguage::English, UiLanguage::English},  {1, UiLanguage::English, UiLanguage::Japanese},
      {2, UiLanguage::Japanese, UiLanguage::English}, {3, UiLanguage::English, UiLanguage::Chinese},
      {4, UiLanguage::English, UiLanguage::Japanese}, {-1, UiLanguage::Chinese, UiLanguage::Japanese},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.langIndex);
    EXPECT_EQ(zenk::UiLanguageForSetting(c.langIndex, c.system), c.expected);
  }
}

}  // namespace
