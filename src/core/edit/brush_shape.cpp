/*
 * Feeds a shape's points through the pen's own CBrushStroke and draws the whole stroke at once.
 * EditBrushShape borrows that stroke under CStrokeSettingsScope, grows the plane if needed and
 * turns document points into layer points. The layer is captured before the brush draws, and the
 * undo step later takes its pixels from that capture. Work planes are released last, after the
 * brush has let go of its targets.
 */
#include "core/edit/brush_shape.h"

#include <string>

#include "core/brush/manga_brush.h"
#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/engine/engine_busy.h"
#include "core/engine/manga_engine.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/raster/geom/catmull_rom.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

/// The stroke's own settings come back when the edit ends: the shape is fed as it is, unsmoothed,
/// with repeats, but the pen keeps what the user chose.
class CStrokeSettingsScope {
 public:
  // The initialisers read the user's settings before the body overwrites them.
  explicit CStrokeSettingsScope(CBrushStroke& stroke)
      : stroke_(stroke),
        smoothing_(stroke.GetSmoothing()),
        spline_(stroke.IsSpline()),
        repeats_(stroke.AcceptsRepeats()) {
    stroke_.SetSmoothing(0);
    stroke_.SetSpline(false);
    stroke_.SetAcceptRepeats(true);
    stroke_.Clear();
  }
  // Runs on each way out of EditBrushShape once the scope exists, the return for a non-raster
  // layer included. Clearing keeps the shape's points out of the user's next stroke.
  ~CStrokeSettingsScope() {
    stroke_.Clear();
    stroke_.SetSmoothing(smoothing_);
    stroke_.SetSpline(spline_);
    stroke_.SetAcceptRepeats(repeats_);
  }
  CStrokeSettingsScope(const CStrokeSettingsScope&) = delete;
  CStrokeSettingsScope& operator=(const CStrokeSettingsScope&) = delete;

 private:
  CBrushStroke& stroke_;
  std::int32_t smoothing_;
  bool spline_;
  bool repeats_;
};

void AddStrokePoint(CBrushStroke& stroke, NRECT& dirty, double x, double y, double pressure) {
  TStrokePoint point;
  point.x = x;
  point.y = y;
  point.pressure = pressure;
  stroke.AddPoint(point, 1.0, true, false);
  dirty.UnionPoint(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
}

}  // namespace

// With n = 10, t is 4: the points get 0, 0.25, 0.5, 0.75, then 1.0 three times, then 0.5, 0.25, 0.
// A negative n gives an empty list, and t is tested before it serves as a divisor.
std::vector<double> ShapeStrokePressures(std::int32_t n, bool taper) {
  std::vector<double> pressures(static_cast<std::size_t>(std::max(n, 0)), 1.0);
  const std::int32_t t = static_cast<std::int32_t>(n * 0.4);
  if (!taper || n <= 2 || t <= 0) return pressures;
  for (std::int32_t i = 0; i < n; ++i) {
    if (i < t) pressures[static_cast<std::size_t>(i)] = static_cast<double>(i) / t;
    if (i > n - t) pressures[static_cast<std::size_t>(i)] = static_cast<double>(n - i - 1) / t;
  }
  return pressures;
}

