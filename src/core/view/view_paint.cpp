// The paint pipeline of a view: mip level and image scale from the zoom, the fast-scroll image, the
// composed image of the visible canvas rectangle, the canvas-area image around the client area and its
// rotate-and-scale mapping onto the screen.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "core/base/perf_timers.h"
#include "core/base/saturate.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_merged.h"
#include "core/engine/manga_overlay.h"
#include "core/engine/manga_system.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/line.h"
#include "core/raster/geom/units.h"
#include "core/raster/geom/vector2.h"
#include "core/raster/tile/mipmap.h"
#include "core/vector/manga_vector.h"
#include "core/view/manga_view.h"
#include "core/view/parallel_copy.h"
#include "core/view/view_grid.h"
#include "core/view/view_window.h"

namespace zenk {
namespace {

// A partial update at least this large (in level pixels) is painted whole.
constexpr double kFullPaintArea = 2048.0 * 2048.0;
constexpr double kRadToDeg = 57.29577951308232;

// Drops the fraction toward zero, so -2.5 becomes -2; FloorInt below gives -3 for the same value.
// Positions that may lie left of or above an image's edge go through FloorInt, so that rounding
// runs the same way on both sides of zero.
std::int32_t Trunc(double v) {
  return SaturateCast<std::int32_t>(std::trunc(v));
}
std::int32_t FloorInt(double v) {
  return SaturateCast<std::int32_t>(std::floor(v));
}

bool IsRightAngle(double rotation) {
  if (rotation == 0) return true;
  const double deg = rotation * kRadToDeg;
  for (double a : {90.0, 180.0, 270.0, 360.0}) {
    if (std::fabs(deg - a) < 0.1) return true;
  }
  return false;
}

void FillCanvas(CImage32& canvas, bool multiThread) {
  if (multiThread) {
    FillRows(canvas, CMangaView::kBackgroundGrey);
  } else {
    canvas.Fill(CMangaView::kBackgroundGrey);
  }
}

}  // namespace

// Splits the zoom into a scale for the canvas-area image and a remainder for the final blit, so
// that imageScale * residual equals zoom. Up to 100% the image scale is that of the chosen mip
// level; above it, it is the first power of two from 2 up that reaches the zoom, capped at 128. A
// zoom of 3 gives 4 and 0.75, a zoom of 2 gives 2 and 1, and a zoom of 200 stops at 128 with
// 1.5625.
void CMangaView::SelectImageScale(double zoom, std::int32_t& level, double& levelScale, double& imageScale,
                                  double& residual) {
  double unused = 1.0;
  levelScale = 1.0;
  level = std::max(SelectMipmapLevel(zoom, levelScale, unused), 0);
  if (zoom <= 1) {
    imageScale = levelScale;
  } else {
    imageScale = 2;
    while (imageScale < zoom && imageScale < 128) imageScale *= 2;
  }
  residual = zoom / imageScale;
}

void CMangaView::Paint(IViewWindow* window) {
  TViewPaintOptions options;
  PaintWithOptions(window, options);
}

// While the engine is busy the layers are not read: the window gets the last screen image again
// and options.updatedRect stays as the caller set it. The four zeros passed to Render stand for
// the whole view.
void CMangaView::PaintWithOptions(IViewWindow* window, TViewPaintOptions& options) {
  if (engine_ == nullptr) return;
  if (engine_->IsBusy()) {
    PresentOnly(window);
    return;
  }
  Render(window, 0, 0, 0, 0, options);
}

void CMangaView::PaintQuickRotate(IViewWindow* window) {
  TViewPaintOptions options;
  options.interactive = true;
  // Keeps this interactive paint out of the fast-scroll branch of Render and turns smoothing off
  // in PutOnTarget.
  options.quickRotate = true;
  PaintWithOptions(window, options);
}

// Only the paint inside this call runs with filter 0; the previous filter goes back in once Paint
// returns. The caches are dropped first, so that nothing composed under the other filter is reused
// for it.
void CMangaView::PaintFastFilter(IViewWindow* window) {
  InvalidateAll();
  const std::int32_t filter = draw_.GetFilter();
  draw_.SetFilter(0);
  Paint(window);
  draw_.SetFilter(filter);
}

void CMangaView::InvalidateAll() {
  // The document's merged picture (the navigator's thumbnail and the tile cache) goes stale with it.
  if (engine_ != nullptr) engine_->GetMerged().InvalidateAll();
  scrollCache_.Clear();
}

void CMangaView::InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  if (engine_ != nullptr) engine_->GetMerged().InvalidateRect(x, y, w, h);
  scrollCache_.InvalidateRect(x, y, w, h);
}

void CMangaView::InvalidateAndPaint(IViewWindow* window) {
  InvalidateAll();
  Paint(window);
}

// A null window is allowed and presents nothing, which Render uses to honour options.present on
// its fast-scroll path.
void CMangaView::PresentOnly(IViewWindow* window) {
  PresentImage(window, screenImage_);
}

