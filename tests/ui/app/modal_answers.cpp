/*
 * A 10 ms timer looks for the active modal widget, so the answers come from inside the event loop
 * that a modal window runs while the test's own call is still blocked.
 */
#include "ui/app/modal_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>

namespace frelin_test {

CModalAnswers::CModalAnswers(std::deque<QMessageBox::ButtonRole> answers) : answers_(std::move(answers)) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start(10);
}

CModalAnswers::~CModalAnswers() {
  timer_.stop();
}

void CModalAnswers::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible()) return;
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (!box) {
    // Any other dialog is cancelled, as a user who changed nothing would.
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialogs_ << dialog->objectName();
      dialog->reject();
    }
    return;
  }
  texts_ << box->text();
  if (answers_.empty()) {
    ++unanswered_;
    box->reject();
    return;
  }
  const QMessageBox::ButtonRole answer = answers_.front();
  answers_.pop_front();
  // The first button with the wanted role ends the poll; if the box has none, the answer is
  // already used up and the box counts as unanswered.
  for (QAbstractButton* button : box->buttons()) {
    if (box->buttonRole(button) == answer) return button->click();
  }
  ++unanswered_;
  box->reject();
}

}  // namespace frelin_test
