/*
 * Turns one track bar position into a blur strength and feeds it to the canvas preview and the
 * final filter. The mapper built in the constructor converts between position and pixels. Moving
 * the bar only marks the time of the change; TimerTick refreshes the label and previews once the
 * bar has rested on a new position.
 */
#include "ui/filters/filter_gauss_win.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "core/filters/gauss.h"

namespace zenk {
namespace {

constexpr int kPositions = 200;

// Track-bar position (in bar widths) to strength in pixels.
constexpr struct {
  // Keys are fractions of the bar, giving finer control at low strengths: position 80 of 200 is
  // key 0.4, or 10 pixels, and position 40 lies halfway to it, at 5.25 pixels.
  double key, strength;
} kStrengthScale[] = {{0.0, 0.5}, {0.4, 10.0}, {0.6, 50.0}, {0.85, 100.0}, {1.0, 300.0}};

}  // namespace

TFormFilterGauss::TFormFilterGauss(QWidget* owner)
    : CFilterDialog(owner, "TFormFilterGauss", FilterId::Gauss) {
  setWindowTitle(QStringLiteral("ガウスぼかし"));
  for (const auto& point : kStrengthScale) mapper_.AddPoint(point.key, point.strength);
  // The inverse direction: 1 pixel lies at about position 4.2, which is cut to 4, so the first run
  // opens there.
  lastPreviewed_ = static_cast<std::int32_t>(mapper_.Map(1.0, kPositions));

  TrackBarValue = TrackBar("TrackBarValue", {0, kPositions});
  TrackBarValue->setTickPosition(QSlider::TicksBelow);
  TrackBarValue->setTickInterval(20);
  TrackBarValue->setMinimumWidth(260);
  LabelPixel = Label("LabelPixel");
  LabelPixel->setMinimumWidth(LabelPixel->fontMetrics().horizontalAdvance(QStringLiteral("000.0")));
  LabelPixel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  AddRow(LabelStrength = Label("LabelStrength", QStringLiteral("強度")), Row({TrackBarValue, LabelPixel}));
  AddRow(CheckBoxPreview = CheckBox("CheckBoxPreview", QStringLiteral("プレビュー")));
  CheckBoxPreview->setChecked(true);
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  OnChange(TrackBarValue, &TFormFilterGauss::MarkChanged);
  ShowStrength();
}

double TFormFilterGauss::GetStrength() const {
  return static_cast<double>(mapper_.Unmap(TrackBarValue->value(), kPositions));
}

TFilterPasses TFormFilterGauss::Passes() const {
  const double strength = GetStrength();
  TFilterPasses passes;
  // The strength is captured by value, so later bar moves do not alter passes already handed out.
  // Being a length in pixels, it is multiplied by the scale.
  passes.bit32 = [strength](const TFilterParam& param, CImageTile32& plane, double scale) {
    FilterGauss32(param, plane, strength * scale);
  };
  passes.bit8 = [strength](const TFilterParam& param, CImageTile8& plane, double scale) {
    FilterGauss8(param, plane, strength * scale);
  };
  return passes;
}

void TFormFilterGauss::FormShow() {
  // Each run opens at the last previewed position, not where the bar was left without a preview.
  Quietly({TrackBarValue}, [&] { TrackBarValue->setValue(lastPreviewed_); });
  ShowStrength();
  Preview();
}

void TFormFilterGauss::TimerTick() {
  ShowStrength();
  if (!CheckBoxPreview->isChecked() || !ChangeSettled()) return;
  if (TrackBarValue->value() == lastPreviewed_) return;
  lastPreviewed_ = TrackBarValue->value();
  Preview();
}

void TFormFilterGauss::ShowStrength() {
  const double strength = GetStrength();
  // From 10 up the fraction is cut, not rounded: 47.9 shows as 47.
  LabelPixel->setText(strength < 10.0 ? QString::number(strength, 'f', 1)
                                      : QString::number(static_cast<std::int64_t>(strength)));
}

}  // namespace zenk
