/*
 * Builds the layer property form, shows the active layer's values in it and previews changes on
 * the document while it is open. SetLayer loads the controls and renders a small picture of the
 * layer, and UpdateView then redraws the swatch, preview and labels. Dragging a bar only refreshes
 * the form; releasing it, or picking from a list, passes through WriteToProp into the layer and
 * repaints the document. Colour takes its own path through SetColor, and name and halftone are
 * left for the calling command to apply on OK. Handlers look up the active layer each time, so the
 * layer being edited has to stay active.
 */
#include "ui/panels/layer/layer_property_win.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPalette>

#include <algorithm>
#include <cmath>

#include "core/base/number_text.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/host/wait_cursor.h"
#include "core/lang/text_catalogue.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/pixel/image8.h"
#include "core/view/manga_view.h"
#include "platform/color_dialog.h"
#include "platform/qt_text.h"
#include "ui/panels/layer/blend_combo.h"
#include "ui/panels/layer/halftone_choice.h"
#include "ui/panels/layer/layer_command_base.h"
#include "ui/panels/panel_host.h"

namespace zenk {
namespace {

constexpr int kSwatchSide = 32;
constexpr int kPreviewWidth = 199;
constexpr int kPreviewHeight = 216;
constexpr int kPickerWidth = 145;
constexpr int kPickerHeight = 128;
constexpr int kCheckerCell = 6;
constexpr std::uint32_t kCheckerLight = 0xFFFFFFFFu;
constexpr std::uint32_t kCheckerDark = 0xFFE0E0E0u;
constexpr std::uint32_t kRed = 0xFFFF0000u;
const QStringList kRulings = {"80", "70", "60", "50", "40", "30", "20", "10"};

// Maps 0..255 to 0..100 and cuts the fraction off, so 128 gives 50 and 254 gives 99; 100 appears
// only at the full 255.
std::int32_t PercentOf(double value) {
  return static_cast<std::int32_t>(std::trunc(value / 255.0 * 100.0));
}

// A label shows a new text only when it differs, so that a drag does not flicker it.
void SetChangedText(QLabel* label, const std::u16string& text) {
  const QString shown = ToQString(text);
  if (label->text() != shown) label->setText(shown);
}

// A coverage image drawn in opaque black over white.
void InkOnWhite(CImage32& target, const CImage8& coverage) {
  target.Fill(0xFFFFFFFFu);
  for (std::int32_t y = 0; y < target.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < target.GetWidth(); ++x) {
      const std::uint8_t* ink = coverage.PixelAt(x, y);
      // Pixels outside the coverage image or without ink keep the white from the fill.
      if (!ink || *ink == 0) continue;
      // Ink is inverted into a grey level: 255 becomes black, and 64 becomes 191, written as
      // 0xFFBFBFBF.
      const std::uint32_t v = 255u - *ink;
      target.SetPixel(x, y, 0xFF000000u | (v << 16) | (v << 8) | v);
    }
  }
}

// The document's area on a preview of a layer that is offset or of another size.
void FrameDocument(CImage32& source, const CMangaLayer& layer, const CMangaEngine& engine) {
  // Scales from layer pixels to preview pixels. A layer 2000 wide shown 100 wide gives 0.05, so an
  // offset of 400 puts the frame at x = -20 and a document 1000 wide gets a frame 50 wide. The
  // lower bound of 1 keeps an empty layer from dividing by zero.
  const double sx = static_cast<double>(source.GetWidth()) / std::max(1, layer.GetWidth());
  const double sy = static_cast<double>(source.GetHeight()) / std::max(1, layer.GetHeight());
  const auto x = static_cast<std::int32_t>(std::trunc(-layer.GetOffsetX() * sx));
  const auto y = static_cast<std::int32_t>(std::trunc(-layer.GetOffsetY() * sy));
  const auto w = static_cast<std::int32_t>(std::trunc(engine.GetWidth() * sx));
  const auto h = static_cast<std::int32_t>(std::trunc(engine.GetHeight() * sy));
  DrawRectFrame32(source, x, y, w, h, kRed, 192);
  DrawRectFrame32(source, x + 1, y + 1, w - 2, h - 2, 0xFFFFFFFFu, 192);
}

}  // namespace

