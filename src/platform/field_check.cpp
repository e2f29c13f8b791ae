/*
 * Checks a dialog's number fields and words the refusal. CheckNumberFields walks the spin boxes
 * first and then the marked line edits, wherever they stand in the dialog, and stops at the first
 * one that fails. NameOf finds a caption for that field from the labels around it, PlainName
 * cleans it, and Refuse shows the message and moves the focus. Line edits take part only after
 * MarkNumberField has put a dynamic property on them; RefuseField lets a caller with its own range
 * check give the same answer.
 */
#include "platform/field_check.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>
#include <exception>
#include <limits>
#include <string_view>

#include "core/base/number_text.h"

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
constexpr std::u16string_view kNumberText[] = {
    u"「%1」には数を入力してください",
    u"%1: enter a number.",
    u"“%1”请输入数值",
};
constexpr std::u16string_view kWholeText[] = {
    u"「%1」には整数を入力してください",
    u"%1: enter a whole number.",
    u"“%1”请输入整数",
};

// The property a marked field carries: 1 a number, 2 a whole number.
constexpr const char* kNumberProperty = "frelinNumberField";

std::u16string_view InLanguage(const std::u16string_view (&texts)[3]) {
  const std::int32_t language = GetUiLanguage();
  // The index follows the order of the text tables above; a language number outside 0 to 2 gets
  // the first entry.
  return texts[language >= 0 && language < 3 ? language : 0];
}

// Shown and usable: not hidden on another page or disabled.
bool IsLive(const QWidget& field, const QWidget& dialog) {
  // Visibility is asked relative to the dialog, so the answer does not depend on the dialog itself
  // being on screen.
  return field.isVisibleTo(&dialog) && field.isEnabled();
}

// The label a field stands beside: its buddy, else the nearest label on its left in the same row.
QString NameOf(const QWidget& field, const QWidget& dialog) {
  const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
  for (const QLabel* label : labels) {
    if (label->buddy() == &field) return label->text();
  }
  // Field and labels may have different parents, so both are mapped to the dialog's coordinates
  // before they are compared.
  const QRect box(field.mapTo(&dialog, QPoint(0, 0)), field.size());
  const QLabel* best = nullptr;
  int bestGap = std::numeric_limits<int>::max();
  for (const QLabel* label : labels) {
    if (!label->isVisibleTo(&dialog) || label->text().isEmpty()) continue;
    const QRect at(label->mapTo(&dialog, QPoint(0, 0)), label->size());
    const int middle = box.center().y();
    // A label qualifies when the field's vertical middle falls within its height and it ends no
    // further right than the field begins. With the field starting at x 120, a label ending at 90
    // has gap 30 and beats one ending at 40 with gap 80.
    if (middle < at.top() || middle > at.bottom() || at.right() > box.left()) continue;
    const int gap = box.left() - at.right();
    if (gap < bestGap) {
      bestGap = gap;
      best = label;
    }
  }
  return best != nullptr ? best->text() : field.objectName();
}

void Refuse(QWidget* owner, QWidget* field, const QString& text) {
  MsgBox(owner, text, MsgIcon::Warning, MsgButtons::Ok);
  field->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    edit->selectAll();
  } else if (auto* combo = qobject_cast<QComboBox*>(field);
             combo != nullptr && combo->lineEdit() != nullptr) {
    // An editable combo box selects through its inner line edit; one that is not editable gets the
    // focus only.
    combo->lineEdit()->selectAll();
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) {
    spin->selectAll();
  }
}

QString SpinEnd(const QAbstractSpinBox& spin, bool top) {
  if (const auto* whole = qobject_cast<const QSpinBox*>(&spin))
    return QString::number(top ? whole->maximum() : whole->minimum());
  const auto& real = static_cast<const QDoubleSpinBox&>(spin);
  // The end is written with the box's own number of decimals: 0.5 at two decimals reads "0.50".
  return QString::number(top ? real.maximum() : real.minimum(), 'f', real.decimals());
}

QString PlainName(QString name) {
  name.remove(QLatin1Char('&'));
  // Trimming comes before the colon test, since "&Width: " would otherwise end in a space. The
  // second trim takes the space left by "Width :".
  name = name.trimmed();
  while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A))) name.chop(1);
  return name.trimmed();
}

}  // namespace

QString FieldRangeText(const QString& name, const QString& min, const QString& max) {
  // The three-argument arg() replaces all places in one pass, so a "%2" inside a field's name
  // stays as it is.
  return ToQString(InLanguage(kRangeText)).arg(PlainName(name), min, max);
}

void MarkNumberField(QLineEdit* edit, bool whole) {
  if (edit != nullptr) edit->setProperty(kNumberProperty, whole ? 2 : 1);
}

bool CheckNumberFields(QWidget* dialog) {
  for (QAbstractSpinBox* spin : dialog->findChildren<QAbstractSpinBox*>()) {
    if (!IsLive(*spin, *dialog) || spin->isReadOnly() || spin->hasAcceptableInput()) continue;
    Refuse(dialog, spin, FieldRangeText(NameOf(*spin, *dialog), SpinEnd(*spin, false), SpinEnd(*spin, true)));
    return false;
  }
  for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
    const int kind = edit->property(kNumberProperty).toInt();
    // An unmarked edit has no such property and reads as 0. This also passes over the line edits
    // inside spin boxes, which findChildren returns too.
    if (kind == 0 || !IsLive(*edit, *dialog) || edit->isReadOnly()) continue;
    bool fits = false;
    try {
      const double value = StringToDouble(edit->text().trimmed().toStdString());
      // Empty text, infinities and NaN do not fit. For a whole number 3.0 passes, while 3.5
      // differs from its truncation 3 and is refused.
      fits = !edit->text().trimmed().isEmpty() && std::isfinite(value) &&
             (kind == 1 || value == std::trunc(value));
    } catch (const std::exception&) {
      fits = false;
    }
    if (fits) continue;
    const std::u16string_view text = InLanguage(kind == 2 ? kWholeText : kNumberText);
    Refuse(dialog, edit, ToQString(text).arg(PlainName(NameOf(*edit, *dialog))));
    return false;
  }
  return true;
}

void RefuseField(QWidget* owner, QWidget* field, const QString& name, const QString& min,
                 const QString& max) {
  if (field == nullptr) {
    MsgBox(owner, FieldRangeText(name, min, max), MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  Refuse(owner, field, FieldRangeText(name, min, max));
}

}  // namespace zenk
