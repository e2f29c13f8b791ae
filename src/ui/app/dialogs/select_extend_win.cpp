/*
 * Asks for an amount in pixels and shows its length in millimetres, recalculated when the amount
 * or the resolution changes.
 */
#include "ui/app/dialogs/select_extend_win.h"

#include "core/lang/message_text.h"
#include "platform/qt_text.h"

namespace zenk {

TFormSelectExtend::TFormSelectExtend(QWidget* owner) : CDialog(owner, "TFormSelectExtend") {
  UpDownPixel = SpinBox("UpDownPixel", {1, 100});
  UpDownPixel->setValue(1);
  UpDownPixel->setSuffix(QStringLiteral(" px"));
  LabelMm = Label("LabelMm");
  // Reserves room so the row keeps its width as the digits change.
  LabelMm->setMinimumWidth(LabelMm->fontMetrics().horizontalAdvance(QStringLiteral("= 000.00 mm")));
  AddRow(LabelPixel = Label("LabelPixel", ToQString(GetMessageText(38))), Row({UpDownPixel, LabelMm}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  OnChange(UpDownPixel, &TFormSelectExtend::Refresh);
  Refresh();
}

void TFormSelectExtend::Setup(std::int32_t titleMessage, std::int32_t dpi) {
  setWindowTitle(ToQString(GetMessageText(titleMessage)));
  // A resolution of 0 or less is replaced by 600, so Refresh does not divide by zero.
  dpi_ = dpi > 0 ? dpi : 600;
  Refresh();
}

void TFormSelectExtend::Refresh() {
  // An inch is 25.4 mm, so 100 px at 600 dpi reads 4.23 mm.
  const double mm = UpDownPixel->value() * 25.4 / dpi_;
  LabelMm->setText(QStringLiteral("= %1 mm").arg(mm, 0, 'f', 2));
}

}  // namespace zenk
