/*
 * Shows a thumbnail of the whole document with a frame around the part the main view displays, and
 * turns drags on it into panning and zooming. The thumbnail is kept by the engine: `Layout` fits
 * and renders it, `RefreshThumbnail` renders it again once the merged image has changed, and
 * `Draw` copies it into `display_` and adds the frame. Pointer positions go back through
 * `ToCanvas` to document pixels and on to the dispatcher. Both directions share `GetImageOrigin`
 * and `ThumbnailScales`, so the frame and the pointer agree.
 */
#include "ui/panels/views/navi_view.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/edit/input/manga_event.h"
#include "core/engine/manga_engine.h"
#include "core/engine/refresh_mask.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/rect.h"
#include "core/raster/geom/vector2.h"
#include "core/view/document_preview.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

constexpr std::uint32_t kFrameRed = 0xFFFF0000u;
constexpr std::uint32_t kFrameWhite = 0xFFFFFFFFu;

std::int32_t Trunc(double value) {
  return static_cast<std::int32_t>(std::trunc(value));
}

// The scales from document pixels to navigator-image pixels.
void ThumbnailScales(const CMangaView& view, double& sx, double& sy) {
  // The view must have an engine. Each axis has its own scale because the image sizes are whole
  // pixels and need not keep the exact aspect ratio.
  const CMangaEngine& engine = *view.GetEngine();
  const CImage32& navigator = const_cast<CMangaEngine&>(engine).GetNaviImage();
  sx = static_cast<double>(navigator.GetWidth()) / std::max(1, engine.GetWidth());
  sy = static_cast<double>(navigator.GetHeight()) / std::max(1, engine.GetHeight());
}

// The document view that the dispatcher drives; null without a document.
CMangaView* DocumentView(CMangaEvent* input) {
  CMangaView* view = input != nullptr ? input->GetView() : nullptr;
  return view != nullptr && view->GetEngine() != nullptr ? view : nullptr;
}

}  // namespace

// The second line lies one pixel across the main direction: (0, 0)-(10, 4) is repeated as (0,
// 1)-(10, 5). Steep lines and exact diagonals are repeated to the right instead.
void DrawLine2px(CImage32& image, double x0, double y0, double x1, double y1, std::uint32_t color) {
  const std::int32_t ix0 = Trunc(x0);
  const std::int32_t iy0 = Trunc(y0);
  const std::int32_t ix1 = Trunc(x1);
  const std::int32_t iy1 = Trunc(y1);
  DrawLineAA32i(image, ix0, iy0, ix1, iy1, color, 255);
  if (std::abs(x1 - x0) > std::abs(y1 - y0)) {
    DrawLineAA32i(image, ix0, iy0 + 1, ix1, iy1 + 1, color, 255);
  } else {
    DrawLineAA32i(image, ix0 + 1, iy0, ix1 + 1, iy1, color, 255);
  }
}

void CMangaNaviView::ResampleThumbnail(CImage32& navigator, const CImage32& source, bool highQuality) {
  // Multiplied in 64 bits so that large sizes cannot overflow. Small thumbnails are averaged even
  // without `highQuality`.
  const std::int64_t pixels = static_cast<std::int64_t>(navigator.GetWidth()) * navigator.GetHeight();
  const bool areaAverage = pixels <= kAreaAverageLimit || highQuality;
  CImage32::ResampleFromAll(navigator, source, areaAverage ? 1 : 0, {});
}

void CMangaNaviView::RenderThumbnail(CMangaView& view, bool highQuality) {
  CMangaEngine& engine = *view.GetEngine();
  // A checker background stays transparent in the source; the thumbnail shows it as white.
  const std::uint32_t background = engine.GetCheckerBG() ? 0xFFFFFFFFu : engine.GetBackgroundArgb();
  RenderScaledDocument(view, engine.GetNaviSource(), engine.GetNaviScale(), background);
  ResampleThumbnail(engine.GetNaviImage(), engine.GetNaviSource(), highQuality);
  // Emptying the changed rectangle marks the thumbnail as current; `RefreshThumbnail` then does
  // nothing until something is recorded there again.
  engine.GetMerged().GetChangedRect() = NRECT();
}

