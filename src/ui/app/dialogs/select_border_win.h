#pragma once
// The selection border dialog: where the border runs (inside, outside or on the boundary line) and
// its width (1..100 px). The border is drawn in the fore colour.
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include <array>
#include <cstdint>

#include "platform/dialog.h"

namespace zenk {

class TFormSelectBorder final : public CDialog {
 public:
  explicit TFormSelectBorder(QWidget* owner);

  /// 0 inside, 1 outside, 2 on the boundary line.
  std::int32_t Kind() const;
  void SetKind(std::int32_t kind);
  std::int32_t BorderWidth() const { return UpDownWidth->value(); }

  QGroupBox* RadioGroupKind;
  std::array<QRadioButton*, 3> RadioKind{};
  QLabel* LabelWidth;
  QSpinBox* UpDownWidth;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 protected:
  void FormCaptionsApplied() override;
};

}  // namespace zenk
