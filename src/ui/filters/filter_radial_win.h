#pragma once
// The radial blur dialog: a 150 x 150 thumbnail of the whole layer, blurred as it will be, on which a
// press or drag places the centre, and a strength track bar. There is no canvas preview; every change
// is drawn on the thumbnail at once.
#include <cstdint>

#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"
#include "platform/image_view.h"
#include "ui/filters/filter_dialog.h"

class QLabel;
class QPushButton;
class QSlider;

namespace zenk {

class CImagePanel;

class TFormFilterRadial final : public CFilterDialog {
 public:
  explicit TFormFilterRadial(QWidget* owner);

  TFilterPasses Passes() const override;
  /// The centre in the layer's plane coordinates.
  std::int32_t CentreX() const { return centreX_; }
  std::int32_t CentreY() const { return centreY_; }
  /// A press or drag at (x, y) of the thumbnail window.
  void PlaceCentre(std::int32_t x, std::int32_t y);
  void DrawDialogPreview();
  const CImageViewWin32& PreviewImage() const { return preview_; }

  CImagePanel* PaintBox;
  QLabel* LabelStrength;
  QSlider* TrackBarStrength;
  QLabel* LabelStrengthValue;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void PrepareRun(const TFilterTarget& target) override;
  void FormShow() override;

 private:
  void InitPreview(const TFilterTarget& target);
  void StrengthChanged();

  CImageViewWin32 preview_;
  CImage32 thumbnail32_;
  CImage8 thumbnail8_;
  std::int32_t centreX_ = 0;
  std::int32_t centreY_ = 0;
  std::int32_t offsetX_ = 0;
  std::int32_t offsetY_ = 0;
  double scale_ = 1.0;
  bool placing_ = false;
};

}  // namespace zenk