void CMangaView::PresentImage(IViewWindow* window, const CImage32& image) {
  if (window != nullptr) window->PresentRect(image, 0, 0, 0, 0, image.GetWidth(), image.GetHeight());
}

void CMangaView::PresentRect(IViewWindow* window, const CImage32& image, std::int32_t x, std::int32_t y,
                             std::int32_t w, std::int32_t h) {
  if (window != nullptr) window->PresentRect(image, x, y, x, y, w, h);
}

// Centres the fast-scroll image on the screen image and shifts it against (dx, dy). With a screen
// 1000 wide, a fast-scroll image 1400 wide and dx = 30, x is -200 - 30 = -230, so the copy starts
// 230 columns inside the larger image.
void CMangaView::FillFromFastScroll(std::int32_t dx, std::int32_t dy) {
  const std::int32_t x = (screenImage_.GetWidth() - fastScrollImage_.GetWidth()) / 2 - dx;
  const std::int32_t y = (screenImage_.GetHeight() - fastScrollImage_.GetHeight()) / 2 - dy;
  screenImage_.CopyImage(x, y, fastScrollImage_);
}

// The rectangle is in canvas pixels, and all zeros mean the whole view. Data flows from the layers
// into composedImage_, from there into canvasImage_, then through the rotate-and-scale blit into
// the target, and finally onto the window by way of screenImage_. Each stage uses the sizes and
// origins set by the one before, so the order is fixed.
void CMangaView::Render(IViewWindow* window, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                        TViewPaintOptions& options) {
  if (engine_ == nullptr) return;
  const CMangaSystem* system = engine_->GetSystem();
  const double z = info_.GetZoom();
  std::int32_t level = 0;
  double levelScale = 1.0;
  SelectImageScale(z, level, levelScale, imageScale_, residualZoom_);
  const double k = imageScale_;
  const double r = residualZoom_;
  const double theta = info_.GetRotation();
  const double docW = GetDocumentWidth();
  const double docH = GetDocumentHeight();

  const bool whole = x == 0 && y == 0 && w == 0 && h == 0;
  // The area is measured in level pixels: 4096 by 4096 canvas pixels at a level scale of 0.5 are
  // exactly 2048 by 2048 and are painted whole. From here on full decides the route, while whole
  // still records what the caller asked for.
  const bool full = whole || (w * levelScale) * (h * levelScale) >= kFullPaintArea;

  CImage32* target = &screenImage_;
  const bool fastScroll = system != nullptr && system->IsFastScroll();
  if (fastScroll && options.interactive && !options.quickRotate) {
    // The scroll made since the fast-scroll image was rendered, turned into the axes of the
    // unrotated view and flipped for a mirrored one. Scrolling from 100 to 130 gives dx = -30,
    // which FillFromFastScroll turns into a shift of 30 to the right. Both products need the old
    // dx, hence rx as a temporary.
    double dx = std::trunc(fastScrollX_ - info_.GetScrollX());
    double dy = std::trunc(fastScrollY_ - info_.GetScrollY());
    const double c = std::cos(-theta);
    const double s = std::sin(-theta);
    const double rx = dx * c - dy * s;
    dy = dx * s + dy * c;
    dx = info_.IsMirroredX() ? -rx : rx;
    // Within the margin on both axes the stored picture is enough, and the paint is just a copy
    // plus rulers. Beyond it, or when fullRedraw is set, the code below renders the fast-scroll
    // image anew.
    if (std::fabs(dx) < kFastScrollMargin && std::fabs(dy) < kFastScrollMargin && !options.fullRedraw) {
      FillFromFastScroll(Trunc(dx), Trunc(dy));
      PasteRulers(true, NRECT());
      PresentOnly(options.present ? window : nullptr);
      options.updatedRect = NRECT(0, 0, screenImage_.GetWidth(), screenImage_.GetHeight());
      backingImage_.Assign(screenImage_);
      return;
    }
    target = &fastScrollImage_;
    // The scroll is stored at the moment the image is rendered; later shifts are measured from
    // this position, so the two must change together.
    fastScrollX_ = Trunc(info_.GetScrollX());
    fastScrollY_ = Trunc(info_.GetScrollY());
  }

  if (full) {
    const CPerfScope timed(4);
    // Has to run before canvasImage_ is measured below, since the visible range follows from its
    // size. A partial paint keeps the size left by the last full one.
    PrepareCanvasArea(*target);
  }

  // The scroll is in screen pixels. Dividing by the residual zoom gives pixels of the canvas-area
  // image, and dividing by k as well gives document pixels.
  const double a = info_.GetScrollX() / r;
  const double b = info_.GetScrollY() / r;
  const double cw = canvasImage_.GetWidth();
  const double ch = canvasImage_.GetHeight();
  std::int32_t x0 = x;
  std::int32_t y0 = y;
  std::int32_t x1 = x + w;
  std::int32_t y1 = y + h;
  if (full) {
    // The document's centre sits at the image's centre, moved by the scroll. For a document 1000
    // wide, an image 800 wide, k = 1 and no scroll, x0 is 500 - 400 = 100 and x1 is 800 + 100 + 2
    // = 902. The extra 2 makes up for what the floor and the truncation cut off at the far edge.
    x0 = Trunc(std::floor(docW * 0.5 - (cw / k) * 0.5 - a / k));
    y0 = Trunc(std::floor(docH * 0.5 - (ch / k) * 0.5 - b / k));
    x1 = Trunc(cw / k + x0 + 2);
    y1 = Trunc(ch / k + y0 + 2);
  }
  const bool empty = y0 >= docH || x0 >= docW || x1 < 0 || y1 < 0 || x1 <= x0 || y1 <= y0;
  if (empty) {
    // A partial update off the page changes nothing on screen, so there is nothing to present.
    if (!full) return;
    // Scrolled right away: the whole window shows the grey, and so must the screen and backing images
    // that later presents and cursor drawing start from.
    target->Fill(kBackgroundGrey);
    if (target != &screenImage_) screenImage_.Fill(kBackgroundGrey);
    FillCanvas(canvasImage_, IsMultiThread());
    PasteRulers(true, NRECT());
    backingImage_.Assign(screenImage_);
    if (options.present) PresentOnly(window);
    options.updatedRect = NRECT(0, 0, screenImage_.GetWidth(), screenImage_.GetHeight());
    return;
  }
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, static_cast<std::int32_t>(docW));
  y1 = std::min(y1, static_cast<std::int32_t>(docH));

  NRECT area(x0, y0, x1 - x0, y1 - y0);
  // Canvas pixels per level pixel: a level scale of 0.25 gives 4. Aligning the area to that grid
  // makes its edges fall between level pixels rather than inside one.
  const std::int32_t n = Trunc(1 / levelScale);
  if (z < 1) area.AlignToGrid2(n, n);
  std::int32_t composedW = Trunc(area.w * levelScale);
  std::int32_t composedH = Trunc(area.h * levelScale);
  if (levelScale < 1 && full) {
    // When the clamped range is not a multiple of n, the last level pixel is only partly covered
    // and is left off. With n = 4, a range of 1001 leaves 1 over, so the composed image loses one
    // column; the test against 1 keeps at least one. The range is tested rather than area, which
    // has already been aligned.
    if ((x1 - x0) % n != 0 && composedW > 1) --composedW;
    if ((y1 - y0) % n != 0 && composedH > 1) --composedH;
  }
  {
    const CPerfScope timed(5);
    // If the composed image cannot be sized the paint ends here, with nothing presented and
    // updatedRect untouched.
    if (!composedImage_.Resize(composedW, composedH)) {
      if (full) FillCanvas(canvasImage_, IsMultiThread());
      return;
    }
  }
  // Interactive, partial and reduced-quality paints skip this and leave the vector rasters, with
  // their recorded origin, as they were.
  if (full && !options.interactive && options.fullQuality) {
    const CPerfScope timed(6);
    RefreshVectorRasters(-1, area, levelScale);
  }
  {
    const CPerfScope timed(7);
    ComposeLayers(area, level, levelScale, whole, full, a, b, options);
    draw_.DrawEngineOverlays(composedImage_, area, level, levelScale);
  }
  {
    const CPerfScope timed(8);
    PlaceComposed(area, a, b, full, options.interactive);
  }
  {
    const CPerfScope timed(9);
    PutOnTarget(*target, area, full, options);
  }
  const CPerfScope timed(10);
  // The fast-scroll image was just rendered for the current scroll, so its centre goes to the
  // screen with no shift. Handles and rulers are drawn afterwards on screenImage_ alone; in the
  // stored image they would slide along with the page.
  if (target == &fastScrollImage_) FillFromFastScroll(0, 0);
  DrawScreenOverlays(whole, options);
  Finish(window, area, full, options);
}

