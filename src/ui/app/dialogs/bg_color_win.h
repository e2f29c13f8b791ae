#pragma once
// The background-colour dialog: the colour picker and a swatch of the colour chosen.
#include <QLabel>

#include <cstdint>

#include "platform/dialog.h"
#include "ui/panels/widgets/color_picker_panel.h"

namespace zenk {

class TFormBgColor final : public CDialog {
 public:
  explicit TFormBgColor(QWidget* owner);

  /// Shows `color` (opaque 0xAARRGGBB).
  void Setup(std::uint32_t color);
  /// The colour chosen, opaque.
  std::uint32_t Color() const { return PaintBoxColor->Color(); }

  QLabel* LabelColor;
  CColorPickerPanel* PaintBoxColor;
  QLabel* ShapeColor;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 private:
  void ShowSwatch();
};

}  // namespace zenk
