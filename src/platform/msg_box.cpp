#include "platform/msg_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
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

// The box centred over its owner's window, moved as little as needed to lie whole on the owner's
// screen: an owner at the screen's edge (a tool window at the left) would leave half of it off.
void PlaceOverOwner(QMessageBox& box, const QWidget* owner) {
  box.adjustSize();
  const QWidget* window = owner != nullptr ? owner->window() : nullptr;
  const QScreen* screen =
      window != nullptr && window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QRect over = window != nullptr && window->isVisible() ? window->frameGeometry() : area;
  const QSize size = box.frameGeometry().size().expandedTo(box.size());
  QPoint at = over.center() - QPoint(size.width() / 2, size.height() / 2);
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
  box.move(at);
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
  PlaceOverOwner(box, owner ? owner : QApplication::activeWindow());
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