TFormLayerProperty::TFormLayerProperty(QWidget* owner, IPanelHost& host)
    : CDialog(owner, "TFormLayerProperty"), host_(host) {
  // The images get their sizes before MakeControls runs, because it hands them to the panels that
  // show them.
  swatch_.Resize(kSwatchSide, kSwatchSide);
  preview_.Resize(kPreviewWidth, kPreviewHeight);
  noColourImage_.Resize(kPickerWidth, kPickerHeight);
  noColourImage_.FillChecker(kCheckerLight, kCheckerDark, kCheckerCell);
  MakeControls();
  LayOut();
  Connect();
  UpdateView();
}

void TFormLayerProperty::MakeControls() {
  LabelName = Label("LabelName", QStringLiteral("名前"));
  EditName = Edit("EditName");
  SpeedButton = Button("SpeedButton", QStringLiteral(">>"));
  // Keeps the keyboard focus in the name field when the preset button is clicked.
  SpeedButton->setFocusPolicy(Qt::NoFocus);
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  for (int i = 0; i < kPresetNames; ++i) {
    // Presets are numbered from 1 while the menu items are indexed from 0, hence i + 1 here and
    // wherever the names are read.
    LayerItem[static_cast<std::size_t>(i)] = PopupMenu->addAction(ToQString(host_.PresetLayerName(i + 1)));
    LayerItem[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("LayerItem%1").arg(i));
  }

  LabelTrans = Label("LabelTrans", QStringLiteral("不透明度"));
  PaintBoxAlpha = new CTrackBarPanel(this);
  PaintBoxAlpha->setObjectName(QStringLiteral("PaintBoxAlpha"));
  PaintBoxAlpha->setMinimumWidth(145);
  PaintBoxAlpha->SetSingle(0, 255, 0);
  LabelAlpha = Label("LabelAlpha", QStringLiteral("100%"));
  // Reserves room for the widest text, so the row does not shift while the percentage changes
  // during a drag.
  LabelAlpha->setMinimumWidth(LabelAlpha->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
  LabelOp = Label("LabelOp", QStringLiteral("ブレンド"));
  ComboBoxMode = ComboBox("ComboBoxMode");
  ComboBoxMode->setMaxVisibleItems(12);

  LabelColor = Label("LabelColor", QStringLiteral("カラー"));
  PaintBox = new CImagePanel(this);
  PaintBox->setObjectName(QStringLiteral("PaintBox"));
  PaintBox->setFixedSize(kSwatchSide, kSwatchSide);
  PaintBox->setCursor(Qt::PointingHandCursor);
  // The panel receives the image once, here. DrawSwatch later paints into swatch_ and merely
  // requests an update, so swatch_ should not be resized after this point; the same goes for
  // preview_ below.
  PaintBox->SetImage(swatch_.GetQImage());
  PaintBoxGrad = new CColorPickerPanel(this);
  PaintBoxGrad->setObjectName(QStringLiteral("PaintBoxGrad"));
  PaintBoxGrad->setFixedSize(kPickerWidth, kPickerHeight);
  noColourPanel_ = new CImagePanel(this);
  noColourPanel_->setObjectName(QStringLiteral("PaintBoxGradOff"));
  noColourPanel_->setFixedSize(kPickerWidth, kPickerHeight);
  noColourPanel_->SetImage(noColourImage_.GetQImage());
  LabelR = Label("LabelR", QStringLiteral("R : ---"));
  LabelG = Label("LabelG", QStringLiteral("G : ---"));
  LabelB = Label("LabelB", QStringLiteral("B : ---"));
  LabelDensity = Label("LabelDensity", QStringLiteral("[ 100 % ]"));

  PaintBoxPreview = new CImagePanel(this);
  PaintBoxPreview->setObjectName(QStringLiteral("PaintBoxPreview"));
  PaintBoxPreview->setFixedSize(kPreviewWidth, kPreviewHeight);
  PaintBoxPreview->setCursor(Qt::PointingHandCursor);
  PaintBoxPreview->SetImage(preview_.GetQImage());

  LabelHalftone = Label("LabelHalftone", QStringLiteral("ハーフトーン処理"));
  CheckBoxHalftone = CheckBox("CheckBoxHalftone", QStringLiteral("適用する"));
  ComboBoxHalftoneLine = ComboBox("ComboBoxHalftoneLine");
  ComboBoxHalftoneLine->setEditable(true);
  // Qt's default completer would extend a typed 8 to 80 from the list, which gets in the way of
  // entering other rulings.
  ComboBoxHalftoneLine->setCompleter(nullptr);
  // Without this, pressing Enter would add the typed ruling to the list.
  ComboBoxHalftoneLine->setInsertPolicy(QComboBox::NoInsert);
  ComboBoxHalftoneLine->addItems(kRulings);
  ComboBoxHalftoneLine->setMinimumContentsLength(3);
  LabelLine = Label("LabelLine", QStringLiteral("線"));
  ComboBoxHalftoneType = ComboBox("ComboBoxHalftoneType");
  // Texts 0 to 2 name the halftone types and texts 3 to 5, used further down, name the effects.
  // Both lists are later read by index, so their order carries meaning.
  for (int id = 0; id < 3; ++id) ComboBoxHalftoneType->addItem(ToQString(UiTextLayerProperty(id)));

  LabelAA = Label("LabelAA", QStringLiteral("アンチエイリアシング"));
  ComboBoxAA = ComboBox("ComboBoxAA",
                        {QStringLiteral("個別設定"), QStringLiteral("強制オン"), QStringLiteral("強制オフ")});
  CheckBoxDraft = CheckBox("CheckBoxDraft", QStringLiteral("下書き (参照・ラスタライズしない)"));

  LabelEffect = Label("LabelEffect", QStringLiteral("効果"));
  ComboBoxEffect = ComboBox("ComboBoxEffect");
  for (int id = 3; id < 6; ++id) ComboBoxEffect->addItem(ToQString(UiTextLayerProperty(id)));
  PaintBoxEffect = new CStepTrackPanel(this);
  PaintBoxEffect->setObjectName(QStringLiteral("PaintBoxEffect"));
  PaintBoxEffect->setMinimumWidth(120);
  PaintBoxEffect->Bar().SetRange(1, 10, 10);
  LabelEffectValue = Label("LabelEffectValue", QStringLiteral("1 px"));
  PaintBoxEffect2 = new CTrackBarPanel(this);
  PaintBoxEffect2->setObjectName(QStringLiteral("PaintBoxEffect2"));
  PaintBoxEffect2->setMinimumWidth(120);
  PaintBoxEffect2->SetSingle(0, 255, 0);
  LabelEffectValue2 = Label("LabelEffectValue2", QStringLiteral("100%"));
  for (QLabel* value : {LabelEffectValue, LabelEffectValue2}) {
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("100 %")) + 4);
  }
}

