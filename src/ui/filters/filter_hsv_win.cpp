/*
 * Shifts hue and scales saturation and value from three sliders. PrepareRun resets them before
 * each show, FormShow draws the first preview, and after that each slider signal goes through
 * BarChanged to the labels and an immediate preview, with no debounce. The busy_ flag keeps
 * Reset's own slider changes out of that path.
 */
#include "ui/filters/filter_hsv_win.h"

#include <QLabel>
#include <QSlider>

#include "core/filters/hsv_filter.h"

namespace zenk {
namespace {

constexpr int kNeutralPercent = 100;

}  // namespace

TFormFilterHSV::TFormFilterHSV(QWidget* owner) : CFilterDialog(owner, "TFormFilterHSV", FilterId::Hsv) {
  setWindowTitle(QStringLiteral("色相・彩度・明度"));
  // Builds one slider row and stores the new widgets in the members passed by reference.
  const auto row = [this](QLabel*& name, std::string_view nameName, const QString& caption, QSlider*& bar,
                          std::string_view barName, TRange range, QLabel*& value,
                          std::string_view valueName) {
    name = Label(nameName, caption);
    bar = TrackBar(barName, range);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(10);
    bar->setMinimumWidth(260);
    value = Label(valueName);
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("200 %")));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddRow(name, Row({bar, value}));
    // Connected after the range is set, so that setting it cannot call BarChanged while the later
    // bars do not exist yet.
    OnChange(bar, &TFormFilterHSV::BarChanged);
  };
  row(LabelHue, "LabelHue", QStringLiteral("色相"), TrackBarH, "TrackBarH", {0, 360}, Label1, "Label1");
  row(LabelSaturation, "LabelSaturation", QStringLiteral("彩度"), TrackBarS, "TrackBarS", {1, 200}, Label2,
      "Label2");
  row(LabelValue, "LabelValue", QStringLiteral("明度"), TrackBarV, "TrackBarV", {1, 200}, Label3, "Label3");
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  Reset();
}

TFilterPasses TFormFilterHSV::Passes() const {
  const double hue = TrackBarH->value();
  // Percent becomes a factor: 150 gives 1.5, and 100 leaves the factor at 1.
  const double saturation = TrackBarS->value() * 0.01;
  const double value = TrackBarV->value() * 0.01;
  TFilterPasses passes;
  // The scale is ignored because none of the three parameters is a length in pixels.
  passes.bit32 = [hue, saturation, value](const TFilterParam& param, CImageTile32& plane, double) {
    FilterHsv32(param, plane, hue, saturation, value);
  };
  return passes;
}

void TFormFilterHSV::Reset() {
  // Each setValue that changes a slider signals at once; without the flag the labels and preview
  // would run on a half-reset set of values. The labels are therefore refreshed once at the end.
  busy_ = true;
  TrackBarH->setValue(0);
  TrackBarS->setValue(kNeutralPercent);
  TrackBarV->setValue(kNeutralPercent);
  busy_ = false;
  UpdateLabels();
}

void TFormFilterHSV::PrepareRun(const TFilterTarget&) {
  Reset();
}

void TFormFilterHSV::FormShow() {
  UpdateLabels();
  Preview();
}

void TFormFilterHSV::UpdateLabels() {
  Label1->setText(QString::number(TrackBarH->value()));
  Label2->setText(QString::number(TrackBarS->value()) + QStringLiteral(" %"));
  Label3->setText(QString::number(TrackBarV->value()) + QStringLiteral(" %"));
}

void TFormFilterHSV::BarChanged() {
  if (busy_) return;
  UpdateLabels();
  Preview();
}

}  // namespace zenk
