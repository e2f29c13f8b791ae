#pragma once
// Sets the interface language for one test and restores the previous one at the end of scope.
#include <cstdint>

#include "core/lang/ui_language.h"

namespace test {

class LanguageScope {
 public:
  explicit LanguageScope(std::int32_t language) : saved_(zenk::GetUiLanguage()) {
    zenk::SetUiLanguage(language);
  }
  ~LanguageScope() { zenk::SetUiLanguage(saved_); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;

 private:
  std::int32_t saved_;
};

inline constexpr std::int32_t kJapanese = 0;
inline constexpr std::int32_t kEnglish = 1;
inline constexpr std::int32_t kChinese = 2;

}  // namespace test