void TFormLayerProperty::LayOut() {
  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 1);
  auto addRow = [grid](QWidget* label, QLayout* controls) {
    // Read before anything is added, so that the label and its controls land in the same new row.
    const int row = grid->rowCount();
    if (label) grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addLayout(controls, row, 1);
  };
  // Picker and checkerboard share one fixed-size box, so switching between them does not move the
  // neighbouring controls.
  pickerPages_ = new QStackedLayout;
  pickerPages_->addWidget(PaintBoxGrad);
  pickerPages_->addWidget(noColourPanel_);
  auto* pickerBox = new QWidget(this);
  pickerBox->setLayout(pickerPages_);
  pickerBox->setFixedSize(kPickerWidth, kPickerHeight);

  addRow(LabelName, Row({EditName, SpeedButton}));
  addRow(LabelTrans, Row({PaintBoxAlpha, LabelAlpha}));
  addRow(LabelOp, Row({ComboBoxMode}));
  // This row is added by hand because its label sits at the top, not the centre. Once the label is
  // in, rowCount() already includes the new row, hence the - 1 for the controls.
  grid->addWidget(LabelColor, grid->rowCount(), 0, Qt::AlignLeft | Qt::AlignTop);
  grid->addLayout(Row({Column({PaintBox, kStretch}), pickerBox,
                       Column({LabelR, LabelG, LabelB, LabelDensity, kStretch}), kStretch}),
                  grid->rowCount() - 1, 1);
  addRow(LabelHalftone, Row({CheckBoxHalftone, kStretch}));
  addRow(nullptr, Row({ComboBoxHalftoneType, ComboBoxHalftoneLine, LabelLine, kStretch}));
  addRow(LabelAA, Row({ComboBoxAA, kStretch}));
  addRow(nullptr, Row({CheckBoxDraft}));
  addRow(LabelEffect, Row({ComboBoxEffect, kStretch}));
  addRow(nullptr, Row({PaintBoxEffect, LabelEffectValue}));
  addRow(nullptr, Row({PaintBoxEffect2, LabelEffectValue2}));

  AddLayout(Row({Column({grid, kStretch}), TSpace{8}, Column({PaintBoxPreview, kStretch})}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  StatusBar = CDialog::StatusBar("StatusBar");
  AddWidget(StatusBar);
  SetMinimumClientSize(479, 401);
}

void TFormLayerProperty::Connect() {
  // During a drag the bars refresh only the form. The layer receives their values on release, by
  // way of eventFilter and ControlReleased.
  PaintBoxAlpha->OnUserChange([this] { UpdateView(); });
  PaintBoxEffect->OnUserChange([this] { UpdateView(); });
  PaintBoxEffect2->OnUserChange([this] { UpdateView(); });
  PaintBoxGrad->OnUserChange([this] {
    // Must come before UpdateView, which reads the colour back from the layer; the other way round
    // the swatch would lag one step behind the picker.
    ApplyPickerColor();
    UpdateView();
  });
  for (QWidget* control :
       std::initializer_list<QWidget*>{PaintBoxAlpha, PaintBoxEffect, PaintBoxEffect2, PaintBoxGrad}) {
    control->installEventFilter(this);
  }
  // activated and, below, clicked fire for user actions only. SetLayer can therefore set indexes
  // and check marks without its half-loaded controls being written back to the layer.
  connect(ComboBoxMode, &QComboBox::activated, this, [this] { ComboBoxModeSelect(); });
  connect(ComboBoxAA, &QComboBox::activated, this, [this] { ComboBoxAASelect(); });
  connect(ComboBoxEffect, &QComboBox::activated, this, [this] { ComboBoxEffectSelect(); });
  // The draft box shares the blend handler, since that writes the full set of controls through
  // WriteToProp anyway.
  connect(CheckBoxDraft, &QCheckBox::clicked, this, [this] { ComboBoxModeSelect(); });
  connect(CheckBoxHalftone, &QCheckBox::clicked, this, [this] { CheckBoxHalftoneClick(); });
  PaintBox->Handlers().mouseDown = [this](MouseButton button, ShiftState, int, int) {
    if (button == MouseButton::Left) PaintBoxClick();
  };
  PaintBoxPreview->Handlers().mouseDown = [this](MouseButton button, ShiftState, int x, int y) {
    if (button == MouseButton::Left) PaintBoxPreviewMouseMove(x, y);
  };
  PaintBoxPreview->Handlers().mouseMove = [this](ShiftState shift, int x, int y) {
    if (Has(shift, ShiftState::Left)) PaintBoxPreviewMouseMove(x, y);
  };
  connect(SpeedButton, &QPushButton::clicked, this, [this] { SpeedButtonClick(); });
  for (int i = 0; i < kPresetNames; ++i) {
    connect(LayerItem[static_cast<std::size_t>(i)], &QAction::triggered, this,
            [this, i] { EditName->setText(ToQString(host_.PresetLayerName(i + 1))); });
  }
}

CMangaLayer* TFormLayerProperty::ActiveLayer() const {
  return ActiveLayerOf(host_);
}

// Loads the form from the layer without changing it. The layer must already be the active one,
// because the closing UpdateView takes its colour and effect from ActiveLayer() and not from the
// argument. With no active engine the form keeps its previous contents.
void TFormLayerProperty::SetLayer(const CMangaLayer& layer) {
  const CMangaEngine* engine = host_.ActiveEngine();
  if (!engine) return;
  const CWaitCursor wait;
  EditName->setText(ToQString(layer.GetName()));
  PaintBoxAlpha->SetValue(layer.GetAlpha());
  PaintBoxEffect->SetValue(layer.GetEdgeWidth());
  PaintBoxEffect2->SetValue(layer.GetEdgeAlpha());

  const bool hasColour = layer.Is1bpp() || layer.Is8bpp();
  // The label's enabled state doubles as the "has a colour" flag that UpdateView, ApplyPickerColor
  // and PaintBoxClick test later.
  LabelColor->setEnabled(hasColour);
  // The picker stands on the canvas's background colour, as the colour window's does.
  QPalette pickerPalette = PaintBoxGrad->palette();
  pickerPalette.setColor(QPalette::Window, QColor::fromRgb(host_.System().GetViewBackColor()));
  PaintBoxGrad->setPalette(pickerPalette);
  LabelAA->setEnabled(layer.IsVector());
  ComboBoxAA->setEnabled(layer.IsVector());
  const std::int32_t aa = layer.GetVectorAA();
  // Values other than 1 and 2 select entry 0. The index is also remembered so that
  // FormCaptionsApplied can select it again.
  antiAliasIndex_ = aa == 2 || aa == 1 ? aa : 0;
  ComboBoxAA->setCurrentIndex(antiAliasIndex_);
  FillBlendCombo(*ComboBoxMode, layer);
  CheckBoxDraft->setChecked(layer.GetDraft());

  const bool grey = layer.Is8bpp();
  for (QWidget* control : std::initializer_list<QWidget*>{LabelHalftone, CheckBoxHalftone})
    control->setEnabled(grey);
  const std::int32_t type = layer.GetHalftoneType();
  CheckBoxHalftone->setChecked(grey && type != 0);
  // For other layer kinds both lists keep what the previous layer left in them; they are disabled
  // by the call below.
  if (grey) {
    ComboBoxHalftoneLine->setEditText(ToQString(IntToWide(layer.GetHalftoneLine())));
    ComboBoxHalftoneType->setCurrentIndex(HalftoneTypeIndex(type));
  }
  // Needed here because setChecked does not emit clicked, and it has to follow the two calls that
  // set the box's enabled and checked states.
  UpdateHalftoneControls();

  const bool colour = layer.Is32bpp();
  LabelEffect->setEnabled(colour);
  ComboBoxEffect->setEnabled(colour);
  // An out-of-range effect is brought onto the list, for example 7 becomes 2, and layers that are
  // not 32bpp show entry 0.
  ComboBoxEffect->setCurrentIndex(colour ? std::clamp(layer.GetEdgeEffect(), 0, 2) : 0);
  UpdateEffectBars(colour && layer.GetEdgeEffect() > 0);

  // Refills previewSource_ completely, so the document frame can only be drawn after it. The frame
  // becomes part of the source picture, and DrawPreview needs no knowledge of it.
  LoadPreviewSource(layer);
  if (layer.GetOffsetX() != 0 || layer.GetOffsetY() != 0 || layer.GetWidth() != engine->GetWidth() ||
      layer.GetHeight() != engine->GetHeight()) {
    FrameDocument(previewSource_, layer, *engine);
  }
  if (layer.GetOffsetX() != 0 || layer.GetOffsetY() != 0) {
    StatusBar->showMessage(
        ToQString(u"ofsx:" + IntToWide(layer.GetOffsetX()) + u" ofsy:" + IntToWide(layer.GetOffsetY())));
  } else {
    StatusBar->clearMessage();
  }
  UpdateView();
}

void TFormLayerProperty::LoadPreviewSource(const CMangaLayer& layer) {
  NRECT fit;
  // The picture takes the layer's proportions within the preview area. Sides are held to at least
  // 1, both going in and coming out, so an empty or extremely narrow layer still yields a usable
  // image.
  FitRectToAspect(preview_.GetWidth(), preview_.GetHeight(), std::max(1, layer.GetWidth()),
                  std::max(1, layer.GetHeight()), fit);
  const std::int32_t w = std::max(1, fit.w);
  const std::int32_t h = std::max(1, fit.h);
  CImage32 rendered(w, h);
  CImage8 coverage(w, h);
  // Both buffers start out empty, since a folder is drawn by neither branch below and a render may
  // leave parts untouched.
  rendered.Fill(0);
  coverage.Fill(0);
  if (layer.IsVector()) {
    // Vector layers have no plane to sample: their objects are drawn at the preview's size.
    layer.RenderVectors(rendered);
  } else if (!layer.IsFolder()) {
    layer.RenderThumbnail(rendered, coverage);
  }
  previewSource_.Resize(w, h);
  if (layer.Is1bpp() || layer.Is8bpp()) {
    // The preview shows these layers as black ink whatever their colour is; the colour itself goes
    // to the picker, which is loaded for these two kinds only.
    InkOnWhite(previewSource_, coverage);
    PaintBoxGrad->SetColor(layer.GetColor());
  } else if (layer.Is32bpp() || layer.IsVector() || layer.IsText()) {
    previewSource_.CopyImage(0, 0, rendered);
  } else {
    previewSource_.Fill(0xFFFFFFFFu);
  }
}

// Writes all the controls it covers at once, so any handler calling it also stores the current
// state of the others. Name, colour and halftone are not included.
void TFormLayerProperty::WriteToProp(TMangaLayerProp& prop, bool isFolder) const {
  prop.alpha =
      static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::trunc(PaintBoxAlpha->Value())), 0, 255));
  prop.blendMode = ComboIndexToBlend(ComboBoxMode->currentIndex(), isFolder);
  // The list index is stored as it stands: 0 for individual settings, 1 for forced on, 2 for
  // forced off. Reordering the items would change what gets written; the effect list below works
  // the same way.
  prop.vectorAA = ComboBoxAA->currentIndex();
  prop.draft = CheckBoxDraft->isChecked() ? 1 : 0;
  prop.edgeEffect = ComboBoxEffect->currentIndex();
  prop.edgeWidth = PaintBoxEffect->Value();
  prop.edgeAlpha = static_cast<std::int32_t>(std::trunc(PaintBoxEffect2->Value()));
}

