#pragma once
// The channel amplifier dialog: a percentage (0 to 300) for each of red, green and blue, each with a
// reset button; every run starts at 100 % and every change previews on the canvas.
#include <array>

#include "ui/filters/filter_dialog.h"

class QLabel;
class QPushButton;
class QSlider;

namespace zenk {

class TFormFilterChannel final : public CFilterDialog {
 public:
  explicit TFormFilterChannel(QWidget* owner);

  TFilterPasses Passes() const override;
  /// Puts the three bars at 100 % without previewing.
  void Reset();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label4;
  QSlider* TrackBarR;
  QSlider* TrackBarG;
  QSlider* TrackBarB;
  QLabel* LabelR;
  QLabel* LabelG;
  QLabel* LabelB;
  QPushButton* ButtonR;
  QPushButton* ButtonG;
  QPushButton* ButtonB;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void PrepareRun(const TFilterTarget& target) override;
  void FormShow() override;

 private:
  void UpdateLabels();
  void BarChanged();
  void ResetBar(QSlider* bar);

  bool busy_ = false;
};

}  // namespace zenk