// Draws the visible vector layers, or just the one at index, each into its own raster keyed by
// layer id; -1 means all of them. A raster covers area at the level scale, and its canvas origin
// is kept in rasterOriginX_ and rasterOriginY_, which one refresh shares among all layers.
void CMangaView::RefreshVectorRasters(std::int32_t index, const NRECT& area, double levelScale) {
  if (engine_ == nullptr) return;
  rasterOriginX_ = area.x;
  rasterOriginY_ = area.y;
  const std::int32_t count = engine_->GetLayers().GetCount();
  const std::int32_t activeIndex = engine_->GetActiveIndex();
  const CMangaLayer* active = engine_->GetActiveLayer();
  for (std::int32_t i = 0; i < count; ++i) {
    if (index != -1 && i != index) continue;
    CMangaLayer& layer = *engine_->GetLayerAt(i);
    if (!layer.IsVector() || !layer.IsVisible()) continue;
    CImage32& raster = vectorRasters_[layer.GetId()];
    // A layer with nothing visible keeps a single transparent pixel, so a lookup still finds an
    // entry and the old picture is gone.
    if (!layer.HasVisibleVector()) {
      raster.Resize(1, 1);
      raster.Fill(0);
      continue;
    }
    raster.Resize(Trunc(area.w * levelScale), Trunc(area.h * levelScale));
    raster.Fill(0);
    TVectorDrawParam param;
    InitVectorDrawParam(param);
    // Moves the area's corner to the raster's corner: area.x = 400 at a scale of 0.5 gives -200.
    param.originX = -area.x * levelScale;
    param.originY = -area.y * levelScale;
    param.scaleX = param.scaleY = levelScale;
    param.antialiasMode = layer.GetVectorAA();
    // Every object keeps its control points for the overlay painter, and a 3D scene records its
    // perspective guides in the same pass, whichever layer is being painted on.
    param.handles = aux_.IsShowHandles();
    if (divisionPreview_) SetDivisionGaps(param, levelScale);
    // A move in progress shows on the objects it will move: the selected ones, or every one when the
    // layer moves with the active layer (its link group, or the active folder it lies in).
    const double moveX = std::floor(layer.GetMoveDx() + 0.5);
    const double moveY = std::floor(layer.GetMoveDy() + 0.5);
    // Group -1 means not linked. Without the first test, two unlinked layers would compare equal
    // and move together.
    const bool wholeLayer =
        active != nullptr && ((layer.GetGroup() != -1 && layer.GetGroup() == active->GetGroup()) ||
                              (active->IsFolder() && engine_->IsInFolder(i, active->GetId())));
    CMangaVectors& objects = layer.GetVectors();
    for (int k = 0; k < objects.GetCount(); ++k) {
      CMangaVector& object = *objects.GetItem(k);
      if (!object.GetProp().visible) continue;
      const bool moved = wholeLayer || objects.IsSelected(k);
      param.moveX = moved ? moveX : 0.0;
      param.moveY = moved ? moveY : 0.0;
      // While the divide tool drags, the active frame shows its panel guides and gaps.
      const bool previewed = divisionPreview_ && i == activeIndex && k == objects.GetActiveIndex();
      param.frameGuides = previewed;
      param.selectedVertex = previewed ? divisionValue_ : -1;
      const bool drawn = object.Render(raster, param);
      // The clip offset and origin read here are those of the Render call just above, so the
      // guides are mapped only when that call drew something.
      if (drawn && object.GetProp().Is(VectorKind::Perspective3D)) {
        object.GetScene3D().MapGuides(object.GetLast3DClipOffset(), levelScale, object.GetLast3DOrigin());
      }
    }
  }
}

