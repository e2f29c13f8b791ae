/*
 * Runs the web export's options dialog, from building its controls to handing the answers over in
 * a TWebExportOption. The constructor builds the rows first and connects them last, so setting up
 * the defaults runs no handler. While the dialog is open, an edit of one side is limited and, with
 * the square box ticked, copied to the other, and the format decides whether the depth can be
 * chosen. OK passes through FormOkQuery before Ask reads the controls. LoadSettings and
 * SaveSettings carry the two sides and the square switch between sessions.
 */
#include "ui/project/project_web_win.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "core/base/config_file.h"
#include "core/base/number_text.h"
#include "core/lang/text_catalogue.h"
#include "core/project/project_output.h"
#include "platform/field_check.h"
#include "platform/qt_text.h"
#include "ui/project/project_fields.h"

namespace zenk {
namespace {

constexpr const char* kSection = "ProjectWebWindow";
// The largest side in pixels. SideChanged applies it while the user edits, and Ask applies it
// again when the options are read.
constexpr std::int32_t kBoxLimit = 5000;

// Turns the typed text into a number, with spaces at both ends dropped, so " 800 " gives 800. Text
// on which StringToInt throws gives nullopt. The range is not looked at here: "0" and "9000" both
// come back as numbers.
std::optional<std::int32_t> ParseSide(const QString& text) {
  try {
    return StringToInt(text.trimmed().toStdString());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

QComboBox* SizeBox(QComboBox* combo) {
  return EditableCombo(combo, {"512", "800", "1000", "1500"}, "512");
}

}  // namespace

TFormProjectWeb::TFormProjectWeb(QWidget* owner) : CDialog(owner, "TFormProjectWeb") {
  setWindowTitle(QStringLiteral("プロジェクトをウェブ出力"));
  ComboBoxWidth = SizeBox(ComboBox("ComboBoxWidth"));
  ComboBoxHeight = SizeBox(ComboBox("ComboBoxHeight"));
  AddRow(LabelWidth = Label("LabelWidth", QStringLiteral("幅")),
         Row({ComboBoxWidth, LabelWidth2 = Label("LabelWidth2", QStringLiteral("pixel 以内"))}));
  AddRow(LabelHeight = Label("LabelHeight", QStringLiteral("高さ")),
         Row({ComboBoxHeight, LabelHeight2 = Label("LabelHeight2", QStringLiteral("pixel 以内"))}));
  AddRow(CheckBoxAspect = CheckBox("CheckBoxAspect", QStringLiteral("幅と高さを一致")));
  AddRow(CheckBoxCut = CheckBox("CheckBoxCut", QStringLiteral("仕上がり枠内を出力")));
  AddRow(CheckBoxNombre = CheckBox("CheckBoxNombre", QStringLiteral("ノンブルを出力")));
  AddRow(CheckBoxIgnoreHalftone =
             CheckBox("CheckBoxIgnoreHalftone", QStringLiteral("ハーフトーン情報を無視する")));
  AddRow(CheckBoxIgnoreLayercolor =
             CheckBox("CheckBoxIgnoreLayercolor", QStringLiteral("レイヤーカラーを黒か白に強制する")));
  // CheckBoxNombre is left out and so starts unticked. Ask does not reset these boxes, so they
  // keep the user's last choice from one showing to the next.
  for (QCheckBox* box : {CheckBoxAspect, CheckBoxCut, CheckBoxIgnoreHalftone, CheckBoxIgnoreLayercolor}) {
    box->setChecked(true);
  }
  AddRow(LabelDepth = Label("LabelDepth", QStringLiteral("色深度")), ComboBoxBpp = ComboBox("ComboBoxBpp"));
  AddRow(LabelFormat = Label("LabelFormat", QStringLiteral("画像形式")),
         ComboBoxFormat = ComboBox("ComboBoxFormat", {QStringLiteral("PNG"), QStringLiteral("JPEG")}));
  UpDownBegin = SpinBox("UpDownBegin", {-99999, 99999});
  UpDownTo = SpinBox("UpDownTo", {-99999, 99999});
  AddWidget(Grouped(GroupBoxRange = GroupBox("GroupBoxRange", QStringLiteral("出力範囲")),
                    Row({UpDownBegin, LabelKara = Label("LabelKara", QStringLiteral("から")), UpDownTo})));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  // Fills the depth list, which was created without entries.
  FormCaptionsApplied();

  connect(ComboBoxWidth, &QComboBox::activated, this, [this] { WidthChanged(); });
  connect(ComboBoxWidth->lineEdit(), &QLineEdit::textEdited, this, [this] { WidthChanged(); });
  connect(ComboBoxHeight, &QComboBox::activated, this, [this] { HeightChanged(); });
  connect(ComboBoxHeight->lineEdit(), &QLineEdit::textEdited, this, [this] { HeightChanged(); });
  // Ticking the box makes the height follow the width, whichever was edited last. Unticking it
  // changes neither side.
  OnClick(CheckBoxAspect, [this] {
    const std::optional<std::int32_t> width = ParseSide(ComboBoxWidth->currentText());
    if (CheckBoxAspect->isChecked() && width) ComboBoxHeight->setEditText(QString::number(*width));
  });
  connect(ComboBoxFormat, &QComboBox::activated, this, [this] { FormatChanged(); });
}

// Refills the depth list from the text catalogue and keeps the choice by its index. The index is
// read before clear(), which loses it; an empty list reports -1, which becomes 0. The order of the
// two entries matters: Ask reads index 1 as gray, and FormatChanged picks index 0 for JPEG.
void TFormProjectWeb::FormCaptionsApplied() {
  const int chosen = std::max(0, ComboBoxBpp->currentIndex());
  Quietly({ComboBoxBpp}, [&] {
    ComboBoxBpp->clear();
    ComboBoxBpp->addItem(ToQString(UiTextProjectWeb(0)));
    ComboBoxBpp->addItem(ToQString(UiTextProjectWeb(1)));
    ComboBoxBpp->setCurrentIndex(chosen);
  });
}

void TFormProjectWeb::WidthChanged() {
  SideChanged(ComboBoxWidth, ComboBoxHeight);
}

void TFormProjectWeb::HeightChanged() {
  SideChanged(ComboBoxHeight, ComboBoxWidth);
}

// The limit is applied before the copy, so typing 6000 with the square box ticked leaves 5000 on
// both sides. setEditText raises neither activated nor textEdited, so writing the other side does
// not call back into this method.
void TFormProjectWeb::SideChanged(QComboBox* changed, QComboBox* other) {
  const std::optional<std::int32_t> value = ParseSide(changed->currentText());
  if (!value) return;
  if (*value > kBoxLimit) changed->setEditText(QString::number(kBoxLimit));
  if (CheckBoxAspect->isChecked()) other->setEditText(changed->currentText());
}

void TFormProjectWeb::FormatChanged() {
  // JPEG pages are always in colour.
  const bool jpeg = ComboBoxFormat->currentIndex() == 1;
  // Going back to PNG enables the list again but leaves it at index 0; the earlier depth is not
  // restored.
  if (jpeg) ComboBoxBpp->setCurrentIndex(0);
  ComboBoxBpp->setEnabled(!jpeg);
}

bool TFormProjectWeb::FormOkQuery() {
  // A size that is no whole number is refused; one out of range is clamped by the run.
  for (const auto& [combo, label] :
       {std::pair{ComboBoxWidth, LabelWidth}, std::pair{ComboBoxHeight, LabelHeight}}) {
    if (!ParseSide(combo->currentText())) {
      RefuseField(this, combo, label->text(), QStringLiteral("1"), QString::number(kBoxLimit));
      return false;
    }
  }
  return true;
}

// Depth, format and range start afresh at each call, while the box size and the ticks stay as they
// were. On Cancel the option is left untouched. includeEmpty is not set here; the caller fills it
// in.
bool TFormProjectWeb::Ask(std::int32_t first, std::int32_t last, bool numbers, TWebExportOption& option) {
  CheckBoxNombre->setEnabled(numbers);
  ComboBoxBpp->setCurrentIndex(1);
  ComboBoxFormat->setCurrentIndex(0);
  // setCurrentIndex does not raise activated, so FormatChanged has not run; a list disabled by
  // JPEG last time has to be enabled here.
  ComboBoxBpp->setEnabled(true);
  // The range goes in before the values, because a spin box forces a value into its present range.
  // With first 1 and last 0 the upper bound becomes 1, so the range is never reversed.
  for (QSpinBox* bound : {UpDownBegin, UpDownTo}) bound->setRange(first, std::max(first, last));
  UpDownBegin->setValue(first);
  UpDownTo->setValue(last);
  if (ShowModal() != ModalResult::Ok) return false;
  const auto side = [](const QComboBox* combo) {
    // Brings the side into 1 to 5000: "0" gives 1 and "9000" gives 5000.
    return std::clamp(ParseSide(combo->currentText()).value_or(1), 1, kBoxLimit);
  };
  option.boxWidth = side(ComboBoxWidth);
  option.boxHeight = side(ComboBoxHeight);
  option.cut = CheckBoxCut->isChecked();
  // A disabled box keeps its tick, so the tick counts only when the project has page numbers.
  option.nombre = numbers && CheckBoxNombre->isChecked();
  option.halftoneAsGray = CheckBoxIgnoreHalftone->isChecked();
  option.monoColors = CheckBoxIgnoreLayercolor->isChecked();
  option.gray = ComboBoxBpp->currentIndex() == 1;
  option.png = ComboBoxFormat->currentIndex() == 0;
  option.from = UpDownBegin->value();
  option.to = UpDownTo->value();
  return true;
}

void TFormProjectWeb::FormActivate() {
  ComboBoxWidth->setFocus();
  ComboBoxWidth->lineEdit()->selectAll();
}

// A key that cannot be read leaves its control as it is. The sides are shown as stored, without
// the limit; Ask clamps them when the options are read.
void TFormProjectWeb::LoadSettings(const CConfigFile& config) {
  std::int32_t value = 0;
  if (config.GetInt(kSection, "ExportWidth", value)) ComboBoxWidth->setEditText(QString::number(value));
  if (config.GetInt(kSection, "ExportHeight", value)) ComboBoxHeight->setEditText(QString::number(value));
  bool square = true;
  if (config.GetBool(kSection, "ExportSquare", square)) CheckBoxAspect->setChecked(square);
}

void TFormProjectWeb::SaveSettings(CConfigFile& config) const {
  const std::optional<std::int32_t> width = ParseSide(ComboBoxWidth->currentText());
  const std::optional<std::int32_t> height = ParseSide(ComboBoxHeight->currentText());
  // The sides are written as a pair: if one is not a number, neither stored value is replaced.
  if (width && height) {
    config.SetInt(kSection, "ExportWidth", *width);
    config.SetInt(kSection, "ExportHeight", *height);
  }
  config.SetBool(kSection, "ExportSquare", CheckBoxAspect->isChecked());
}

}  // namespace zenk
