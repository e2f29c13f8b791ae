#pragma once
// The burst lines dialog: radial strokes on the ellipse inscribed in the page or the selection, the
// spiky flash behind a figure, tapered at either end or both, with jitters and waves. It has no picture
// of its own; the canvas previews.
#include <vector>

#include "core/filters/line_filter_param.h"
#include "ui/filters/line_filter_dialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QStatusBar;

namespace zenk {

class TFormFilterUni final : public CLineFilterDialog {
 public:
  explicit TFormFilterUni(QWidget* owner);

  TUniParam ReadParam() const;
  void Reset();
  double CentreX() const { return centreX_; }
  double CentreY() const { return centreY_; }

  QLabel* LabelOffsetRandom;
  QSlider* TrackBarOffsetRandom;
  QLabel* LabelOffsetRandomValue;
  QCheckBox* CheckBoxOutside;
  QSlider* TrackBarCenter;
  QCheckBox* CheckBoxInside;
  QCheckBox* CheckBoxAADraw;
  QPushButton* ButtonReset;
  QPushButton* ButtonRnd;
  QStatusBar* StatusBar;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void PrepareRun(const TFilterTarget& target) override;
  void DrawLines(const TLineTarget& target) override;
  std::vector<int> SnapshotValues() const override;
  void UpdateLabels() override;

 private:
  /// The reset column into the controls, quietly.
  void SetResetValues();
  void TaperChanged();

  double centreX_ = 0.0;
  double centreY_ = 0.0;
};

}  // namespace zenk
