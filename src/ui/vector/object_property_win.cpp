/*
 * Fills the property dialog from one vector object and writes the edited values back to the active
 * object while the dialog is open. LoadFrom copies the properties into the controls, and ReadTo
 * copies them back out, leaving the name untouched. ApplyLive joins ReadTo to a repaint, and most
 * handlers end in it. The line width lives in width_, the colour in color_ and the rest in the
 * controls themselves. LoadFrom has to run before ReadTo, because it sets the resolution, the
 * colour and which controls are enabled.
 */
#include "ui/vector/object_property_win.h"

#include <QFormLayout>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/number_text.h"
#include "core/raster/geom/units.h"
#include "core/vector/manga_vector.h"
#include "platform/color_dialog.h"
#include "ui/vector/object_dialog_parts.h"

namespace zenk {
namespace {

constexpr int kSwatchWidth = 40;
constexpr int kSwatchHeight = 20;
// One step of the arrows moves the rounding by five points, so 50 becomes 55 or 45.
constexpr int kRoundStep = 5;
// Ceiling in pixels for the arrow buttons: a step up from 20000 stays at 20000.
constexpr int kMaxLineWidth = 20000;

}  // namespace

// The starting values are set before the handlers are connected, so building the dialog writes
// nothing to an object.
TFormObjectProperty::TFormObjectProperty(QWidget* owner)
    : CDialog(owner, "TFormObjectProperty"), swatch_(kSwatchWidth, kSwatchHeight) {
  EditName = Edit("EditName");
  PaintBoxAlpha = new COpacityBar(this);
  PaintBoxAlpha->setObjectName(QStringLiteral("PaintBoxAlpha"));
  LabelAlpha = Label("LabelAlpha", QStringLiteral("100%"));
  // Room for the widest text plus 4 pixels, so the opacity bar beside it keeps its width when
  // "100%" shrinks to "5%".
  LabelAlpha->setMinimumWidth(LabelAlpha->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
  PaintBox = new CPictureBox(this, kSwatchWidth, kSwatchHeight);
  PaintBox->setObjectName(QStringLiteral("PaintBox"));
  PaintBox->setCursor(Qt::PointingHandCursor);
  CheckBoxAA = CheckBox("CheckBoxAA");
  CheckBoxAA->setChecked(true);
  EditLineWidth = Edit("EditLineWidth", QStringLiteral("1"));
  ComboBoxWidth = ComboBox("ComboBoxWidth");
  FillObjectUnits(*ComboBoxWidth);
  UpDownLineWidth = new CStepButtons(this);
  UpDownLineWidth->setObjectName(QStringLiteral("UpDownLineWidth"));
  CheckBoxRound = CheckBox("CheckBoxRound");
  ComboBoxFillRound =
      ComboBox("ComboBoxFillRound", {QStringLiteral("100"), QStringLiteral("80"), QStringLiteral("60"),
                                     QStringLiteral("40"), QStringLiteral("20")});
  ComboBoxFillRound->setEditable(true);
  // An editable combo box completes typed text from its list by default, which would turn a typed
  // "8" into "80".
  ComboBoxFillRound->setCompleter(nullptr);
  UpDownFillRound = new CStepButtons(this);
  UpDownFillRound->setObjectName(QStringLiteral("UpDownFillRound"));
  LabelFillRoundRatePercent = Label("LabelFillRoundRatePercent", QStringLiteral("%"));

  AddRow(LabelName = Label("LabelName"), EditName);
  AddRow(LabelOpaque = Label("LabelOpaque"), Row({PaintBoxAlpha, LabelAlpha}));
  AddRow(LabelColor = Label("LabelColor"), Row({PaintBox, kStretch}));
  AddRow(CheckBoxAA);
  auto* shape = new QFormLayout;
  shape->addRow(LabelLineWidth = Label("LabelLineWidth"),
                Row({EditLineWidth, UpDownLineWidth, ComboBoxWidth}));
  shape->addRow(CheckBoxRound);
  shape->addRow(LabelFillRoundRate = Label("LabelFillRoundRate"),
                Row({ComboBoxFillRound, UpDownFillRound, LabelFillRoundRatePercent, kStretch}));
  AddWidget(Grouped(GroupBox = TForm::GroupBox("GroupBox"), shape));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});

