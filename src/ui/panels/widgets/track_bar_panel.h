#pragma once
// A dialog control showing one `CMultiTrackBar` across its width: it sizes the bar with itself,
// passes the pointer on and tells its owner when the user moved a handle. The program's own changes
// (`SetValue`) call no handler.
#include <QWidget>

#include <functional>

#include "ui/panels/widgets/multi_track_bar.h"

namespace zenk {

class CTrackBarPanel : public QWidget {
 public:
  explicit CTrackBarPanel(QWidget* parent = nullptr);

  CMultiTrackBar& Bar() { return bar_; }
  /// One handle on [minimum, maximum] at `value`; call it once, before any other handle is added.
  void SetSingle(double minimum, double maximum, double value);
  double Value(int handle = 0) const { return bar_.GetValue(handle); }
  void SetValue(double value, int handle = 0);
  /// Runs after each move of a handle by the user, while dragging too.
  void OnUserChange(std::function<void()> handler) { changed_ = std::move(handler); }

  QSize sizeHint() const override { return {160, 14}; }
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

  CMultiTrackBar bar_;
  std::function<void()> changed_;
};

}  // namespace zenk
