#pragma once
// The navigation of a view: resizing with the window, zoom steps about the centre or the pointer,
// rotation and flipping, centring, each followed by a paint; the last pointer position; and the
// marching ants of the active selection, drawn on the backing image and presented for the ant timer.
#include <cstdint>
#include <functional>

#include "core/view/ants_painter.h"

namespace zenk {

class CMangaView;
class IViewWindow;

class CMangaViewEvent {
 public:
  explicit CMangaViewEvent(CMangaView* view) : view_(view) {}

  void Resize(std::int32_t w, std::int32_t h);
  void CenterOnAndPaint(IViewWindow* window, double x, double y);
  void ScrollToPlaceAndPaint(IViewWindow* window, double x, double y, std::int32_t sx, std::int32_t sy);
  /// As ScrollToPlaceAndPaint at draft quality (a drag zoom).
  void ScrollToPlaceAndPaintDraft(IViewWindow* window, double x, double y, std::int32_t sx, std::int32_t sy);
  void ZoomIn(IViewWindow* window);
  void ZoomOut(IViewWindow* window);
  /// Keep the canvas point under client point (sx, sy), or zoom about the centre with "ZoomCenter" on.
  void ZoomInAt(IViewWindow* window, std::int32_t sx, std::int32_t sy);
  void ZoomOutAt(IViewWindow* window, std::int32_t sx, std::int32_t sy);
  void SetZoom(IViewWindow* window, double z);
  /// A turn from one non-zero angle to another repaints at quick quality unless `forceFull`.
  void SetRotation(IViewWindow* window, double angle, bool forceFull);
  void RotateBy(IViewWindow* window, double delta);
  void ResetRotation(IViewWindow* window);
  void FlipHorizontal(IViewWindow* window);
  void SetPointerPos(std::int32_t x, std::int32_t y) {
    pointerX_ = x;
    pointerY_ = y;
  }
  std::int32_t GetPointerX() const { return pointerX_; }
  std::int32_t GetPointerY() const { return pointerY_; }
  /// Draws the active selection's ants at `phase`, shifted by the drag (dx, dy) in canvas pixels; false
  /// when there is nothing to draw.
  bool DrawAnts(IViewWindow* window, std::int32_t phase, double dx, double dy, bool dragging,
                bool onBackingCopy);

 private:
  void ClampedCentre(double& x, double& y) const;
  /// Zooms and scrolls so that the canvas point at the middle of the view (clamped to the canvas) stays
  /// there.
  void ZoomKeepingCentre(IViewWindow* window, const std::function<void()>& zoom);
  void StepZoomAt(IViewWindow* window, std::int32_t sx, std::int32_t sy, bool in);

  CMangaView* view_;
  std::int32_t pointerX_ = 0;
  std::int32_t pointerY_ = 0;
  CAntsPainter ants_;
};

}  // namespace zenk
