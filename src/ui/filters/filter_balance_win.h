#pragma once
// The colour balance dialog: three two-sided bars (cyan to red, magenta to green, yellow to blue), the
// way the pushes blend, and a reset. Without "Multi Channel Op" moving one bar puts the others back to
// 0. The canvas previews when a bar is released, the blend changes or the bars are reset.
#include <array>
#include <cstdint>

#include "core/filters/colour_balance.h"
#include "ui/filters/filter_dialog.h"
#include "ui/panels/widgets/multi_track_bar.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace zenk {

class CImagePanel;

class TFormFilterBalance final : public CFilterDialog {
 public:
  explicit TFormFilterBalance(QWidget* owner);

  TBalanceParam GetParam() const;
  TFilterPasses Passes() const override;
  /// Bar 0 runs from cyan to red, 1 from magenta to green, 2 from yellow to blue.
  CMultiTrackBar& Bar(int i) { return bars_[static_cast<std::size_t>(i)]; }
  /// The blend back to Mix, the bars to 0.
  void Reset();

  CImagePanel* PaintBox1;
  CImagePanel* PaintBox2;
  CImagePanel* PaintBox3;
  QLabel* LabelCyan;
  QLabel* LabelRed;
  QLabel* LabelMazenda;
  QLabel* LabelGreen;
  QLabel* LabelYellow;
  QLabel* LabelBlue;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QCheckBox* CheckBox;
  QComboBox* ComboBoxType;
  QPushButton* ButtonReset;
  QStatusBar* StatusBar;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void PrepareRun(const TFilterTarget& target) override;
  void FormShow() override;
  void FormCaptionsApplied() override;

 private:
  void Connect(CImagePanel* panel, int bar);
  void UpdateReadouts();
  void PaintBars();

  std::array<CMultiTrackBar, 3> bars_;
  std::array<CImagePanel*, 3> panels_{};
  CImage32 marker_;
};

}  // namespace zenk
