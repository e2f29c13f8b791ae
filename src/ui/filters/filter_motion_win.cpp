/*
 * Blurs along a direction set on a dial, with a length set on a track bar. The dialog has its own
 * small picture, redrawn at once by DrawDialogPreview, and a canvas preview that TimerTick starts
 * only after changes settle. The dial and the bar both call MarkChanged and then redraw the small
 * picture. angle_ holds the dial's direction in radians, and the last* fields hold what the canvas
 * preview last used.
 */
#include "ui/filters/filter_motion_win.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <cmath>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/motion_blur.h"
#include "core/raster/draw/line_draw.h"
#include "core/view/manga_view.h"
#include "platform/image_panel.h"
#include "ui/filters/filter_preview.h"

namespace zenk {
namespace {

constexpr std::int32_t kPreviewSide = 150;
constexpr std::int32_t kDialSide = 64;
constexpr std::int32_t kStartStrength = 4;
constexpr std::uint32_t kDialDisc = 0xFFA0A0A0u;

}  // namespace

TFormFilterMotion::TFormFilterMotion(QWidget* owner)
    : CFilterDialog(owner, "TFormFilterMotion", FilterId::Motion) {
  setWindowTitle(QStringLiteral("移動ぼかし"));
  preview_.Resize(kPreviewSide, kPreviewSide);
  dial_.Resize(kDialSide, kDialSide);

  PaintBox = Make<CImagePanel>("PaintBox");
  PaintBox->setFixedSize(kPreviewSide, kPreviewSide);
  PaintBox->setCursor(Qt::PointingHandCursor);
  PaintBoxDir = Make<CImagePanel>("PaintBoxDir");
  PaintBoxDir->setFixedSize(kDialSide, kDialSide);
  TrackBarStrength = TrackBar("TrackBarStrength", {1, 128});
  TrackBarStrength->setTickPosition(QSlider::TicksBelow);
  TrackBarStrength->setTickInterval(16);
  TrackBarStrength->setMinimumWidth(200);
  LabelStrengthValue = Label("LabelStrengthValue");
  LabelStrengthValue->setMinimumWidth(
      LabelStrengthValue->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
  LabelStrengthValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LabelDir = Label("LabelDir", QStringLiteral("方向"));
  LabelStrength = Label("LabelStrength", QStringLiteral("強さ"));
  CheckBoxPreview = CheckBox("CheckBoxPreview", QStringLiteral("プレビュー"));
  AddLayout(Row({PaintBox, Column({Row({LabelDir, PaintBoxDir, kStretch}),
                                   Row({LabelStrength, TrackBarStrength, LabelStrengthValue}),
                                   CheckBoxPreview, kStretch})}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  OnChange(TrackBarStrength, &TFormFilterMotion::StrengthChanged);

  // Panning redraws through the same function as the other controls; the flag it passes decides
  // whether the blur is computed.
  pan_.Connect(*PaintBox, [this](bool filtered) { DrawDialogPreview(filtered); });
  CImagePanel::THandlers& dial = PaintBoxDir->Handlers();
  dial.mouseDown = [this](MouseButton button, ShiftState, int x, int y) {
    // Only a left press starts turning, and the flag lets moves change the angle until the
    // release.
    turning_ = button == MouseButton::Left;
    if (turning_) DialPressed(x, y);
  };
  dial.mouseMove = [this](ShiftState, int x, int y) {
    if (turning_) DialPressed(x, y);
  };
  dial.mouseUp = [this](MouseButton, ShiftState, int, int) {
    turning_ = false;
    // The drag showed the unfiltered picture, so the blurred one is drawn once the button is
    // released.
    DrawDialogPreview(true);
  };
  // This fires StrengthChanged, which draws into both panels, so it must stay after their
  // creation. No run is in progress yet, so the drawing gets a null layer.
  TrackBarStrength->setValue(kStartStrength);
}

double TFormFilterMotion::GetStrength() const {
  return TrackBarStrength->value();
}

TFilterPasses TFormFilterMotion::Passes() const {
  const double strength = GetStrength();
  const double angle = angle_;
  TFilterPasses passes;
  // Strength is a length in pixels and follows the scale; the angle is the same at every scale.
  // Both are copied, so the passes do not depend on later control changes.
  passes.bit32 = [strength, angle](const TFilterParam& param, CImageTile32& plane, double scale) {
    FilterMotionBlur32(param, plane, strength * scale, angle);
  };
  passes.bit8 = [strength, angle](const TFilterParam& param, CImageTile8& plane, double scale) {
    FilterMotionBlur8(param, plane, strength * scale, angle);
  };
  return passes;
}

void TFormFilterMotion::PrepareRun(const TFilterTarget& target) {
  InitPreviewOffset(target);
}

void TFormFilterMotion::InitPreviewOffset(const TFilterTarget& target) {
  const CMangaEngine* engine = target.view->GetEngine();
  // Without an engine or active layer the previous offset is kept.
  if (engine == nullptr || engine->GetActiveLayer() == nullptr) return;
  std::int32_t px = 0;
  std::int32_t py = 0;
  FirstPreviewCentre(*engine, px, py);
  // The offset moves the chosen layer point to the middle of the picture: for a centre at x = 400
  // it is 75 - 400 = -325.
  pan_.x = kPreviewSide / 2 - px;
  pan_.y = kPreviewSide / 2 - py;
}

void TFormFilterMotion::FormShow() {
  // Every run starts at angle 0 and strength 4. The last* fields get the same values, so the timer
  // does not repeat the preview made below.
  angle_ = 0.0;
  lastAngle_ = 0.0;
  lastStrength_ = kStartStrength;
  Quietly({TrackBarStrength}, [&] { TrackBarStrength->setValue(kStartStrength); });
  // The bar was set quietly, so the label is refreshed by hand.
  LabelStrengthValue->setText(QString::number(TrackBarStrength->value()));
  DrawDialogPreview(true);
  if (CheckBoxPreview->isChecked()) Preview();
}

void TFormFilterMotion::TimerTick() {
  LabelStrengthValue->setText(QString::number(TrackBarStrength->value()));
  if (!CheckBoxPreview->isChecked() || !ChangeSettled()) return;
  // Comparing the doubles exactly is fine here, because lastAngle_ is a plain copy of angle_.
  if (angle_ == lastAngle_ && TrackBarStrength->value() == lastStrength_) return;
  lastAngle_ = angle_;
  lastStrength_ = TrackBarStrength->value();
  Preview();
}

void TFormFilterMotion::StrengthChanged() {
  MarkChanged();
  DrawDialogPreview(true);
}

void TFormFilterMotion::DialPressed(std::int32_t x, std::int32_t y) {
  MarkChanged();
  const std::int32_t dx = x - kDialSide / 2;
  const std::int32_t dy = y - kDialSide / 2;
  // Screen y grows downward, so angles run clockwise: a press at (32, 60) gives dx 0 and dy 28, a
  // quarter turn pointing down. The exact centre has no direction and is taken as 0.
  angle_ = (dx == 0 && dy == 0) ? 0.0 : std::atan2(static_cast<double>(dy), static_cast<double>(dx));
  // Drawn without the blur to keep the dial responsive while it is dragged.
  DrawDialogPreview(false);
}

void TFormFilterMotion::DrawDialogPreview(bool filtered) {
  // Null outside a run, for instance during construction; the layer then stays null as well.
  const TFilterTarget* target = Target();
  const CMangaLayer* layer = target != nullptr && target->view->GetEngine() != nullptr
                                 ? target->view->GetEngine()->GetActiveLayer()
                                 : nullptr;
  const double strength = GetStrength();
  const double angle = angle_;
  TPreviewPasses passes;
  // These passes capture locals by reference, so they may be used only during the DrawLayerPreview
  // call below. Unlike those of Passes, they take the strength unscaled.
  passes.bit32 = [&](const TFilterParam& p, const CImageTile32& s, CImageTile32& d) {
    MotionBlurTiles32(p, s, d, strength, angle);
  };
  passes.bit8 = [&](const TFilterParam& p, const CImageTile8& s, CImageTile8& d) {
    MotionBlurTiles8(p, s, d, strength, angle);
  };
  DrawLayerPreview(preview_, layer, pan_.x, pan_.y, filtered, passes);
  preview_.DrawToWindowAt(*PaintBox, 0, 0);
  DrawDial();
}

void TFormFilterMotion::DrawDial() {
  dial_.Fill(kPreviewCheckerLight);
  // The radius is 0.8 * 32 = 25.6, which leaves a margin inside the 64-pixel square.
  const double r = 0.8 * (kDialSide / 2);
  const double cx = kDialSide / 2 + 0.5;
  const double cy = kDialSide / 2 + 0.5;
  FillPreviewDisc(dial_, cx, cy, r + 1, kDialDisc);
  const double ux = r * std::cos(angle_);
  const double uy = r * std::sin(angle_);
  // The line extends both ways from the centre, so opposite angles look alike. At angle 0 it runs
  // from x = 6 to x = 58 at y = 32, after the coordinates are cut to integers.
  DrawLineAA32i(dial_, static_cast<std::int32_t>(cx - ux), static_cast<std::int32_t>(cy - uy),
                static_cast<std::int32_t>(cx + ux), static_cast<std::int32_t>(cy + uy), kPreviewBlack, 255);
  DrawBorder32(dial_, kPreviewBlack, 128);
  dial_.DrawToWindowAt(*PaintBoxDir, 0, 0);
}

}  // namespace zenk
