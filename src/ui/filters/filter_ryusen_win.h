#pragma once
// The flow lines dialog: parallel speed lines across the page or the selection in a direction set by
// an arrow the user drags or by the angle box, tapered or not; the line-screen preset draws straight
// bars. On a 1-bit layer the result can be screened into halftone dots so that tapers print smoothly.
#include <cstdint>
#include <vector>

#include "core/filters/line_filter_param.h"
#include "platform/hook_message.h"
#include "platform/image_view.h"
#include "ui/filters/line_filter_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QStatusBar;

namespace zenk {

class CImagePanel;

class TFormFilterRyusen final : public CLineFilterDialog {
 public:
  explicit TFormFilterRyusen(QWidget* owner);

  TRyusenParam ReadParam() const;
  /// The angle box's whole degrees in radians; 0 when its text is no integer.
  double GetAngle() const;
  /// The reset column of the selected preset.
  void Reset();
  /// A drag on the arrow picture at (x, y).
  void PointArrow(int x, int y);

  CImagePanel* PaintBox;
  QLabel* LabelAngle;
  QComboBox* ComboBoxRad;
  QLabel* LabelDeg;
  QCheckBox* CheckBoxNuki;
  QCheckBox* CheckBoxAADraw;
  QCheckBox* CheckBoxHalftone;
  QComboBox* ComboBoxType;
  QPushButton* ButtonReset;
  QPushButton* ButtonRnd;
  QStatusBar* StatusBar;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void PrepareRun(const TFilterTarget& target) override;
  void DrawLines(const TLineTarget& target) override;
  std::vector<int> SnapshotValues() const override;
  std::int32_t HalftoneLines() const override;
  void SnapshotTaken() override;
  void FormShow() override;

 private:
  /// The reset column of preset `index` (0 flow lines, 1 line screen) into the controls, quietly.
  void SetResetValues(int index);
  void AngleChanged();
  void PaintArrow();

  CImageViewWin32 picture_;
  CHookMessage hooks_;
  bool pointing_ = false;
  bool halftoneAllowed_ = false;
};

}  // namespace zenk
