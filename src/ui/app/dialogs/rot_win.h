#pragma once
// The rotation-by-angle dialog of the layer panel: an angle in degrees, its direction and filtering,
// with a preview of the layer turned by it.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>

#include "platform/dialog.h"

namespace zenk {

class CImage32;

class TFormRot final : public CDialog {
 public:
  explicit TFormRot(QWidget* owner);

  /// The layer's picture for the preview (any size; it is fitted into the box).
  void Setup(const CImage32& layerPicture);
  /// The angle in degrees, positive counter-clockwise, as `CMangaLayer::Rotate` takes it; 0 means
  /// there is nothing to do.
  double SignedAngle() const;
  bool Filtering() const { return CheckBoxAA->isChecked(); }

  QLabel* LabelRot;
  QDoubleSpinBox* EditRot;
  QLabel* LabelDeg;
  QCheckBox* CheckBoxClock;
  QCheckBox* CheckBoxAA;
  QLabel* ImagePreview;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 private:
  void ShowPreview();

  QImage picture_;
};

}  // namespace zenk
