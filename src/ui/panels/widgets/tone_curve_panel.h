#pragma once
// The tone-curve editor as a dialog control: a 256 x 256 surface showing one `CToneCurve`. It turns
// the pointer into curve space (y up), passes it on, shows the point or curve under the pointer by the
// cursor and tells its owner after every change of a curve.
#include <QWidget>

#include <functional>

#include "platform/image_view.h"
#include "ui/panels/widgets/tone_curve.h"

namespace zenk {

class CToneCurvePanel : public QWidget {
 public:
  explicit CToneCurvePanel(QWidget* parent = nullptr);

  CToneCurve& Curve() { return curve_; }
  /// After changing the curve from outside (a reset, a channel switch).
  void Redraw();
  /// Runs after each press and drag that may have changed the active curve.
  void OnUserChange(std::function<void()> handler) { changed_ = std::move(handler); }
  /// Runs when a button is released over the surface (the end of an edit).
  void OnRelease(std::function<void()> handler) { released_ = std::move(handler); }

  /// The curve-space point of a surface position.
  static QPoint ToCurve(QPoint position) { return {position.x(), 255 - position.y()}; }

  QSize sizeHint() const override { return {256, 256}; }
  QSize minimumSizeHint() const override { return {256, 256}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ShowCursorFor(QPoint curve);
  void Changed();

  CToneCurve curve_;
  CImageViewWin32 image_{256, 256};
  std::function<void()> changed_;
  std::function<void()> released_;
};

}  // namespace zenk
