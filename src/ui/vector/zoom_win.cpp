#include "ui/vector/zoom_win.h"

#include <string>

#include "core/base/number_text.h"

namespace zenk {
namespace {

bool ReadPercent(const QLineEdit* edit, double& out) {
  try {
    const std::string text = edit->text().trimmed().toStdString();
    if (text.empty()) return false;
    out = StringToDouble(text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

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

bool TFormZoom::GetPercent(double& sx, double& sy) const {
  return ReadPercent(EditX, sx) && ReadPercent(EditY, sy);
}

void TFormZoom::FormActivate() {
  EditX->setFocus();
  EditX->selectAll();
}

}  // namespace zenk