  width_.Bind(EditLineWidth, ComboBoxWidth, nullptr, nullptr);
  width_.SetWidth(SizeUnit::Pixel, 1, dpi_);
  // Dragging the knob redraws only the swatch and the percentage; the object is written and
  // repainted once, on release.
  PaintBoxAlpha->OnUserChange([this] { DrawPreview(); });
  PaintBoxAlpha->OnRelease([this] { ApplyLive(); });
  PaintBox->OnPress([this] { PaintBoxMouseDown(); });
  OnChange(CheckBoxAA, &TFormObjectProperty::CheckBoxAAClick);
  OnChange(CheckBoxRound, &TFormObjectProperty::CheckBoxRoundClick);
  // textEdited fires for the user's typing but not for setText, so a width set by the code does
  // not come back through this handler.
  QObject::connect(EditLineWidth, &QLineEdit::textEdited, this, [this] { EditLineWidthKeyUp(); });
  OnChange(ComboBoxWidth, &TFormObjectProperty::ComboBoxWidthSelect);
  UpDownLineWidth->OnStep([this](int step) { UpDownLineWidthClick(step); });
  QObject::connect(ComboBoxFillRound, qOverload<int>(&QComboBox::activated), this, [this] {
    CheckBoxRound->setChecked(true);
    FillRoundChanged();
  });
  QObject::connect(ComboBoxFillRound->lineEdit(), &QLineEdit::textEdited, this,
                   [this] { FillRoundChanged(); });
  UpDownFillRound->OnStep([this](int step) { UpDownFillRoundClick(step); });
  DrawPreview();
}

// loading_ holds back the handlers that test it while the controls are filled. Order matters
// inside: dpi_ is set before the width that is converted with it, and CheckBoxRound before the
// anti-aliasing box whose state depends on it.
void TFormObjectProperty::LoadFrom(const CMangaVector& object, std::int32_t dpi) {
  loading_ = true;
  const TMangaVectorProp& p = object.GetProp();
  kind_ = p.kind;
  // A resolution below 1 is replaced by 600, so the unit conversions never work with zero.
  dpi_ = dpi >= 1 ? dpi : 600;
  Quietly({EditName, CheckBoxAA, CheckBoxRound, ComboBoxFillRound}, [&] {
    width_.SetWidthPixels(p.lineWidth, dpi_);
    EditName->setText(QString::fromStdU16String(p.name));
    PaintBoxAlpha->SetValue(p.alpha);
    CheckBoxAA->setChecked(p.antialias);
    color_ = p.color;
    const bool hasWidth = p.HasLineWidth();
    for (QWidget* control : {static_cast<QWidget*>(LabelLineWidth), static_cast<QWidget*>(EditLineWidth),
                             static_cast<QWidget*>(ComboBoxWidth), static_cast<QWidget*>(UpDownLineWidth)}) {
      control->setEnabled(hasWidth);
    }
    // Overrides the loop above for the arrows: they count whole pixels, so they stay off while the
    // width is shown in another unit.
    UpDownLineWidth->setEnabled(hasWidth && width_.WidthUnit() == SizeUnit::Pixel);
    const bool roundable = p.IsRoundable();
    CheckBoxRound->setEnabled(roundable);
    // A shape that cannot be rounded shows an empty box even if its stored flag is set; ReadTo
    // skips the disabled box, so that flag survives.
    CheckBoxRound->setChecked(roundable && p.round);
    // A plain rectangle has no edge to smooth; rounded, it has.
    CheckBoxAA->setEnabled(kind_ != VectorKind::Rect || CheckBoxRound->isChecked());
    for (QWidget* control :
         {static_cast<QWidget*>(LabelFillRoundRate), static_cast<QWidget*>(ComboBoxFillRound),
          static_cast<QWidget*>(UpDownFillRound), static_cast<QWidget*>(LabelFillRoundRatePercent)}) {
      control->setEnabled(roundable);
    }
    // Rounded rather than cut off: 0.29 * 100 is slightly under 29 in floating point and would
    // otherwise show as 28.
    ComboBoxFillRound->setCurrentText(QString::number(static_cast<int>(RoundHalfAway(p.roundRate * 100))));
  });
  DrawPreview();
  loading_ = false;
}

// Reads the rounding percentage from the editable text. "150" gives 100 and "-5" gives 0; text
// that StringToInt throws on counts as 100.
std::int32_t TFormObjectProperty::RoundPosition() const {
  try {
    const std::string text = ComboBoxFillRound->currentText().trimmed().toStdString();
    return std::clamp(StringToInt(text), 0, 100);
  } catch (const std::exception&) {
    return 100;
  }
}

