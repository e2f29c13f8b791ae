#pragma once
// A dialog control showing one `CColorPalette` at its own size: it lays the picker out whenever it
// is resized, passes the pointer on and tells its owner when the user picked a colour.
#include <QWidget>

#include <cstdint>
#include <functional>

#include "ui/panels/widgets/color_palette.h"

namespace zenk {

class CColorPickerPanel : public QWidget {
 public:
  explicit CColorPickerPanel(QWidget* parent = nullptr, int type = 0);

  CColorPalette& Picker() { return picker_; }
  std::uint32_t Color() const { return picker_.GetColor(); }
  /// Shows `color` (the nearest the picker can show); no handler runs.
  void SetColor(std::uint32_t color);
  /// Runs while the user drags in the picker.
  void OnUserChange(std::function<void()> handler) { changed_ = std::move(handler); }

  QSize sizeHint() const override { return {180, 150}; }
  QSize minimumSizeHint() const override { return {120, 100}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void UserMoved();

  CColorPalette picker_;
  std::function<void()> changed_;
  bool laidOut_ = false;
};

}  // namespace zenk
