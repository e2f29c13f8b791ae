#pragma once
// Answers the modal windows a test makes the program show, one step each, in order, as the user
// answers them: each step gets the modal window that is up when its turn comes.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace frelin_test {

class CModalSteps {
 public:
  explicit CModalSteps(std::deque<std::function<void(QWidget&)>> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || !modal->isVisible() || steps_.empty() || busy_) return;
      auto step = std::move(steps_.front());
      steps_.pop_front();
      busy_ = true;
      step(*modal);
      busy_ = false;
    });
    timer_.start(10);
  }
  std::size_t Left() const { return steps_.size(); }

 private:
  std::deque<std::function<void(QWidget&)>> steps_;
  QTimer timer_;
  bool busy_ = false;
};

}  // namespace frelin_test
