/*
 * Collects the choices for a PSD export and hands them back as one TPsdOptions. The depth list
 * stores the bit count as item data, so Options reads the number itself and not the list position.
 * Change handlers keep the end page from falling below the start page, and tie the depth and text
 * choices to the merge box. SetupProjectRun presets the same controls for an export of several
 * pages.
 */
#include "ui/app/dialogs/psd_option_win.h"

#include <algorithm>

#include "core/lang/text_catalogue.h"
#include "platform/qt_text.h"

namespace zenk {

TFormPSDOption::TFormPSDOption(QWidget* owner) : CDialog(owner, "TFormPSDOption") {
  AddRow(LabelDepth = Label("LabelDepth"), ComboBoxBpp = ComboBox("ComboBoxBpp"));
  AddRow(CheckBoxCompress = CheckBox("CheckBoxCompress"));
  AddRow(CheckBoxCombine = CheckBox("CheckBoxCombine"));
  AddRow(CheckBoxColor = CheckBox("CheckBoxColor"));
  AddRow(CheckBoxHalftone = CheckBox("CheckBoxHalftone"));
  AddRow(CheckBoxIgnoreText = CheckBox("CheckBoxIgnoreText"));
  CheckBoxCompress->setChecked(true);
  CheckBoxCombine->setChecked(true);
  UpDownBegin = SpinBox("UpDownBegin", {1, 9999});
  UpDownTo = SpinBox("UpDownTo", {1, 9999});
  GroupBoxRange = GroupBox("GroupBoxRange");
  Grouped(GroupBoxRange, Row({UpDownBegin, LabelKara = Label("LabelKara"), UpDownTo, kStretch}));
  AddWidget(GroupBoxRange);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  FormCaptionsApplied();
  // The range never runs backwards.
  OnChange(UpDownBegin, [this] { UpDownTo->setMinimum(UpDownBegin->value()); });
  // A layered file keeps every layer at its own depth, text layers among them: the depth and the text
  // choice act only on a merged file.
  OnChange(CheckBoxCombine, [this] { EnableMergeChoices(); });
  // The range starts disabled; SetupProjectRun turns it on.
  EnableRange(false);
}

void TFormPSDOption::EnableMergeChoices() {
  const bool merged = CheckBoxCombine->isChecked();
  for (QWidget* control : {static_cast<QWidget*>(LabelDepth), static_cast<QWidget*>(ComboBoxBpp),
                           static_cast<QWidget*>(CheckBoxIgnoreText)}) {
    control->setEnabled(merged);
  }
}

void TFormPSDOption::FormCaptionsApplied() {
  // Clearing the list loses the selection, so it is noted first and put back. An empty list
  // reports -1, which becomes the first entry.
  const int chosen = std::max(0, ComboBoxBpp->currentIndex());
  Quietly({ComboBoxBpp}, [&] {
    ComboBoxBpp->clear();
    ComboBoxBpp->addItem(ToQString(UiTextPSDOption(0)), 32);
    ComboBoxBpp->addItem(ToQString(UiTextPSDOption(1)), 8);
    ComboBoxBpp->setCurrentIndex(chosen);
  });
}

void TFormPSDOption::EnableRange(bool enabled) {
  GroupBoxRange->setEnabled(enabled);
  // Qt keeps a child that was disabled by itself disabled when its parent is enabled, so the
  // controls are switched along with the group.
  for (QWidget* control : {static_cast<QWidget*>(UpDownBegin), static_cast<QWidget*>(LabelKara),
                           static_cast<QWidget*>(UpDownTo)}) {
    control->setEnabled(enabled);
  }
}

// Any value other than 8 selects the 32-bit entry.
void TFormPSDOption::SetDepth(std::int32_t bpp) {
  ComboBoxBpp->setCurrentIndex(bpp == 8 ? 1 : 0);
}

void TFormPSDOption::SetRange(std::int32_t first, std::int32_t last) {
  // A last page below the first is raised to it: 5 and 3 give the range 5..5.
  last = std::max(first, last);
  // Limits come before values because a spin box clamps what it is given. This also resets a
  // minimum that the change handler raised earlier.
  for (QSpinBox* bound : {UpDownBegin, UpDownTo}) bound->setRange(first, last);
  UpDownBegin->setValue(first);
  UpDownTo->setValue(last);
}

void TFormPSDOption::SetupProjectRun(std::int32_t first, std::int32_t last) {
  EnableRange(true);
  // The merge box may have been unchecked before, which leaves the depth controls disabled.
  LabelDepth->setEnabled(true);
  ComboBoxBpp->setEnabled(true);
  SetDepth(8);
  // Every page is flattened: the choice is shown, not offered.
  CheckBoxCombine->setChecked(true);
  CheckBoxCombine->setEnabled(false);
  CheckBoxColor->setEnabled(true);
  CheckBoxColor->setChecked(true);
  CheckBoxHalftone->setEnabled(true);
  SetRange(first, last);
}

// Disabled controls are read as well, so the page numbers are filled in even when the range is
// off.
TPsdOptions TFormPSDOption::Options() const {
  TPsdOptions options;
  options.bpp = ComboBoxBpp->currentData().toInt();
  options.packBits = CheckBoxCompress->isChecked();
  options.mergeLayers = CheckBoxCombine->isChecked();
  options.forceBlackWhite = CheckBoxColor->isChecked();
  options.ignoreHalftone = CheckBoxHalftone->isChecked();
  options.ignoreText = CheckBoxIgnoreText->isChecked();
  options.firstPage = UpDownBegin->value();
  options.lastPage = UpDownTo->value();
  return options;
}

}  // namespace zenk
