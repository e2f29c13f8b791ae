/*
 * Supplies button captions from a fixed table and swaps Qt's own translation file when the
 * interface language changes. The caption lookup asks for the current language on each call, while
 * the installed translator stays as it is until InstallToolkitTranslations runs again. Both treat
 * 1 as English, 2 as Chinese and other values as Japanese.
 */
#include "platform/toolkit_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>
#include <memory>

#include "core/lang/ui_language.h"
#include "platform/qt_text.h"

namespace zenk {
namespace {

struct TButtonText {
  StandardButton button;
  std::u16string_view ja;
  std::u16string_view en;
  std::u16string_view zh;
};

constexpr std::array kButtonTexts{
    TButtonText{StandardButton::Ok, u"OK", u"OK", u"确定"},
    TButtonText{StandardButton::Cancel, u"キャンセル", u"Cancel", u"取消"},
    TButtonText{StandardButton::Yes, u"はい(&Y)", u"&Yes", u"是(&Y)"},
    TButtonText{StandardButton::No, u"いいえ(&N)", u"&No", u"否(&N)"},
    TButtonText{StandardButton::Retry, u"再試行(&R)", u"&Retry", u"重试(&R)"},
};

}  // namespace

// Rows are matched by their button, so their order is free; a button without a row gives an empty
// string.
QString StandardButtonText(StandardButton button) {
  const int language = GetUiLanguage();
  for (const TButtonText& row : kButtonTexts) {
    if (row.button != button) continue;
    if (language == 1) return ToQString(row.en);
    if (language == 2) return ToQString(row.zh);
    return ToQString(row.ja);
  }
  return {};
}

int SystemUiLanguage() {
  // The desktop's locale name ("ja_JP", "zh_CN", "C") by the rule the settings' "automatic" follows.
  return static_cast<int>(UiLanguageForLocale(QLocale::system().name().toStdString()));
}

bool InstallToolkitTranslations(int language) {
  // QCoreApplication does not own its translators, so the pointer is kept here to remove and
  // delete the previous one.
  static QTranslator* installed = nullptr;
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  // Qt's built-in texts are English, so removing the old translator is enough.
  if (language == 1) return true;
  const QString name = language == 2 ? QStringLiteral("qtbase_zh_CN") : QStringLiteral("qtbase_ja");
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  installed = translator.release();
  QCoreApplication::installTranslator(installed);
  return true;
}

}  // namespace zenk
