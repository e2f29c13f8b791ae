/*
 * Reads three percentage sliders into a 32-bit pass that keeps its own copies of the values. A
 * slider's change signal leads to BarChanged, which updates the texts and previews. Code that
 * moves sliders itself sets busy_ around the change to silence that path, then updates the texts,
 * and ResetBar also previews once.
 */
#include "ui/filters/filter_channel_win.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "core/filters/color_table.h"

namespace zenk {
namespace {

constexpr int kNeutral = 100;

}  // namespace

TFormFilterChannel::TFormFilterChannel(QWidget* owner)
    : CFilterDialog(owner, "TFormFilterChannel", FilterId::Channel) {
  setWindowTitle(QStringLiteral("チャンネル増幅"));
  // The pointers come in by reference, so one call creates a row and fills in the dialog's
  // members.
  const auto row = [this](QLabel*& name, std::string_view nameName, const char* caption, QSlider*& bar,
                          std::string_view barName, QLabel*& value, std::string_view valueName,
                          QPushButton*& reset, std::string_view resetName) {
    name = Label(nameName, QString::fromLatin1(caption));
    bar = TrackBar(barName, {0, 300});
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(10);
    bar->setMinimumWidth(240);
    // Set before the signal is connected: BarChanged updates all three labels, and the later rows
    // do not exist yet.
    bar->setValue(kNeutral);
    value = Label(valueName, QStringLiteral("100 %"));
    // Room for the longest text keeps the row from shifting as the digits change.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("300 %")));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    reset = Button(resetName, QStringLiteral("リセット"));
    AddLayout(Row({name, bar, value, reset}));
    OnChange(bar, &TFormFilterChannel::BarChanged);
    // Captures a copy of the slider pointer, so the slider must already have been created above.
    QObject::connect(reset, &QPushButton::clicked, this, [this, bar] { ResetBar(bar); });
  };
  row(Label1, "Label1", "R", TrackBarR, "TrackBarR", LabelR, "LabelR", ButtonR, "ButtonR");
  row(Label2, "Label2", "G", TrackBarG, "TrackBarG", LabelG, "LabelG", ButtonG, "ButtonG");
  row(Label4, "Label4", "B", TrackBarB, "TrackBarB", LabelB, "LabelB", ButtonB, "ButtonB");
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
}

TFilterPasses TFormFilterChannel::Passes() const {
  const std::int32_t red = TrackBarR->value();
  const std::int32_t green = TrackBarG->value();
  const std::int32_t blue = TrackBarB->value();
  TFilterPasses passes;
  passes.bit32 = [red, green, blue](const TFilterParam& param, CImageTile32& plane, double) {
    FilterChannel32(param, plane, red, green, blue);
  };
  return passes;
}

void TFormFilterChannel::Reset() {
  // setValue signals at once when the value changes; without the flag, three moved sliders would
  // give three previews.
  busy_ = true;
  for (QSlider* bar : {TrackBarR, TrackBarG, TrackBarB}) bar->setValue(kNeutral);
  busy_ = false;
  UpdateLabels();
}

void TFormFilterChannel::PrepareRun(const TFilterTarget&) {
  Reset();
}

void TFormFilterChannel::FormShow() {
  UpdateLabels();
  Preview();
}

void TFormFilterChannel::UpdateLabels() {
  LabelR->setText(QString::number(TrackBarR->value()) + QStringLiteral(" %"));
  LabelG->setText(QString::number(TrackBarG->value()) + QStringLiteral(" %"));
  LabelB->setText(QString::number(TrackBarB->value()) + QStringLiteral(" %"));
}

void TFormFilterChannel::BarChanged() {
  if (busy_) return;
  UpdateLabels();
  Preview();
}

// From 180, setValue(100) signals BarChanged, which returns at busy_, and one preview follows. A
// slider already at 100 sends no signal, but the preview still runs.
void TFormFilterChannel::ResetBar(QSlider* bar) {
  busy_ = true;
  bar->setValue(kNeutral);
  busy_ = false;
  UpdateLabels();
  Preview();
}

}  // namespace zenk
