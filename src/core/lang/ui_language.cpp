#include "core/lang/ui_language.h"

#include "core/base/text_convert.h"

namespace zenk {
namespace {

// Written once on the user-interface thread during start-up, only read afterwards.
std::int32_t g_uiLanguage = 0;

}  // namespace

std::int32_t GetUiLanguage() {
  return g_uiLanguage;
}

void SetUiLanguage(std::int32_t language) {
  g_uiLanguage = language;
  // Names in older files written by other programs are in the code page of the artist's language.
  SetAnsiCodePage(language == static_cast<std::int32_t>(UiLanguage::English) ? AnsiCodePage::Western
                  : language == static_cast<std::int32_t>(UiLanguage::Chinese)
                      ? AnsiCodePage::SimplifiedChinese
                      : AnsiCodePage::Japanese);
}

UiLanguage UiLanguageForLocale(std::string_view localeName) {
  // The language is the part before the first "_", "-", "." or "@"; it is written in lower case.
  const std::string_view language = localeName.substr(0, localeName.find_first_of("_-.@"));
  if (language == "ja") return UiLanguage::Japanese;
  if (language == "zh") return UiLanguage::Chinese;
  return UiLanguage::English;
}

UiLanguage UiLanguageForSetting(std::int32_t langIndex, UiLanguage systemLanguage) {
  switch (static_cast<LangIndex>(langIndex)) {
    case LangIndex::Automatic:
      return systemLanguage;
    case LangIndex::English:
      return UiLanguage::English;
    case LangIndex::Chinese:
      return UiLanguage::Chinese;
    case LangIndex::Japanese:
    default:
      return UiLanguage::Japanese;
  }
}

}  // namespace zenk