// Fills the gaps between divided panels in level pixels. The view's own gap comes first and has a
// unit for each axis; otherwise the system's margins apply, as pixels when the unit is 1 and as
// millimetres when not. Without a system the margins keep their initial values.
void CMangaView::SetDivisionGaps(TVectorDrawParam& param, double levelScale) const {
  const std::int32_t dpi = engine_->GetDpi();
  // Millimetres at the document's resolution.
  const auto fromMillimetres = [&](std::int32_t mm) {
    // A tenth of a millimetre count is centimetres. 5 mm at 600 dpi and a scale of 0.5 is 0.25 cm,
    // or 59.06 pixels, which is cut to 59 and becomes 60 with the added one.
    return Trunc(CmToPixels(0.1 * mm * levelScale, dpi)) + 1;
  };
  if (divisionGap_.own) {
    const TDivisionGap& gap = divisionGap_;
    param.marginX = gap.millimetresX ? fromMillimetres(gap.x) : Trunc(gap.x * levelScale);
    param.marginY = gap.millimetresY ? fromMillimetres(gap.y) : Trunc(gap.y * levelScale);
    return;
  }
  const CMangaSystem* system = engine_->GetSystem();
  if (system == nullptr) return;
  if (system->GetFrameMarginUnit() == 1) {
    param.marginX = Trunc(system->GetFrameMarginX() * levelScale);
    param.marginY = Trunc(system->GetFrameMarginY() * levelScale);
    return;
  }
  param.marginX = fromMillimetres(system->GetFrameMarginX());
  param.marginY = fromMillimetres(system->GetFrameMarginY());
}

// Null until the layer has been through RefreshVectorRasters. The image stays owned by the view,
// and the next refresh overwrites its contents.
const CImage32* CMangaView::GetVectorRaster(const CMangaLayer& layer) const {
  const auto found = vectorRasters_.find(layer.GetId());
  return found != vectorRasters_.end() ? &found->second : nullptr;
}

