/*
 * Collects the burst lines settings into a TUniParam and draws it around a centre that PrepareRun
 * stores for the run. Preview and apply both arrive through DrawLines, so they use the same
 * controls and the same centre. The shared bars, the wave rows, the timer and the seed belong to
 * CLineFilterDialog; the offset jitter, the two tapers and their centre are added here. Bars reach
 * the preview through TrackChanged, check boxes through their own click handlers, and a reset
 * changes everything silently before one full preview.
 */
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

// The reset column: the six bars, the offset jitter, the waves and the taper centre.
constexpr TLineTrackValues kReset{50, 33, 25, 20, 20, 0};
// These are bar positions, not drawing values: ReadParam and ReadWaves scale the bars by 0.01, so
// a wave power of 10 means 0.10 and a centre of 50 means 0.5.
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
  AddLineTracks(*controls);
  TrackBarOffsetRandom =
      AddTrackRow(*controls, LabelOffsetRandom, "LabelOffsetRandom", QStringLiteral("位置の揺れ"),
                  "TrackBarOffsetRandom", {0, 100}, LabelOffsetRandomValue, "LabelOffsetRandomValue");
  // Creating the wave controls also makes the base class include them in its snapshot, its labels
  // and the enabling done by the timer.
  AddWaveRows(*controls);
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
  OnClick(CheckBoxOutside, &TFormFilterUni::TaperChanged);
  OnClick(CheckBoxInside, &TFormFilterUni::TaperChanged);
  OnClick(CheckBoxAADraw, [this] { UpdatePreview(false); });
  OnClick(ButtonReset, &TFormFilterUni::Reset);
  OnClick(ButtonRnd, &TFormFilterUni::NewSeed);
  // Has to follow the creation of the controls, since it writes to the bars and boxes and
  // UpdateLabels then reads them back.
  SetResetValues();
  UpdateLabels();
}

TUniParam TFormFilterUni::ReadParam() const {
  TUniParam record;
  ReadLineTracks(record);
  ReadWaves(record);
  // Bars count in hundredths: a position of 25 is stored as 0.25.
  record.offsetJitter = TrackBarOffsetRandom->value() * 0.01;
  record.taperCentre = TrackBarCenter->value() * 0.01;
  record.outsideTaper = CheckBoxOutside->isChecked();
  record.insideTaper = CheckBoxInside->isChecked();
  record.antialias = CheckBoxAADraw->isChecked();
  return record;
}

void TFormFilterUni::DrawLines(const TLineTarget& target) {
  TUniParam record = ReadParam();
  // Applied over the finished record, because it may force antialiasing on whatever the check box
  // says.
  target.ApplyTo(record);
  if (target.plane32 != nullptr) {
    // The centre is in full-size document pixels, and target.scale goes along with it for a
    // reduced preview.
    DrawUniLines32(record, *target.plane32, target.extent, target.scale, centreX_, centreY_, target.colour);
  } else if (target.plane8 != nullptr) {
    DrawUniLines8(record, *target.plane8, target.extent, target.scale, centreX_, centreY_, target.value);
  } else if (target.plane1 != nullptr) {
    DrawUniLines1(record, *target.plane1, target.extent, target.scale, centreX_, centreY_, target.bit);
  }
}

// Eleven numbers: six line bars, three wave values and these two. The check boxes are not among
// them, so their click handlers have to ask for the preview themselves.
std::vector<int> TFormFilterUni::SnapshotValues() const {
  std::vector<int> positions = LineTrackPositions();
  positions.insert(positions.end(), {TrackBarCenter->value(), TrackBarOffsetRandom->value()});
  return positions;
}

void TFormFilterUni::UpdateLabels() {
  // The base class fills in the shared labels; without this call they would stop following their
  // bars.
  CLineFilterDialog::UpdateLabels();
  LabelOffsetRandomValue->setText(QString::number(TrackBarOffsetRandom->value()));
}

void TFormFilterUni::TaperChanged() {
  // The centre can be moved only while both ends taper. With one box cleared the bar is disabled
  // but keeps its position, which ReadParam still passes on.
  TrackBarCenter->setEnabled(CheckBoxOutside->isChecked() && CheckBoxInside->isChecked());
  TakeSnapshot();
  UpdatePreview(false);
}

void TFormFilterUni::SetResetValues() {
  // Keeps the bars' change handlers from starting a preview for each value set below.
  resetting_ = true;
  SetLineTracks(kReset);
  TrackBarOffsetRandom->setValue(kResetOffsetRandom);
  SetWaves(kResetWaveNum, kResetWavePower, kResetWavePhase);
  TrackBarCenter->setValue(kResetCenter);
  CheckBoxOutside->setChecked(true);
  CheckBoxInside->setChecked(true);
  // TaperChanged is tied to clicks, so the bar is enabled by hand here to match both boxes being
  // checked.
  TrackBarCenter->setEnabled(true);
  resetting_ = false;
}

void TFormFilterUni::Reset() {
  SetResetValues();
  // Also refreshes the labels, which TrackChanged did not do while the values were being reset.
  UpdatePreview(false);
  TakeSnapshot();
}

void TFormFilterUni::PrepareRun(const TFilterTarget& target) {
  CMangaEngine* engine = target.view->GetEngine();
  // Without an engine the centre of the previous run stays as it was.
  if (engine == nullptr) return;
  const CMangaLayer* layer = engine->GetActiveLayer();
  CheckBoxAADraw->setEnabled(layer == nullptr || !layer->Is1bpp());
  // The centre is stored here and not recomputed per preview, so it stays put while the bars are
  // dragged.
  LineCentre(*engine, centreX_, centreY_);
}

}  // namespace zenk
