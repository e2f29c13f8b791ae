#include "core/lang/ui_language.h"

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
