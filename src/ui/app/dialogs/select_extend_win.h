#pragma once
// The pixel-amount dialog of Select > Expand, Contract and Gaussian Blur and of the layer panel's
// Expand and Contract: one amount (1..100 px, shared by all of them) with its length in millimetres at
// the document's resolution. The caller sets the title.
#include <QLabel>
#include <QSpinBox>

#include <cstdint>

#include "platform/dialog.h"

namespace zenk {

class TFormSelectExtend final : public CDialog {
 public:
  explicit TFormSelectExtend(QWidget* owner);

  /// Shows the dialog under the engine message `titleMessage` for a document at `dpi`.
  void Setup(std::int32_t titleMessage, std::int32_t dpi);
  /// Recomputes the millimetre read-out.
  void Refresh();
  std::int32_t Amount() const { return UpDownPixel->value(); }

  QLabel* LabelPixel;
  QSpinBox* UpDownPixel;
  QLabel* LabelMm;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 private:
  std::int32_t dpi_ = 600;
};

}  // namespace zenk
