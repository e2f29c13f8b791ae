#pragma once
// The swatch dialog of the palette window: a swatch's name and its red, green and blue in decimal.
#include <QLineEdit>

#include "platform/dialog.h"
#include "ui/panels/color/palette_file.h"

namespace zenk {

class TFormPaletteProp final : public CDialog {
 public:
  explicit TFormPaletteProp(QWidget* owner);

  /// Fills the controls from `swatch`.
  void Show(const CMangaPalette& swatch);
  /// The name, then red, green and blue in this order; a component that is not a decimal number
  /// leaves itself and those after it as they were. Each keeps its low 8 bits.
  void ApplyTo(CMangaPalette& swatch) const;

  QLineEdit* EditName = nullptr;
  QLineEdit* EditR = nullptr;
  QLineEdit* EditG = nullptr;
  QLineEdit* EditB = nullptr;

 protected:
  void FormShow() override;
};

}  // namespace zenk