std::int32_t TFormLayerProperty::ChosenHalftoneType() const {
  return ChosenHalftoneTypeOf(CheckBoxHalftone->isChecked(), ComboBoxHalftoneType->currentIndex());
}

bool TFormLayerProperty::ChosenHalftoneLines(std::int32_t& lines) const {
  const std::optional<std::int32_t> chosen = ChosenHalftoneLinesOf(ComboBoxHalftoneLine->currentText());
  // When the text gives no ruling, the caller's variable is left untouched and the result is
  // false.
  if (chosen) lines = *chosen;
  return chosen.has_value();
}

// Redraws the form from two sources: bar positions come from the controls, while colour and edge
// effect come from the layer. Handlers that change the latter must write them to the layer before
// calling this.
void TFormLayerProperty::UpdateView() {
  const CMangaLayer* layer = ActiveLayer();
  if (!layer) return;
  const bool hasColour = LabelColor->isEnabled();
  const std::uint32_t colour = layer->GetColor();
  PaintBoxAlpha->update();
  PaintBoxEffect->update();
  PaintBoxEffect2->update();
  DrawSwatch(colour, hasColour);
  DrawPreview();
  UpdateColourLabels(colour, hasColour);
  UpdateValueLabels(*layer);
}

void TFormLayerProperty::DrawSwatch(std::uint32_t color, bool hasColor) {
  if (hasColor) {
    // The alpha byte is forced to opaque so that the swatch shows the plain colour.
    swatch_.Fill(color | 0xFF000000u);
    DrawRectFrame32(swatch_, 0, 0, kSwatchSide, kSwatchSide, kRed, 255);
    DrawRectFrame32(swatch_, 1, 1, kSwatchSide - 2, kSwatchSide - 2, kRed, 255);
  } else {
    swatch_.FillChecker(kCheckerLight, kCheckerDark, kCheckerCell);
  }
  PaintBox->update();
}

