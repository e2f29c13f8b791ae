/*
 * Builds a dialog with two percentage fields which follow each other while the check box is on.
 * Prepare resets the fields and stores the title before the dialog is shown, and GetPercent reads
 * the numbers back afterwards.
 */
#include "ui/vector/zoom_win.h"

#include <optional>

#include "ui/vector/object_dialog_parts.h"

namespace zenk {
TFormZoom::TFormZoom(QWidget* owner) : CDialog(owner, "TFormZoom") {
  EditX = Edit("EditX", QStringLiteral("100"));
  EditY = Edit("EditY", QStringLiteral("100"));
  AddRow(LabelX = Label("LabelX", QStringLiteral("X")),
         Row({EditX, Label1 = Label("Label1", QStringLiteral("%"))}));
  AddRow(LabelY = Label("LabelY", QStringLiteral("Y")),
         Row({EditY, Label2 = Label("Label2", QStringLiteral("%"))}));
  AddRow(CheckBoxAspect = CheckBox("CheckBoxAspect"));
  CheckBoxAspect->setChecked(true);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  SetMinimumClientSize(206, 127);

  // The text goes across as it stands, on every edit by the user.
  QObject::connect(EditX, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Qt emits textEdited for typing but not for setText, so this copy does not bounce back from
    // the other field's handler.
    if (CheckBoxAspect->isChecked()) EditY->setText(text);
  });
  QObject::connect(EditY, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (CheckBoxAspect->isChecked()) EditX->setText(text);
  });
}

void TFormZoom::Prepare(const QString& title) {
  EditX->setText(QStringLiteral("100"));
  EditY->setText(QStringLiteral("100"));
  title_ = title;
  setWindowTitle(title);
}

void TFormZoom::FormCaptionsApplied() {
  // The command's title stays over the design's.
  if (!title_.isEmpty()) setWindowTitle(title_);
}

// Both texts are parsed before either output is written, so a failure leaves sx and sy as they
// were. The values stay percentages: "100" gives 100, not 1.
bool TFormZoom::GetPercent(double& sx, double& sy) const {
  const std::optional<double> x = ParseReal(EditX->text());
  const std::optional<double> y = ParseReal(EditY->text());
  if (!x || !y) return false;
  sx = *x;
  sy = *y;
  return true;
}

void TFormZoom::FormActivate() {
  EditX->setFocus();
  EditX->selectAll();
}

}  // namespace zenk
