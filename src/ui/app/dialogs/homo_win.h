#pragma once
// The homogenisation dialog: one opacity (1..255) that every non-zero pixel of the layer takes, in an
// edit with a track bar.
#include <QLabel>
#include <QSpinBox>

#include <cstdint>

#include "platform/dialog.h"
#include "ui/panels/widgets/track_bar_panel.h"

namespace zenk {

class TFormHomo final : public CDialog {
 public:
  explicit TFormHomo(QWidget* owner);

  /// Presets the opacity to 255 minus the brightness of `foreColor`.
  void Preset(std::uint32_t foreColor);
  std::uint8_t Value() const { return static_cast<std::uint8_t>(EditValue->value()); }

  QLabel* LabelOpacity;
  QSpinBox* EditValue;
  CTrackBarPanel* TrackBarValue;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;
};

}  // namespace zenk
