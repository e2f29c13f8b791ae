#pragma once
// The concentrated lines dialog: focus lines aimed at a centre that the user drags on a thumbnail of
// the page, with length, width, density, their jitters, waves around the ring and the ring's aspect.
#include <cstdint>
#include <vector>

#include "core/filters/line_filter_param.h"
#include "core/raster/pixel/image32.h"
#include "platform/image_view.h"
#include "ui/filters/line_filter_dialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QStatusBar;

namespace zenk {

class CImagePanel;

class TFormFilterConcent final : public CLineFilterDialog {
 public:
  explicit TFormFilterConcent(QWidget* owner);

  /// The record of the controls (the target's fields are set when drawing).
  TConcentParam ReadParam() const;
  double CentreX() const { return centreX_; }
  double CentreY() const { return centreY_; }
  /// A drag on the thumbnail at (x, y) of the picture.
  void PlaceCentre(int x, int y);
  void Reset();

  CImagePanel* PaintBox;
  QLabel* LabelAspect;
  QSlider* TrackBarAspect;
  QLabel* LabelAspectValue;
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
  void FormShow() override;

 private:
  /// The reset column into the controls, quietly.
  void SetResetValues();
  void PaintPreview();

  CImageViewWin32 picture_;
  CImage32 thumbnail_;
  std::int32_t thumbX_ = 0;
  std::int32_t thumbY_ = 0;
  double thumbScale_ = 1.0;
  double centreX_ = 0.0;
  double centreY_ = 0.0;
  bool placing_ = false;
};

}  // namespace zenk
