/*
 * Turns a dragged box or a list of points into painted pixels or a new vector object, depending on
 * the active layer's kind. On a vector layer an edit runs AddObject, a shape setter, FinishObject
 * and a refresh, in that order. Otherwise it hands FillRaster a callback that draws the shape into
 * an 8-bit coverage plane, which is then painted into the active layer. The point-list shapes
 * share this frame in FillPointShape and supply only two lambdas, while the box shapes spell it
 * out themselves. Rounding, line width and antialiasing are read from the context's control when
 * the edit runs.
 */
#include "core/edit/shape_fill.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/engine/engine_busy.h"
#include "core/engine/manga_engine.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/raster/geom/bezier.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

/// How each shape edit is named.
struct TShapeNames {
  // Undo caption on a raster layer; `add` is its counterpart on a vector layer.
  const char* fill;
  const char* add;
  // Handed to NextObjectName, so it matters on vector layers only.
  ObjectNameId objectName;
};

constexpr TShapeNames kRectNames{"Fill (Rect)", "Add (Rect)", ObjectNameId::Rect};
constexpr TShapeNames kEllipseNames{"Fill (Ellipse)", "Add (Ellipse)", ObjectNameId::Ellipse};
constexpr TShapeNames kPolygonNames{"Fill (Polygon)", "Add (Polygon)", ObjectNameId::Polygon};
constexpr TShapeNames kLineNames{"Fill (Line)", "Add (Line)", ObjectNameId::Line};
constexpr TShapeNames kFrameNames{"Fill (Frame)", "Add (Frame)", ObjectNameId::Frame};
// Shares its object name with kFrameNames; only the undo captions tell the two apart.
constexpr TShapeNames kRectFrameNames{"Fill (RectFrame)", "Add (RectFrame)", ObjectNameId::Frame};

// Objects one layer may hold when AddObject runs: with 1023 there is room for one more, with 1024
// the edit is refused.
constexpr std::int32_t kMaxObjects = 1024;

using TDrawCoverage = std::function<void(CImageTile8& coverage, PolyFillOption& options)>;

// One control switch drives both settings. The fill routines take the options by non-const
// reference, so FillRaster builds a new set for each edit.
PolyFillOption FillOptions(const CMangaControl& control) {
  PolyFillOption options;
  options.antiAlias = control.fillAA;
  options.fourRows = control.fillAA;
  return options;
}

/// The shape as coverage, then into the layer by its depth.
void FillRaster(CEditContext* event, CMangaLayer& layer, std::uint32_t colour, const std::string& caption,
                const TDrawCoverage& draw) {
  CMangaEngine& engine = *event->GetEngine();
  CImageTile8 coverage;
  MakeCoveragePlane(engine, coverage);
  PolyFillOption options = FillOptions(*event->GetControl());
  // The callback runs here, before FillRaster returns, which is why callers may capture their
  // locals by reference.
  draw(coverage, options);
  NRECT changed;
  // Paints into the engine's active layer, not into `layer`, so callers must pass that same layer.
  // `changed` comes back from this call and limits the refresh below.
  FillShapeToActiveLayer(&changed, colour, coverage, engine, *event->GetUndo(), caption);
  RefreshLayerNRect(event->GetView(), layer, changed);
}

/// A new named object above the selected one, recorded as one step. Null when the list is full, with
/// nothing recorded.
CMangaVector* AddObject(CEditContext* event, CMangaLayer& layer, const TShapeNames& names) {
  CMangaEngine& engine = *event->GetEngine();
  // Tested before the insertion, so a full layer is left exactly as it was.
  if (layer.GetVectors().GetCount() >= kMaxObjects) return nullptr;
  const std::int32_t index = layer.GetVectorInsertIndex();
  CMangaVector* object = InsertLayerVector(engine, layer, index);
  if (object == nullptr) return nullptr;
  // Undo takes the object out again; redo puts back the object as it was when it was undone.
  event->GetUndo()->PushVectorAdd(engine.GetActiveIndex(), layer.GetVectors().GetActiveIndex(), names.add);
  // Name, shape and colour are set after the undo step was pushed. They still survive undo and
  // redo, because redo brings back the object as it stood at the undo, not as it stood at the
  // push.
  object->SetName(NextObjectName(layer, names.objectName));
  return object;
}

