#include "ui/brushui/name_win.h"

#include <QTimer>

namespace zenk {

TFormName::TFormName(QWidget* owner) : CDialog(owner, "TFormName") {
  setWindowTitle(QStringLiteral("名前の指定"));
  EditName = Edit("EditName");
  EditName->setMinimumWidth(217);
  AddRow(EditName);
  AddButtons({OkButton(), CancelButton()});
}

void TFormName::FormShow() {
  // The window is not up yet; the text is selected once it is, so that typing replaces it.
  QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TFormName::FormActivate() {
  EditName->setFocus();
  EditName->selectAll();
}

}  // namespace zenk
