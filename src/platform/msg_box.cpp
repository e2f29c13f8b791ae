#include "platform/msg_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

#include "platform/qt_text.h"
#include "platform/toolkit_texts.h"

namespace zenk {
namespace {

struct TButtonRow {
  StandardButton text;
  QMessageBox::ButtonRole role;
  MsgResult result;
};

std::vector<TButtonRow> ButtonsOf(MsgButtons buttons) {
  const TButtonRow ok{StandardButton::Ok, QMessageBox::AcceptRole, MsgResult::Ok};
  const TButtonRow cancel{StandardButton::Cancel, QMessageBox::RejectRole, MsgResult::Cancel};
  const TButtonRow yes{StandardButton::Yes, QMessageBox::YesRole, MsgResult::Yes};
  const TButtonRow no{StandardButton::No, QMessageBox::NoRole, MsgResult::No};
  const TButtonRow retry{StandardButton::Retry, QMessageBox::AcceptRole, MsgResult::Retry};
  switch (buttons) {
    case MsgButtons::Ok:
      return {ok};
    case MsgButtons::OkCancel:
      return {ok, cancel};
    case MsgButtons::YesNo:
      return {yes, no};
    case MsgButtons::YesNoCancel:
      return {yes, no, cancel};
    case MsgButtons::RetryCancel:
      return {retry, cancel};
  }
  return {ok};
}

QMessageBox::Icon IconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::Warning:
      return QMessageBox::Warning;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

MsgResult MsgBox(QWidget* owner, const QString& text, MsgIcon icon, MsgButtons buttons) {
  QMessageBox box(IconOf(icon), ToQString(kProgramCaption), text, QMessageBox::NoButton,
                  owner ? owner : QApplication::activeWindow());
  box.setObjectName(QStringLiteral("MsgBox"));
  std::vector<std::pair<QAbstractButton*, MsgResult>> results;
  for (const TButtonRow& row : ButtonsOf(buttons)) {
    QPushButton* button = box.addButton(StandardButtonText(row.text), row.role);
    results.emplace_back(button, row.result);
  }
  box.setDefaultButton(static_cast<QPushButton*>(results.front().first));
  // Esc and the close box choose the set's way out: its last button unless the set is OK alone.
  box.setEscapeButton(results.back().first);
  box.exec();
  for (const auto& [button, result] : results) {
    if (box.clickedButton() == button) return result;
  }
  // Closed some other way: as the escape button.
  return results.back().second;
}

MsgResult MsgBox(QWidget* owner, std::u16string_view text, MsgIcon icon, MsgButtons buttons) {
  return MsgBox(owner, ToQString(text), icon, buttons);
}

}  // namespace zenk
