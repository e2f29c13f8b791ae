/*
 * Lets the user set a layer's halftone screen and see it at once in a strip. Each change by the
 * user ends in ApplyToLayer, which writes all the controls into the active layer and then calls
 * DrawPreview. DrawPreview reads the layer and not the controls, so the strip shows what the layer
 * really holds. LoadFrom goes the other way, from a layer into the controls, and draws nothing;
 * the first strip comes from FormShow.
 */
#include "ui/panels/layer/layer_halftone_win.h"

#include <QLineEdit>

#include "core/base/number_text.h"
#include "core/engine/manga_engine.h"
#include "core/host/wait_cursor.h"
#include "core/lang/text_catalogue.h"
#include "core/raster/draw/line_draw.h"
#include "platform/qt_text.h"
#include "ui/panels/layer/halftone_choice.h"
#include "ui/panels/layer/halftone_ramp.h"
#include "ui/panels/layer/layer_command_base.h"
#include "ui/panels/panel_host.h"

namespace zenk {
namespace {

constexpr int kPreviewWidth = 220;
constexpr int kPreviewHeight = 69;
const QStringList kRulings = {"80", "70", "60", "50", "40", "30", "20", "10"};

}  // namespace

TFormLayerHalftone::TFormLayerHalftone(QWidget* owner, IPanelHost& host)
    : CDialog(owner, "TFormLayerHalftone"), host_(host) {
  PaintBox = new CImagePanel(this);
  PaintBox->setObjectName(QStringLiteral("PaintBox"));
  PaintBox->setFixedSize(kPreviewWidth, kPreviewHeight);
  preview_.Resize(kPreviewWidth, kPreviewHeight);
  preview_.Fill(0xFFFFFFFFu);
  PaintBox->SetImage(preview_.GetQImage());
  AddWidget(PaintBox);

  LabelHalftone = Label("LabelHalftone", QStringLiteral("ハーフトーン処理"));
  CheckBoxHalftone = CheckBox("CheckBoxHalftone", QStringLiteral("適用する"));
  AddRow(LabelHalftone, CheckBoxHalftone);

  ComboBoxHalftoneLine = ComboBox("ComboBoxHalftoneLine");
  ComboBoxHalftoneLine->setEditable(true);
  // An editable combo box completes typed text from its list by default, so a typed 5 could turn
  // into 50 before the user adds the second digit.
  ComboBoxHalftoneLine->setCompleter(nullptr);
  // Keeps Enter from adding the typed ruling to the list.
  ComboBoxHalftoneLine->setInsertPolicy(QComboBox::NoInsert);
  ComboBoxHalftoneLine->addItems(kRulings);
  ComboBoxHalftoneLine->setEditText(QStringLiteral("59"));
  LabelLine = Label("LabelLine", QStringLiteral("線"));
  ComboBoxHalftoneType = ComboBox("ComboBoxHalftoneType");
  // The order matters: the list index is what ChosenType turns into a screen type and what
  // LoadFrom sets from one.
  for (int id = 0; id < 3; ++id) ComboBoxHalftoneType->addItem(ToQString(UiTextLayerHalftone(id)));
  ComboBoxHalftoneType->setCurrentIndex(0);
  AddRow(ComboBoxHalftoneType, Row({ComboBoxHalftoneLine, LabelLine}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});

  // Only the user's changes apply: the opener fills the controls with the program's own.
  connect(ComboBoxHalftoneLine, &QComboBox::activated, this, [this] { ComboBoxHalftoneLineSelect(); });
  // textEdited, unlike textChanged, is not emitted when setEditText fills the box.
  connect(ComboBoxHalftoneLine->lineEdit(), &QLineEdit::textEdited, this,
          [this] { ComboBoxHalftoneLineKeyUp(); });
  connect(ComboBoxHalftoneType, &QComboBox::activated, this, [this] { ComboBoxHalftoneTypeSelect(); });
  connect(CheckBoxHalftone, &QCheckBox::clicked, this, [this] { CheckBoxHalftoneClick(); });
}

void TFormLayerHalftone::LoadFrom(const CMangaLayer& layer) {
  Quietly({CheckBoxHalftone, ComboBoxHalftoneLine, ComboBoxHalftoneType}, [&] {
    const std::int32_t type = layer.GetHalftoneType();
    CheckBoxHalftone->setChecked(type != 0);
    ComboBoxHalftoneLine->setEditText(ToQString(IntToWide(layer.GetHalftoneLine())));
    ComboBoxHalftoneType->setCurrentIndex(HalftoneTypeIndex(type));
  });
  // setChecked does not emit clicked, so CheckBoxHalftoneClick does not run here and the enabled
  // states must be set by hand.
  UpdateEnabled();
}

std::int32_t TFormLayerHalftone::ChosenType() const {
  return ChosenHalftoneTypeOf(CheckBoxHalftone->isChecked(), ComboBoxHalftoneType->currentIndex());
}

std::optional<std::int32_t> TFormLayerHalftone::ChosenLines() const {
  return ChosenHalftoneLinesOf(ComboBoxHalftoneLine->currentText());
}

void TFormLayerHalftone::ApplyToLayer() {
  CMangaLayer* layer = ActiveLayerOf(host_);
  if (!layer) return;
  const CWaitCursor wait;
  // While the box is empty or holds no whole number, nothing is written and the layer keeps its
  // screen; the strip is still redrawn.
  if (const std::optional<std::int32_t> lines = ChosenLines()) {
    layer->SetHalftone(ChosenType(), *lines, false);
  }
  DrawPreview();
}

void TFormLayerHalftone::DrawPreview() {
  const CMangaLayer* layer = ActiveLayerOf(host_);
  if (!layer) return;
  DrawHalftoneRamp(preview_, 0, 0, preview_.GetWidth(), preview_.GetHeight(), *layer);
  // The border goes on after the ramp, which covers the whole image and would paint over it.
  DrawBorder32(preview_, 0xFF000000u, 128);
  PaintBox->update();
}

void TFormLayerHalftone::ComboBoxHalftoneLineSelect() {
  ApplyToLayer();
}

// Every change of the typed ruling applies at once, as each key does.
void TFormLayerHalftone::ComboBoxHalftoneLineKeyUp() {
  ApplyToLayer();
}

void TFormLayerHalftone::ComboBoxHalftoneTypeSelect() {
  ApplyToLayer();
}

void TFormLayerHalftone::CheckBoxHalftoneClick() {
  ApplyToLayer();
  UpdateEnabled();
}

void TFormLayerHalftone::UpdateEnabled() {
  const bool on = CheckBoxHalftone->isChecked();
  ComboBoxHalftoneLine->setEnabled(on);
  ComboBoxHalftoneType->setEnabled(on);
  LabelLine->setEnabled(on);
}

// The constructor leaves the strip plain white, so it gets its first ramp when the dialog is
// shown.
void TFormLayerHalftone::FormShow() {
  DrawPreview();
}

void TFormLayerHalftone::FormActivate() {
  // A disabled button cannot take the focus.
  if (BitBtnOk->isEnabled()) BitBtnOk->setFocus();
}

}  // namespace zenk
