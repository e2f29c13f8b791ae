#pragma once
// The Gaussian blur dialog: one strength track bar on a piecewise-linear scale and a debounced canvas
// preview.
#include <cstdint>

#include "core/raster/colour/linear_mapper.h"
#include "ui/filters/filter_dialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace zenk {

class TFormFilterGauss final : public CFilterDialog {
 public:
  explicit TFormFilterGauss(QWidget* owner);

  /// The strength in pixels of the track bar's position.
  double GetStrength() const;
  TFilterPasses Passes() const override;

  QLabel* LabelStrength;
  QSlider* TrackBarValue;
  QLabel* LabelPixel;
  QCheckBox* CheckBoxPreview;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormShow() override;
  void TimerTick() override;

 private:
  void ShowStrength();

  CLinearMapper mapper_;
  std::int32_t lastPreviewed_ = 0;
};

}  // namespace zenk
