#pragma once
// The hue, saturation and value dialog: a hue shift in degrees and two factors in percent; every run
// starts neutral and every change previews on the canvas.
#include "ui/filters/filter_dialog.h"

class QLabel;
class QPushButton;
class QSlider;

namespace zenk {

class TFormFilterHSV final : public CFilterDialog {
 public:
  explicit TFormFilterHSV(QWidget* owner);

  TFilterPasses Passes() const override;
  /// Puts the bars at hue 0, saturation and value 100 % without previewing.
  void Reset();

  QLabel* LabelHue;
  QLabel* LabelSaturation;
  QLabel* LabelValue;
  QSlider* TrackBarH;
  QSlider* TrackBarS;
  QSlider* TrackBarV;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void PrepareRun(const TFilterTarget& target) override;
  void FormShow() override;

 private:
  void UpdateLabels();
  void BarChanged();

  bool busy_ = false;
};

}  // namespace zenk
