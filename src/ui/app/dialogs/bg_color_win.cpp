/*
 * Keeps a colour swatch in step with the picker, which alone holds the chosen colour. A change by
 * the user and a call to Setup both end in ShowSwatch.
 */
#include "ui/app/dialogs/bg_color_win.h"

namespace zenk {

TFormBgColor::TFormBgColor(QWidget* owner) : CDialog(owner, "TFormBgColor") {
  PaintBoxColor = new CColorPickerPanel(this);
  PaintBoxColor->setObjectName(QStringLiteral("PaintBoxColor"));
  PaintBoxColor->setMinimumSize(200, 160);
  ShapeColor = Label("ShapeColor");
  ShapeColor->setFixedSize(48, 24);
  ShapeColor->setFrameShape(QFrame::Box);
  ShapeColor->setAutoFillBackground(true);
  AddRow(LabelColor = Label("LabelColor"), ShapeColor);
  AddWidget(PaintBoxColor);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  PaintBoxColor->OnUserChange([this] { ShowSwatch(); });
  // Needs both the picker and the swatch label, so it comes after they are created.
  ShowSwatch();
}

void TFormBgColor::Setup(std::uint32_t color) {
  // Forces full opacity: 0x00112233 becomes 0xFF112233.
  PaintBoxColor->SetColor(color | 0xff000000u);
  ShowSwatch();
}

void TFormBgColor::ShowSwatch() {
  // The palette is copied, changed and set again. The label paints its Window colour only because
  // autoFillBackground is on.
  QPalette colours = ShapeColor->palette();
  colours.setColor(QPalette::Window, QColor::fromRgb(Color()));
  ShapeColor->setPalette(colours);
}

}  // namespace zenk
