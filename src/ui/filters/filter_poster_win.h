#pragma once
// The posterize dialog: the number of levels (2 to 256), kept from one run to the next, and a preview
// box that switches the canvas preview.
#include "ui/filters/filter_dialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zenk {

class TFormFilterPoster final : public CFilterDialog {
 public:
  explicit TFormFilterPoster(QWidget* owner);

  TFilterPasses Passes() const override;

  QLabel* LabelStep;
  QSpinBox* EditStep;
  QCheckBox* CheckBoxPreview;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormShow() override;
  void FormActivate() override;

 private:
  void StepChanged();
};

}  // namespace zenk