// Applies what all vector shapes have in common. Callers run it after their shape setter and
// before the refresh, so that the first redraw already has the final colour and opacity.
void FinishObject(CEditContext* event, CMangaVector& object, std::uint32_t colour, std::uint8_t opacity) {
  object.SetColor(colour);
  object.SetAlpha(opacity);
  object.SetAA(event->GetControl()->fillAA);
}

/// Empties the caller's point list when the scope ends, on every path after the busy test.
class CEmptyOnExit {
 public:
  explicit CEmptyOnExit(CShape* shape) : shape_(shape) {}
  ~CEmptyOnExit() {
    if (shape_ != nullptr) shape_->GetPoints().clear();
  }
  // A copy would clear the same list again when its own scope ended.
  CEmptyOnExit(const CEmptyOnExit&) = delete;
  CEmptyOnExit& operator=(const CEmptyOnExit&) = delete;

 private:
  // Not owned; the shape must outlive this guard.
  CShape* shape_;
};

/// The frame's first checks for the point forms: the layer when the edit may go on. Busy or refused
/// edits keep the list; every later refusal empties it.
std::vector<CVector2d> TakePoints(CShape* points, std::size_t minimum, bool dropClosingPoint) {
  // A copy, because the guard in FillPointShape clears the caller's list while the edit keeps
  // working with these points.
  std::vector<CVector2d> list = points->GetPoints();
  // The comparison is exact. With a minimum of 3, A B C A becomes A B C and passes, while A B A
  // becomes A B and falls short below.
  if (dropClosingPoint && list.size() >= 2 && list.back().x == list.front().x &&
      list.back().y == list.front().y) {
    list.pop_back();
  }
  // An empty result is the sign for "too few points", which FillPointShape tests.
  if (list.size() < minimum) list.clear();
  return list;
}

// FillPointShape asks this before it creates the guard, so a refusal here leaves the caller's
// points in place. The null test on `event` must stay ahead of the calls that use it.
bool CanStart(const CEditContext* event) {
  return !IsEngineBusy() && event != nullptr && IsActiveLayerEditable(event) && event->GetUndo() != nullptr &&
         event->GetControl() != nullptr;
}

}  // namespace

bool FillShape2Tile8(CImageTile8& plane, const CShape2& shape, std::uint8_t value, std::uint8_t opacity,
                     PolyFillOption& options) {
  std::vector<PolygonPoints> rings;
  for (const auto& ring : shape.GetPolygons()) {
    // One or two points enclose no area.
    if (ring.size() > 2) rings.push_back(ring);
  }
  // Nothing is drawn when no ring is left, and the caller learns it from the result.
  if (rings.empty()) return false;
  return FillPolygonSetTile8(plane, rings, value, opacity, options);
}

// Two sizes come in. The vector object and the plain unrotated fill use the box w by h; the
// rounded or rotated raster fill uses rotW by rotH about the box's centre. With x = 10 and w = 40
// that centre lies at 30.
void EditFillRect(CEditContext* event, double x, double y, double w, double h, double rotW, double rotH,
                  std::uint32_t colour, std::uint8_t opacity) {
  CMangaLayer* layer = GetEditableLayer(event);
  if (layer == nullptr) return;
  NormaliseBox(x, y, w, h);
  const CMangaControl& control = *event->GetControl();
  const double rotation = ViewRotation(event);
  const double cx = x + 0.5 * w;
  const double cy = y + 0.5 * h;
  if (layer->IsVector()) {
    // Must come before AddObject; otherwise an empty box would leave an object and an undo step
    // behind.
    if (w * h == 0) return;
    CMangaVector* object = AddObject(event, *layer, kRectNames);
    if (object == nullptr) return;
    object->SetRect(x, y, w, h);
    object->GetProp().round = control.fillRound;
    object->GetProp().roundRate = control.fillRoundRatio;
    FinishObject(event, *object, colour, opacity);
    RefreshVectorLayerRect(event, *layer, object, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                           static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
    return;
  }
  FillRaster(event, *layer, colour, kRectNames.fill, [&](CImageTile8& coverage, PolyFillOption& options) {
    // An upright plain rectangle needs no polygon and is drawn in whole pixels. The casts drop the
    // fraction, so x = 10.7 and w = 20.9 become 10 and 20.
    if (rotation == 0 && !control.fillRound) {
      FillRectCoverage8(coverage, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                        static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), opacity, 255);
      return;
    }
    CShape shape;
    // Rounding takes this route even in an unrotated view, with a rotation of 0.
    if (control.fillRound) {
      shape.SetRoundRectRotated(cx, cy, rotW, rotH, rotation, control.fillRoundRatio);
    } else {
      shape.SetRectRotated(cx, cy, rotW, rotH, rotation);
    }
    FillPolygonTile8(coverage, shape.GetPoints(), opacity, 255, options);
  });
}

