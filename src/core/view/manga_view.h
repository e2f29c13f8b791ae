#pragma once
// One view of a document: zoom, scroll, rotation and mirroring, the transforms between canvas pixels
// and client pixels, the screen-sized images it paints into and the paint pipeline that fills them.
// The three scroll-bar hooks are virtual: the document window's subclass binds them to its bars.
#include <cstdint>
#include <map>
#include <memory>

#include "core/raster/geom/rect.h"
#include "core/raster/pixel/image32.h"
#include "core/view/paint_options.h"
#include "core/view/scroll_cache.h"
#include "core/view/view_aux.h"
#include "core/view/view_draw.h"
#include "core/view/view_event.h"
#include "core/view/view_filter.h"
#include "core/view/view_floating.h"
#include "core/view/view_info.h"

namespace zenk {

class CMangaEngine;
class CMangaLayer;
class IViewWindow;
struct TMangaToolState;
struct TVectorDrawParam;

/// What a pair of scroll bars shows for a view: range and page per axis and the thumb positions.
struct TViewScrollBars {
  std::int32_t rangeX = 0;
  std::int32_t rangeY = 0;
  std::int32_t pageX = 0;
  std::int32_t pageY = 0;
  std::int32_t positionX = 0;
  std::int32_t positionY = 0;
  static constexpr std::int32_t kLargeChange = 32;
  static constexpr std::int32_t kSmallChange = 16;
};

class CMangaView {
 public:
  static constexpr std::uint32_t kBackgroundGrey = 0xFF707070u;
  static constexpr std::int32_t kFastScrollMargin = 256;
  static constexpr std::int32_t kNotRendered = -10000000;

  CMangaView();
  virtual ~CMangaView();
  CMangaView(const CMangaView&) = delete;
  CMangaView& operator=(const CMangaView&) = delete;

  // Scroll-bar hooks; the base class has no bars.
  virtual void UpdateScrollRanges() {}
  virtual void UpdateScrollPositions() {}
  virtual void ScrollFromBars() {}

  void SetEngine(CMangaEngine* engine) { engine_ = engine; }
  CMangaEngine* GetEngine() const { return engine_; }
  double GetDocumentWidth() const;
  double GetDocumentHeight() const;

  void SetClientSize(std::int32_t width, std::int32_t height);
  /// Returns the client size and shrinks every buffer to 1 x 1 (while a document is written).
  void ReleaseBuffers(std::int32_t& width, std::int32_t& height);
  void RestoreBuffers(std::int32_t width, std::int32_t height) { SetClientSize(width, height); }
  std::int32_t GetClientWidth() const { return clientWidth_; }
  std::int32_t GetClientHeight() const { return clientHeight_; }

  /// The tool the document window's user has chosen; the aids that depend on it stay off without one.
  void SetToolState(const TMangaToolState* tool) { tool_ = tool; }
  const TMangaToolState* GetToolState() const { return tool_; }
  CMangaViewAux* GetAux() { return &aux_; }
  const CMangaViewAux* GetAux() const { return &aux_; }
  CMangaViewInfo* GetInfo() { return &info_; }
  const CMangaViewInfo* GetInfo() const { return &info_; }
  CMangaViewDraw* GetDraw() { return &draw_; }
  CMangaViewSC* GetScrollCache() { return &scrollCache_; }
  CMangaViewEvent* GetViewEvent() { return &event_; }
  const CMangaViewEvent* GetViewEvent() const { return &event_; }
  CMangaViewFilter* GetFilter() { return &filter_; }
  CMangaViewFloating* GetFloating() { return &floating_; }
  const CMangaViewFloating* GetFloating() const { return &floating_; }
  const CMangaViewFilter* GetFilter() const { return &filter_; }
  CImage32* GetScreenImage() { return &screenImage_; }
  CImage32* GetBackingImage() { return &backingImage_; }
  CImage32* GetFastScrollImage() { return &fastScrollImage_; }
  CImage32* GetComposedImage() { return &composedImage_; }

