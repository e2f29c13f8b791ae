#include "platform/dialog.h"

#include <QFont>
#include <QFontMetrics>

#include "platform/field_check.h"
#include "platform/toolkit_texts.h"

namespace zenk {
namespace {

// What a window manager's title bar takes beside the title: the window icon, the frame buttons and
// the padding between them.
constexpr int kTitleBarRoom = 110;

}  // namespace

CDialog::CDialog(QWidget* owner, std::string_view formName)
    : TForm<QDialog>(owner, formName, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setSizeGripEnabled(false);
}

void CDialog::FitTitle() {
  QFont bold = font();
  bold.setBold(true);
  const int needed = QFontMetrics(bold).horizontalAdvance(windowTitle()) + kTitleBarRoom;
  if (maximumWidth() < needed) setMaximumWidth(needed);
  if (minimumWidth() < needed) setMinimumWidth(needed);
}

ModalResult CDialog::ShowModal() {
  FitTitle();
  const int code = exec();
  return code == QDialog::Accepted ? ModalResult::Ok : ModalResult::Cancel;
}

void CDialog::CloseWith(ModalResult result) {
  result == ModalResult::Ok ? accept() : reject();
}

void CDialog::accept() {
  // A number field showing what it cannot take would have OK use another value than the one shown.
  if (CheckNumberFields(this) && FormOkQuery()) QDialog::accept();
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
