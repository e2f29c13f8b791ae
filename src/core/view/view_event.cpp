#include "core/view/view_event.h"

#include <algorithm>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_system.h"
#include "core/raster/geom/units.h"
#include "core/view/manga_view.h"
#include "core/view/view_floating.h"
#include "core/view/view_window.h"

namespace zenk {
namespace {

constexpr std::int32_t kRulerSize = 20;
constexpr std::uint32_t kAntsWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kAntsBlack = 0xFF000000u;
// Up to this many edges the ants are set straight on the window; more go through one image present.
constexpr std::size_t kMaxDirectSegments = 19999;

}  // namespace

void CMangaViewEvent::Resize(std::int32_t w, std::int32_t h) {
  view_->SetClientSize(w, h);
  view_->UpdateScrollRanges();
}

void CMangaViewEvent::CenterOnAndPaint(IViewWindow* window, double x, double y) {
  view_->ScrollToCenterOn(x, y);
  view_->Paint(window);
}

void CMangaViewEvent::ScrollToPlaceAndPaint(IViewWindow* window, double x, double y, std::int32_t sx,
                                            std::int32_t sy) {
  view_->ScrollToPlacePoint(x, y, sx, sy);
  view_->Paint(window);
}

void CMangaViewEvent::ScrollToPlaceAndPaintDraft(IViewWindow* window, double x, double y, std::int32_t sx,
                                                 std::int32_t sy) {
  view_->ScrollToPlacePoint(x, y, sx, sy);
  TViewPaintOptions options;
  options.fullQuality = false;
  view_->PaintWithOptions(window, options);
}

void CMangaViewEvent::ZoomKeepingCentre(IViewWindow* window, const std::function<void()>& zoom) {
  double x = 0;
  double y = 0;
  ClampedCentre(x, y);
  zoom();
  CenterOnAndPaint(window, x, y);
}

void CMangaViewEvent::ClampedCentre(double& x, double& y) const {
  view_->GetCenterOnCanvas(x, y);
  ClampDouble(x, 0.0, view_->GetDocumentWidth());
  ClampDouble(y, 0.0, view_->GetDocumentHeight());
}

void CMangaViewEvent::ZoomIn(IViewWindow* window) {
  ZoomKeepingCentre(window, [this] { view_->GetInfo()->ZoomIn(); });
}

void CMangaViewEvent::ZoomOut(IViewWindow* window) {
  ZoomKeepingCentre(window, [this] { view_->GetInfo()->ZoomOut(); });
}

void CMangaViewEvent::StepZoomAt(IViewWindow* window, std::int32_t sx, std::int32_t sy, bool in) {
  const CMangaEngine* engine = view_->GetEngine();
  if (engine != nullptr && engine->GetSystem() != nullptr && engine->GetSystem()->GetZoomCenter()) {
    in ? ZoomIn(window) : ZoomOut(window);
    return;
  }
  double x = 0;
  double y = 0;
  view_->ScreenToCanvas(sx, sy, x, y);
  ClampDouble(x, 0.0, view_->GetDocumentWidth());
  ClampDouble(y, 0.0, view_->GetDocumentHeight());
  in ? view_->GetInfo()->ZoomIn() : view_->GetInfo()->ZoomOut();
  ScrollToPlaceAndPaint(window, x, y, sx, sy);
}

void CMangaViewEvent::ZoomInAt(IViewWindow* window, std::int32_t sx, std::int32_t sy) {
  StepZoomAt(window, sx, sy, true);
}

void CMangaViewEvent::ZoomOutAt(IViewWindow* window, std::int32_t sx, std::int32_t sy) {
  StepZoomAt(window, sx, sy, false);
}

void CMangaViewEvent::SetZoom(IViewWindow* window, double z) {
  ZoomKeepingCentre(window, [this, z] { view_->GetInfo()->SetZoomClamped(z); });
}

void CMangaViewEvent::SetRotation(IViewWindow* window, double angle, bool forceFull) {
  const double old = view_->GetInfo()->GetRotation();
  view_->GetInfo()->SetRotation(angle);
  if (old != 0 && view_->GetInfo()->GetRotation() != 0 && !forceFull) {
    view_->PaintQuickRotate(window);
  } else {
    view_->Paint(window);
  }
}

void CMangaViewEvent::RotateBy(IViewWindow* window, double delta) {
  SetRotation(window, view_->GetInfo()->GetRotation() + delta, false);
}

void CMangaViewEvent::ResetRotation(IViewWindow* window) {
  view_->ForgetScrollPosition();
  view_->GetInfo()->SetRotation(0);
  if (view_->GetInfo()->IsMirroredX()) view_->GetInfo()->FlipX();
  view_->Paint(window);
}

void CMangaViewEvent::FlipHorizontal(IViewWindow* window) {
  view_->ForgetScrollPosition();
  view_->GetInfo()->FlipX();
  view_->Paint(window);
}

bool CMangaViewEvent::DrawAnts(IViewWindow* window, std::int32_t phase, double dx, double dy, bool dragging,
                               bool onBackingCopy) {
  CMangaEngine* engine = view_->GetEngine();
  if (engine == nullptr || engine->GetSystem() == nullptr) return false;
  const CMangaSystem& system = *engine->GetSystem();
  CMangaSelect* select = engine->GetActiveSelect();
  // Floating content shows its own frame in place of the ants.
  if (select == nullptr || !system.IsAntsEnabled() || select->GetAnts().GetSegments().empty() ||
      view_->GetFloating()->IsActive() || system.IsSelectPenMode())
    return false;
  const std::int32_t display = system.GetSelectDisplay();
  if (display != 1 && display != 3 && !dragging) return true;

  double ox = 0;
  double oy = 0;
  view_->CanvasToScreen(dx, dy, ox, oy);
  const std::int32_t cw = view_->GetClientWidth();
  const std::int32_t ch = view_->GetClientHeight();
  const CMangaViewInfo& info = *view_->GetInfo();
  ants_.SetView(0, 0, -info.GetRotation(), info.GetZoom(), info.IsMirroredX());
  if (system.GetRulerShow()) {
    ants_.SetClip(kRulerSize, kRulerSize, cw - kRulerSize, ch - kRulerSize);
  } else {
    ants_.SetClip(0, 0, cw, ch);
  }
  const auto x = static_cast<std::int32_t>(ox);
  const auto y = static_cast<std::int32_t>(oy);
  // A small outline is set pixel by pixel straight on the window, over whatever it shows: the next
  // paint removes the ants. While a drag moves the outline nothing repaints between two ticks, so it
  // goes through the backing image, which the screen image refreshes first and which takes the ants of
  // the last tick away.
  if (!dragging && select->GetAnts().GetSegments().size() <= kMaxDirectSegments) {
    if (window != nullptr) ants_.DrawToDC(select->GetAnts(), *window, phase, kAntsWhite, kAntsBlack, x, y);
    return true;
  }
  // A large one is drawn into the backing image, never into the screen image, and presented once. With
  // a layer preview shown the backing image holds it, so they draw on a copy of it.
  if (onBackingCopy) {
    CImage32 copy(*view_->GetBackingImage());
    ants_.DrawToImage(select->GetAnts(), copy, phase, kAntsWhite, kAntsBlack, x, y);
    view_->PresentImage(window, copy);
    return true;
  }
  view_->RefreshBacking();
  ants_.DrawToImage(select->GetAnts(), *view_->GetBackingImage(), phase, kAntsWhite, kAntsBlack, x, y);
  view_->PresentImage(window, *view_->GetBackingImage());
  return true;
}

}  // namespace zenk
