#pragma once
// Answers the modal message boxes a test makes the program show, in order, and records their texts.
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <deque>

namespace frelin_test {

class CModalAnswers {
 public:
  /// Each box that appears is answered with the button of the next role; a box with no answer left is
  /// cancelled and counted.
  explicit CModalAnswers(std::deque<QMessageBox::ButtonRole> answers);
  ~CModalAnswers();

  const QStringList& Texts() const { return texts_; }
  /// The other modal dialogs that showed, by objectName; each was cancelled.
  const QStringList& Dialogs() const { return dialogs_; }
  int Unanswered() const { return unanswered_; }

 private:
  void Poll();

  std::deque<QMessageBox::ButtonRole> answers_;
  QStringList texts_;
  QStringList dialogs_;
  int unanswered_ = 0;
  QTimer timer_;
};

}  // namespace frelin_test
