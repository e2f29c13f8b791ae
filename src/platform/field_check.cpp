#include "platform/field_check.h"

#include <QComboBox>
#include <QLineEdit>

#include <string_view>

#include "core/lang/ui_language.h"
#include "platform/msg_box.h"
#include "platform/qt_text.h"

namespace zenk {
namespace {

// "%1" the field, "%2" and "%3" the ends of its range; the catalogues have no word for it.
constexpr std::u16string_view kRangeText[] = {
    u"「%1」には %2 から %3 までの数を入力してください",
    u"%1: enter a number from %2 to %3.",
    u"“%1”请输入 %2 到 %3 之间的数值",
};

QString PlainName(QString name) {
  name.remove(QLatin1Char('&'));
  name = name.trimmed();
  while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A))) name.chop(1);
  return name.trimmed();
}

}  // namespace

QString FieldRangeText(const QString& name, const QString& min, const QString& max) {
  const std::int32_t language = GetUiLanguage();
  const std::u16string_view text = kRangeText[language >= 0 && language < 3 ? language : 0];
  return ToQString(text).arg(PlainName(name), min, max);
}

void RefuseField(QWidget* owner, QWidget* field, const QString& name, const QString& min,
                 const QString& max) {
  MsgBox(owner, FieldRangeText(name, min, max), MsgIcon::Warning, MsgButtons::Ok);
  if (field == nullptr) return;
  field->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    edit->selectAll();
  } else if (auto* combo = qobject_cast<QComboBox*>(field);
             combo != nullptr && combo->lineEdit() != nullptr) {
    combo->lineEdit()->selectAll();
  }
}

}  // namespace zenk