// Sizes canvasImage_ so that it still covers the target after the turn and the residual scale.
// Unturned at a residual of 1 it matches the target exactly, which lets PutWholeOnTarget copy it
// straight across.
void CMangaView::PrepareCanvasArea(const CImage32& target) {
  const double theta = info_.GetRotation();
  if (residualZoom_ == 1 && theta == 0) {
    canvasImage_.Resize(target.GetWidth(), target.GetHeight());
  } else {
    double ew = 0;
    double eh = 0;
    GetRotatedRectExtent(NRECT(0, 0, target.GetWidth() + 4, target.GetHeight() + 4), theta, ew, eh);
    std::int32_t w = Trunc(ew / residualZoom_ + 1);
    std::int32_t h = Trunc(eh / residualZoom_ + 1);
    // Rounds odd sizes up to even ones so that half the size is a whole pixel, as the blit's
    // centre is. A target 1000 wide, unturned, at a residual of 0.75 gives 1004 / 0.75 + 1 =
    // 1339.67, cut to 1339 and made 1340.
    canvasImage_.Resize(w + (w & 1), h + (h & 1));
  }
  // The grey goes in when the composed image is placed, around it rather than under it.
}

// Fills composedImage_ by one of three routes: from the scroll cache, in bands for a full paint,
// or as a single rectangle for a partial one. Only the band route can also place the result in
// canvasImage_, and composedPlaced_ tells PlaceComposed whether that happened.
NRECT CMangaView::ComposeLayers(const NRECT& area, std::int32_t level, double levelScale, bool whole,
                                bool full, double a, double b, const TViewPaintOptions& options) {
  const CMangaSystem* system = engine_->GetSystem();
  const bool multiThread = system != nullptr && system->GetMultiThread();
  const bool skipVector = !options.fullQuality;
  const bool cache = system != nullptr && system->IsScrollCache();
  composedPlaced_ = false;
  draw_.MakeShownLevels(area, level, levelScale, composedImage_.GetWidth(), composedImage_.GetHeight());
  // Cache tiles never hold vector layers, so a whole paint with a visible object bypasses the cache.
  if (cache && (options.interactive || (whole && full && engine_->CountVisibleVectors() == 0))) {
    scrollCache_.Compose(composedImage_, area, level, levelScale, multiThread);
  } else if (full) {
    // At or below full size the composed image goes into the canvas-area image unscaled: each run is
    // copied there by its worker while it is still in the core's cache, unless page overlays are still
    // to be drawn over the whole.
    std::function<void(std::int32_t, std::int32_t)> place;
    if (info_.GetZoom() <= 1 && engine_->GetOverlay().GetCount() == 0) {
      std::int32_t px = 0;
      std::int32_t py = 0;
      ComposedOrigin(area, a, b, px, py);
      // Writes only its own rows, at the same offset from py as in the composed image, so runs
      // copied by different workers do not overlap. The origin is captured by value, because px
      // and py are gone by the time the bands run.
      place = [this, px, py](std::int32_t first, std::int32_t rows) {
        canvasImage_.CopyRect(px, py + first, composedImage_, 0, first, composedImage_.GetWidth(), rows);
      };
      composedPlaced_ = true;
    }
    draw_.RenderBands(composedImage_, area, level, levelScale, skipVector, multiThread ? 0 : 1, place);
  } else {
    draw_.RenderRect(composedImage_, full, area, level, levelScale, skipVector, -1, 0);
  }
  return area;
}

// Where the area's top-left corner lands in canvasImage_. With an image 800 wide, a document 1000
// wide, k = 0.5 and no scroll, ox is 400 - 250 = 150, and an area starting at 100 lands at 200.
// ComposeLayers and PlaceComposed both ask here, so the copied bands and the grey around them meet
// at the same pixel.
void CMangaView::ComposedOrigin(const NRECT& area, double a, double b, std::int32_t& px,
                                std::int32_t& py) const {
  const double k = imageScale_;
  const double ox = canvasImage_.GetWidth() * 0.5 - GetDocumentWidth() * 0.5 * k;
  const double oy = canvasImage_.GetHeight() * 0.5 - GetDocumentHeight() * 0.5 * k;
  px = FloorInt(area.x * k + ox + a);
  py = FloorInt(area.y * k + oy + b);
}