void TFormObjectProperty::ReadTo(TMangaVectorProp& target) const {
  target.alpha = static_cast<std::uint8_t>(std::clamp(static_cast<int>(PaintBoxAlpha->Value()), 0, 255));
  target.antialias = CheckBoxAA->isChecked();
  target.color = color_;
  // The target's own kind decides whether it takes a width. Fractions left by a unit conversion go
  // to the nearest pixel, 2.5 to 3.
  if (target.HasLineWidth()) target.lineWidth = static_cast<std::int32_t>(RoundHalfAway(width_.Width()));
  // The box is enabled only for shapes that can be rounded, so its state stands in for that test
  // here.
  if (CheckBoxRound->isEnabled()) {
    target.round = CheckBoxRound->isChecked();
    target.roundRate = RoundPosition() * 0.01;
  }
}

// The active object is looked up on every call instead of being kept. host_ is dereferenced only
// after an object was found, which relies on the lookup finding none for a null host.
void TFormObjectProperty::ApplyLive() {
  const TActiveObject target = FindActiveObject(host_);
  if (target.object == nullptr) return;
  ReadTo(target.object->GetProp());
  RepaintActiveObject(*host_, target);
}

void TFormObjectProperty::DrawPreview() {
  // The swatch shows the plain colour at full opacity: 0x00336699 is drawn as 0xff336699. The
  // object's opacity appears only in the label.
  swatch_.Fill(color_ | 0xff000000u);
  PaintBox->Show(swatch_);
  const QString percent = OpacityPercentText(PaintBoxAlpha->Value(), true);
  if (LabelAlpha->text() != percent) LabelAlpha->setText(percent);
}

// Drops whatever the top byte holds and stores the colour opaque, since opacity travels separately
// in alpha.
void TFormObjectProperty::ChooseColor(std::uint32_t rgb) {
  color_ = (rgb & 0x00ffffffu) | 0xff000000u;
  DrawPreview();
  ApplyLive();
}

// The colour dialog works on a copy, so when it returns false color_ and the object stay as they
// were.
void TFormObjectProperty::PaintBoxMouseDown() {
  std::uint32_t rgb = color_ & 0x00ffffffu;
  if (ShowColorDialog(this, rgb)) ChooseColor(rgb);
}

void TFormObjectProperty::CheckBoxAAClick() {
  if (!loading_) ApplyLive();
}

void TFormObjectProperty::CheckBoxRoundClick() {
  CheckBoxAA->setEnabled(CheckBoxRound->isChecked());
  if (!loading_) ApplyLive();
}

// The text must be read into width_ first, because ReadTo takes the width from there and not from
// the field.
void TFormObjectProperty::EditLineWidthKeyUp() {
  width_.ReadWidth(dpi_);
  ApplyLive();
}

// A new unit changes how the width is shown, not the width itself, so nothing is applied to the
// object.
void TFormObjectProperty::ComboBoxWidthSelect() {
  width_.ShowWidth(dpi_);
  UpDownLineWidth->setEnabled(EditLineWidth->isEnabled() && width_.WidthUnit() == SizeUnit::Pixel);
}

void TFormObjectProperty::UpDownLineWidthClick(int step) {
  if (width_.WidthUnit() != SizeUnit::Pixel) return;
  std::int32_t value = 1;
  try {
    value = StringToInt(EditLineWidth->text().trimmed().toStdString());
  } catch (const std::exception&) {
    // Text that is no whole number steps from the last width held, with its fraction cut off.
    value = static_cast<std::int32_t>(width_.Width());
  }
  // The lower bound keeps a step down from 1 at 1, so the arrows cannot reach a width of zero.
  value = std::clamp(value + step, 1, kMaxLineWidth);
  width_.SetWidthPixels(value, dpi_);
  ApplyLive();
}

void TFormObjectProperty::FillRoundChanged() {
  if (!loading_) ApplyLive();
}

// Steps from the shown percentage and stops at the ends: 98 goes up to 100 and 3 down to 0. Using
// the arrows also switches rounding on, as picking a listed value does.
void TFormObjectProperty::UpDownFillRoundClick(int step) {
  const int value = std::clamp(RoundPosition() + step * kRoundStep, 0, 100);
  ComboBoxFillRound->setCurrentText(QString::number(value));
  CheckBoxRound->setChecked(true);
  ApplyLive();
}

// With the name selected, typing replaces it at once.
void TFormObjectProperty::FormActivate() {
  EditName->setFocus();
  EditName->selectAll();
}

}  // namespace zenk
