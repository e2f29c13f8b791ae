#pragma once
// The tone-curve dialog: a master curve and one for each of red, green and blue on the curve editor;
// editing the master replaces the colour curves. The canvas previews when a button is released. Every
// run starts from straight curves.
#include "ui/filters/filter_dialog.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;

namespace zenk {

class CToneCurvePanel;

class TFormFilterTonecurve final : public CFilterDialog {
 public:
  explicit TFormFilterTonecurve(QWidget* owner);

  TFilterPasses Passes() const override;
  /// When the master is edited, its points, path and table go to the three colour curves.
  void SyncMaster();

  CToneCurvePanel* PaintBoxView;
  QLabel* LabelEdit;
  QComboBox* ComboBoxCh;
  QStatusBar* StatusBar;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void PrepareRun(const TFilterTarget& target) override;
};

}  // namespace zenk