// Brings the composed image into canvasImage_, fills the rest with grey on a full paint, then adds
// the grid and snap guides. It also records where canvas zero lies, unrounded, in imageOriginX_
// and imageOriginY_; the drawn position is the floored one.
void CMangaView::PlaceComposed(const NRECT& area, double a, double b, bool full, bool interactive) {
  const double k = imageScale_;
  const double ox = canvasImage_.GetWidth() * 0.5 - GetDocumentWidth() * 0.5 * k;
  const double oy = canvasImage_.GetHeight() * 0.5 - GetDocumentHeight() * 0.5 * k;
  std::int32_t px = 0;
  std::int32_t py = 0;
  ComposedOrigin(area, a, b, px, py);
  imageOriginX_ = ox + a;
  imageOriginY_ = oy + b;
  imageOffsetX_ = imageOffsetY_ = 0;
  NRECT placed(px, py, composedImage_.GetWidth(), composedImage_.GetHeight());
  if (info_.GetZoom() > 1) {
    placed.w = Trunc(composedImage_.GetWidth() * k);
    placed.h = Trunc(composedImage_.GetHeight() * k);
    TBltOp32 copy;
    copy.op = 0;
    // Must come before the stretch, which covers the middle of it again.
    if (full) FillCanvas(canvasImage_, IsMultiThread());
    canvasImage_.StretchBlt(copy, px, py, placed.w, placed.h, composedImage_);
  } else {
    // The bands already lie in canvasImage_, so filling the whole image here would wipe them out.
    if (full && composedPlaced_) {
      FillAroundRows(canvasImage_, kBackgroundGrey, px, py, composedImage_.GetWidth(),
                     composedImage_.GetHeight(), IsMultiThread() ? 0 : 1);
    } else if (full) {
      FillAroundAndCopyRows(canvasImage_, kBackgroundGrey, px, py, composedImage_, IsMultiThread() ? 0 : 1);
    } else if (IsMultiThread()) {
      CopyImageRows(canvasImage_, px, py, composedImage_);
    } else {
      canvasImage_.CopyImage(px, py, composedImage_);
    }
    if (full) {
      DrawGrid(*this, canvasImage_, placed);
      aux_.DrawSnapGuides(canvasImage_, placed, interactive);
      return;
    }
  }
  // The grid goes on a work image cut from the placed part, so that it stays inside it.
  NRECT work;
  NRECT::Intersect(work, placed, NRECT(0, 0, canvasImage_.GetWidth(), canvasImage_.GetHeight()));
  if (work.w <= 0 || work.h <= 0) return;
  CImage32 image(work.w, work.h);
  image.CopyRect(0, 0, canvasImage_, work.x, work.y, work.w, work.h);
  // The origin now counts from the work image's corner, and the offset holds the difference. An
  // origin of 150 with work.x = 40 becomes 110 with an offset of 40, so their sum is still the
  // position in canvasImage_. These values remain set after the paint.
  imageOriginX_ -= work.x;
  imageOriginY_ -= work.y;
  imageOffsetX_ = work.x;
  imageOffsetY_ = work.y;
  DrawGrid(*this, image, NRECT(0, 0, work.w, work.h));
  aux_.DrawSnapGuides(image, NRECT(0, 0, work.w, work.h), interactive);
  canvasImage_.CopyImage(work.x, work.y, image);
}

void CMangaView::PutOnTarget(CImage32& target, const NRECT& area, bool full,
                             const TViewPaintOptions& options) {
  const double theta = info_.GetRotation();
  const double r = residualZoom_;
  // At a right angle and a residual of 1 pixels map one to one, and smoothing would only blur
  // them. Interactive paints at other angles, quick rotation and reduced quality also go without
  // it.
  bool smooth = !IsRightAngle(theta) || r != 1;
  if (options.interactive && !IsRightAngle(theta)) smooth = false;
  if (options.quickRotate || !options.fullQuality) smooth = false;
  const CVector2<double> mirror = info_.GetMirror();
  // The blit samples at each target pixel's corner and rounds; a pixel's centre lands elsewhere once the
  // mapping turns or mirrors it. Moving the source centre by the turned half pixel (whole pixels at
  // right angles) keeps every screen pixel showing the canvas pixel that ScreenToCanvas names.
  double hx = 0.5 * mirror.x / r;
  double hy = 0.5 * mirror.y / r;
  const double rx = hx * std::cos(theta) - hy * std::sin(theta);
  hy = hx * std::sin(theta) + hy * std::cos(theta);
  hx = rx;
  // Unturned and unmirrored at a residual of 1, hx is 0.5 and the correction rounds to 0. A half
  // turn makes hx -0.5, and the correction becomes -1, one whole source pixel.
  const auto cx = Trunc(canvasImage_.GetWidth() * 0.5) + static_cast<std::int32_t>(std::lround(hx - 0.5));
  const auto cy = Trunc(canvasImage_.GetHeight() * 0.5) + static_cast<std::int32_t>(std::lround(hy - 0.5));
  const std::uint8_t quality = smooth ? 1 : 0;
  // Maps just the screen rectangle that the changed canvas area covers; the rest of the target
  // keeps its earlier pixels.
  if (!full) {
    const NRECT s =
        GetScreenRectOfCanvasRect(area.x, area.y, area.w, area.h, info_.IsRotatedOrMirrored(), imageScale_);
    CImage32::RotateScaleBltRect(target, canvasImage_, theta, r, quality, &mirror, s.x, s.y, s.w, s.h, cx,
                                 cy);
    if (options.curveGuide) aux_.DrawCurveGuide(target, s, options.interactive);
    return;
  }
  PutWholeOnTarget(target, theta, r, quality, mirror, cx, cy, smooth, options);
  if (options.curveGuide) {
    aux_.DrawCurveGuide(target, NRECT(0, 0, target.GetWidth(), target.GetHeight()), options.interactive);
  }
}