void EditBrushShape(CEditContext* event, const CShape* points, bool taper, bool curve) {
  if (IsEngineBusy() || points == nullptr || points->GetPoints().size() < 2) return;
  if (event == nullptr || event->GetEngine() == nullptr || event->GetUndo() == nullptr ||
      event->GetControl() == nullptr) {
    return;
  }
  CMangaEngine& engine = *event->GetEngine();
  CMangaControl& control = *event->GetControl();
  CMangaLayer* layer = engine.GetActiveLayer();
  if (layer == nullptr || !layer->IsVisible() || layer->IsLocked()) return;
  const CMangaSelect* select = GetActiveSelection(engine);
  const CImageTile8* mask = select != nullptr ? &select->GetMask() : nullptr;
  CBrushStroke& stroke = control.GetStroke();
  CBrushInfo* info = stroke.GetBrushInfo() != nullptr ? stroke.GetBrushInfo() : control.GetBrushInfo();
  if (info == nullptr) return;
  const CStrokeSettingsScope settings(stroke);
  stroke.SetBrushInfo(info);

  const std::vector<CVector2d>& source = points->GetPoints();
  const std::string caption = "Brush (Shape)";
  const std::int32_t index = engine.GetActiveIndex();
  CMangaUndo& undo = *event->GetUndo();
  // A plane that leaves part of the page uncovered grows over it first, recorded with the layer, so
  // that the stroke keeps what it draws off the old plane.
  const bool grown =
      layer->IsRaster() &&
      GrowPlaneForEdit(undo, *layer, index, NRECT(0, 0, engine.GetWidth(), engine.GetHeight()), caption);
  // Read after the growth, which may move the plane's origin. With an offset of 100, a point at x
  // = 130 lands on plane pixel 30.
  const std::int32_t ox = layer->GetOffsetX();
  const std::int32_t oy = layer->GetOffsetY();
  NRECT dirty;
  // Two points skip both taper and curve and get full pressure at both ends. If they coincide,
  // both are still fed, which relies on the repeats that the scope switched on.
  if (source.size() == 2) {
    const CVector2d& a = source[0];
    const CVector2d& b = source[1];
    AddStrokePoint(stroke, dirty, a.x - ox, a.y - oy, 1.0);
    const CVector2d& second = a.x == b.x && a.y == b.y ? a : b;
    AddStrokePoint(stroke, dirty, second.x - ox, second.y - oy, 1.0);
  } else {
    std::vector<CVector2d> path = source;
    if (curve) FlattenCatmullRom(source, path);
    // Counted on the flattened path, not on the source, so the taper follows the points really
    // stroked and pressures has an entry for each index of the loop below.
    const std::vector<double> pressures = ShapeStrokePressures(static_cast<std::int32_t>(path.size()), taper);
    for (std::size_t i = 0; i < path.size(); ++i)
      AddStrokePoint(stroke, dirty, path[i].x - ox, path[i].y - oy, pressures[i]);
  }
  const double size = info->GetWidthAt(1.0);
  // The points alone do not cover the brush's breadth, so the box grows by the full-pressure
  // width, truncated, plus 4: a width of 12.7 gives a margin of 16.
  const std::int32_t margin = static_cast<std::int32_t>(size) + 4;
  dirty.Inflate(margin, margin);

  TStrokeOptions options;
  options.size = size;
  options.foreColor = control.GetForeColor();
  options.backColor = control.GetBackColor();
  options.antiAlias = control.brushAA;
  options.dither = event->UsesShapeDither();

  if (!layer->IsRaster()) return;
  CMangaBrush* brush = event->SetupShapeBrush(*info);
  const double rotation = event->GetView() != nullptr ? event->GetView()->GetInfo()->GetRotation() : 0.0;
  event->BeginEdgeStroke(engine, *info);
  // The capture is the stroke's untouched copy and the undo source: it must hold the layer as it is.
  engine.CaptureActiveRect(dirty.x, dirty.y, dirty.w, dirty.h);
  NRECT box;
  if (brush != nullptr) {
    brush->SetOffset(ox, oy);
    brush->SetProtectAlpha(layer->IsProtectAlpha());
    brush->SetCanvasInfo(engine.GetWidth(), engine.GetHeight(), engine.GetDpi(), rotation);
    if (layer->Is32bpp()) {
      brush->SetTarget32(&layer->GetTile32(), &engine.GetCapture32(), &engine.GetWorkTile8A(),
                         &engine.GetWorkTile8B(), &engine.GetWorkTile32A(), mask, &engine.GetWorkTile32B());
    } else if (layer->Is8bpp()) {
      brush->SetTarget8(&layer->GetTile8(), &engine.GetCapture8(), &engine.GetWorkTile8A(),
                        &engine.GetWorkTile8B(), mask, &engine.GetWorkTile8C());
    } else {
      brush->SetTarget1(&layer->GetTile1(), &engine.GetCapture1(), &engine.GetWorkTile8A(),
                        &engine.GetWorkTile8B(), mask);
    }
    brush->BeginStroke();
    brush->DrawSegment(stroke, box, options, 0, stroke.GetCount());
    if (brush->GetType() == static_cast<std::int32_t>(BrushEngineType::Program)) {
      // A script brush's last call may draw past the stroke; the undo step takes its box in too.
      const TStrokePoint last = stroke.GetPoint(stroke.GetCount() - 1);
      NRECT scriptBox;
      brush->CallScriptLast(stroke, options, last.x, last.y, last.pressure, scriptBox);
      box.Union(scriptBox);
      brush->EndScriptStroke();
    }
    // The work planes are released below, so the brush must drop its pointers to them first.
    brush->ClearTargets();
  }
  // dirty was estimated from the points; adding the box reported by the brush makes undo and
  // refresh cover what it drew beyond the estimate.
  dirty.Union(box);
  if (layer->Is32bpp()) {
    // A growth step already holds the layer, so pushing again would make one edit take two undos.
    // The old pixels come from the capture because the live plane has been drawn on by now.
    if (!grown) undo.PushPixels32(engine.GetCapture32(), dirty, index, caption);
    layer->GetTile32().FreeEmptyTilesInRect(dirty);
  } else if (layer->Is8bpp()) {
    if (!grown) undo.PushPixels8(engine.GetCapture8(), dirty, index, caption);
    layer->GetTile8().FreeEmptyTilesInRect(dirty);
  } else {
    if (!grown) undo.PushPixels1(engine.GetCapture1(), dirty, index, caption);
    layer->GetTile1().FreeEmptyTilesInRect(dirty);
  }
  event->ReleaseWorkPlanes(engine);
  // The second 32-bit and third 8-bit planes are this stroke's scratch alone.
  engine.GetWorkTile32B().FreeTiles();
  engine.GetWorkTile8C().FreeTiles();
  RefreshLayerNRect(event->GetView(), *layer, dirty);
}

}  // namespace zenk