void CMangaNaviView::Layout(CMangaView* view, std::int32_t width, std::int32_t height, bool highQuality) {
  // The top margin is taken off only when there is a view; without one the display fills the whole
  // height.
  if (view != nullptr) height -= topMargin_;
  display_.Resize(std::max(width, 1), std::max(height, 1));
  if (view == nullptr || view->GetEngine() == nullptr) return;
  CMangaEngine& engine = *view->GetEngine();
  NRECT fitted;
  FitRectToAspect(display_.GetWidth(), display_.GetHeight(), engine.GetWidth(), engine.GetHeight(), fitted);
  // The engine gets the fitted size before the render that follows. A page with extreme
  // proportions could fit to zero pixels on one side, hence the minimum of 1.
  engine.ResizeVectorCache(std::max(fitted.w, 1), std::max(fitted.h, 1));
  RenderThumbnail(*view, highQuality);
}

bool CMangaNaviView::RefreshThumbnail(CMangaView& view, bool highQuality) {
  CMangaEngine* engine = view.GetEngine();
  // A busy engine leaves the changed rectangle as it is, so a later call still picks the change
  // up. The result tells the caller whether a new thumbnail was rendered.
  if (engine == nullptr || engine->IsBusy() || engine->GetMerged().GetChangedRect().IsEmpty()) return false;
  RenderThumbnail(view, highQuality);
  return true;
}

void CMangaNaviView::GetImageOrigin(const CMangaView* view, std::int32_t& ox, std::int32_t& oy) const {
  ox = 0;
  oy = 0;
  if (view == nullptr || view->GetEngine() == nullptr) return;
  const CImage32& navigator = view->GetEngine()->GetNaviImage();
  // Each half is rounded down by itself: a display of 201 and an image of 100 give 100 - 50 = 50.
  // `ToCanvas` relies on the same value.
  ox = display_.GetWidth() / 2 - navigator.GetWidth() / 2;
  oy = display_.GetHeight() / 2 - navigator.GetHeight() / 2;
}

void CMangaNaviView::ToCanvas(const CMangaView& view, double x, double y, double& cx, double& cy) const {
  std::int32_t ox = 0;
  std::int32_t oy = 0;
  GetImageOrigin(&view, ox, oy);
  double sx = 1.0;
  double sy = 1.0;
  ThumbnailScales(view, sx, sy);
  // With the image at 50 and a scale of 0.05, x = 60 gives 10 / 0.05 = 200. The result is not
  // clamped, so a pointer beside the thumbnail gives a point off the page.
  cx = sx > 0 ? (x - ox) / sx : 0.0;
  cy = sy > 0 ? (y - oy) / sy : 0.0;
}

// Returns false only for a busy engine, when `display_` holds nothing but the background; a
// missing document counts as drawn.
bool CMangaNaviView::Draw(CMangaView* view) {
  display_.Fill(kBackground);
  if (view == nullptr || view->GetEngine() == nullptr) return true;
  // A whole-document operation is rewriting the layers: the thumbnail would show a half-done state.
  if (view->GetEngine()->IsBusy()) return false;
  std::int32_t ox = 0;
  std::int32_t oy = 0;
  GetImageOrigin(view, ox, oy);
  display_.CopyImage(ox, oy, view->GetEngine()->GetNaviImage());
  DrawViewFrame(*view, ox, oy);
  return true;
}

void CMangaNaviView::DrawViewFrame(CMangaView& view, std::int32_t ox, std::int32_t oy) {
  const double cw = view.GetClientWidth();
  const double ch = view.GetClientHeight();
  double cx = 0;
  double cy = 0;
  // The frame is built around the document point at the middle of the client area, which holds for
  // the rotated case too.
  view.ScreenToCanvas(cw * 0.5, ch * 0.5, cx, cy);
  if (view.GetInfo()->GetRotation() != 0) {
    DrawRotatedFrame(view, ox, oy, cx, cy);
    return;
  }
  const double zoom = view.GetInfo()->GetZoom();
  double sx = 1.0;
  double sy = 1.0;
  ThumbnailScales(view, sx, sy);
  // A client width of 800 at zoom 2 shows 400 document pixels; centred on 1000 with a scale of
  // 0.1, the frame starts at (1000 - 200) * 0.1 = 80 and is 40 wide.
  const std::int32_t x = Trunc((cx - cw * 0.5 / zoom) * sx);
  const std::int32_t y = Trunc((cy - ch * 0.5 / zoom) * sy);
  const std::int32_t w = Trunc(cw / zoom * sx);
  const std::int32_t h = Trunc(ch / zoom * sy);
  DrawRectFrame32(display_, ox + x, oy + y, w, h, kFrameRed, 255);
  DrawRectFrame32(display_, ox + x + 1, oy + y + 1, w - 2, h - 2, kFrameRed, 255);
  DrawRectFrame32(display_, ox + x + 2, oy + y + 2, w - 4, h - 4, kFrameWhite, 96);
}

