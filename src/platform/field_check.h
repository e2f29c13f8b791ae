#pragma once
// The one answer to a number field that cannot be used: a message that names the field and the
// range it takes, in the interface language, and the field focused with its text selected, so the
// artist can type the number again at once. The dialog stays open.
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace zenk {

/// The message for a field named `name` (its label, accelerator marks and a closing colon dropped)
/// that takes `min` to `max`, both already in the field's unit.
QString FieldRangeText(const QString& name, const QString& min, const QString& max);

/// Shows that message over `owner` and puts the focus into `field` with its text selected. `field` is
/// a line edit or an editable combo box.
void RefuseField(QWidget* owner, QWidget* field, const QString& name, const QString& min, const QString& max);

/// Marks a line edit as a field for a number (`whole`: an integer), which OK checks.
void MarkNumberField(QLineEdit* edit, bool whole);

/// The check OK makes in every dialog before it closes: each enabled, shown spin box must hold a number
/// in its range, and each marked line edit a number, exactly as typed (no letters after it, no comma
/// for the decimal point). The first that does not is refused as above, named by its label; false then.
bool CheckNumberFields(QWidget* dialog);

}  // namespace zenk
