#pragma once
// The mosaic dialog: cell width and height (kept equal while the sync box is checked), the shape
// option that matters with a selection, and a debounced canvas preview with cells scaled to the view.
#include <cstdint>

#include "ui/filters/filter_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zenk {

class TFormFilterMosaic final : public CFilterDialog {
 public:
  explicit TFormFilterMosaic(QWidget* owner);

  TFilterPasses Passes() const override;
  /// The shape list's item `index` in the interface language: 0 the selection first, 1 whole cells.
  static QString GetShapeText(int index);

  QLabel* LabelWidth;
  QSpinBox* EditX;
  QLabel* Label3;
  QLabel* LabelHeight;
  QSpinBox* EditY;
  QLabel* Label4;
  QCheckBox* CheckBoxSync;
  QLabel* LabelShape;
  QComboBox* ComboBoxType;
  QCheckBox* CheckBoxPreview;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void PrepareRun(const TFilterTarget& target) override;
  void FormShow() override;
  void TimerTick() override;

 private:
  void SizeChanged(QSpinBox* changed, QSpinBox* other);

  std::int32_t lastWidth_ = 0;
  std::int32_t lastHeight_ = 0;
};

}  // namespace zenk
