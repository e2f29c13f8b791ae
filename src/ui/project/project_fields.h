#pragma once
// What the project and page dialogs share in reading and making their fields: numbers from typed text
// (false, with the value left, when the text is none), the editable lists of sizes and resolutions,
// and a paper preset shown in the width and height entry.
#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/base/number_text.h"
#include "core/base/text_convert.h"
#include "core/project/paper_presets.h"
#include "platform/qt_text.h"
#include "platform/unit_edit_pair.h"

namespace zenk {

inline bool ParseIntField(const QString& text, std::int32_t& out) {
  try {
    out = StringToInt(text.trimmed().toStdString());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

/// A finite number only: "inf" and "nan" are no size.
inline bool ParseRealField(const QString& text, double& out) {
  try {
    out = StringToDouble(text.trimmed().toStdString());
    return std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

/// A list of numbers the user may also type into, with `items` and the text `text`, the input method
/// off. What is typed is what is read: no item completes it ("3" stays 3, not 31 or 350), and nothing
/// typed becomes an item.
inline QComboBox* EditableCombo(QComboBox* combo, std::initializer_list<const char*> items,
                                const char* text) {
  combo->setEditable(true);
  combo->setCompleter(nullptr);
  combo->setInsertPolicy(QComboBox::NoInsert);
  for (const char* item : items) combo->addItem(QString::fromLatin1(item));
  combo->setEditText(QString::fromLatin1(text));
  combo->setAttribute(Qt::WA_InputMethodEnabled, false);
  combo->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
  return combo;
}

/// A resolution typed or chosen in `combo`: a whole number above 0, else false with `dpi` left.
inline bool ParseDpiField(const QComboBox* combo, int& dpi) {
  std::int32_t value = 0;
  if (!ParseIntField(combo->currentText(), value) || value <= 0) return false;
  dpi = value;
  return true;
}

/// The reactions of a size entry, shared by the project and page dialogs: a typed size is read at the
/// resolution `dpi` shows (nothing is read when it does not parse) and is no paper type any more, then
/// `typed` runs; a unit chosen shows the size in that unit. `context` owns the connections.
inline void ConnectPaperEntry(QObject* context, TUnitEditPair& pair, QLineEdit* widthEdit,
                              QComboBox* widthUnit, QLineEdit* heightEdit, QComboBox* heightUnit,
                              QComboBox* dpi, QComboBox* type, const std::function<void()>& typed) {
  const auto read = [&pair, dpi, type, typed](bool width) {
    int value = 0;
    if (ParseDpiField(dpi, value)) width ? pair.ReadWidth(value) : pair.ReadHeight(value);
    type->setCurrentIndex(-1);
    typed();
  };
  QObject::connect(widthEdit, &QLineEdit::textEdited, context, [read] { read(true); });
  QObject::connect(heightEdit, &QLineEdit::textEdited, context, [read] { read(false); });
  QObject::connect(widthUnit, &QComboBox::activated, context, [&pair, dpi] {
    int value = 0;
    if (ParseDpiField(dpi, value)) pair.ShowWidth(value);
  });
  QObject::connect(heightUnit, &QComboBox::activated, context, [&pair, dpi] {
    int value = 0;
    if (ParseDpiField(dpi, value)) pair.ShowHeight(value);
  });
}

/// Paper preset `index` in cm at `dpi`: both units cm, the pair's pixels from the preset's sizes, and
/// the edits showing the preset's own texts ("25.8", not a number read back from pixels); an index
/// outside the table shows 10.0 x 10.0 cm.
inline void ShowPaperPreset(TUnitEditPair& pair, QLineEdit* widthEdit, QLineEdit* heightEdit,
                            std::int32_t index, double dpi) {
  std::u16string width = u"10.0";
  std::u16string height = u"10.0";
  GetPaperSize(index, width, height);
  pair.SetSize(SizeUnit::Cm, SizeUnit::Cm, StringToDouble(WideToUtf8(width)),
               StringToDouble(WideToUtf8(height)), dpi);
  widthEdit->setText(ToQString(width));
  heightEdit->setText(ToQString(height));
}

}  // namespace zenk
