#pragma once
// The motion blur dialog: a direction dial, a strength track bar, a 150 x 150 preview window onto the
// layer that the mouse pans, and a debounced canvas preview. Every run opens horizontal at strength 4.
#include <cstdint>

#include "platform/image_view.h"
#include "ui/filters/filter_dialog.h"
#include "ui/filters/filter_preview.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace zenk {

class CImagePanel;

class TFormFilterMotion final : public CFilterDialog {
 public:
  explicit TFormFilterMotion(QWidget* owner);

  double GetAngle() const { return angle_; }
  double GetStrength() const;
  TFilterPasses Passes() const override;
  /// Where the layer's origin lies in the preview window.
  std::int32_t PreviewOffsetX() const { return pan_.x; }
  std::int32_t PreviewOffsetY() const { return pan_.y; }
  /// Draws the preview window (blurred or as it is) and the dial.
  void DrawDialogPreview(bool filtered);
  const CImageViewWin32& PreviewImage() const { return preview_; }

  CImagePanel* PaintBox;
  QLabel* LabelDir;
  CImagePanel* PaintBoxDir;
  QLabel* LabelStrength;
  QSlider* TrackBarStrength;
  QLabel* LabelStrengthValue;
  QCheckBox* CheckBoxPreview;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void PrepareRun(const TFilterTarget& target) override;
  void FormShow() override;
  void TimerTick() override;

 private:
  void InitPreviewOffset(const TFilterTarget& target);
  void StrengthChanged();
  void DialPressed(std::int32_t x, std::int32_t y);
  void DrawDial();

  CImageViewWin32 preview_;
  CImageViewWin32 dial_;
  TPreviewPan pan_;
  bool turning_ = false;
  double angle_ = 0.0;
  double lastAngle_ = 0.0;
  std::int32_t lastStrength_ = 4;
};

}  // namespace zenk
