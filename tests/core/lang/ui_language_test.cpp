/*
 * Checks how the interface language is chosen, first from the stored setting together with the
 * system language, then from a locale name.
 */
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
  // Setting 0 follows the system language; 1, 2 and 3 force Japanese, English and Chinese whatever
  // the system says. Values outside that range give Japanese, not the system language.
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

TEST(UiLanguage, LocaleNamesGiveJapaneseChineseOrEnglish) {
  // Only the language part of the name decides, and it must match in full: "jam_JM" begins with
  // "ja" but gives English. Both "_" and "-" may end that part, and an empty name also gives
  // English.
  const std::pair<const char*, UiLanguage> cases[] = {
      {"ja_JP.UTF-8", UiLanguage::Japanese}, {"ja", UiLanguage::Japanese},
      {"zh_CN", UiLanguage::Chinese},        {"zh-Hant-TW", UiLanguage::Chinese},
      {"zh_HK.UTF-8", UiLanguage::Chinese},  {"C", UiLanguage::English},
      {"POSIX", UiLanguage::English},        {"", UiLanguage::English},
      {"jam_JM", UiLanguage::English},       {"en_US@euro", UiLanguage::English},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(zenk::UiLanguageForLocale(name), expected);
  }
}

}  // namespace
