/*
 * Offers three border positions as radio buttons and a width in pixels. A button's place in
 * RadioKind is the kind number, which captions, Kind and SetKind all rely on.
 */
#include "ui/app/dialogs/select_border_win.h"

#include <algorithm>
#include <string>

#include "core/lang/message_text.h"
#include "core/lang/text_catalogue.h"
#include "platform/qt_text.h"

namespace zenk {

TFormSelectBorder::TFormSelectBorder(QWidget* owner) : CDialog(owner, "TFormSelectBorder") {
  setWindowTitle(ToQString(GetMessageText(34)).trimmed());
  auto* kinds = new QVBoxLayout;
  for (std::size_t i = 0; i < RadioKind.size(); ++i) {
    RadioKind[i] = RadioButton("RadioKind" + std::to_string(i));
    kinds->addWidget(RadioKind[i]);
  }
  AddWidget(Grouped(RadioGroupKind = GroupBox("RadioGroupKind"), kinds));
  UpDownWidth = SpinBox("UpDownWidth", {1, 100});
  UpDownWidth->setValue(1);
  UpDownWidth->setSuffix(QStringLiteral(" px"));
  AddRow(LabelWidth = Label("LabelWidth", ToQString(GetMessageText(38))), UpDownWidth);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  // The radio buttons are created without text and get their captions here.
  FormCaptionsApplied();
  SetKind(0);
}

void TFormSelectBorder::FormCaptionsApplied() {
  for (std::size_t i = 0; i < RadioKind.size(); ++i) {
    RadioKind[i]->setText(ToQString(UiTextSelectBorder(static_cast<std::int32_t>(i))));
  }
}

// Falls back to 0 when no button is checked.
std::int32_t TFormSelectBorder::Kind() const {
  for (std::size_t i = 0; i < RadioKind.size(); ++i) {
    if (RadioKind[i]->isChecked()) return static_cast<std::int32_t>(i);
  }
  return 0;
}

// Out-of-range kinds are clamped to keep the index valid: 7 selects 2 and -1 selects 0.
void TFormSelectBorder::SetKind(std::int32_t kind) {
  RadioKind[static_cast<std::size_t>(std::clamp(kind, 0, 2))]->setChecked(true);
}

}  // namespace zenk
