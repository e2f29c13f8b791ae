#include "ui/filters/filter_ryusen_win.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/base/number_text.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/ryusen_lines.h"
#include "core/lang/ui_language.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/units.h"
#include "core/view/manga_view.h"
#include "platform/image_panel.h"
#include "platform/qt_text.h"
#include "ui/filters/filter_preview.h"

namespace zenk {
namespace {

constexpr std::int32_t kPictureWidth = 200;
constexpr std::int32_t kPictureHeight = 293;
constexpr std::int32_t kHalftoneLines = 70;

// The presets' reset columns: "デフォルト設定" and "万線設定" (a line screen).
struct TPreset {
  int length, width, density, lengthRandom, densityRandom, widthRandom;
  const char* angle;
  bool taper;
};
constexpr TPreset kPresets[] = {{75, 33, 25, 20, 20, 0, "90", true}, {100, 25, 25, 0, 0, 0, "0", false}};

constexpr const char* kAngles[] = {"-180", "-135", "-90", "-45", "0", "45", "90", "135", "180"};

// What the status bar says when the halftone box is switched, by interface language.
const char16_t* HalftoneNote(bool on) {
  static constexpr const char16_t* kOn[] = {
      u"ハーフトーン処理で線の抜きを滑らかに出します (600dpi 以上推奨)",
      u"Halftoning renders the tapers smoothly (600 dpi or more recommended)",
      u"网点处理使线条出锋更平滑 (建议 600dpi 以上)"};
  static constexpr const char16_t* kOff[] = {u"ハーフトーン処理OFF", u"Halftoning off", u"网点处理关闭"};
  const int language = std::clamp(GetUiLanguage(), 0, 2);
  return on ? kOn[language] : kOff[language];
}

}  // namespace

TFormFilterRyusen::TFormFilterRyusen(QWidget* owner)
    : CLineFilterDialog(owner, "TFormFilterRyusen", FilterId::Ryusen, "Filter (Line)") {
  setWindowTitle(QStringLiteral("流線"));
  picture_.Resize(kPictureWidth, kPictureHeight);
  PaintBox = Make<CImagePanel>("PaintBox");
  PaintBox->setFixedSize(kPictureWidth, kPictureHeight);
  PaintBox->setCursor(Qt::PointingHandCursor);

  auto* controls = new QFormLayout;
  ComboBoxType = ComboBox("ComboBoxType", {QStringLiteral("デフォルト設定"), QStringLiteral("万線設定")});
  hooks_.Hook(this, ComboBoxType, 7);
  controls->addRow(ComboBoxType);
  TrackBarLen = AddTrackRow(*controls, LabelLength, "LabelLength", QStringLiteral("長さ"), "TrackBarLen",
                            {4, 100}, LabelLenValue, "LabelLenValue");
  TrackBarWidth = AddTrackRow(*controls, LabelWidth, "LabelWidth", QStringLiteral("線の太さ"),
                              "TrackBarWidth", {4, 100}, LabelWidthValue, "LabelWidthValue");
  TrackBarDensity = AddTrackRow(*controls, LabelDensity, "LabelDensity", QStringLiteral("密度"),
                                "TrackBarDensity", {1, 100}, LabelDensityValue, "LabelDensityValue");
  TrackBarLenRandom =
      AddTrackRow(*controls, LabelLengthRandom, "LabelLengthRandom", QStringLiteral("長さの揺れ"),
                  "TrackBarLenRandom", {0, 100}, LabelLenRandomValue, "LabelLenRandomValue");
  TrackBarDensityRandom =
      AddTrackRow(*controls, LabelDensityRandom, "LabelDensityRandom", QStringLiteral("間隔の揺れ"),
                  "TrackBarDensityRandom", {0, 100}, LabelDensityRandomValue, "LabelDensityRandomValue");
  TrackBarWidthRandom =
      AddTrackRow(*controls, LabelWidthRandom, "LabelWidthRandom", QStringLiteral("太さの揺れ"),
                  "TrackBarWidthRandom", {0, 100}, LabelWidthRandomValue, "LabelWidthRandomValue");
  ComboBoxRad = ComboBox("ComboBoxRad");
  ComboBoxRad->setEditable(true);
  for (const char* angle : kAngles) ComboBoxRad->addItem(QString::fromLatin1(angle));
  ComboBoxRad->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
  LabelDeg = Label("LabelDeg", QStringLiteral("度"));
  controls->addRow(LabelAngle = Label("LabelAngle", QStringLiteral("角度")),
                   Row({ComboBoxRad, LabelDeg, kStretch}));
  CheckBoxNuki = CheckBox("CheckBoxNuki", QStringLiteral("抜き"));
  CheckBoxAADraw = CheckBox("CheckBoxAADraw", QStringLiteral("アンチエイリアス"));
  CheckBoxHalftone = CheckBox("CheckBoxHalftone", QStringLiteral("ハーフトーン"));
  CheckBoxAADraw->setChecked(true);
  controls->addRow(Row({CheckBoxNuki, CheckBoxAADraw, CheckBoxHalftone, kStretch}));
  ButtonReset = Button("ButtonReset", QStringLiteral("リセット"));
  ButtonRnd = Button("ButtonRnd", QStringLiteral("乱数初期化"));
  controls->addRow(Row({kStretch, ButtonReset, ButtonRnd}));
  AddLayout(Row({Column({PaintBox, kStretch}), controls}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  AddWidget(StatusBar = CDialog::StatusBar("StatusBar"));

  OnClick(CheckBoxNuki, [this] {
    TakeSnapshot();
    UpdatePreview(false);
  });
  OnClick(CheckBoxAADraw, [this] {
    TakeSnapshot();
    UpdatePreview(false);
  });
  OnClick(CheckBoxHalftone,
          [this] { StatusBar->showMessage(ToQString(HalftoneNote(CheckBoxHalftone->isChecked()))); });
  QObject::connect(ComboBoxRad, &QComboBox::activated, this, [this] { AngleChanged(); });
  QObject::connect(ComboBoxRad->lineEdit(), &QLineEdit::textEdited, this, [this] { AngleChanged(); });
  QObject::connect(ComboBoxType, &QComboBox::activated, this, [this] { Reset(); });
  OnClick(ButtonReset, &TFormFilterRyusen::Reset);
  OnClick(ButtonRnd, &TFormFilterRyusen::NewSeed);
  CImagePanel::THandlers& handlers = PaintBox->Handlers();
  handlers.mouseDown = [this](MouseButton button, ShiftState, int x, int y) {
    pointing_ = button == MouseButton::Left;
    if (pointing_) PointArrow(x, y);
  };
  handlers.mouseMove = [this](ShiftState, int x, int y) {
    if (pointing_) PointArrow(x, y);
  };
  handlers.mouseUp = [this](MouseButton, ShiftState, int, int) {
    pointing_ = false;
    MarkReleased();
  };

  const TPreset& preset = kPresets[0];
  resetting_ = true;
  TrackBarLen->setValue(preset.length);
  TrackBarWidth->setValue(preset.width);
  TrackBarDensity->setValue(preset.density);
  TrackBarLenRandom->setValue(preset.lengthRandom);
  TrackBarDensityRandom->setValue(preset.densityRandom);
  TrackBarWidthRandom->setValue(preset.widthRandom);
  ComboBoxRad->setEditText(QString::fromLatin1(preset.angle));
  CheckBoxNuki->setChecked(preset.taper);
  resetting_ = false;
  UpdateLabels();
}

double TFormFilterRyusen::GetAngle() const {
  try {
    return DegToRad(StringToInt(ComboBoxRad->currentText().trimmed().toStdString()));
  } catch (const std::exception&) {
    return 0.0;
  }
}

TRyusenParam TFormFilterRyusen::ReadParam() const {
  TRyusenParam record;
  record.length = TrackBarLen->value() * 0.01;
  record.width = TrackBarWidth->value() * 0.25;
  record.density = TrackBarDensity->value() * 0.01;
  record.lengthJitter = TrackBarLenRandom->value() * 0.01;
  record.spacingJitter = TrackBarDensityRandom->value() * 0.01;
  record.widthJitter = TrackBarWidthRandom->value() * 0.01;
  record.angle = GetAngle();
  record.taper = CheckBoxNuki->isChecked();
  record.antialias = CheckBoxAADraw->isChecked();
  return record;
}

void TFormFilterRyusen::DrawLines(const TLineTarget& target) {
  TRyusenParam record = ReadParam();
  target.ApplyTo(record);
  if (target.plane32 != nullptr) {
    DrawRyusenLines32(record, *target.plane32, target.extent, target.scale, target.colour);
  } else if (target.plane8 != nullptr) {
    DrawRyusenLines8(record, *target.plane8, target.extent, target.scale, target.value);
  } else if (target.plane1 != nullptr) {
    DrawRyusenLines1(record, *target.plane1, target.extent, target.scale, target.bit);
  }
}

std::vector<int> TFormFilterRyusen::SnapshotValues() const {
  return {TrackBarLen->value(),       TrackBarWidth->value(),         TrackBarDensity->value(),
          TrackBarLenRandom->value(), TrackBarDensityRandom->value(), TrackBarWidthRandom->value()};
}

void TFormFilterRyusen::UpdateLabels() {
  LabelWidthValue->setText(WidthText(TrackBarWidth->value()));
  const std::pair<QLabel*, QSlider*> plain[] = {{LabelLenValue, TrackBarLen},
                                                {LabelDensityValue, TrackBarDensity},
                                                {LabelLenRandomValue, TrackBarLenRandom},
                                                {LabelDensityRandomValue, TrackBarDensityRandom},
                                                {LabelWidthRandomValue, TrackBarWidthRandom}};
  for (const auto& [label, bar] : plain) label->setText(QString::number(bar->value()));
}

std::int32_t TFormFilterRyusen::HalftoneLines() const {
  return halftoneAllowed_ && CheckBoxHalftone->isChecked() ? kHalftoneLines : 0;
}

void TFormFilterRyusen::Reset() {
  const TPreset& preset = kPresets[ComboBoxType->currentIndex() == 1 ? 1 : 0];
  resetting_ = true;
  TrackBarLen->setValue(preset.length);
  TrackBarWidth->setValue(preset.width);
  TrackBarDensity->setValue(preset.density);
  TrackBarLenRandom->setValue(preset.lengthRandom);
  TrackBarDensityRandom->setValue(preset.densityRandom);
  TrackBarWidthRandom->setValue(preset.widthRandom);
  ComboBoxRad->setEditText(QString::fromLatin1(preset.angle));
  CheckBoxNuki->setChecked(preset.taper);
  resetting_ = false;
  UpdatePreview(false);
  PaintArrow();
  TakeSnapshot();
}

void TFormFilterRyusen::PrepareRun(const TFilterTarget& target) {
  const CMangaEngine* engine = target.view->GetEngine();
  const CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  const bool oneBit = layer != nullptr && layer->Is1bpp();
  CheckBoxAADraw->setEnabled(!oneBit);
  CheckBoxHalftone->setEnabled(oneBit);
  halftoneAllowed_ = oneBit;
}

void TFormFilterRyusen::FormShow() {
  PaintArrow();
  StatusBar->clearMessage();
  CLineFilterDialog::FormShow();
}

void TFormFilterRyusen::AngleChanged() {
  TakeSnapshot();
  UpdatePreview(false);
  PaintArrow();
}

void TFormFilterRyusen::PointArrow(int x, int y) {
  const double angle = RadToDeg(VectorAngle(y - PaintBox->height() / 2, x - PaintBox->width() / 2));
  ComboBoxRad->setEditText(QString::number(static_cast<std::int32_t>(angle)));
  PaintArrow();
  UpdatePreview(true);
}

void TFormFilterRyusen::PaintArrow() {
  picture_.FillCheckerOffset(kPreviewCheckerLight, kPreviewCheckerDark, 5, 0, 0);
  const double angle = GetAngle();
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double cx = picture_.GetWidth() / 2;
  const double cy = picture_.GetHeight() / 2;
  const double corners[3][2] = {{50, 0}, {-50, 5}, {-50, -5}};
  std::int32_t px[3];
  std::int32_t py[3];
  for (int i = 0; i < 3; ++i) {
    px[i] = static_cast<std::int32_t>(cx + corners[i][0] * c - corners[i][1] * s);
    py[i] = static_cast<std::int32_t>(cy + corners[i][0] * s + corners[i][1] * c);
  }
  // A white outline under a red one, one pixel right and down, legible on the checkers.
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    DrawLineAA32i(picture_, px[i], py[i], px[j], py[j], 0xFFFFFFFFu, 255);
  }
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    DrawLineAA32i(picture_, px[i] + 1, py[i] + 1, px[j] + 1, py[j] + 1, 0xFFFF0000u, 255);
  }
  picture_.DrawToWindowAt(*PaintBox, 0, 0);
}

}  // namespace zenk