  void SetScriptBrushFlag(bool on) { snapMarker_ = on; }
  /// Marks the vertex an anchor drag holds (see `CMangaViewAux::SetAnchorHighlight`).
  void SetAnchorHighlight(bool on, std::int32_t index) { aux_.SetAnchorHighlight(on, index); }
  bool GetSnapMarker() const { return snapMarker_; }
  /// The panel-division preview: while on, the active frame of the active vector layer shows its
  /// panel guides and the gaps a division would leave; `value` is the vertex it marks (-1 none).
  void SetDivisionPreview(bool on, std::int32_t value) {
    divisionPreview_ = on;
    divisionValue_ = value;
  }
  bool IsDivisionPreview() const { return divisionPreview_; }
  /// The gaps the divide tool cuts with when it does not take the environment's: each in document
  /// pixels, or in millimetres when its flag is set. Without them the preview shows the environment's.
  struct TDivisionGap {
    bool own = false;
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool millimetresX = false;
    bool millimetresY = false;
  };
  void SetDivisionGap(const TDivisionGap& gap) { divisionGap_ = gap; }
  void ForgetScrollPosition() { fastScrollX_ = fastScrollY_ = kNotRendered; }

  // Transforms between canvas and client pixels, with rotation and mirroring about the client centre.
  void CanvasToScreen(double x, double y, double& sx, double& sy) const;
  void ScreenToCanvas(double sx, double sy, double& x, double& y) const;
  void GetCenterOnCanvas(double& x, double& y) const;
  void ScrollToCenterOn(double x, double y);
  void CenterCanvas();
  /// Scrolls so that canvas point (x, y) shows at client point (sx, sy).
  void ScrollToPlacePoint(double x, double y, std::int32_t sx, std::int32_t sy);
  /// Position of canvas point (x, y) in an image whose origin is `rect`'s top-left corner at `scale`.
  static void CanvasToImage(double x, double y, double scale, const NRECT& rect, double& ix, double& iy);
  /// The canvas rectangle in view, clipped to the canvas origin; the width and height are bounded by the
  /// canvas size, not by what is left of it, so callers clip the far side.
  NRECT GetVisibleCanvasRect() const;
  /// A client rectangle that covers the canvas rectangle drawn at image scale `scale`.
  NRECT GetScreenRectOfCanvasRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                  bool rotatedOrMirrored, double scale) const;
  /// Bytes held by the view's images and its scroll cache.
  std::int64_t GetMemoryUsage() const;

  /// The scroll-bar state for the current scroll; the window's bars show it (maximum = range - page).
  TViewScrollBars GetScrollBars() const;
  /// Sets the scroll from thumb positions the user chose.
  void SetScrollFromBars(std::int32_t positionX, std::int32_t positionY);

  // The paint pipeline.
  static void SelectImageScale(double zoom, std::int32_t& level, double& levelScale, double& imageScale,
                               double& residual);
  void Paint(IViewWindow* window);
  void PaintWithOptions(IViewWindow* window, TViewPaintOptions& options);
  /// Renders the canvas rectangle (x, y, w, h), or the whole view when all four are 0, and presents it.
  void Render(IViewWindow* window, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
              TViewPaintOptions& options);
  /// An interactive paint that turns the view in quick quality, for the steps of a drag rotation.
  void PaintQuickRotate(IViewWindow* window);
  /// A whole repaint with the floating preview's nearest sampling, for the moves of a transform drag.
  void PaintFastFilter(IViewWindow* window);
  /// After the document's pixels changed everywhere, or in the canvas rectangle.
  void InvalidateAll();
  void InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  void InvalidateAndPaint(IViewWindow* window);
  void ClearScrollCache() { scrollCache_.Clear(); }
  void PresentOnly(IViewWindow* window);
  void PresentImage(IViewWindow* window, const CImage32& image);
  void PresentRect(IViewWindow* window, const CImage32& image, std::int32_t x, std::int32_t y, std::int32_t w,
                   std::int32_t h);
  /// Redraws the rulers with the pointer markers and copies them straight to the window.
  void PresentRulers(IViewWindow* window);
  /// Screen image from the backing image, the curve guide drawn, presented.
  void RedrawCurveGuide(IViewWindow* window);
  void RefreshBacking() { backingImage_.Assign(screenImage_); }
  /// Renders the visible objects of vector layer `index` (every layer for -1) for the visible canvas
  /// rectangle `area` at level scale `levelScale`; the compositor draws them from there.
  void RefreshVectorRasters(std::int32_t index, const NRECT& area, double levelScale);
  /// The panel gaps of the division preview at the level scale: the divide tool's own, or the
  /// environment's.
  void SetDivisionGaps(TVectorDrawParam& param, double levelScale) const;
  /// The view raster of a vector layer, or null before its first refresh.
  const CImage32* GetVectorRaster(const CMangaLayer& layer) const;

