#pragma once
// A dialog control showing one `CStepTrackBar` across its width: it sizes the bar with itself, passes
// the pointer on and tells its owner when the user moved the value. The program's own changes call no
// handler.
#include <QWidget>

#include <functional>

#include "ui/panels/widgets/step_track_bar.h"

namespace zenk {

class CStepTrackPanel : public QWidget {
 public:
  explicit CStepTrackPanel(QWidget* parent = nullptr);

  CStepTrackBar& Bar() { return bar_; }
  std::int32_t Value() const { return bar_.GetValue(); }
  void SetValue(std::int32_t value);
  /// Runs after each move of the value by the user, while dragging too.
  void OnUserChange(std::function<void()> handler) { changed_ = std::move(handler); }

  QSize sizeHint() const override { return {120, 20}; }
  QSize minimumSizeHint() const override { return {60, 14}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void UserMoved();

  CStepTrackBar bar_;
  std::function<void()> changed_;
};

}  // namespace zenk