void TFormLayerProperty::DrawPreview() {
  // The background is laid down anew each time; blending a partly transparent picture over the
  // previous result would make it denser with every redraw.
  preview_.FillChecker(kCheckerLight, kCheckerDark, kCheckerCell);
  // Centres the picture: a source 108 wide in the 199 wide preview starts at 99 - 54 = 45. The
  // origin is kept in members because PaintBoxPreviewMouseMove needs it to convert mouse
  // positions.
  previewOriginX_ = preview_.GetWidth() / 2 - previewSource_.GetWidth() / 2;
  previewOriginY_ = preview_.GetHeight() / 2 - previewSource_.GetHeight() / 2;
  TBltOp32 op;
  op.op = OpCode(BlendOp::Normal);
  preview_.BltImage(op, previewOriginX_, previewOriginY_, previewSource_);
  DrawRectFrame32(preview_, previewOriginX_, previewOriginY_, previewSource_.GetWidth(),
                  previewSource_.GetHeight(), 0xFF000000u, 128);
  PaintBoxPreview->update();
}

void TFormLayerProperty::UpdateColourLabels(std::uint32_t color, bool hasColor) {
  pickerPages_->setCurrentWidget(hasColor ? static_cast<QWidget*>(PaintBoxGrad) : noColourPanel_);
  for (QLabel* label : {LabelR, LabelG, LabelB, LabelDensity}) label->setEnabled(hasColor);
  if (!hasColor) {
    LabelR->setText(QStringLiteral("R : ---"));
    LabelG->setText(QStringLiteral("G : ---"));
    LabelB->setText(QStringLiteral("B : ---"));
    LabelDensity->clear();
    return;
  }
  const std::int32_t r = static_cast<std::int32_t>((color >> 16) & 0xFF);
  const std::int32_t g = static_cast<std::int32_t>((color >> 8) & 0xFF);
  const std::int32_t b = static_cast<std::int32_t>(color & 0xFF);
  LabelR->setText(ToQString(u"R : " + IntToWide(r)));
  LabelG->setText(ToQString(u"G : " + IntToWide(g)));
  LabelB->setText(ToQString(u"B : " + IntToWide(b)));
  // Ink density is shown for pure greys only. Black gives 100 and white 0; a level of 128 gives
  // 127 * 100 / 255, which integer division cuts to 49.
  if (r == g && g == b) {
    LabelDensity->setText(ToQString(u"[ " + IntToWide((255 - (r + g + b) / 3) * 100 / 255) + u" % ]"));
  } else {
    LabelDensity->clear();
  }
}

