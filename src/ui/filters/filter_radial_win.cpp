/*
 * Sets the centre and strength of a radial blur on a thumbnail of the whole layer. InitPreview
 * picks the starting centre, renders the thumbnail and stores the scale and offsets that tie
 * window pixels to layer pixels. PlaceCentre maps the mouse back through them, and
 * DrawDialogPreview maps the centre forward again, so all three must agree on scale_, offsetX_ and
 * offsetY_. The centre is kept in layer pixels, which lets Passes use it unchanged.
 */
#include "ui/filters/filter_radial_win.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/filters/radial_blur.h"
#include "core/raster/geom/rect.h"
#include "core/raster/tile/tile_blit.h"
#include "core/view/manga_view.h"
#include "platform/image_panel.h"
#include "ui/filters/filter_preview.h"

namespace zenk {
namespace {

constexpr std::int32_t kPreviewSide = 150;
constexpr std::int32_t kStartStrength = 25;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// Null when the target, its view, the engine or the active layer is absent, so callers need one
// test.
const CMangaLayer* ActiveLayerOf(const TFilterTarget* target) {
  if (target == nullptr || target->view == nullptr || target->view->GetEngine() == nullptr) return nullptr;
  return target->view->GetEngine()->GetActiveLayer();
}

}  // namespace

TFormFilterRadial::TFormFilterRadial(QWidget* owner)
    : CFilterDialog(owner, "TFormFilterRadial", FilterId::Radial) {
  setWindowTitle(QStringLiteral("放射状ぼかし"));
  preview_.Resize(kPreviewSide, kPreviewSide);
  PaintBox = Make<CImagePanel>("PaintBox");
  PaintBox->setFixedSize(kPreviewSide, kPreviewSide);
  PaintBox->setCursor(Qt::CrossCursor);
  TrackBarStrength = TrackBar("TrackBarStrength", {1, 256});
  TrackBarStrength->setTickPosition(QSlider::TicksBelow);
  TrackBarStrength->setTickInterval(32);
  TrackBarStrength->setMinimumWidth(200);
  LabelStrengthValue = Label("LabelStrengthValue");
  LabelStrengthValue->setMinimumWidth(
      LabelStrengthValue->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
  LabelStrengthValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LabelStrength = Label("LabelStrength", QStringLiteral("強さ"));
  AddLayout(Row({PaintBox, Column({Row({LabelStrength, TrackBarStrength, LabelStrengthValue}), kStretch})}));
  AddButtons({BitBtnOk = OkButton(), BitBtnCancel = CancelButton()});
  OnChange(TrackBarStrength, &TFormFilterRadial::StrengthChanged);

  CImagePanel::THandlers& handlers = PaintBox->Handlers();
  handlers.mouseDown = [this](MouseButton button, ShiftState, int x, int y) {
    // Only the left button places the centre; pressing another one during a drag stops it.
    placing_ = button == MouseButton::Left;
    if (placing_) PlaceCentre(x, y);
  };
  handlers.mouseMove = [this](ShiftState, int x, int y) {
    if (placing_) PlaceCentre(x, y);
  };
  handlers.mouseUp = [this](MouseButton, ShiftState, int, int) { placing_ = false; };
  TrackBarStrength->setValue(kStartStrength);
  // Set directly as well, so the text does not depend on the change handler having run.
  LabelStrengthValue->setText(QString::number(kStartStrength));
}

TFilterPasses TFormFilterRadial::Passes() const {
  const double strength = TrackBarStrength->value();
  // Copied into locals because the lambdas would otherwise capture this and follow later changes
  // of the centre. The 1-bit pass stays empty.
  const std::int32_t cx = centreX_;
  const std::int32_t cy = centreY_;
  TFilterPasses passes;
  // Only OK runs the passes: the dialog previews on its thumbnail, never on the canvas.
  passes.bit32 = [=](const TFilterParam& param, CImageTile32& plane, double) {
    FilterRadialBlur32(param, plane, strength, cx, cy);
  };
  passes.bit8 = [=](const TFilterParam& param, CImageTile8& plane, double) {
    FilterRadialBlur8(param, plane, strength, cx, cy);
  };
  return passes;
}

void TFormFilterRadial::PrepareRun(const TFilterTarget& target) {
  InitPreview(target);
}

void TFormFilterRadial::InitPreview(const TFilterTarget& target) {
  const CMangaEngine* engine = target.view != nullptr ? target.view->GetEngine() : nullptr;
  const CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  // Without a layer the centre, thumbnails and scale keep their former values.
  if (layer == nullptr) return;
  // The canvas centre serves as plane coordinates as it is, whatever the layer's offset.
  centreX_ = engine->GetWidth() / 2;
  centreY_ = engine->GetHeight() / 2;
  const CMangaSelect* select = engine->GetActiveSelect();
  // A painted selection overrides the canvas centre with the middle of its bounds, here converted
  // to layer coordinates. Bounds from 200 with width 100 and an offset of 50 give 250 - 50 = 200.
  if (select != nullptr && select->GetMask().HasAnyTile()) {
    const NRECT bounds = select->GetMask().GetPaintedBounds();
    centreX_ = bounds.x + bounds.w / 2 - layer->GetOffsetX();
    centreY_ = bounds.y + bounds.h / 2 - layer->GetOffsetY();
  }
  NRECT fit;
  FitRectToAspect(kPreviewSide, kPreviewSide, layer->GetWidth(), layer->GetHeight(), fit);
  // Both thumbnails get the fitted size whatever the layer's depth; DrawDialogPreview later reads
  // the one that matches it.
  thumbnail32_.Resize(fit.w, fit.h);
  thumbnail8_.Resize(fit.w, fit.h);
  layer->RenderThumbnail(thumbnail32_, thumbnail8_);
  // Centres the thumbnail in the window. A fit of 150 x 75 gives the offsets 0 and 75 - 37 = 38,
  // leaving checker above and below.
  offsetX_ = kPreviewSide / 2 - fit.w / 2;
  offsetY_ = kPreviewSide / 2 - fit.h / 2;
  // The image is at least one pixel wide even for a canvas too narrow to fit: the scale never is 0.
  scale_ = layer->GetWidth() > 0 ? static_cast<double>(thumbnail32_.GetWidth()) / layer->GetWidth() : 1.0;
}

void TFormFilterRadial::FormShow() {
  LabelStrengthValue->setText(QString::number(TrackBarStrength->value()));
  DrawDialogPreview();
}

void TFormFilterRadial::StrengthChanged() {
  DrawDialogPreview();
  LabelStrengthValue->setText(QString::number(TrackBarStrength->value()));
}

void TFormFilterRadial::PlaceCentre(std::int32_t x, std::int32_t y) {
  // Undoes the offset, then the scale: for a layer 1500 wide the scale is 0.1, so x = 30 with
  // offset 0 means layer column 300. The result is not clamped, so a point beside the thumbnail
  // gives a centre outside the layer.
  centreX_ = static_cast<std::int32_t>((x - offsetX_) * (1.0 / scale_));
  centreY_ = static_cast<std::int32_t>((y - offsetY_) * (1.0 / scale_));
  DrawDialogPreview();
}

void TFormFilterRadial::DrawDialogPreview() {
  preview_.FillCheckerOffset(kPreviewCheckerLight, kPreviewCheckerDark, 5, 0, 0);
  // The strength shrinks with the picture, so that the blur keeps its proportion to it: 100 on the
  // layer becomes 10 at scale 0.1. The centre is scaled likewise.
  const double strength = TrackBarStrength->value() * scale_;
  const auto tx = static_cast<std::int32_t>(centreX_ * scale_);
  const auto ty = static_cast<std::int32_t>(centreY_ * scale_);
  const CMangaLayer* layer = ActiveLayerOf(Target());
  if (layer != nullptr && layer->Is32bpp()) {
    // The filter changes its plane in place, so each draw blurs a fresh copy. Blurring the
    // thumbnail itself would add up from one redraw to the next.
    CImageTile32 plane;
    plane.Resize(thumbnail32_.GetWidth(), thumbnail32_.GetHeight());
    BltImage32(plane, 0, 0, thumbnail32_);
    TFilterParam param;
    param.rect = NRECT(0, 0, kPreviewSide, kPreviewSide);
    FilterRadialBlur32(param, plane, strength, tx, ty);
    // The plane is drawn at the offsets, while the blur above ran in the thumbnail's own
    // coordinates; tx and ty therefore carry no offset.
    DrawPlanePreview(preview_, plane, offsetX_, offsetY_);
  } else if (layer != nullptr && layer->Is8bpp()) {
    CImageTile8 plane;
    plane.Resize(thumbnail8_.GetWidth(), thumbnail8_.GetHeight());
    BltImage8(plane, 0, 0, thumbnail8_);
    TFilterParam param;
    param.rect = NRECT(0, 0, kPreviewSide, kPreviewSide);
    FilterRadialBlur8(param, plane, strength, tx, ty);
    DrawPlanePreview(preview_, plane, offsetX_, offsetY_);
  }
  // The marker is drawn on the window image, so here the offsets are added.
  const double mx = offsetX_ + tx;
  const double my = offsetY_ + ty;
  // The order matters, as each disc covers the middle of the one before. What remains is a black
  // rim from 7 to 8.5, a white ring from 4 to 7 and a black core, visible on dark and light
  // pictures alike.
  FillPreviewDisc(preview_, mx, my, 8.5, kPreviewBlack);
  FillPreviewDisc(preview_, mx, my, 7.0, kWhite);
  FillPreviewDisc(preview_, mx, my, 4.0, kPreviewBlack);
  preview_.DrawToWindowAt(*PaintBox, 0, 0);
}

}  // namespace zenk
