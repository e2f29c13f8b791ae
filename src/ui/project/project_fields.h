#pragma once
// What the project dialogs share in reading and making their fields: numbers from typed text (false,
// with the value left, when the text is none) and the editable lists of sizes and resolutions.
#include <QComboBox>
#include <QString>

#include <cmath>
#include <cstdint>
#include <exception>
#include <initializer_list>

#include "core/base/number_text.h"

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

/// A list the user may also type into, with `items` and the text `text`, the input method off.
inline QComboBox* EditableCombo(QComboBox* combo, std::initializer_list<const char*> items,
                                const char* text) {
  combo->setEditable(true);
  for (const char* item : items) combo->addItem(QString::fromLatin1(item));
  combo->setEditText(QString::fromLatin1(text));
  combo->setAttribute(Qt::WA_InputMethodEnabled, false);
  return combo;
}

}  // namespace zenk
