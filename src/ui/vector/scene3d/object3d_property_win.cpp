/*
 * Fills the property dialog from one object and hands back what the user entered. LoadObject
 * copies name, colour and position into the widgets; from then on a pick in the colour picker runs
 * ApplyColor, which stores the colour, calls the stored callback and repaints, while name and
 * position simply wait in their fields for Name() and ReadPosition(). The shared state is color_
 * and colorEnabled_: PaintColor derives the swatch, the RGB labels and the choice between picker
 * and checkerboard from them, so it has to run after either one changes.
 */
#include "ui/vector/scene3d/object3d_property_win.h"

#include <QGridLayout>

#include "core/base/number_text.h"
#include "core/vector/scene3d/scene3d_editing.h"
#include "platform/qt_text.h"

namespace zenk {
namespace {

constexpr int kSwatchSide = 32;
constexpr int kPickerWidth = 152;
constexpr int kPickerHeight = 128;

QString OneDecimal(double value) {
  return ToQString(RealToWideMinDecimals(value, 1));
}

}  // namespace

TFormObject3DProperty::TFormObject3DProperty(QWidget* owner)
    : CDialog(owner, "TFormObject3DProperty"),
      swatch_(kSwatchSide, kSwatchSide),
      noColor_(kPickerWidth, kPickerHeight) {
  setWindowTitle(QStringLiteral("オブジェクトのプロパティ"));
  LabelName = Label("LabelName", QStringLiteral("名前"));
  EditName = Edit("EditName");
  EditName->setMinimumWidth(153);
  LabelPos = Label("LabelPos", QStringLiteral("位置/XYZ"));
  EditBoxX = Edit("EditBoxX", QStringLiteral("100"));
  EditBoxY = Edit("EditBoxY", QStringLiteral("100"));
  EditBoxZ = Edit("EditBoxZ", QStringLiteral("100"));
  for (QLineEdit* e : {EditBoxX, EditBoxY, EditBoxZ}) e->setMinimumWidth(48);
  LabelColor = Label("LabelColor", QStringLiteral("カラー"));
  PaintBox = Make<CImagePanel>("PaintBox");
  PaintBox->setFixedSize(kSwatchSide, kSwatchSide);
  PaintBox->SetImage(swatch_.GetQImage());
  PaintBoxGrad = new CColorPickerPanel(this);
  PaintBoxGrad->setObjectName(QStringLiteral("PaintBoxGrad"));
  PaintBoxGrad->setFixedSize(kPickerWidth, kPickerHeight);
  PaintBoxGrad->OnUserChange([this] { ApplyColor(); });
  noColor_.FillChecker(0xffffffff, 0xffe0e0e0, 8);
  noColorPanel_ = Make<CImagePanel>("PaintBoxGradOff");
  noColorPanel_->setFixedSize(kPickerWidth, kPickerHeight);
  noColorPanel_->SetImage(noColor_.GetQImage());
  noColorPanel_->hide();
  LabelR = Label("LabelR", QStringLiteral("R : ---"));
  LabelG = Label("LabelG", QStringLiteral("G : ---"));
  LabelB = Label("LabelB", QStringLiteral("B : ---"));

  auto* grid = new QGridLayout;
  grid->addWidget(LabelName, 0, 0);
  grid->addWidget(EditName, 0, 1, 1, 2);
  grid->addWidget(LabelPos, 1, 0);
  grid->addLayout(Row({EditBoxX, EditBoxY, EditBoxZ, Label("LabelUnit", QStringLiteral("cm"))}), 1, 1, 1, 2);
  grid->addWidget(LabelColor, 2, 0);
  grid->addLayout(Column({PaintBox, TSpace{6}, LabelR, LabelG, LabelB, kStretch}), 3, 0);
  // Picker and checkerboard take the same cells, two rows by two columns, so only one of them may
  // be visible at a time; PaintColor switches them as a pair.
  grid->addWidget(PaintBoxGrad, 2, 1, 2, 2);
  grid->addWidget(noColorPanel_, 2, 1, 2, 2);
  AddLayout(grid);
  BitBtnOk = OkButton();
  BitBtnCancel = CancelButton();
  AddButtons({BitBtnOk, BitBtnCancel});
  // textChanged fires only when the text really changes. Loading an empty name into an empty field
  // sends no signal, which is why LoadObject also sets the OK button directly.
  QObject::connect(EditName, &QLineEdit::textChanged, this,
                   [this](const QString& name) { BitBtnOk->setEnabled(!name.isEmpty()); });
}

void TFormObject3DProperty::LoadObject(const CObject3D& object, std::function<void(std::uint32_t)> recolor) {
  // The callback is kept until the next LoadObject, so whatever it captures must stay alive for as
  // long as colours can be picked here.
  recolor_ = std::move(recolor);
  EditName->setText(ToQString(object.name));
  colorEnabled_ = object.GetKind() != Object3DKind::Camera;
  color_ = object.GetColor();
  PaintBoxGrad->SetColor(color_);
  EditBoxX->setText(OneDecimal(object.position.x));
  EditBoxY->setText(OneDecimal(object.position.y));
  EditBoxZ->setText(OneDecimal(object.position.z));
  const bool placeable = object.IsMovable();
  // Fields of an object that cannot be moved are disabled but still filled, so ReadPosition can
  // parse them all the same.
  for (QLineEdit* e : {EditBoxX, EditBoxY, EditBoxZ}) e->setEnabled(placeable);
  BitBtnOk->setEnabled(!EditName->text().isEmpty());
  BitBtnCancel->setEnabled(true);
  PaintColor();
}

std::u16string TFormObject3DProperty::Name() const {
  return ToU16(EditName->text());
}

bool TFormObject3DProperty::ReadPosition(CVector3& position) const {
  // Parsing goes into a local because x may be read before y fails: with "10", "abc", "5" the
  // second test ends the chain and the 10 never reaches the caller.
  CVector3 typed;
  if (!ParseLength(ToUtf8(EditBoxX->text().trimmed()), typed.x) ||
      !ParseLength(ToUtf8(EditBoxY->text().trimmed()), typed.y) ||
      !ParseLength(ToUtf8(EditBoxZ->text().trimmed()), typed.z)) {
    return false;
  }
  position = typed;
  return true;
}

void TFormObject3DProperty::FormActivate() {
  EditName->setFocus();
  EditName->selectAll();
}

void TFormObject3DProperty::ApplyColor() {
  if (!colorEnabled_) return;
  // Forces full opacity, whatever alpha the picker delivers.
  color_ = PaintBoxGrad->Color() | 0xff000000u;
  if (recolor_) recolor_(color_);
  PaintColor();
}

void TFormObject3DProperty::PaintColor() {
  const int w = swatch_.GetWidth();
  const int h = swatch_.GetHeight();
  if (colorEnabled_) {
    swatch_.Fill(color_);
    // Two nested one-pixel rings form the red frame: for the 32-pixel swatch the outer one lies at
    // 0 and 31, the inner one at 1 and 30, leaving 28 by 28 pixels of colour.
    swatch_.BlendHLine(0, w - 1, 0, 0xffff0000, 255);
    swatch_.BlendHLine(0, w - 1, h - 1, 0xffff0000, 255);
    swatch_.BlendVLine(0, 0, h - 1, 0xffff0000, 255);
    swatch_.BlendVLine(w - 1, 0, h - 1, 0xffff0000, 255);
    swatch_.BlendHLine(1, w - 2, 1, 0xffff0000, 255);
    swatch_.BlendHLine(1, w - 2, h - 2, 0xffff0000, 255);
    swatch_.BlendVLine(1, 1, h - 2, 0xffff0000, 255);
    swatch_.BlendVLine(w - 2, 1, h - 2, 0xffff0000, 255);
    // Channels are packed as 0xAARRGGBB: 0xff204060 shows R 32, G 64, B 96.
    LabelR->setText(QStringLiteral("R : ") + QString::number((color_ >> 16) & 0xff));
    LabelG->setText(QStringLiteral("G : ") + QString::number((color_ >> 8) & 0xff));
    LabelB->setText(QStringLiteral("B : ") + QString::number(color_ & 0xff));
  } else {
    swatch_.FillChecker(0xffffffff, 0xffe0e0e0, 8);
    LabelR->setText(QStringLiteral("R : ---"));
    LabelG->setText(QStringLiteral("G : ---"));
    LabelB->setText(QStringLiteral("B : ---"));
  }
  for (QLabel* l : {LabelR, LabelG, LabelB}) l->setEnabled(colorEnabled_);
  PaintBoxGrad->setVisible(colorEnabled_);
  noColorPanel_->setVisible(!colorEnabled_);
  PaintBox->SetImage(swatch_.GetQImage());
}

}  // namespace zenk
