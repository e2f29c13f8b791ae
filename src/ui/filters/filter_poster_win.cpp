/*
 * Offers a level count for posterizing and previews the result on the canvas instead of in a
 * window of its own. The spin box, the check box and the showing of the form all lead to
 * StepChanged, which either starts the filtered preview or puts the plain layer back. Passes fills
 * the 32-bit and 8-bit passes and leaves the 1-bit one empty.
 */
#include "ui/filters/filter_poster_win.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/filters/color_table.h"

namespace zenk {

TFormFilterPoster::TFormFilterPoster(QWidget* owner)
    : CFilterDialog(owner, "TFormFilterPoster", FilterId::Poster) {
  setWindowTitle(QStringLiteral("ポスタリゼーション"));
  EditStep = SpinBox("EditStep", {2, 256});
  EditStep->setValue(2);
  EditStep->setAttribute(Qt::WA_InputMethodEnabled, false);
  AddRow(LabelStep = Label("LabelStep", QStringLiteral("階調")), EditStep);
  AddRow(CheckBoxPreview = CheckBox("CheckBoxPreview", QStringLiteral("プレビュー")));
  CheckBoxPreview->setChecked(true);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  // Connected after the starting values are set, so that building the form does not start a
  // preview.
  OnChange(EditStep, &TFormFilterPoster::StepChanged);
  OnChange(CheckBoxPreview, &TFormFilterPoster::StepChanged);
}

TFilterPasses TFormFilterPoster::Passes() const {
  const std::int32_t steps = EditStep->value();
  TFilterPasses passes;
  passes.bit32 = [steps](const TFilterParam& param, CImageTile32& plane, double) {
    FilterPosterize32(param, plane, steps);
  };
  passes.bit8 = [steps](const TFilterParam& param, CImageTile8& plane, double) {
    FilterPosterize8(param, plane, steps);
  };
  return passes;
}

void TFormFilterPoster::FormShow() {
  StepChanged();
}

void TFormFilterPoster::FormActivate() {
  EditStep->setFocus();
  // With the number selected, the first digit typed replaces it.
  EditStep->selectAll();
}

void TFormFilterPoster::StepChanged() {
  if (CheckBoxPreview->isChecked()) {
    Preview();
  } else {
    // Unchecked, the canvas shows the layer as it is.
    PreviewFilter(Target() != nullptr ? Target()->view : nullptr,
                  Target() != nullptr ? Target()->window : nullptr, {});
  }
}

}  // namespace zenk
