#pragma once
// The small dialog of the 3D scene editor that edits one object's name, colour and position. The
// colour picker recolours the object while the dialog is open, so the editor's view shows it at once;
// the editor puts colour and position back on Cancel.
#include <QLabel>
#include <QLineEdit>

#include <cstdint>
#include <functional>
#include <string>

#include "core/vector/scene3d/object3d.h"
#include "platform/dialog.h"
#include "platform/image_panel.h"
#include "platform/image_view.h"
#include "ui/panels/widgets/color_picker_panel.h"

namespace zenk {

class TFormObject3DProperty final : public CDialog {
 public:
  explicit TFormObject3DProperty(QWidget* owner);

  /// Shows the object's values; `recolor` runs with each colour the user picks.
  void LoadObject(const CObject3D& object, std::function<void(std::uint32_t)> recolor);
  std::u16string Name() const;
  std::uint32_t CurrentColor() const { return color_; }
  /// False for a camera, which has no colour.
  bool ColorEnabled() const { return colorEnabled_; }
  /// The three position fields; false, with `position` unchanged, when any is not a number.
  bool ReadPosition(CVector3& position) const;

  QLabel* LabelName;
  QLineEdit* EditName;
  QLabel* LabelPos;
  QLineEdit* EditBoxX;
  QLineEdit* EditBoxY;
  QLineEdit* EditBoxZ;
  QLabel* LabelColor;
  CImagePanel* PaintBox;
  CColorPickerPanel* PaintBoxGrad;
  QLabel* LabelR;
  QLabel* LabelG;
  QLabel* LabelB;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormActivate() override;

 private:
  void PaintColor();
  void ApplyColor();

  CImageViewWin32 swatch_;
  CImageViewWin32 noColor_;
  CImagePanel* noColorPanel_;
  std::uint32_t color_ = 0xff000000;
  bool colorEnabled_ = true;
  std::function<void(std::uint32_t)> recolor_;
};

}  // namespace zenk
