#pragma once
// The binarisation settings of a 1-bit layer's fills: the style (halftone, 50%, three 4x4 dithers)
// and, for the halftone only, the ruling in lines per inch.
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>

#include <cstdint>

#include "platform/dialog.h"

namespace zenk {

class CDither;

class TFormDither final : public CDialog {
 public:
  explicit TFormDither(QWidget* owner);

  /// Shows the screen's mode and ruling (the nearest ruling of the list).
  void Setup(std::int32_t mode, std::int32_t lines);
  /// 0..4, as `CDither::SetMode` takes it.
  std::int32_t Mode() const { return ComboBoxStyle->currentIndex(); }
  std::int32_t Lines() const;

  QLabel* LabelStyle;
  QComboBox* ComboBoxStyle;
  QLabel* LabelLine;
  QComboBox* ComboBoxLine;
  QStatusBar* StatusBar;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormCaptionsApplied() override;

 private:
  void StyleChanged();
};

/// Gives `dither` the dialog's ruling at `dpi` and its style, unless nothing changed and `force` is
/// off. True when the screen was set.
bool ApplyDitherDialog(const TFormDither& dialog, CDither& dither, std::int32_t dpi, bool force);

}  // namespace zenk