void TFormLayerProperty::UpdateValueLabels(const CMangaLayer& layer) {
  SetChangedText(LabelAlpha, IntToWide(PercentOf(PaintBoxAlpha->Value())) + u"%");
  // Tests the effect stored in the layer, not the list's selection, so ComboBoxEffectSelect writes
  // the properties before it refreshes the labels.
  if (layer.GetEdgeEffect() <= 0) {
    SetChangedText(LabelEffectValue, u"-");
    SetChangedText(LabelEffectValue2, u"-");
  } else {
    SetChangedText(LabelEffectValue, IntToWide(PaintBoxEffect->Value()) + u" px");
    SetChangedText(LabelEffectValue2, IntToWide(PercentOf(PaintBoxEffect2->Value())) + u" %");
  }
}

bool TFormLayerProperty::eventFilter(QObject* watched, QEvent* event) {
  // The type is tested first because the cast to QMouseEvent is valid for mouse events only.
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    bool dragged = false;
    bool edgeBar = false;
    // The filter sees the release before the control does, so a drag in progress still reports
    // itself here. A release that ends no drag changes nothing.
    if (watched == PaintBoxAlpha) dragged = PaintBoxAlpha->Bar().IsDragging();
    if (watched == PaintBoxGrad) dragged = PaintBoxGrad->Picker().IsDragging();
    if (watched == PaintBoxEffect) dragged = edgeBar = PaintBoxEffect->Bar().IsDragging();
    if (watched == PaintBoxEffect2) dragged = edgeBar = PaintBoxEffect2->Bar().IsDragging();
    if (dragged) ControlReleased(edgeBar);
  }
  // The event is passed on so that the control itself receives the release and can finish its
  // drag.
  return CDialog::eventFilter(watched, event);
}