// Picks the cheapest way to fill the whole target: a centred copy or stretch for unsmoothed
// interactive paints, a plain copy when the mapping is the identity, and otherwise the
// rotate-and-scale blit.
void CMangaView::PutWholeOnTarget(CImage32& target, double theta, double r, std::uint8_t quality,
                                  const CVector2<double>& mirror, std::int32_t cx, std::int32_t cy,
                                  bool smooth, const TViewPaintOptions& options) {
  const CMangaSystem* system = engine_->GetSystem();
  const bool multiThread = system != nullptr && system->GetMultiThread();
  if (options.interactive && !smooth && theta == 0 && !info_.IsMirroredX()) {
    // Lines up the two centres. A target 1000 wide and an image 1340 wide at 0.75 give 500 - 502.5
    // = -2.5, floored to -3.
    const std::int32_t px = FloorInt(target.GetWidth() * 0.5 - canvasImage_.GetWidth() * 0.5 * r);
    const std::int32_t py = FloorInt(target.GetHeight() * 0.5 - canvasImage_.GetHeight() * 0.5 * r);
    if (r == 1) {
      target.CopyImage(px, py, canvasImage_);
    } else {
      TBltOp32 copy;
      copy.op = 0;
      target.StretchBlt(copy, px, py, Trunc(canvasImage_.GetWidth() * r), Trunc(canvasImage_.GetHeight() * r),
                        canvasImage_);
    }
    return;
  }
  if (theta == 0 && r == 1 && !info_.IsRotatedOrMirrored() && canvasImage_.GetWidth() == target.GetWidth() &&
      canvasImage_.GetHeight() == target.GetHeight()) {
    // The identity mapping of the rotate-and-scale blit: the same bytes as a copy.
    if (multiThread) {
      CopyImageRows(target, 0, 0, canvasImage_);
    } else {
      target.CopyImage(0, 0, canvasImage_);
    }
    return;
  }
  if (multiThread) {
    CImage32::RotateScaleBltImageThreaded(target, canvasImage_, theta, r, quality, &mirror, cx, cy);
  } else {
    CImage32::RotateScaleBltImage(target, canvasImage_, theta, r, quality, &mirror, cx, cy);
  }
}

void CMangaView::DrawScreenOverlays(bool whole, const TViewPaintOptions& options) {
  const CMangaSystem* system = engine_->GetSystem();
  const bool selectPen = system != nullptr && system->IsSelectPenMode();
  CMangaLayer* active = engine_->GetActiveLayer();
  // Select-pen mode draws the handles after partial updates too. Interactive paints leave them out
  // for speed of movement or not, but still reach the material handles below.
  if ((whole || selectPen) && !options.interactive) {
    if (active != nullptr && engine_->IsLayerShown(engine_->GetActiveIndex()) && aux_.IsShowHandles()) {
      aux_.DrawVectorLayerHandles(screenImage_, active);
    }
    if (floating_.IsActive()) DrawFloatingHandles();
  }
  aux_.DrawMaterialHandles(screenImage_, active);
  if (!options.interactive && engine_->GetComicGuide().visible != 0) aux_.DrawComicGuide(screenImage_);
}

// Draws lines first and handles last, so that the handles lie on top. Affine mode shows the closed
// outline with its corners, perspective mode four corners plus four edge midpoints, and the
// remaining case a mesh with a curve along each row and column.
void CMangaView::DrawFloatingHandles() {
  if (floating_.IsAffineMode()) {
    std::vector<CVector2d> outline;
    floating_.GetOutline(outline);
    for (std::size_t i = 0; i < outline.size(); ++i) {
      // The modulo joins the last point back to the first. An empty outline skips the loop, so
      // there is no division by zero.
      aux_.DrawGuideLine(screenImage_, outline[i], outline[(i + 1) % outline.size()]);
    }
    for (const CVector2d& p : outline) aux_.DrawVertexHandle(screenImage_, p.x, p.y, false);
    return;
  }
  if (floating_.IsPerspectiveMode()) {
    const auto& corners = floating_.GetCorners();
    for (std::size_t i = 0; i < 4; ++i) aux_.DrawGuideLine(screenImage_, corners[i], corners[(i + 1) % 4]);
    for (const CVector2d& p : corners) aux_.DrawVertexHandle(screenImage_, p.x, p.y, false);
    for (std::size_t i = 0; i < 4; ++i) {
      const CVector2d& a = corners[i];
      const CVector2d& b = corners[(i + 1) % 4];
      aux_.DrawVertexHandle(screenImage_, (a.x + b.x) / 2, (a.y + b.y) / 2, false);
    }
    return;
  }
  const std::int32_t nx = floating_.GetMeshPointsX();
  const std::int32_t ny = floating_.GetMeshPointsY();
  std::vector<CVector2d> line;
  for (std::int32_t j = 0; j < ny; ++j) {
    line.clear();
    for (std::int32_t i = 0; i < nx; ++i) line.push_back(std::as_const(floating_).GetMeshPoint(i, j));
    aux_.DrawGuideCurve(screenImage_, line);
  }
  for (std::int32_t i = 0; i < nx; ++i) {
    line.clear();
    for (std::int32_t j = 0; j < ny; ++j) line.push_back(std::as_const(floating_).GetMeshPoint(i, j));
    aux_.DrawGuideCurve(screenImage_, line);
  }
  for (std::int32_t j = 0; j < ny; ++j) {
    for (std::int32_t i = 0; i < nx; ++i) {
      const CVector2d& p = std::as_const(floating_).GetMeshPoint(i, j);
      aux_.DrawVertexHandle(screenImage_, p.x, p.y, false);
    }
  }
}

