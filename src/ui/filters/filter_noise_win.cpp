/*
 * Tunes noise on a small window of the active layer and hands the chosen settings over as filter
 * passes. The track bar, the combo box and the panning mouse all end in DrawDialogPreview, which
 * redraws the window from the layer. Passes and DrawDialogPreview read the same two controls, so
 * the passes carry the settings the window shows. InitPreview belongs before the first draw of a
 * run, since it seeds the noise and sets the pan offset that the draw uses.
 */
#include "ui/filters/filter_noise_win.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

#include "core/base/clock.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/noise.h"
#include "core/raster/draw/line_draw.h"
#include "core/view/manga_view.h"
#include "platform/image_panel.h"
#include "ui/filters/filter_preview.h"

namespace zenk {
namespace {

constexpr std::int32_t kPreviewSide = 150;
constexpr std::int32_t kStartStrength = 32;

}  // namespace

TFormFilterNoise::TFormFilterNoise(QWidget* owner)
    : CFilterDialog(owner, "TFormFilterNoise", FilterId::Noise) {
  setWindowTitle(QStringLiteral("ノイズ"));
  // The image has the panel's size, so a mouse step of one pixel is a pan of one layer pixel.
  preview_.Resize(kPreviewSide, kPreviewSide);
  PaintBox = Make<CImagePanel>("PaintBox");
  PaintBox->setFixedSize(kPreviewSide, kPreviewSide);
  PaintBox->setCursor(Qt::PointingHandCursor);
  TrackBar = CDialog::TrackBar("TrackBar", {1, 512});
  TrackBar->setTickPosition(QSlider::TicksBelow);
  TrackBar->setTickInterval(16);
  TrackBar->setMinimumWidth(200);
  LabelValue = Label("LabelValue");
  LabelValue->setMinimumWidth(LabelValue->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
  LabelValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LabelStrength = Label("LabelStrength", QStringLiteral("強度"));
  ComboBox = CDialog::ComboBox("ComboBox", {QStringLiteral("RGB"), QStringLiteral("グレースケール")});
  ComboBox->setCurrentIndex(static_cast<int>(NoiseMode::Rgb));
  AddLayout(Row({PaintBox, Column({Row({LabelStrength, TrackBar, LabelValue}), ComboBox, kStretch})}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  OnChange(TrackBar, [this] {
    LabelValue->setText(QString::number(TrackBar->value()));
    DrawDialogPreview(true);
  });
  OnChange(ComboBox, [this] { DrawDialogPreview(true); });

  // The draw callback reads TrackBar and ComboBox, so both must exist before a drag can reach it.
  pan_.Connect(*PaintBox, [this](bool filtered) { DrawDialogPreview(filtered); });
  TrackBar->setValue(kStartStrength);
  // Set directly as well, so the text is right whether or not the change handler ran.
  LabelValue->setText(QString::number(kStartStrength));
}

TFilterPasses TFormFilterNoise::Passes() const {
  const double strength = TrackBar->value();
  // Qt reports -1 when nothing is selected; the clamp turns that into the first entry.
  const auto mode = static_cast<NoiseMode>(std::clamp(ComboBox->currentIndex(), 0, 1));
  TFilterPasses passes;
  // Strength and mode are captured by value: the passes outlive this call and must not follow
  // later moves of the controls.
  passes.bit32 = [=](const TFilterParam& param, CImageTile32& plane, double) {
    FilterNoise32(param, plane, strength, mode);
  };
  passes.bit8 = [=](const TFilterParam& param, CImageTile8& plane, double) {
    FilterNoise8(param, plane, strength);
  };
  passes.bit1 = [=](const TFilterParam& param, CImageTile1& plane, double) {
    FilterNoise1(param, plane, strength);
  };
  return passes;
}

void TFormFilterNoise::PrepareRun(const TFilterTarget& target) {
  InitPreview(target);
}

void TFormFilterNoise::InitPreview(const TFilterTarget& target) {
  // Seeded once per run, not per draw; otherwise the grain would jump with each step of the track
  // bar.
  SetNoiseSeed(GetTimeMs());
  const CMangaEngine* engine = target.view != nullptr ? target.view->GetEngine() : nullptr;
  const CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  // Only the 32-bit pass takes the mode, so the choice is locked for other layers.
  ComboBox->setEnabled(layer != nullptr && layer->Is32bpp());
  if (layer == nullptr) return;
  std::int32_t px = 0;
  std::int32_t py = 0;
  FirstPreviewCentre(*engine, px, py);
  // Puts the chosen layer point in the middle of the window: for px = 64 the offset is 75 - 64 =
  // 11, and layer pixel 64 lands on window pixel 75.
  pan_.x = kPreviewSide / 2 - px;
  pan_.y = kPreviewSide / 2 - py;
}

void TFormFilterNoise::FormShow() {
  LabelValue->setText(QString::number(TrackBar->value()));
  DrawDialogPreview(true);
}

void TFormFilterNoise::DrawDialogPreview(bool filtered) {
  const TFilterTarget* target = Target();
  const CMangaEngine* engine =
      target != nullptr && target->view != nullptr ? target->view->GetEngine() : nullptr;
  // Without a run, view or engine the layer is null, and the draw still yields the checker and
  // border.
  const CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  const double strength = TrackBar->value();
  const auto mode = static_cast<NoiseMode>(std::clamp(ComboBox->currentIndex(), 0, 1));
  TPreviewPasses passes;
  // Capturing by reference is enough here, because the passes are used and dropped within this
  // call.
  passes.bit32 = [&](const TFilterParam& p, const CImageTile32& s, CImageTile32& d) {
    NoiseTiles32(p, s, d, strength, mode);
  };
  passes.bit8 = [&](const TFilterParam& p, const CImageTile8& s, CImageTile8& d) {
    NoiseTiles8(p, s, d, strength);
  };
  passes.bit1 = [&](const TFilterParam& p, const CImageTile1& s, CImageTile1& d) {
    NoiseTiles1(p, s, d, strength);
  };
  DrawLayerPreview(preview_, layer, pan_.x, pan_.y, filtered, passes);
  preview_.DrawToWindowAt(*PaintBox, 0, 0);
}

}  // namespace zenk