void TFormLayerProperty::ControlReleased(bool edgeBarDragged) {
  CMangaLayer* layer = ActiveLayer();
  if (!layer) return;
  UpdateView();
  WriteToProp(layer->GetProp(), layer->IsFolder());
  // The edge bars alter how the layer's own content is rendered, so it is refreshed before the
  // repaint. Opacity and colour drags skip that step and only repaint the document.
  if (edgeBarDragged) {
    const CWaitCursor wait;
    layer->RefreshAll();
  }
  RepaintDocument();
}

void TFormLayerProperty::ApplyPickerColor() {
  CMangaLayer* layer = ActiveLayer();
  if (!layer || !LabelColor->isEnabled()) return;
  // Called throughout a picker drag, so the layer's colour changes at once while the document is
  // repainted only on release.
  layer->SetColor(PaintBoxGrad->Color() | 0xFF000000u);
}

void TFormLayerProperty::ComboBoxModeSelect() {
  CMangaLayer* layer = ActiveLayer();
  if (!layer) return;
  const CWaitCursor wait;
  WriteToProp(layer->GetProp(), layer->IsFolder());
  // WriteToProp also stores the anti-aliasing choice, so a vector layer's cache is drawn again
  // before the document shows it.
  if (layer->IsVector()) layer->RenderVectorCache();
  RepaintDocument();
}

