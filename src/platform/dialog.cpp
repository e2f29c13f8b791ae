#include "platform/dialog.h"

#include "platform/toolkit_texts.h"

namespace zenk {

CDialog::CDialog(QWidget* owner, std::string_view formName)
    : TForm<QDialog>(owner, formName, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setSizeGripEnabled(false);
}

ModalResult CDialog::ShowModal() {
  const int code = exec();
  return code == QDialog::Accepted ? ModalResult::Ok : ModalResult::Cancel;
}

void CDialog::CloseWith(ModalResult result) {
  result == ModalResult::Ok ? accept() : reject();
}

void CDialog::accept() {
  if (FormOkQuery()) QDialog::accept();
}

QPushButton* CDialog::OkButton(std::string_view name) {
  QPushButton* button = Button(name, StandardButtonText(StandardButton::Ok));
  button->setDefault(true);
  QObject::connect(button, &QPushButton::clicked, this, &QDialog::accept);
  return button;
}

QPushButton* CDialog::CancelButton(std::string_view name) {
  QPushButton* button = Button(name, StandardButtonText(StandardButton::Cancel));
  QObject::connect(button, &QPushButton::clicked, this, &QDialog::reject);
  return button;
}

}  // namespace zenk
