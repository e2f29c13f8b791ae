/*
 * Edits one opacity through a spin box and a track bar that mirror each other, with the spin box
 * holding the value that is returned.
 */
#include "ui/app/dialogs/homo_win.h"

#include <algorithm>
#include <cmath>

#include "core/raster/colour/colour_space.h"

namespace zenk {

TFormHomo::TFormHomo(QWidget* owner) : CDialog(owner, "TFormHomo") {
  EditValue = SpinBox("EditValue", {1, 255});
  EditValue->setValue(255);
  TrackBarValue = new CTrackBarPanel(this);
  TrackBarValue->setObjectName(QStringLiteral("TrackBarValue"));
  TrackBarValue->SetSingle(1, 255, 255);
  TrackBarValue->setMinimumWidth(180);
  AddRow(LabelOpacity = Label("LabelOpacity"), Row({EditValue, TrackBarValue}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  OnChange(EditValue, [this] { TrackBarValue->SetValue(EditValue->value()); });
  TrackBarValue->OnUserChange(
      [this] { EditValue->setValue(static_cast<int>(std::trunc(TrackBarValue->Value()))); });
}

void TFormHomo::Preset(std::uint32_t foreColor) {
  const std::uint32_t colour = foreColor;
  // Darker colours give higher opacity: a luma of 100 gives 155. A luma of 255 would give 0, which
  // the clamp raises to 1.
  EditValue->setValue(std::clamp(255 - ColorLuma(&colour), 1, 255));
}

}  // namespace zenk
