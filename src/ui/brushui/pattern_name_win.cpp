/*
 * Ties the OK button and the status line to an outside check of the typed name. Prepare stores the
 * check and fills the fields, each later edit runs Validate, and the caller reads GetName
 * afterwards.
 */
#include "ui/brushui/pattern_name_win.h"

#include <QTimer>

#include "core/lang/text_catalogue.h"
#include "platform/qt_text.h"

namespace zenk {

TFormTextureName::TFormTextureName(QWidget* owner) : CDialog(owner, "TFormTextureName") {
  setWindowTitle(QStringLiteral("パターン名の変更"));
  EditName = Edit("EditName");
  EditName->setMinimumWidth(200);
  LabelExt = Label("LabelExt");
  AddLayout(Row({EditName, LabelExt}));
  BitBtnOk = OkButton();
  BitBtnCancel = CancelButton();
  AddButtons({BitBtnOk, BitBtnCancel});
  AddWidget(StatusBar = CDialog::StatusBar("StatusBar"));
  OnChange(EditName, &TFormTextureName::Validate);
}

// The check must be stored before Validate runs, since Validate reads it to judge the starting
// name.
void TFormTextureName::Prepare(const std::u16string& base, const std::u16string& ext, TCheck check) {
  check_ = std::move(check);
  LabelExt->setText(ToQString(ext));
  Quietly({EditName}, [&] { EditName->setText(ToQString(base)); });
  Validate();
}

std::u16string TFormTextureName::GetName() const {
  return ToU16(EditName->text());
}

void TFormTextureName::Validate() {
  // With no check set the result counts as Nothing, which leaves OK disabled and gives no reason.
  const PatternChange check = check_ ? check_(GetName()) : PatternChange::Nothing;
  QString reason;
  if (check == PatternChange::InvalidName) reason = ToQString(UiTextTextureName(0));
  if (check == PatternChange::NameTaken) reason = ToQString(UiTextTextureName(1));
  BitBtnOk->setEnabled(check == PatternChange::Done);
  // An empty reason clears the line, and an unchanged one is not shown again.
  if (StatusBar->currentMessage() != reason) StatusBar->showMessage(reason);
}

void TFormTextureName::FormShow() {
  QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TFormTextureName::FormActivate() {
  EditName->setFocus();
  EditName->selectAll();
}

}  // namespace zenk