// Puts the rulers on screenImage_. A whole paste redraws both ruler images first; a partial one
// copies the parts under s from the images as they were last drawn.
void CMangaView::PasteRulers(bool whole, const NRECT& s) {
  const CMangaSystem* system = engine_ != nullptr ? engine_->GetSystem() : nullptr;
  if (system == nullptr || !system->GetRulerShow()) return;
  if (!whole) {
    // The rulers stay on top of a partial update.
    const CImage32& h = aux_.GetRulerH();
    const CImage32& v = aux_.GetRulerV();
    NRECT part;
    NRECT::Intersect(part, s, NRECT(0, 0, h.GetWidth(), h.GetHeight()));
    if (part.w > 0 && part.h > 0) screenImage_.CopyRect(part.x, part.y, h, part.x, part.y, part.w, part.h);
    NRECT::Intersect(part, s, NRECT(0, 0, v.GetWidth(), v.GetHeight()));
    if (part.w > 0 && part.h > 0) screenImage_.CopyRect(part.x, part.y, v, part.x, part.y, part.w, part.h);
    return;
  }
  aux_.DrawRulers();
  // DrawRulers refills both images, so the corner box has to follow it. The box is part of the
  // vertical ruler, which is therefore pasted second, over the corner of the horizontal one.
  DrawCornerBox();
  screenImage_.CopyImage(0, 0, aux_.GetRulerH());
  screenImage_.CopyImage(0, 0, aux_.GetRulerV());
}

void CMangaView::DrawCornerBox() {
  CImage32& v = aux_.GetRulerV();
  v.FillRect(0, 0, 19, 19, CMangaViewAux::kWhite);
  DrawRectFrame32(v, 0, 0, 18, 18, CMangaViewAux::kBlack, 127);
}

// Sends fresh rulers straight to the window and leaves screenImage_ alone. Both strips start 20
// pixels in, so the corner square on the window is not touched.
void CMangaView::PresentRulers(IViewWindow* window) {
  const CMangaSystem* system = engine_ != nullptr ? engine_->GetSystem() : nullptr;
  if (system == nullptr || !system->GetRulerShow() || window == nullptr) return;
  aux_.DrawRulers();
  DrawCornerBox();
  window->PresentRect(aux_.GetRulerH(), 20, 0, 20, 0, clientWidth_ - 20, 20);
  window->PresentRect(aux_.GetRulerV(), 0, 20, 0, 20, 20, clientHeight_ - 20);
}

// Starting from the backing image removes whatever was drawn on the screen image since the last
// paint, such as the guide's previous position. The new guide is not written to the backing image.
void CMangaView::RedrawCurveGuide(IViewWindow* window) {
  screenImage_.Assign(backingImage_);
  aux_.DrawCurveGuide(screenImage_, NRECT(0, 0, screenImage_.GetWidth(), screenImage_.GetHeight()), false);
  PresentOnly(window);
}

// The rulers go on before presenting and before the backing copy, so the window and backingImage_
// both include them. updatedRect is filled in even when present is off, which lets the caller show
// the result itself.
void CMangaView::Finish(IViewWindow* window, const NRECT& area, bool full, TViewPaintOptions& options) {
  if (!full) {
    NRECT s =
        GetScreenRectOfCanvasRect(area.x, area.y, area.w, area.h, info_.IsRotatedOrMirrored(), imageScale_);
    PasteRulers(false, s);
    if (options.present) PresentRect(window, screenImage_, s.x, s.y, s.w, s.h);
    options.updatedRect = s;
    backingImage_.CopyRect(s.x, s.y, screenImage_, s.x, s.y, s.w, s.h);
    return;
  }
  PasteRulers(true, NRECT());
  if (options.present) PresentOnly(window);
  options.updatedRect = NRECT(0, 0, screenImage_.GetWidth(), screenImage_.GetHeight());
  if (IsMultiThread()) {
    AssignRows(backingImage_, screenImage_);
  } else {
    backingImage_.Assign(screenImage_);
  }
}

// Without an engine or a system the work stays on one thread.
bool CMangaView::IsMultiThread() const {
  const CMangaSystem* system = engine_ != nullptr ? engine_->GetSystem() : nullptr;
  return system != nullptr && system->GetMultiThread();
}

}  // namespace zenk
