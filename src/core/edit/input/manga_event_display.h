#pragma once
// The outlines drawn over a view while a shape is dragged: each drawer presents the view's screen
// buffer again (which erases the last outline) and draws on a copy of it with two-tone guide lines,
// black with a white twin one pixel beside, so they show on any picture.
#include <cstdint>
#include <span>

#include "core/raster/geom/vector2.h"
#include "core/raster/pixel/image32.h"

namespace zenk {

class CMangaEvent;
class IViewWindow;

class CMangaEventDisplay {
 public:
  explicit CMangaEventDisplay(CMangaEvent* owner) : owner_(owner) {}

  void DrawLineToPointer(IViewWindow* window);
  void DrawDragRect(IViewWindow* window);
  void DrawDragEllipse(IViewWindow* window);
  void DrawPendingPolyline(IViewWindow* window, bool close);
  void DrawDragLine(IViewWindow* window);
  void DrawPendingCurve(IViewWindow* window);

  /// The image the last outline was drawn on (the screen buffer with the outline).
  const CImage32& GetOverlay() const { return overlay_; }

 private:
  // Copies the screen buffer to the overlay; false without a view.
  bool Begin();
  void Present(IViewWindow* window);

  CMangaEvent* owner_;
  CImage32 overlay_;
};

// Two-tone guide lines on an image, in whole client pixels.
void DrawGuideLineDC(CImage32& image, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void DrawGuideRectDC(CImage32& image, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height);
void DrawGuideEllipseDC(CImage32& image, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void DrawGuidePolylineDC(CImage32& image, std::span<const CVector2<double>> points);

}  // namespace zenk
