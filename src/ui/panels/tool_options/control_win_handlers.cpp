// The handlers of the tool options window: only where a change must act before the next copy into
// the tool state, where two controls show one value, or where another window must follow.
#include <exception>

#include "core/base/number_text.h"
#include "core/edit/input/manga_event.h"
#include "core/engine/manga_system.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/tool/tool_state.h"
#include "platform/image_panel.h"
#include "ui/panels/tool_options/control_win.h"
#include "ui/panels/tool_options/up_down.h"
#include "ui/panels/tool_windows.h"

namespace zenk {
namespace {

// Position of the pattern entry in ComboBoxStampMode; the order of that list and this number must
// stay in step.
constexpr int kStampModePattern = 1;

}  // namespace

// Every control used here starts as a null pointer and is dereferenced, so the panels must be
// built first. Run it once only: a second run would connect the Qt signals again, and each choice
// would be handled twice.
void TFormControl::ConnectHandlers() {
  // "activated" is the user's choice only: the program's own settings of a list act through the timer.
  connect(ComboBoxBrushType, &QComboBox::activated, this, [this] { ComboBoxBrushTypeSelect(); });
  connect(ComboBoxStampMode, &QComboBox::activated, this, [this] { ComboBoxStampModeSelect(); });
  connect(ComboBoxGradType, &QComboBox::activated, this, [this] { ComboBoxGradTypeSelect(); });
  connect(ComboBoxGradWrap, &QComboBox::activated, this, [this] { ComboBoxGradWrapSelect(); });
  connect(ComboBoxGradFill, &QComboBox::activated, this, [this] { ComboBoxGradFillSelect(); });
  connect(ComboBoxWandType, &QComboBox::activated, this, [this] { ComboBoxWandTypeSelect(); });
  OnClick(CheckBoxFillRound, &TFormControl::CheckBoxFillRoundClick);
  OnClick(CheckBoxSelectRound, &TFormControl::CheckBoxSelectRoundClick);
  connect(ComboBoxFillRound, &QComboBox::activated, this, [this] { ComboBoxFillRoundSelect(); });
  // Wired to the press on the arrows, so the rounding box is checked as soon as the user reaches
  // for the rate.
  UpDownFillRound->OnPress([this] { UpDownFillRoundMouseDown(); });
  connect(ComboBoxSelectRound, &QComboBox::activated, this, [this] { ComboBoxSelectRoundSelect(); });
  UpDownSelectRound->OnPress([this] { UpDownSelectRoundMouseDown(); });

  connect(ComboBoxFillWidth, &QComboBox::activated, this, [this] { ComboBoxFillWidthSelect(); });
  // Each key typed into the width is read at once.
  connect(EditFillWidth, &QLineEdit::textEdited, this, [this] { EditFillWidthKeyUp(); });
  UpDownFillWidth->OnClick([this](int direction) { UpDownFillWidthClick(direction); });

  // The handlers are set in place on the panel through this reference. Only the left button starts
  // and ends a drag; moves arrive whatever the button, and the move handler itself drops those
  // outside a drag.
  CImagePanel::THandlers& bar = PaintBoxFillAlpha->Handlers();
  bar.mouseDown = [this](MouseButton button, ShiftState, int x, int y) {
    if (button == MouseButton::Left) PaintBoxFillAlphaMouseDown(x, y);
  };
  bar.mouseMove = [this](ShiftState, int x, int y) { PaintBoxFillAlphaMouseMove(x, y); };
  bar.mouseUp = [this](MouseButton button, ShiftState, int, int) {
    if (button == MouseButton::Left) PaintBoxFillAlphaMouseUp();
  };
  // textEdited reports typing but not setText, so text the program puts into the field does not
  // come back through this handler.
  connect(EditFillAlpha, &QLineEdit::textEdited, this, [this] { EditFillAlphaKeyUp(); });
  UpDownFillAlpha->OnClick([this](int) { UpDownFillAlphaClick(); });

  OnClick(RadioButtonVertex, &TFormControl::RadioButtonVertexClick);
  OnClick(RadioButtonVertexAdd, &TFormControl::RadioButtonVertexAddClick);
  OnClick(RadioButtonVertexDelete, &TFormControl::RadioButtonVertexDeleteClick);
  OnClick(RadioButtonVertexPick, &TFormControl::RadioButtonVertexPickClick);
  OnClick(RadioButtonSelectPen, &TFormControl::RadioButtonSelectPenClick);
  OnClick(RadioButtonSelectErase, &TFormControl::RadioButtonSelectEraseClick);
  OnClick(CheckBoxEnvDiv, &TFormControl::CheckBoxEnvDivClick);
}

// Written straight into the control, so a stroke begun right after the choice need not wait up to
// 250 ms for the timer. The list index itself is the stored value, which ties the order of the
// entries to the shape numbers.
void TFormControl::ComboBoxBrushTypeSelect() {
  Control().strokeShape = ComboBoxBrushType->currentIndex();
}

void TFormControl::ComboBoxStampModeSelect() {
  RedrawPreviews();
  if (ComboBoxStampMode->currentIndex() != kStampModePattern) return;
  // The pattern comes from the brush window's pattern page, which must be at hand.
  for (CToolWindow* window : PanelHost().ToolWindows().All()) {
    // The window is found by its form name, and one that is already shown is left as it is.
    if (window->FormName() == "TFormBrush" && !window->IsFrameShown()) window->SetShown(true);
  }
}

void TFormControl::ComboBoxGradTypeSelect() {
  RedrawPreviews();
}

void TFormControl::ComboBoxGradWrapSelect() {
  RedrawPreviews();
}

void TFormControl::ComboBoxGradFillSelect() {
  RedrawPreviews();
}

// UpdateEnables copies the options into the tool state before it sets the enables, so the new type
// counts at once as well.
void TFormControl::ComboBoxWandTypeSelect() {
  UpdateEnables();
}

void TFormControl::CheckBoxFillRoundClick() {
  UpdateEnables();
}

void TFormControl::CheckBoxSelectRoundClick() {
  UpdateEnables();
}

void TFormControl::ComboBoxFillRoundSelect() {
  RoundChosen(CheckBoxFillRound);
}

void TFormControl::UpDownFillRoundMouseDown() {
  RoundChosen(CheckBoxFillRound);
}

void TFormControl::ComboBoxSelectRoundSelect() {
  RoundChosen(CheckBoxSelectRound);
}

void TFormControl::UpDownSelectRoundMouseDown() {
  RoundChosen(CheckBoxSelectRound);
}

// Choosing a rate or pressing its arrows implies rounding. The box is checked first so that the
// copy made by UpdateEnables already sees it, and the call is explicit because setChecked does not
// emit clicked.
void TFormControl::RoundChosen(QCheckBox* roundBox) {
  roundBox->setChecked(true);
  UpdateEnables();
}

void TFormControl::ComboBoxFillWidthSelect() {
  fillWidth_.ShowWidth(DocumentDpi());
  // The arrows step whole pixels, so they are off for other units, and they stay off while the
  // width field itself is disabled.
  UpDownFillWidth->setEnabled(fillWidth_.WidthUnit() == SizeUnit::Pixel && EditFillWidth->isEnabled());
}

void TFormControl::EditFillWidthKeyUp() {
  ReadFillWidth();
}

// Steps the typed number itself, then has ReadFillWidth take it over as if it had been typed.
void TFormControl::UpDownFillWidthClick(int direction) {
  if (fillWidth_.WidthUnit() != SizeUnit::Pixel) return;
  // An empty field holds no number: the arrows have nothing to step.
  const std::string text = EditFillWidth->text().trimmed().toStdString();
  if (text.empty()) return;
  std::int32_t width = 0;
  try {
    width = StringToInt(text);
  } catch (const std::exception&) {
    // Text that is not a whole number stays as the user left it.
    return;
  }
  // The sum is made in 64 bits, so stepping up from 2147483647 cannot overflow, and the floor of 1
  // keeps a width of 1 at 1 when the direction is -1. setText does not emit textEdited, hence the
  // explicit read that follows.
  EditFillWidth->setText(QString::number(std::max<std::int64_t>(1, std::int64_t{width} + direction)));
  ReadFillWidth();
}

// During a drag these handlers change only the bar; the number field and the tool's opacity follow
// on release.
void TFormControl::PaintBoxFillAlphaMouseDown(int x, int y) {
  fillAlphaBar_.MouseDown(x, y);
  DrawOpacityBar();
}

void TFormControl::PaintBoxFillAlphaMouseMove(int x, int y) {
  if (!fillAlphaBar_.IsDragging()) return;
  fillAlphaBar_.MouseMove(x, y);
  DrawOpacityBar();
}

void TFormControl::PaintBoxFillAlphaMouseUp() {
  fillAlphaBar_.MouseUp();
  DrawOpacityBar();
  const double value = fillAlphaBar_.GetValue(0);
  // The field takes the percent with its fraction dropped, while the opacity is computed from the
  // bar's own value: 50.7 puts 50 in the field but gives opacity 129, where 50 would give 128.
  UpDownFillAlpha->SetPosition(static_cast<int>(value));
  Control().fillOpacity = FillOpacityFromPercent(value);
}

void TFormControl::EditFillAlphaKeyUp() {
  // If the field cannot be read, the bar and the opacity keep their last values.
  if (!UpDownFillAlpha->ReadBuddy()) return;
  SetFillOpacityPercent(UpDownFillAlpha->Position());
}

void TFormControl::UpDownFillAlphaClick() {
  SetFillOpacityPercent(UpDownFillAlpha->Position());
}

// Shared by typing and the arrows: brings the bar and the tool's opacity to the field's percent.
// 50 becomes 127.5, rounded to 128.
void TFormControl::SetFillOpacityPercent(int percent) {
  fillAlphaBar_.SetValue(0, percent);
  Control().fillOpacity = FillOpacityFromPercent(percent);
  DrawOpacityBar();
}

void TFormControl::RadioButtonVertexClick() {
  ObjectModeClick(0);
}

void TFormControl::RadioButtonVertexAddClick() {
  ObjectModeClick(1);
}

void TFormControl::RadioButtonVertexDeleteClick() {
  ObjectModeClick(2);
}

void TFormControl::RadioButtonVertexPickClick() {
  ObjectModeClick(3);
}

// The mode is 0 to 3, one for each vertex radio button. It is stored before the status texts are
// renewed, so they are made with the new mode; without an active input only the mode changes.
void TFormControl::ObjectModeClick(std::int32_t mode) {
  Tool().SetSubKind(mode);
  if (CMangaEvent* input = PanelHost().ActiveInput()) {
    input->UpdateStatusTexts();
    // An empty mask redraws nothing but brings the document window's caption up to date.
    PanelHost().UpdateWindows(0);
  }
}

// This button and the erase button write the same flag, 0 here and 1 there, at the moment of the
// click.
void TFormControl::RadioButtonSelectPenClick() {
  PanelHost().System().SetSelectPenErase(0);
}

void TFormControl::RadioButtonSelectEraseClick() {
  PanelHost().System().SetSelectPenErase(1);
}

void TFormControl::CheckBoxEnvDivClick() {
  UpdateDivideEnables();
}

}  // namespace zenk
