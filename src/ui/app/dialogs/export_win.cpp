/*
 * Edits the PNG transparency flag and the JPEG quality, with a spin box and a track bar showing
 * the same quality. The spin box is what Options reads; the bar follows it and writes user moves
 * back.
 */
#include "ui/app/dialogs/export_win.h"

#include <cmath>

namespace zenk {

TFormExport::TFormExport(QWidget* owner) : CDialog(owner, "TFormExport") {
  AddRow(CheckBoxAlpha = CheckBox("CheckBoxAlpha"));
  EditJpeg = SpinBox("EditJpeg", {1, 100});
  TrackBarJpeg = new CTrackBarPanel(this);
  TrackBarJpeg->setObjectName(QStringLiteral("TrackBarJpeg"));
  TrackBarJpeg->SetSingle(1, 100, 80);
  AddRow(LabelJpeg = Label("LabelJpeg"), Row({EditJpeg, TrackBarJpeg}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  OnChange(EditJpeg, [this] { TrackBarJpeg->SetValue(EditJpeg->value()); });
  // The bar's position can be fractional, so it is cut to a whole number: 80.7 gives 80.
  TrackBarJpeg->OnUserChange(
      [this] { EditJpeg->setValue(static_cast<int>(std::trunc(TrackBarJpeg->Value()))); });
  Setup(TExportOptions(), ExportFormat::Png);
}

void TFormExport::Setup(const TExportOptions& options, ExportFormat format) {
  CheckBoxAlpha->setChecked(options.transparency);
  EditJpeg->setValue(options.jpegQuality);
  TrackBarJpeg->SetValue(EditJpeg->value());
  const bool jpeg = format == ExportFormat::Jpeg;
  // Disabling keeps the value, so Options returns both settings whichever format was asked for.
  CheckBoxAlpha->setEnabled(!jpeg);
  for (QWidget* control : {static_cast<QWidget*>(LabelJpeg), static_cast<QWidget*>(EditJpeg),
                           static_cast<QWidget*>(TrackBarJpeg)}) {
    control->setEnabled(jpeg);
  }
}

TExportOptions TFormExport::Options() const {
  return {CheckBoxAlpha->isChecked(), EditJpeg->value()};
}

}  // namespace zenk
