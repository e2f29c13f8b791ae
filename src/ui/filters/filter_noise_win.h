#pragma once
// The noise dialog: strength, colour or grey noise (colour layers only), and a 150 x 150 preview
// window onto the layer that the mouse pans. All previews of one opening and its apply draw the same
// random sequence; the next opening draws a new one.
#include <cstdint>

#include "platform/image_view.h"
#include "ui/filters/filter_dialog.h"
#include "ui/filters/filter_preview.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace zenk {

class CImagePanel;

class TFormFilterNoise final : public CFilterDialog {
 public:
  explicit TFormFilterNoise(QWidget* owner);

  TFilterPasses Passes() const override;
  /// Draws the preview window, with the noise or as the layer is.
  void DrawDialogPreview(bool filtered);
  const CImageViewWin32& PreviewImage() const { return preview_; }
  std::int32_t PreviewOffsetX() const { return pan_.x; }
  std::int32_t PreviewOffsetY() const { return pan_.y; }

  CImagePanel* PaintBox;
  QLabel* LabelStrength;
  QSlider* TrackBar;
  QLabel* LabelValue;
  QComboBox* ComboBox;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void PrepareRun(const TFilterTarget& target) override;
  void FormShow() override;

 private:
  void InitPreview(const TFilterTarget& target);

  CImageViewWin32 preview_;
  TPreviewPan pan_;
};

}  // namespace zenk
