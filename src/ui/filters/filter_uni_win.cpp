#include "ui/filters/filter_uni_win.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>

#include <initializer_list>
#include <utility>

#include "core/edit/edit_frame.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/uni_lines.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

// The reset column: length, width, density, their jitters, offset jitter, waves and taper centre.
constexpr int kResetLen = 50;
constexpr int kResetWidth = 33;
constexpr int kResetDensity = 25;
constexpr int kResetLenRandom = 20;
constexpr int kResetDensityRandom = 20;
constexpr int kResetWidthRandom = 0;
constexpr int kResetOffsetRandom = 0;
constexpr int kResetWaveNum = 0;
constexpr int kResetWavePower = 10;
constexpr int kResetWavePhase = 0;
constexpr int kResetCenter = 50;

}  // namespace

TFormFilterUni::TFormFilterUni(QWidget* owner)
    : CLineFilterDialog(owner, "TFormFilterUni", FilterId::Uni, "Filter (Uni)") {
  setWindowTitle(QStringLiteral("ウニフラッシュ"));
  auto* controls = new QFormLayout;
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
  TrackBarOffsetRandom =
      AddTrackRow(*controls, LabelOffsetRandom, "LabelOffsetRandom", QStringLiteral("位置の揺れ"),
                  "TrackBarOffsetRandom", {0, 100}, LabelOffsetRandomValue, "LabelOffsetRandomValue");
  EditWaveNum = SpinBox("EditWaveNum", {0, 1024});
  EditWaveNum->setAttribute(Qt::WA_InputMethodEnabled, false);
  controls->addRow(LabelWaveNum = Label("LabelWaveNum", QStringLiteral("波の数")),
                   Row({EditWaveNum, kStretch}));
  TrackBarWavePower = AddTrackRow(*controls, LabelWavePower, "LabelWavePower", QStringLiteral("波の振幅"),
                                  "TrackBarWavePower", {0, 50}, LabelWavePowerValue, "LabelWavePowerValue");
  TrackBarWavePhase = AddTrackRow(*controls, LabelWavePhase, "LabelWavePhase", QStringLiteral("波の位相"),
                                  "TrackBarWavePhase", {0, 100}, LabelWavePhaseValue, "LabelWavePhaseValue");
  AddLayout(controls);
  CheckBoxOutside = CheckBox("CheckBoxOutside", QStringLiteral("外抜き"));
  CheckBoxInside = CheckBox("CheckBoxInside", QStringLiteral("内抜き"));
  TrackBarCenter = TrackBar("TrackBarCenter", {0, 100});
  TrackBarCenter->setToolTip(QStringLiteral("入り抜きの中心位置"));
  CheckBoxAADraw = CheckBox("CheckBoxAADraw", QStringLiteral("アンチエイリアス"));
  for (QCheckBox* box : {CheckBoxOutside, CheckBoxInside, CheckBoxAADraw}) box->setChecked(true);
  AddLayout(Row({CheckBoxOutside, TrackBarCenter, CheckBoxInside}));
  ButtonReset = Button("ButtonReset", QStringLiteral("リセット"));
  ButtonRnd = Button("ButtonRnd", QStringLiteral("乱数初期化"));
  AddLayout(Row({CheckBoxAADraw, kStretch, ButtonReset, ButtonRnd}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  AddWidget(StatusBar = CDialog::StatusBar("StatusBar"));

  OnChange(TrackBarCenter, &TFormFilterUni::TrackChanged);
  OnChange(EditWaveNum, [this] {
    if (!resetting_) MarkChanged();
  });
  OnClick(CheckBoxOutside, &TFormFilterUni::TaperChanged);
  OnClick(CheckBoxInside, &TFormFilterUni::TaperChanged);
  OnClick(CheckBoxAADraw, [this] { UpdatePreview(false); });
  OnClick(ButtonReset, &TFormFilterUni::Reset);
  OnClick(ButtonRnd, &TFormFilterUni::NewSeed);
  resetting_ = true;
  TrackBarLen->setValue(kResetLen);
  TrackBarWidth->setValue(kResetWidth);
  TrackBarDensity->setValue(kResetDensity);
  TrackBarLenRandom->setValue(kResetLenRandom);
  TrackBarDensityRandom->setValue(kResetDensityRandom);
  TrackBarWidthRandom->setValue(kResetWidthRandom);
  TrackBarOffsetRandom->setValue(kResetOffsetRandom);
  EditWaveNum->setValue(kResetWaveNum);
  TrackBarWavePower->setValue(kResetWavePower);
  TrackBarWavePhase->setValue(kResetWavePhase);
  TrackBarCenter->setValue(kResetCenter);
  resetting_ = false;
  UpdateLabels();
}

TUniParam TFormFilterUni::ReadParam() const {
  TUniParam record;
  record.length = TrackBarLen->value() * 0.01;
  record.width = TrackBarWidth->value() * 0.25;
  record.density = TrackBarDensity->value() * 0.01;
  record.lengthJitter = TrackBarLenRandom->value() * 0.01;
  record.spacingJitter = TrackBarDensityRandom->value() * 0.01;
  record.widthJitter = TrackBarWidthRandom->value() * 0.01;
  record.offsetJitter = TrackBarOffsetRandom->value() * 0.01;
  record.waveCount = EditWaveNum->value();
  record.waveAmplitude = TrackBarWavePower->value() * 0.01;
  record.wavePhase = TrackBarWavePhase->value() * 0.01;
  record.taperCentre = TrackBarCenter->value() * 0.01;
  record.outsideTaper = CheckBoxOutside->isChecked();
  record.insideTaper = CheckBoxInside->isChecked();
  record.antialias = CheckBoxAADraw->isChecked();
  return record;
}

void TFormFilterUni::DrawLines(const TLineTarget& target) {
  TUniParam record = ReadParam();
  target.ApplyTo(record);
  if (target.plane32 != nullptr) {
    DrawUniLines32(record, *target.plane32, target.extent, target.scale, centreX_, centreY_, target.colour);
  } else if (target.plane8 != nullptr) {
    DrawUniLines8(record, *target.plane8, target.extent, target.scale, centreX_, centreY_, target.value);
  } else if (target.plane1 != nullptr) {
    DrawUniLines1(record, *target.plane1, target.extent, target.scale, centreX_, centreY_, target.bit);
  }
}

std::vector<int> TFormFilterUni::SnapshotValues() const {
  return {TrackBarLen->value(),       TrackBarWidth->value(),         TrackBarDensity->value(),
          TrackBarLenRandom->value(), TrackBarDensityRandom->value(), TrackBarWidthRandom->value(),
          EditWaveNum->value(),       TrackBarWavePower->value(),     TrackBarWavePhase->value(),
          TrackBarCenter->value(),    TrackBarOffsetRandom->value()};
}

void TFormFilterUni::UpdateLabels() {
  LabelWidthValue->setText(WidthText(TrackBarWidth->value()));
  const std::pair<QLabel*, QSlider*> plain[] = {{LabelLenValue, TrackBarLen},
                                                {LabelDensityValue, TrackBarDensity},
                                                {LabelLenRandomValue, TrackBarLenRandom},
                                                {LabelDensityRandomValue, TrackBarDensityRandom},
                                                {LabelWidthRandomValue, TrackBarWidthRandom},
                                                {LabelOffsetRandomValue, TrackBarOffsetRandom},
                                                {LabelWavePowerValue, TrackBarWavePower},
                                                {LabelWavePhaseValue, TrackBarWavePhase}};
  for (const auto& [label, bar] : plain) label->setText(QString::number(bar->value()));
}

void TFormFilterUni::FollowControls() {
  const bool waves = EditWaveNum->value() != 0;
  for (QWidget* control :
       std::initializer_list<QWidget*>{TrackBarWavePower, TrackBarWavePhase, LabelWavePower,
                                       LabelWavePowerValue, LabelWavePhase, LabelWavePhaseValue}) {
    if (control->isEnabled() != waves) control->setEnabled(waves);
  }
}

void TFormFilterUni::TaperChanged() {
  TrackBarCenter->setEnabled(CheckBoxOutside->isChecked() && CheckBoxInside->isChecked());
  TakeSnapshot();
  UpdatePreview(false);
}

void TFormFilterUni::Reset() {
  resetting_ = true;
  TrackBarLen->setValue(kResetLen);
  TrackBarWidth->setValue(kResetWidth);
  TrackBarDensity->setValue(kResetDensity);
  TrackBarLenRandom->setValue(kResetLenRandom);
  TrackBarDensityRandom->setValue(kResetDensityRandom);
  TrackBarWidthRandom->setValue(kResetWidthRandom);
  TrackBarOffsetRandom->setValue(kResetOffsetRandom);
  EditWaveNum->setValue(kResetWaveNum);
  TrackBarWavePower->setValue(kResetWavePower);
  TrackBarWavePhase->setValue(kResetWavePhase);
  TrackBarCenter->setValue(kResetCenter);
  CheckBoxOutside->setChecked(true);
  CheckBoxInside->setChecked(true);
  TrackBarCenter->setEnabled(true);
  resetting_ = false;
  UpdatePreview(false);
  TakeSnapshot();
}

void TFormFilterUni::PrepareRun(const TFilterTarget& target) {
  CMangaEngine* engine = target.view->GetEngine();
  if (engine == nullptr) return;
  const CMangaLayer* layer = engine->GetActiveLayer();
  CheckBoxAADraw->setEnabled(layer == nullptr || !layer->Is1bpp());
  centreX_ = engine->GetWidth() / 2;
  centreY_ = engine->GetHeight() / 2;
  if (const CMangaSelect* select = GetActiveSelection(*engine)) {
    const NRECT bounds = select->GetMask().GetPaintedBounds();
    centreX_ = bounds.x + bounds.w / 2;
    centreY_ = bounds.y + bounds.h / 2;
  }
}

}  // namespace zenk