void TFormLayerProperty::ComboBoxEffectSelect() {
  CMangaLayer* layer = ActiveLayer();
  if (!layer) return;
  {
    const CWaitCursor wait;
    WriteToProp(layer->GetProp(), layer->IsFolder());
    layer->RefreshAll();
    RepaintDocument();
  }
  // Runs after the layer has the new effect, so the bars and the labels refreshed next agree with
  // it: with entry 0 the bars are disabled and the labels show a dash.
  UpdateEffectBars(ComboBoxEffect->currentIndex() > 0);
  UpdateView();
}

void TFormLayerProperty::PaintBoxClick() {
  CMangaLayer* layer = ActiveLayer();
  if (!layer || !LabelColor->isEnabled()) return;
  // The dialog works on the three colour bytes without alpha, which is set back to opaque
  // afterwards. Cancelling returns before anything has changed.
  std::uint32_t rgb = layer->GetColor() & 0x00FFFFFFu;
  if (!ShowColorDialog(this, rgb)) return;
  const std::uint32_t colour = rgb | 0xFF000000u;
  layer->SetColor(colour);
  // Keeps the picker in step with the swatch; otherwise it would go on showing the colour from
  // before the dialog.
  PaintBoxGrad->SetColor(colour);
  UpdateView();
  RepaintDocument();
}

void TFormLayerProperty::PaintBoxPreviewMouseMove(int x, int y) {
  CMangaEngine* engine = host_.ActiveEngine();
  CMangaView* view = host_.ActiveView();
  // The width test also guards the division below, for the case that no layer picture has been
  // loaded yet.
  if (!engine || !view || previewSource_.GetWidth() <= 0) return;
  // Document pixels per preview pixel. With a document 2000 wide and a picture 100 wide this is
  // 20, so a click 30 pixels right of the picture's edge centres the view on x = 600.
  const double scale = static_cast<double>(engine->GetWidth()) / previewSource_.GetWidth();
  const double px = std::trunc((x - previewOriginX_) * scale);
  const double py = std::trunc((y - previewOriginY_) * scale);
  view->ScrollToCenterOn(px, py);
  host_.UpdateWindows(Refresh::DocumentRepaint | Refresh::ScrollBars | Refresh::NavigatorImage);
}

void TFormLayerProperty::SpeedButtonClick() {
  {
    const CWaitCursor wait;
    for (int i = 0; i < kPresetNames; ++i) {
      // Names are read again at each opening, so the menu shows the host's current presets and not
      // those from when the form was built.
      LayerItem[static_cast<std::size_t>(i)]->setText(ToQString(host_.PresetLayerName(i + 1)));
    }
  }
  PopupMenu->popup(QCursor::pos());
}

void TFormLayerProperty::RepaintDocument() {
  if (CMangaView* view = host_.ActiveView()) view->InvalidateAll();
  host_.UpdateWindows(Refresh::DocumentRepaint | Refresh::NavigatorImage);
}

// Only enables or disables the controls. The layer's screen is left alone until OK, when the
// calling command reads the choice and rebuilds it if it differs.
void TFormLayerProperty::CheckBoxHalftoneClick() {
  UpdateHalftoneControls();
}

void TFormLayerProperty::UpdateHalftoneControls() {
  // Both conditions count: the box can be enabled but unticked on a grey layer, and it is disabled
  // on every other kind.
  const bool on = CheckBoxHalftone->isEnabled() && CheckBoxHalftone->isChecked();
  ComboBoxHalftoneLine->setEnabled(on);
  ComboBoxHalftoneType->setEnabled(on);
  LabelLine->setEnabled(on);
}

void TFormLayerProperty::UpdateEffectBars(bool enabled) {
  PaintBoxEffect->setEnabled(enabled);
  PaintBoxEffect2->setEnabled(enabled);
}

void TFormLayerProperty::FormCaptionsApplied() {
  // Selects the entry remembered by SetLayer again once the captions have been applied, so that
  // step cannot leave another choice showing.
  ComboBoxAA->setCurrentIndex(antiAliasIndex_);
}

void TFormLayerProperty::FormActivate() {
  EditName->setFocus();
  // With the whole name selected, typing replaces it straight away.
  EditName->selectAll();
}

}  // namespace zenk
