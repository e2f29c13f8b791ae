#pragma once
// Answers the modal windows a test makes the program show: each one that comes up goes to the next
// handler, one with no handler left is cancelled, and the texts of the message boxes are kept.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <utility>

namespace zenk {

class CModalHandlers {
 public:
  using THandler = std::function<void(QWidget&)>;
  CModalHandlers() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }
  void Then(THandler handler) { handlers_.push_back(std::move(handler)); }
  int Left() const { return static_cast<int>(handlers_.size()); }
  QStringList texts;

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || busy_) return;
    busy_ = true;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) texts << box->text();
    if (handlers_.empty()) {
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    } else {
      const THandler handler = std::move(handlers_.front());
      handlers_.pop_front();
      handler(*modal);
    }
    busy_ = false;
  }
  std::deque<THandler> handlers_;
  QTimer timer_;
  bool busy_ = false;
};

}  // namespace zenk
