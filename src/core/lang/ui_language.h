#pragma once
// The interface language: one value for the whole run, chosen once at start-up from the setting
// "LangIndex" and read by every window and catalogue.
#include <cstdint>
#include <string_view>

namespace zenk {

/// Interface languages by their stored value. Japanese is the language of every window's design.
enum class UiLanguage : std::int32_t { Japanese = 0, English = 1, Chinese = 2 };

/// The interface language as 0, 1 or 2. It is 0 (Japanese) until `SetUiLanguage` is called.
std::int32_t GetUiLanguage();

/// Stores the interface language; a value outside 0..2 is stored as is and reads as Japanese everywhere.
void SetUiLanguage(std::int32_t language);

/// The interface language of a desktop locale name ("ja_JP.UTF-8", "zh-Hant-TW", "C"): Japanese for
/// Japanese, Chinese for every Chinese locale, English for anything else.
UiLanguage UiLanguageForLocale(std::string_view localeName);

/// Values of the setting "LangIndex" (section "MainWindow" of the settings file).
enum class LangIndex : std::int32_t { Automatic = 0, Japanese = 1, English = 2, Chinese = 3 };

/// The interface language that the setting `langIndex` selects. Automatic takes `systemLanguage`,
/// the language of the desktop's locale; a value outside 0..3 means Japanese.
UiLanguage UiLanguageForSetting(std::int32_t langIndex, UiLanguage systemLanguage);

}  // namespace zenk
