/*
 * Edits a TRasterizeOptions: Setup writes the values into the controls and Options reads them
 * back, with the depth taken from the list's item data. The resize box decides whether the size
 * fields can be edited. FitInside is a separate calculation that turns a picture size and a
 * bounding size into the final size.
 */
#include "ui/app/dialogs/rasterize_option_win.h"

#include <algorithm>
#include <cmath>

#include "core/lang/text_catalogue.h"
#include "platform/qt_text.h"

namespace zenk {

TFormRasterizeOption::TFormRasterizeOption(QWidget* owner) : CDialog(owner, "TFormRasterizeOption") {
  AddRow(LabelDepth = Label("LabelDepth"), ComboBoxBpp = ComboBox("ComboBoxBpp"));
  AddRow(CheckBoxColor = CheckBox("CheckBoxColor"));
  AddRow(CheckBoxHalftone = CheckBox("CheckBoxHalftone"));
  AddRow(CheckBoxResize = CheckBox("CheckBoxResize"));
  EditWidth = SpinBox("EditWidth", {1, 32760});
  EditHeight = SpinBox("EditHeight", {1, 32760});
  for (QSpinBox* box : {EditWidth, EditHeight}) box->setSuffix(QStringLiteral(" px"));
  auto* size = new QFormLayout;
  size->addRow(LabelWidth = Label("LabelWidth"), EditWidth);
  size->addRow(LabelHeight = Label("LabelHeight"), EditHeight);
  // The member GroupBox hides the inherited factory of the same name, hence the qualified call.
  AddWidget(Grouped(GroupBox = this->TForm<QDialog>::GroupBox("GroupBox"), size));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  // The depth list must have its entries before Setup selects one of them.
  FormCaptionsApplied();
  OnChange(CheckBoxResize, &TFormRasterizeOption::ResizeToggled);
  Setup(TRasterizeOptions());
}

void TFormRasterizeOption::FormCaptionsApplied() {
  const int chosen = std::max(0, ComboBoxBpp->currentIndex());
  Quietly({ComboBoxBpp}, [&] {
    ComboBoxBpp->clear();
    ComboBoxBpp->addItem(ToQString(UiTextRasterizeOption(0)), 32);
    ComboBoxBpp->addItem(ToQString(UiTextRasterizeOption(1)), 8);
    ComboBoxBpp->setCurrentIndex(chosen);
  });
}

void TFormRasterizeOption::Setup(const TRasterizeOptions& options) {
  ComboBoxBpp->setCurrentIndex(options.bpp == 8 ? 1 : 0);
  CheckBoxColor->setChecked(options.forceBlackWhite);
  CheckBoxHalftone->setChecked(options.ignoreHalftone);
  CheckBoxResize->setChecked(options.resize);
  EditWidth->setValue(options.fitWidth);
  EditHeight->setValue(options.fitHeight);
  // Called directly because setChecked sends no signal when the state stays the same, as with the
  // defaults on a new dialog.
  ResizeToggled();
}

// The fit size is returned even when resize is off, so callers have to look at the flag first.
TRasterizeOptions TFormRasterizeOption::Options() const {
  TRasterizeOptions options;
  options.bpp = ComboBoxBpp->currentData().toInt();
  options.forceBlackWhite = CheckBoxColor->isChecked();
  options.ignoreHalftone = CheckBoxHalftone->isChecked();
  options.resize = CheckBoxResize->isChecked();
  options.fitWidth = EditWidth->value();
  options.fitHeight = EditHeight->value();
  return options;
}

void TFormRasterizeOption::ResizeToggled() {
  GroupBox->setEnabled(CheckBoxResize->isChecked());
}

// The smaller of the two side ratios is used, so both sides fit: 2000 x 3000 into 1000 x 1000
// scales by 1/3 and gives 667 x 1000. Small pictures are enlarged: 100 x 200 becomes 500 x 1000.
void FitInside(std::int32_t width, std::int32_t height, std::int32_t fitWidth, std::int32_t fitHeight,
               std::int32_t& outWidth, std::int32_t& outHeight) {
  // Sizes below 1 count as 1, which keeps the divisions below defined.
  const double w = std::max(1, width);
  const double h = std::max(1, height);
  const double scale = std::min(std::max(1, fitWidth) / w, std::max(1, fitHeight) / h);
  // A very thin picture can round to nothing: 5000 x 2 into 1000 x 1000 gives a height of 0.4,
  // which is raised to 1.
  outWidth = std::max(1, static_cast<std::int32_t>(std::round(w * scale)));
  outHeight = std::max(1, static_cast<std::int32_t>(std::round(h * scale)));
}

}  // namespace zenk