  // The software cursor and the brush-size preview, drawn on the backing image.
  /// Diameters 2..511 show a software cursor of that size; others hide it.
  void SetCursorSize(std::int32_t diameter);
  bool IsCursorShown() const { return cursorShown_; }
  const CImage32& GetCursorImage() const { return cursorImage_; }
  /// Draws the cursor at the pointer, and with `second` again at the brush offset (ox, oy) canvas
  /// pixels away at half strength; `partial` refreshes and presents only around the old and new place.
  void DrawSoftwareCursor(IViewWindow* window, bool partial, bool second, double offsetX, double offsetY);
  void SetPointerInside(bool inside) {
    pointerInside_ = inside;
    cursorRect_ = NRECT();
  }
  bool IsPointerInside() const { return pointerInside_; }
  void ShowBrushSizePreview(IViewWindow* window, double size);

  double GetImageScale() const { return imageScale_; }
  double GetResidualZoom() const { return residualZoom_; }
  double GetImageOriginX() const { return imageOriginX_; }
  double GetImageOriginY() const { return imageOriginY_; }
  std::int32_t GetRasterOriginX() const { return rasterOriginX_; }
  std::int32_t GetRasterOriginY() const { return rasterOriginY_; }
  std::int32_t GetImageOffsetX() const { return imageOffsetX_; }
  std::int32_t GetImageOffsetY() const { return imageOffsetY_; }

 private:
  NRECT ComposeLayers(const NRECT& area, std::int32_t level, double levelScale, bool whole, bool full,
                      double a, double b, const TViewPaintOptions& options);
  /// Where the composed image of `area` goes in the canvas-area image.
  void ComposedOrigin(const NRECT& area, double a, double b, std::int32_t& px, std::int32_t& py) const;
  void PrepareCanvasArea(const CImage32& target);
  void PlaceComposed(const NRECT& area, double a, double b, bool full, bool interactive);
  void PutWholeOnTarget(CImage32& target, double theta, double r, std::uint8_t quality,
                        const CVector2<double>& mirror, std::int32_t cx, std::int32_t cy, bool smooth,
                        const TViewPaintOptions& options);
  void DrawFloatingHandles();
  /// The "MultiThread" setting: whole-image copies and fills go over the workers.
  bool IsMultiThread() const;
  void DrawCornerBox();
  void PutOnTarget(CImage32& target, const NRECT& area, bool full, const TViewPaintOptions& options);
  void Finish(IViewWindow* window, const NRECT& area, bool full, TViewPaintOptions& options);
  void FillFromFastScroll(std::int32_t dx, std::int32_t dy);
  void DrawScreenOverlays(bool whole, const TViewPaintOptions& options);
  void PasteRulers(bool whole, const NRECT& s);

  double imageScale_ = 1.0;
  double residualZoom_ = 1.0;
  double imageOriginX_ = 0;
  double imageOriginY_ = 0;
  std::int32_t rasterOriginX_ = 0;
  std::int32_t rasterOriginY_ = 0;
  std::int32_t imageOffsetX_ = 0;
  std::int32_t imageOffsetY_ = 0;
  bool snapMarker_ = false;
  CMangaEngine* engine_ = nullptr;
  CMangaViewInfo info_{this};
  CMangaViewDraw draw_{this};
  CMangaViewFilter filter_{this};
  CMangaViewFloating floating_{this};
  CMangaViewAux aux_{this};
  const TMangaToolState* tool_ = nullptr;
  CMangaViewEvent event_{this};
  CMangaViewSC scrollCache_{this};
  CImage32 screenImage_;
  CImage32 canvasImage_;
  CImage32 backingImage_;
  CImage32 composedImage_;
  /// Set by a whole paint whose band workers copied each run of the composed image into the canvas-area
  /// image as they finished it.
  bool composedPlaced_ = false;
  std::int32_t clientWidth_ = 1;
  std::int32_t clientHeight_ = 1;
  bool divisionPreview_ = false;
  std::int32_t divisionValue_ = -1;
  TDivisionGap divisionGap_;
  CImage32 fastScrollImage_;
  CImage32 cursorImage_;
  // View rasters of vector layers by layer id.
  std::map<std::int32_t, CImage32> vectorRasters_;
  bool pointerInside_ = true;
  NRECT cursorRect_;
  bool cursorShown_ = false;
  std::int32_t fastScrollX_ = kNotRendered;
  std::int32_t fastScrollY_ = kNotRendered;
};

}  // namespace zenk