void CMangaNaviView::DrawRotatedFrame(CMangaView& view, std::int32_t ox, std::int32_t oy, double cx,
                                      double cy) {
  const double zoom = view.GetInfo()->GetZoom();
  const double angle = view.GetInfo()->GetRotation();
  double sx = 1.0;
  double sy = 1.0;
  ThumbnailScales(view, sx, sy);
  // Listed in order around the rectangle, so that joining each corner to the next, and the last to
  // the first, draws its outline.
  std::array<CVector2<double>, 4> corners{{{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}};
  for (CVector2<double>& corner : corners) {
    corner.x *= view.GetClientWidth() / zoom;
    corner.y *= view.GetClientHeight() / zoom;
    // Rotated while still in document pixels; the thumbnail scales come afterwards, since they may
    // differ between the axes and would skew the angle if applied first.
    corner.Rotate(angle);
    corner.x = (cx + corner.x) * sx + ox;
    corner.y = (cy + corner.y) * sy + oy;
  }
  // The white pass lies a pixel below and right of the red one: a shadow that shows on dark pages.
  for (const auto& [color, shift] : {std::pair{kFrameWhite, 1.0}, std::pair{kFrameRed, 0.0}}) {
    for (std::size_t j = 0; j < corners.size(); ++j) {
      const CVector2<double>& a = corners[j];
      const CVector2<double>& b = corners[(j + 1) % corners.size()];
      DrawLine2px(display_, a.x + shift, a.y + shift, b.x + shift, b.y + shift, color);
    }
  }
}

std::uint32_t CMangaNaviView::MouseDown(CMangaEvent* input, IViewWindow* window, std::int32_t x,
                                        std::int32_t y, std::int32_t button) {
  button_ = button;
  dragging_ = true;
  CMangaView* view = DocumentView(input);
  if (view != nullptr) {
    double ax = 0;
    double ay = 0;
    // The zoom anchor is fixed once per press. Taking it anew from the truncated centre at each
    // move could let the view drift.
    view->GetInfo()->ScreenToCanvas(view->GetClientWidth() * 0.5, view->GetClientHeight() * 0.5, ax, ay);
    anchorX_ = Trunc(ax);
    anchorY_ = Trunc(ay);
  }
  // Set before the call below, so the press itself is a zoom step of 0, while button 1 centres the
  // view at once.
  zoomLastY_ = y;
  return MouseMove(input, window, x, y);
}

std::uint32_t CMangaNaviView::MouseMove(CMangaEvent* input, IViewWindow* window, std::int32_t x,
                                        std::int32_t y) {
  CMangaView* view = DocumentView(input);
  if (view == nullptr || !dragging_) return 0;
  if (button_ == 1) {
    double cx = 0;
    double cy = 0;
    // `y` counts from the window's top, while `display_` starts below the margin.
    ToCanvas(*view, x, y - topMargin_, cx, cy);
    input->CenterViewOn(window, std::trunc(cx), std::trunc(cy));
  } else if (button_ == 2) {
    // A pixel up multiplies the zoom by 0.99, a pixel down by 1.01, about the point kept at the centre.
    input->ZoomStepAt(window, anchorX_, anchorY_, zoomLastY_ - y);
    // Each move passes only the distance since the previous one: from 100 to 97 is 3 steps, then
    // on to 95 is 2.
    zoomLastY_ = y;
  } else {
    return 0;
  }
  view->UpdateScrollPositions();
  // The pan or zoom has moved the visible part, so the frame is drawn again here; the returned bit
  // asks for the document's repaint.
  Draw(view);
  return Refresh::DocumentRepaint;
}

std::uint32_t CMangaNaviView::MouseUp(CMangaEvent* input, IViewWindow* window) {
  // Cleared before the test for a document, so a drag ends even if the document has gone
  // meanwhile.
  dragging_ = false;
  CMangaView* view = DocumentView(input);
  if (view == nullptr) return 0;
  // The view settles as after any pan: whole pixels below 100 %, and a full paint from scratch.
  input->RepaintAfterPan(window);
  view->UpdateScrollPositions();
  return Refresh::DocumentRepaint;
}

}  // namespace zenk
