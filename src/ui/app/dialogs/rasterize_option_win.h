#pragma once
// The rasterize options: colour depth, layer colours forced to black or white, halftone screens left
// out, and an optional size the picture is fitted into afterwards.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include <cstdint>

#include "platform/dialog.h"

namespace zenk {

struct TRasterizeOptions {
  std::int32_t bpp = 32;  // 32 colour, 8 greyscale
  bool forceBlackWhite = false;
  bool ignoreHalftone = false;
  bool resize = false;
  std::int32_t fitWidth = 1000;  // with `resize`: the picture is scaled to fit inside, keeping proportions
  std::int32_t fitHeight = 1000;
};

class TFormRasterizeOption final : public CDialog {
 public:
  explicit TFormRasterizeOption(QWidget* owner);

  void Setup(const TRasterizeOptions& options);
  TRasterizeOptions Options() const;

  QLabel* LabelDepth;
  QComboBox* ComboBoxBpp;
  QCheckBox* CheckBoxColor;
  QCheckBox* CheckBoxHalftone;
  QCheckBox* CheckBoxResize;
  QGroupBox* GroupBox;
  QLabel* LabelWidth;
  QSpinBox* EditWidth;
  QLabel* LabelHeight;
  QSpinBox* EditHeight;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormCaptionsApplied() override;

 private:
  void ResizeToggled();
};

/// The size that `width` x `height` takes when fitted inside `fitWidth` x `fitHeight` with its
/// proportions, each side at least 1.
void FitInside(std::int32_t width, std::int32_t height, std::int32_t fitWidth, std::int32_t fitHeight,
               std::int32_t& outWidth, std::int32_t& outHeight);

}  // namespace zenk