// Here rotW and rotH count only in a rotated raster fill; an upright one takes its size from the
// box itself.
void EditFillEllipse(CEditContext* event, double x, double y, double w, double h, double rotW, double rotH,
                     std::uint32_t colour, std::uint8_t opacity) {
  CMangaLayer* layer = GetEditableLayer(event);
  if (layer == nullptr) return;
  NormaliseBox(x, y, w, h);
  const double rotation = ViewRotation(event);
  if (layer->IsVector()) {
    if (w * h == 0) return;
    CMangaVector* object = AddObject(event, *layer, kEllipseNames);
    if (object == nullptr) return;
    object->SetEllipse(x, y, w, h);
    FinishObject(event, *object, colour, opacity);
    RefreshVectorLayerRect(event, *layer, object, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                           static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
    return;
  }
  FillRaster(event, *layer, colour, kEllipseNames.fill, [&](CImageTile8& coverage, PolyFillOption& options) {
    CShape shape;
    if (rotation == 0) {
      shape.SetEllipseRotated(x + 0.5 * w, y + 0.5 * h, w, h, 0);
    } else {
      shape.SetEllipseRotated(x + 0.5 * w, y + 0.5 * h, rotW, rotH, rotation);
    }
    FillPolygonTile8(coverage, shape.GetPoints(), opacity, 255, options);
  });
}

void EditFillRectFrame(CEditContext* event, double x, double y, double w, double h, double rotW, double rotH,
                       std::uint32_t colour, std::uint8_t opacity) {
  // Unlike the other box shapes this one keeps the corner order of the drag: it decides the band's side.
  if (event == nullptr || !IsActiveLayerEditable(event) || event->GetUndo() == nullptr ||
      event->GetControl() == nullptr) {
    return;
  }
  CMangaLayer* layer = event->GetEngine()->GetActiveLayer();
  // The sizes must keep their signs, so this form does its own checks instead of following the
  // GetEditableLayer and NormaliseBox sequence of the other box shapes.
  if (!layer->IsVisible() || layer->IsLocked()) return;
  const double width = event->GetControl()->fillWidth;
  if (layer->IsVector()) {
    CMangaVector* object = AddObject(event, *layer, kRectFrameNames);
    if (object == nullptr) return;
    object->SetFrameRect(x, y, w, h, width);
    FinishObject(event, *object, colour, opacity);
    RefreshVectorLayerRect(event, *layer, object, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                           static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
    return;
  }
  const double rotation = ViewRotation(event);
  std::vector<CVector2d> corners;
  if (rotation == 0) {
    // With x = 50 and w = -40 the first two corners are at 50 and 10 instead of running left to
    // right, which reverses the winding. Two negative sizes reverse it twice and so keep it.
    corners = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  } else {
    const double cx = x + 0.5 * w;
    const double cy = y + 0.5 * h;
    const double c = std::cos(rotation);
    const double s = std::sin(rotation);
    for (const auto& [u, v] :
         {std::pair{-0.5, -0.5}, std::pair{0.5, -0.5}, std::pair{0.5, 0.5}, std::pair{-0.5, 0.5}}) {
      // u and v pick the corner in the same order as the upright case. With rotW = 40, rotH = 20
      // and a quarter turn (c = 0, s = 1), the first corner has px = -20 and py = -10 and lands at
      // (cx + 10, cy - 20).
      const double px = u * rotW;
      const double py = v * rotH;
      corners.push_back({cx + px * c - py * s, cy + px * s + py * c});
    }
  }
  FillRaster(event, *layer, colour, kRectFrameNames.fill,
             [&](CImageTile8& coverage, PolyFillOption& options) {
               CShape2 band;
               band.SetFrame(corners, width, true);
               FillShape2Tile8(coverage, band, opacity, 255, options);
             });
}

namespace {

/// The point-list shapes share their frame: the list is taken (and emptied on every path after the
/// busy test); a vector layer gets one object that `shapeObject(object, list, control)` shapes, a
/// raster layer the coverage that `cover(coverage, options, list, control)` draws.
template <class ShapeObject, class Cover>
void FillPointShape(CEditContext* event, CShape* points, std::size_t minimum, bool dropClosingPoint,
                    const TShapeNames& names, std::uint32_t colour, std::uint8_t opacity,
                    ShapeObject&& shapeObject, Cover&& cover) {
  if (points == nullptr || !CanStart(event)) return;
  // Created before the points and the layer are examined, so each return below empties the
  // caller's list, including the refusals.
  const CEmptyOnExit empty(points);
  const std::vector<CVector2d> list = TakePoints(points, minimum, dropClosingPoint);
  CMangaLayer* editable = GetEditableLayer(event);
  if (editable == nullptr || list.empty()) return;
  CMangaLayer& layer = *editable;
  const CMangaControl& control = *event->GetControl();
  if (layer.IsVector()) {
    CMangaVector* object = AddObject(event, layer, names);
    if (object == nullptr) return;
    shapeObject(*object, list, control);
    FinishObject(event, *object, colour, opacity);
    RefreshVectorLayer(event, layer, object);
    return;
  }
  FillRaster(event, layer, colour, names.fill, [&](CImageTile8& coverage, PolyFillOption& options) {
    cover(coverage, options, list, control);
  });
}

}  // namespace

void EditFillPolygon(CEditContext* event, CShape* points, std::uint32_t colour, std::uint8_t opacity) {
  FillPointShape(
      event, points, 3, true, kPolygonNames, colour, opacity,
      [](CMangaVector& object, const std::vector<CVector2d>& list, const CMangaControl& control) {
        // SetPolygon takes no fill rule, so it is stored separately on the next line.
        object.SetPolygon(list, control.fillRound, control.fillRoundRatio);
        object.GetProp().evenOdd = control.fillOddEven;
      },
      [opacity](CImageTile8& coverage, PolyFillOption& options, const std::vector<CVector2d>& list,
                const CMangaControl& control) {
        std::vector<CVector2d> outline = list;
        if (control.fillRound) {
          CBezierPath path;
          path.SetClosedSpline(list, control.fillRoundRatio);
          // The copied corners go before Flatten receives the vector, so none can remain among the
          // curve's points.
          outline.clear();
          path.Flatten(outline);
        }
        // In a five-pointed star drawn in one stroke the centre is wound twice: even-odd leaves it
        // empty, non-zero fills it.
        if (control.fillOddEven) {
          FillPolygonTile8(coverage, outline, opacity, 255, options);
        } else {
          FillPolygonTile8NonZero(coverage, outline, opacity, 255, options);
        }
      });
}

// The closing point is kept, unlike in the polygon and the frame: A B C A stays four points, so
// the segment back to A is drawn.
void EditFillLine(CEditContext* event, CShape* points, std::uint32_t colour, std::uint8_t opacity) {
  FillPointShape(
      event, points, 2, false, kLineNames, colour, opacity,
      [](CMangaVector& object, const std::vector<CVector2d>& list, const CMangaControl& control) {
        object.SetLine(list, control.fillRound, control.fillRoundRatio, control.fillWidth);
      },
      [opacity](CImageTile8& coverage, PolyFillOption& options, const std::vector<CVector2d>& list,
                const CMangaControl& control) {
        CShape outline;
        outline.SetThickPolyline(list, control.fillWidth);
        // Where the outline overlaps itself with the same winding, even-odd would cut a hole;
        // non-zero keeps the stroke solid.
        FillPolygonTile8NonZero(coverage, outline.GetPoints(), opacity, 255, options);
      });
}

void EditFillFrame(CEditContext* event, CShape* points, std::uint32_t colour, std::uint8_t opacity) {
  FillPointShape(
      event, points, 3, true, kFrameNames, colour, opacity,
      [](CMangaVector& object, const std::vector<CVector2d>& list, const CMangaControl& control) {
        object.SetFrame(list, control.fillWidth);
      },
      [opacity](CImageTile8& coverage, PolyFillOption& options, const std::vector<CVector2d>& list,
                const CMangaControl& control) {
        // The band goes through the even-odd fill whatever the control's odd-even option says.
        CShape2 band;
        band.SetFrame(list, control.fillWidth, true);
        FillShape2Tile8(coverage, band, opacity, 255, options);
      });
}

}  // namespace zenk
