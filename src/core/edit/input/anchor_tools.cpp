// The object tool: the hover test of vector anchors, the edits of one object's anchors (add, remove,
// move, and the line and stroke transform), the move of the selected objects, and the handles, drags and
// button strip of a raster layer's material items. Anchor, transform and material drags record their
// undo step at the press and change the object live; the release only refreshes.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/base/saturate.h"
#include "core/edit/clipboard_edit.h"
#include "core/edit/edit_frame.h"
#include "core/edit/input/manga_event.h"
#include "core/edit/input/manga_event_mouse.h"
#include "core/edit/material_commands.h"
#include "core/engine/layer_overlay.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/tool_state.h"
#include "core/engine/undo/manga_undo.h"
#include "core/raster/geom/line.h"
#include "core/view/manga_view.h"
#include "core/view/view_aux.h"

namespace zenk {
namespace {

// A handle is hit when its client position lies strictly closer than this to the pointer.
constexpr double kHitRadius = 7.0;
// The distance TNearest starts from. Offer tests the hit radius first, so any start value of at
// least kHitRadius would act the same.
constexpr double kFarAway = 99999999.0;

// Returned when a press adds or removes an anchor, and again at the release of an anchor or
// transform drag. The moves in between return 0 and only repaint the view.
constexpr std::uint32_t kAnchorCommitMask =
    Refresh::LayerList | Refresh::ObjectList | Refresh::NavigatorImage;
// Returned by the strip buttons that reorder or delete a material item, since these finish at the
// press.
constexpr std::uint32_t kMaterialListMask =
    Refresh::LayerList | Refresh::NavigatorLayout | Refresh::DocumentLayout;

// Pointer and handle positions come through the view's transform: a degenerate one must not make
// the conversion undefined.
std::int32_t Trunc(double v) {
  return SaturateCast(v);
}

/// The turn from direction `from` to direction `to` (radians), the short way round.
double SweptAngle(double from, double to) {
  // Both angles come from atan2, so they differ by at most one full turn and a single correction
  // brings the result into (-pi, pi]. From 3.0 to -3.0 the raw difference is -6.0, which becomes
  // about 0.28. Without this, a pointer crossing the negative x axis would spin the item almost a
  // full turn the other way.
  double turn = to - from;
  if (turn > std::numbers::pi) turn -= 2 * std::numbers::pi;
  if (turn <= -std::numbers::pi) turn += 2 * std::numbers::pi;
  return turn;
}

// Handles are compared with the pointer in client pixels, so the hit radius stays the same size on
// screen at every zoom.
CVector2d ToClient(const CMangaView& view, const CVector2d& p) {
  CVector2d s;
  view.CanvasToScreen(p.x, p.y, s.x, s.y);
  return s;
}

/// The points of an object that carry anchors: vertices, or stroke points.
std::vector<CVector2d> AnchorPoints(const CMangaVector& object) {
  if (object.GetProp().IsStroke()) {
    std::vector<CVector2d> points;
    points.reserve(object.GetStrokePoints().size());
    for (const CStrokePoint& p : object.GetStrokePoints()) points.emplace_back(p.x, p.y);
    return points;
  }
  return object.GetPoints();
}

// Writes back what AnchorPoints returned. For a stroke only the positions change, so each point
// keeps its pressure, and the shorter of the two lists sets how many are written.
void SetAnchorPoints(CMangaVector& object, const std::vector<CVector2d>& points) {
  if (object.GetProp().IsStroke()) {
    std::vector<CStrokePoint>& strokes = object.GetStrokePoints();
    for (std::size_t i = 0; i < strokes.size() && i < points.size(); ++i) {
      strokes[i].x = points[i].x;
      strokes[i].y = points[i].y;
    }
  } else {
    object.GetPoints() = points;
  }
}

// For these kinds the edge from the last vertex back to the first counts too, and the body test
// has an inside to look at.
bool IsClosedOutline(VectorKind kind) {
  return kind == VectorKind::Polygon || kind == VectorKind::Frame;
}

/// A box handle, vertex or stroke point the pointer is near, nearer than any found before.
struct TNearest {
  // One TNearest is shared by all candidates of a hit test. An equal distance does not replace the
  // earlier find, so on a tie the candidate offered first wins.
  double best = kFarAway;
  bool Offer(const CVector2d& client, double x, double y) {
    const double d = std::hypot(client.x - x, client.y - y);
    if (d >= kHitRadius || d >= best) return false;
    best = d;
    return true;
  }
};

/// The transform of a line or stroke whose held point `h` is dragged to `p` (see the object tool's
/// transform drag): a middle point bends the points between the ends with a sine falloff; an end point
/// turns and stretches the whole line about the other end.
std::vector<CVector2d> TransformPoints(const std::vector<CVector2d>& saved, std::size_t h,
                                       const CVector2d& p) {
  std::vector<CVector2d> out = saved;
  const std::size_t n = saved.size();
  // Fewer than two points, or a held index outside the list, gives the points back unchanged.
  if (n < 2 || h >= n) return out;
  if (h > 0 && h < n - 1) {
    const CVector2d d = p - saved[h];
    // The two ends are skipped and stay put. The weight rises from 0 at either end to 1 at the
    // held point: with n = 5 and h = 2, points 1 and 3 each get sin(pi/4), about 0.71 of the drag,
    // and point 2 gets all of it.
    for (std::size_t i = 1; i + 1 < n; ++i) {
      double weight = 1.0;
      if (i < h) {
        weight = std::sin(static_cast<double>(i) / static_cast<double>(h) * std::numbers::pi / 2.0);
      } else if (i > h) {
        weight = std::sin((1.0 - static_cast<double>(i - h) / static_cast<double>(n - 1 - h)) *
                          std::numbers::pi / 2.0);
      }
      out[i] = saved[i] + d * weight;
    }
    return out;
  }
  // The end opposite the held one is the pivot. The held point is index 0 or n - 1 here, because
  // the middle ones returned above.
  const CVector2d fixed = saved[h == 0 ? n - 1 : 0];
  const CVector2d u = saved[h] - fixed;
  const CVector2d w = p - fixed;
  const double lu = u.Length();
  // A line whose two ends coincide has no length to scale from, so the stretch is 0 instead of a
  // division by zero.
  const double stretch = lu > 0 ? w.Length() / lu : 0.0;
  const double au = std::atan2(u.y, u.x);
  const double aw = std::atan2(w.y, w.x);
  // Each point is turned so that the old line lies on the x axis, stretched along x only, then
  // turned to the new direction; distances across the line are kept. With the pivot at (0,0) and
  // the end dragged from (10,0) to (0,20), the stretch is 2 and (5,0) lands on (0,10).
  for (std::size_t i = 0; i < n; ++i) {
    CVector2d q = saved[i] - fixed;
    q.Rotate(-au);
    q.x *= stretch;
    q.Rotate(aw);
    out[i] = q + fixed;
  }
  return out;
}

}  // namespace

// Works in two passes: first the handles, points and edges of the selected objects, then the
// bodies of all visible ones. Only the hit fields are reset, so drag flags and saved points
// survive. With no view or no active vector layer everything stays at "no hit". Coordinates are
// client pixels.
bool CMangaEvent::HitTestAnchors(double x, double y, CAnchorInfo& info) const {
  info.bodyHit = info.anchorHit = info.edgeHit = false;
  info.layerIndex = info.objectIndex = info.handleIndex = -1;
  info.edgeSegment = -1;
  const CMangaEngine* engine = GetEngine();
  const CMangaLayer* layer = GetActiveLayer();
  const CMangaView* view = GetView();
  if (engine == nullptr || view == nullptr || layer == nullptr || !layer->IsVector()) return false;
  const CMangaVectors& objects = layer->GetVectors();
  const std::int32_t active = objects.GetActiveIndex();
  TNearest nearest;
  // Objects are tried from the highest index down, and `nearest` carries over from one to the
  // next, so a lower object takes the hit only with a strictly closer point.
  for (std::int32_t i = objects.GetCount() - 1; i >= 0; --i) {
    const CMangaVector& object = *objects.GetItem(i);
    const TMangaVectorProp& prop = object.GetProp();
    if (!objects.IsSelected(i) || !prop.visible) continue;
    auto anchor = [&](std::int32_t handle) {
      info.anchorHit = true;
      info.objectIndex = i;
      info.handleIndex = handle;
    };
    if (prop.IsFrameable() || prop.Is(VectorKind::Image) || prop.Is(VectorKind::Text)) {
      for (std::int32_t h = 0; h < CMangaVector::GetHandleCount(); ++h) {
        if (!nearest.Offer(ToClient(*view, object.GetHandlePoint(h)), x, y)) continue;
        if (prop.IsFrameable()) {
          anchor(h);
        } else {
          // Images and text blocks move rather than reshape.
          info.anchorHit = false;
          info.bodyHit = true;
        }
      }
      continue;
    }
    if (!prop.IsPolyKind() && !prop.IsStroke()) continue;
    const std::vector<CVector2d> points = AnchorPoints(object);
    const auto n = static_cast<std::int32_t>(points.size());
    for (std::int32_t k = 0; k < n; ++k) {
      if (nearest.Offer(ToClient(*view, points[static_cast<std::size_t>(k)]), x, y)) anchor(k);
    }
    // A frame also has a handle in the middle of each edge, numbered after the vertices: n + k
    // lies between vertices k and k + 1. With four vertices, handle 5 is the middle of the edge
    // from vertex 1 to vertex 2. AnchorsAtDown and DragAnchor take the number apart the same way.
    if (prop.Is(VectorKind::Frame)) {
      for (std::int32_t k = 0; k < n; ++k) {
        const CVector2d& a = points[static_cast<std::size_t>(k)];
        const CVector2d& b = points[static_cast<std::size_t>((k + 1) % n)];
        if (nearest.Offer(ToClient(*view, CVector2d((a.x + b.x) / 2, (a.y + b.y) / 2)), x, y)) anchor(n + k);
      }
    }
    // Only the active object offers a place for a new anchor, since AnchorsAtDown inserts into
    // that object alone. The nearest point is found in client pixels and then converted back to
    // canvas coordinates for the insertion.
    if (i == active && n >= 2) {
      std::vector<CVector2d> client;
      client.reserve(points.size());
      for (const CVector2d& p : points) client.push_back(ToClient(*view, p));
      int segment = -1;
      double fx = 0;
      double fy = 0;
      const double d = NearestEdge(client, IsClosedOutline(prop.kind), x, y, segment, fx, fy);
      if (segment >= 0 && d < kHitRadius) {
        info.edgeHit = true;
        info.edgeSegment = segment;
        view->ScreenToCanvas(fx, fy, info.edgePointX, info.edgePointY);
      }
    }
  }
  if (info.anchorHit) {
    info.layerIndex = engine->GetLayers().GetActiveIndex();
    // A point beats the outline it lies on. Otherwise a Shift press on an existing anchor would
    // insert another one right beside it.
    info.edgeHit = false;
    // With several objects selected, their anchors cannot be edited one by one; a press on one
    // moves the whole selection.
    if (objects.CountSelected() > 1) {
      info.anchorHit = false;
      info.bodyHit = true;
    }
    return true;
  }
  double cx = 0;
  double cy = 0;
  view->ScreenToCanvas(x, y, cx, cy);
  // The first visible object from the highest index down that contains the point decides. A kind
  // that matches none of the branches below has no inside and is passed over.
  for (std::int32_t i = objects.GetCount() - 1; i >= 0; --i) {
    const CMangaVector& object = *objects.GetItem(i);
    const TMangaVectorProp& prop = object.GetProp();
    if (!prop.visible) continue;
    bool inside = false;
    if (prop.IsFrameable()) {
      inside = object.GetRect().Contains(Trunc(cx), Trunc(cy));
    } else if (prop.Is(VectorKind::Image) || prop.Is(VectorKind::Text)) {
      inside = object.GetHandleRect().Contains(Trunc(cx), Trunc(cy));
    } else if (IsClosedOutline(prop.kind)) {
      inside = PointInConvexPolygon(object.GetPoints(), CVector2d(cx, cy));
    }
    if (!inside) continue;
    // An unselected object hides the selected ones with lower indices, so this pass reports no
    // body hit through it.
    if (!objects.IsSelected(i)) return info.edgeHit;
    info.bodyHit = true;
    return true;
  }
  return info.bodyHit || info.edgeHit;
}

// Returns the index of the nearest handle of the active material item, or -1. A polygon has its n
// corners first and then its n edge middles; other items use their outline points in order.
// DragMaterial relies on this numbering.
std::int32_t CMangaEvent::HitTestMaterialHandle(double x, double y) const {
  const CMangaLayer* layer = GetActiveLayer();
  const CMangaView* view = GetView();
  if (layer == nullptr || view == nullptr || !layer->IsRaster()) return -1;
  const CMangaLayerOverlayData* item = layer->GetOverlay().GetItems().GetActive();
  if (item == nullptr) return -1;
  std::vector<CVector2d> handles;
  if (item->IsPolygon()) {
    const std::vector<CVector2d>& points = item->GetProp().points;
    handles = points;
    for (std::size_t k = 0; k < points.size(); ++k) {
      const CVector2d& a = points[k];
      const CVector2d& b = points[(k + 1) % points.size()];
      handles.emplace_back((a.x + b.x) / 2, (a.y + b.y) / 2);
    }
  } else {
    handles = item->GetOutline();
  }
  TNearest nearest;
  std::int32_t hit = -1;
  for (std::size_t k = 0; k < handles.size(); ++k) {
    if (nearest.Offer(ToClient(*view, handles[k]), Trunc(x), Trunc(y))) hit = static_cast<std::int32_t>(k);
  }
  return hit;
}

// Raster layers go to the material items before the check for a turned view, so items can be
// pressed in a rotated or mirrored view while vector objects cannot.
std::uint32_t CMangaEventMouse::ObjectToolAtDown(IViewWindow* window) {
  const TMangaToolState* tool = owner_->GetToolState();
  CMangaLayer* layer = owner_->GetActiveLayer();
  if (!tool->IsObjectTool() || layer == nullptr || !CanEditLayer()) return 0;
  if (layer->IsRaster()) return MaterialsAtDown(window);
  if (!layer->IsVector()) return 0;
  CAnchorInfo& anchor = owner_->GetAnchorInfo();
  // The press acts on what lies under it, whether or not a move reported the pointer there first.
  owner_->HitTestAnchors(downScreenX_, downScreenY_, anchor);
  if (owner_->GetView()->GetInfo()->IsRotatedOrMirrored()) return 0;
  std::uint32_t mask = AnchorsAtDown(window);
  // An anchor edit that already recorded its undo step claims the press. Without that test, the
  // same press could also start moving the selected objects.
  if (anchor.bodyHit && !anchor.undoPushed && !owner_->GetKeySequence().IsKeyDown(VirtualKey::Space))
    anchor.moveObjects = true;
  return mask;
}

std::uint32_t CMangaEventMouse::ObjectToolAtMove(IViewWindow* window) {
  const TMangaToolState* tool = owner_->GetToolState();
  CAnchorInfo& anchor = owner_->GetAnchorInfo();
  std::uint32_t mask = 0;
  // The hover test must not run during a drag: it resets handleIndex, and DragAnchor and
  // DragTransform read the held point from it on every move.
  if (tool->IsObjectTool() && !anchor.IsDragging()) owner_->HitTestAnchors(curScreenX_, curScreenY_, anchor);
  if (!dragging_) return mask;
  if (CanEditLayer() && !owner_->GetView()->GetInfo()->IsRotatedOrMirrored()) {
    if (anchor.anchorDrag && AtMostShiftCtrl()) mask |= DragAnchor(window);
    if (anchor.transformDrag && owner_->IsNoKeyDown()) mask |= DragTransform(window);
  }
  // Called without a condition because DragMaterial returns at once unless one of its three drags
  // is running.
  mask |= DragMaterial(window);
  if (anchor.moveObjects) mask |= DragObjects(window);
  return mask;
}

// Tries the edits in a fixed order: add, remove, move, transform. Each one records its undo step
// before it touches the object, because the step has to hold the state before the edit. Only the
// active object is edited.
std::uint32_t CMangaEventMouse::AnchorsAtDown(IViewWindow* window) {
  const TMangaToolState* tool = owner_->GetToolState();
  CMangaEngine* engine = owner_->GetEngine();
  CMangaLayer* layer = owner_->GetActiveLayer();
  CMangaUndo* undo = owner_->GetUndo();
  CMangaView* view = owner_->GetView();
  CAnchorInfo& anchor = owner_->GetAnchorInfo();
  CMangaVectors& objects = layer->GetVectors();
  CMangaVector* object = objects.GetActive();
  if (object == nullptr || undo == nullptr) return 0;
  const std::int32_t layerIndex = engine->GetLayers().GetActiveIndex();
  const std::int32_t objectIndex = objects.GetActiveIndex();
  const TMangaVectorProp& prop = object->GetProp();
  const CMangaKeyState& keys = owner_->GetKeyState();

  // Shift alone adds an anchor in every sub-kind of the tool, as long as the pointer is over the
  // outline and not on an anchor.
  const bool addByShift = keys.IsOnlyShift();
  if ((tool->IsObjectMode1() || addByShift) && anchor.edgeHit && anchor.edgeSegment >= 0) {
    undo->PushVectorEdit(*object, layerIndex, objectIndex, "Anchor (Add)");
    // The new point goes behind the segment's first vertex. On a closed outline of four vertices
    // the closing segment is 3, so the point goes in at 4, the end of the list.
    const auto at = static_cast<std::size_t>(anchor.edgeSegment) + 1;
    if (prop.IsStroke()) {
      std::vector<CStrokePoint>& points = object->GetStrokePoints();
      const std::size_t place = std::min(at, points.size());
      // The new point takes the mean pressure of its neighbours, so 0.4 and 0.8 give 0.6. At the
      // end of the stroke it copies the last point's pressure, and in an empty stroke it gets 1.0.
      double pressure = place > 0 ? points[place - 1].pressure : 1.0;
      if (place > 0 && place < points.size())
        pressure = (points[place - 1].pressure + points[place].pressure) / 2;
      points.insert(points.begin() + static_cast<std::ptrdiff_t>(place),
                    CStrokePoint{anchor.edgePointX, anchor.edgePointY, pressure});
    } else {
      std::vector<CVector2d>& points = object->GetPoints();
      const std::size_t place = std::min(at, points.size());
      points.insert(points.begin() + static_cast<std::ptrdiff_t>(place),
                    CVector2d(anchor.edgePointX, anchor.edgePointY));
    }
    anchor.undoPushed = true;
    // The point list has changed, so the indices found by the hit test no longer fit it. They must
    // not be used again before the next hit test.
    anchor.anchorHit = anchor.edgeHit = false;
    RefreshVectorLayer(owner_, *layer, object);
    view->Paint(window);
    return kAnchorCommitMask;
  }
  // The hit may belong to another selected object, whose handle index would mean nothing for the
  // active one.
  if (!anchor.anchorHit || anchor.objectIndex != objectIndex) return 0;
  const std::int32_t handle = anchor.handleIndex;

  // Ctrl alone removes, whatever the sub-kind; a removal never also starts a drag.
  if (tool->IsObjectMode2() || keys.IsOnlyCtrl()) {
    const bool pointKind = prop.IsPolyKind() || prop.IsStroke();
    const auto count = static_cast<std::int32_t>(AnchorPoints(*object).size());
    // The count needed before a removal: strokes and lines keep at least 2 points, other outlines
    // at least 3. The range check on `handle` also refuses a frame's edge middles, which have no
    // vertex of their own to remove.
    const std::int32_t minimum = prop.IsStroke() ? 3 : prop.Is(VectorKind::Line) ? 3 : 4;
    if (!pointKind || handle < 0 || handle >= count || count < minimum) return 0;
    undo->PushVectorEdit(*object, layerIndex, objectIndex, "Remove Vertex");
    if (prop.IsStroke()) {
      object->GetStrokePoints().erase(object->GetStrokePoints().begin() + handle);
    } else {
      object->GetPoints().erase(object->GetPoints().begin() + handle);
    }
    anchor.undoPushed = true;
    anchor.anchorHit = false;
    RefreshVectorLayer(owner_, *layer, object);
    view->Paint(window);
    return kAnchorCommitMask;
  }

  if (tool->IsObjectMode0() && AtMostShiftCtrl()) {
    const bool box = prop.IsFrameable();
    undo->PushVectorEdit(*object, layerIndex, objectIndex, box ? "Anchor (Rect)" : "Anchor (Move)");
    // The starting geometry is saved so that DragAnchor can work from the press each time instead
    // of adding up small steps, which would gather rounding errors. A stroke needs nothing saved,
    // as its point simply follows the pointer.
    if (box) {
      const NRECT& r = object->GetRect();
      anchor.rectLeft = r.x;
      anchor.rectTop = r.y;
      anchor.rectRight = r.x + r.w;
      anchor.rectBottom = r.y + r.h;
    } else if (prop.IsPolyKind()) {
      const std::vector<CVector2d>& points = object->GetPoints();
      const auto n = static_cast<std::int32_t>(points.size());
      auto whole = [](const CVector2d& p) { return CVector2<std::int32_t>(Trunc(p.x), Trunc(p.y)); };
      if (handle < n) {
        anchor.vertexA = whole(points[static_cast<std::size_t>(handle)]);
      } else if (n > 0) {
        // An edge handle holds two vertices. With n = 4, handle 7 is edge 3 and saves vertices 3
        // and 0.
        const std::int32_t edge = handle - n;
        anchor.vertexA = whole(points[static_cast<std::size_t>(edge)]);
        anchor.vertexB = whole(points[static_cast<std::size_t>((edge + 1) % n)]);
      }
    }
    anchor.anchorDrag = true;
    anchor.undoPushed = true;
    view->SetAnchorHighlight(true, handle);
    view->Paint(window);
    // No refresh is asked for yet; CommitObjectTool returns the mask when the button is released.
    return 0;
  }

  if (tool->IsObjectMode3() && (prop.IsStroke() || prop.Is(VectorKind::Line))) {
    undo->PushVectorEdit(*object, layerIndex, objectIndex,
                         prop.IsStroke() ? "Transform (Stroke)" : "Transform (Line)");
    // This copy is the base for every later move: DragTransform recomputes the whole line from it,
    // so dragging back to the start restores the shape even after it was squeezed to zero length.
    anchor.savedPoints = AnchorPoints(*object);
    anchor.transformDrag = true;
    anchor.undoPushed = true;
  }
  return 0;
}

std::uint32_t CMangaEventMouse::DragAnchor(IViewWindow* window) {
  CMangaLayer* layer = owner_->GetActiveLayer();
  CAnchorInfo& anchor = owner_->GetAnchorInfo();
  CMangaVector* object = layer != nullptr && layer->IsVector() ? layer->GetVectors().GetActive() : nullptr;
  if (object == nullptr) return 0;
  const TMangaVectorProp& prop = object->GetProp();
  const std::int32_t handle = anchor.handleIndex;
  const bool shift = owner_->GetKeySequence().IsKeyDown(VirtualKey::Shift);
  // The offset is measured from the press, not from the last move, and cut to whole canvas units.
  std::int32_t dx = Trunc(snapX_ - snapDownX_);
  std::int32_t dy = Trunc(snapY_ - snapDownY_);
  if (shift) {
    // Shift keeps only the longer direction; when both are equal the drag goes vertically. This
    // affects vertices and edges only, as boxes and stroke points use the snapped pointer position
    // directly.
    if (std::abs(dx) > std::abs(dy)) {
      dy = 0;
    } else {
      dx = 0;
    }
  }
  if (prop.IsFrameable()) {
    // Each move starts from the rectangle at the press and replaces just the sides the handle
    // touches: handle 0 sets left and top, handle 5 only the bottom. Dragging the left side of a
    // box from 10 to 50 over to 70 gives 50 to 70.
    double l = anchor.rectLeft;
    double t = anchor.rectTop;
    double r = anchor.rectRight;
    double b = anchor.rectBottom;
    const bool left = handle == 0 || handle == 6 || handle == 7;
    const bool right = handle == 2 || handle == 3 || handle == 4;
    const bool top = handle == 0 || handle == 1 || handle == 2;
    const bool bottom = handle == 4 || handle == 5 || handle == 6;
    if (left) l = snapX_;
    if (right) r = snapX_;
    if (top) t = snapY_;
    if (bottom) b = snapY_;
    // An edge dragged past the opposite one turns the box over instead of giving it a negative size.
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    object->SetBox(NRECT(Trunc(l), Trunc(t), Trunc(r - l), Trunc(b - t)));
  } else if (prop.IsPolyKind()) {
    std::vector<CVector2d>& points = object->GetPoints();
    const auto n = static_cast<std::int32_t>(points.size());
    const CVector2d a(anchor.vertexA.x, anchor.vertexA.y);
    if (handle >= 0 && handle < n) {
      // A free drag puts the vertex exactly on the snapped point. With Shift it moves from the
      // saved vertex, which was cut to whole units, by the locked offset.
      points[static_cast<std::size_t>(handle)] =
          shift ? CVector2d(a.x + dx, a.y + dy) : CVector2d(snapX_, snapY_);
    } else if (n > 0 && handle >= n && handle < 2 * n) {
      const std::int32_t edge = handle - n;
      // Both ends get the same offset from their saved positions, so the edge keeps its length and
      // direction.
      points[static_cast<std::size_t>(edge)] = CVector2d(a.x + dx, a.y + dy);
      points[static_cast<std::size_t>((edge + 1) % n)] =
          CVector2d(anchor.vertexB.x + dx, anchor.vertexB.y + dy);
    }
  } else if (prop.IsStroke()) {
    std::vector<CStrokePoint>& points = object->GetStrokePoints();
    if (handle >= 0 && handle < static_cast<std::int32_t>(points.size())) {
      points[static_cast<std::size_t>(handle)].x = snapX_;
      points[static_cast<std::size_t>(handle)].y = snapY_;
    }
  }
  RepaintObjects(window, *layer);
  return 0;
}

std::uint32_t CMangaEventMouse::DragTransform(IViewWindow* window) {
  CMangaLayer* layer = owner_->GetActiveLayer();
  CAnchorInfo& anchor = owner_->GetAnchorInfo();
  CMangaVector* object = layer != nullptr && layer->IsVector() ? layer->GetVectors().GetActive() : nullptr;
  if (object == nullptr || anchor.handleIndex < 0) return 0;
  SetAnchorPoints(*object, TransformPoints(anchor.savedPoints, static_cast<std::size_t>(anchor.handleIndex),
                                           CVector2d(snapX_, snapY_)));
  RepaintObjects(window, *layer);
  return 0;
}

void CMangaEventMouse::RepaintObjects(IViewWindow* window, CMangaLayer& layer) {
  // The cache is rendered from the changed points before the view is painted, otherwise the paint
  // would show the shape from before this move.
  layer.RenderVectorCache();
  CMangaView* view = owner_->GetView();
  view->InvalidateAll();
  view->Paint(window);
}

std::uint32_t CMangaEventMouse::DragObjects(IViewWindow* window) {
  CMangaLayer* layer = owner_->GetActiveLayer();
  CMangaView* view = owner_->GetView();
  if (layer == nullptr || !CanEditLayer() || view->GetInfo()->IsRotatedOrMirrored()) return 0;
  const CVector2d delta = CanvasMoveDelta();
  if (delta.x == 0 && delta.y == 0) return 0;
  // The step is only added to the layer's pending move while dragging. CommitObjectTool passes the
  // result to EditMoveAndReset when the button is released.
  layer->AddMoveDelta(delta.x, delta.y);
  view->InvalidateAll();
  view->Paint(window);
  owner_->ShowMoveReadout();
  return 0;
}

// Looks for a handle of the active item first, then a button of the strip, then an item under the
// pointer. A handle that lies over the strip therefore wins. Any held key turns the whole press
// off.
std::uint32_t CMangaEventMouse::MaterialsAtDown(IViewWindow* window) {
  CMangaEngine* engine = owner_->GetEngine();
  CMangaLayer* layer = owner_->GetActiveLayer();
  CMangaUndo* undo = owner_->GetUndo();
  CMangaView* view = owner_->GetView();
  CMangaLayerOverlay& overlay = layer->GetOverlay();
  if (!overlay.HasItems() || !owner_->IsNoKeyDown() || undo == nullptr) return 0;
  const std::int32_t layerIndex = engine->GetLayers().GetActiveIndex();
  CAnchorInfo& anchor = owner_->GetAnchorInfo();
  const std::int32_t handle = owner_->HitTestMaterialHandle(Trunc(downScreenX_), Trunc(downScreenY_));
  if (handle >= 0) {
    anchor.materialHandle = handle;
    anchor.materialStretch = true;
    undo->PushAnchorEdit(*layer, layerIndex, "Stretch Material");
    return 0;
  }
  const NRECT& strip = view->GetAux()->GetButtonBar();
  const std::int32_t px = Trunc(downScreenX_);
  const std::int32_t py = Trunc(downScreenY_);
  if (strip.h > 0 && strip.Contains(px, py)) {
    const CMangaLayerOverlayData* item = overlay.GetItems().GetActive();
    // Buttons are squares as wide as the strip is high. With the strip at x = 100 and a height of
    // 20, a press at 145 gives 45 / 20 = 2, the "Lower" button. The height test above also keeps
    // this from dividing by zero.
    switch ((px - strip.x) / strip.h) {
      case 0:
        // Only images can be turned. For other items the press ends here and does not reach an
        // item lying behind the strip.
        if (item == nullptr || !item->IsImage()) return 0;
        materialRotateActive_ = true;
        undo->PushAnchorEdit(*layer, layerIndex, "Rot Material");
        return 0;
      case 1:
        EditMaterialUp(owner_, "Upper");
        view->Paint(window);
        return kMaterialListMask;
      case 2:
        EditMaterialDown(owner_, "Lower");
        view->Paint(window);
        return kMaterialListMask;
      case 3:
        EditMaterialDelete(owner_, "Delete Material");
        view->Paint(window);
        return kMaterialListMask;
      default:
        return owner_->RunMaterialMenu(px, py);
    }
  }
  std::int32_t index = -1;
  if (overlay.HitTest(downX_, downY_, index)) {
    // The item has to become the active one before the drag starts, because DragMaterial always
    // works on the active item.
    overlay.SelectItem(index);
    materialMoveActive_ = true;
    undo->PushAnchorEdit(*layer, layerIndex, "Move Material");
    view->Paint(window);
  }
  return 0;
}

std::uint32_t CMangaEventMouse::DragMaterial(IViewWindow* window) {
  CMangaLayer* layer = owner_->GetActiveLayer();
  CMangaView* view = owner_->GetView();
  const CAnchorInfo& anchor = owner_->GetAnchorInfo();
  if (layer == nullptr || !(materialMoveActive_ || materialRotateActive_ || anchor.materialStretch)) return 0;
  CMangaLayerOverlay& overlay = layer->GetOverlay();
  CMangaLayerOverlayData* item = overlay.GetItems().GetActive();
  if (item == nullptr) return 0;
  CMangaLayerOverlayProp& prop = item->GetProp();
  // Material items follow the pointer in the view's axes: the view's turn is not applied.
  const double zoom = view->GetInfo()->GetZoom();
  // These are steps since the last move, unlike the offsets in DragAnchor, so each pointer move
  // must be applied exactly once. At zoom 2, a step of 10 client pixels is 5 canvas units.
  const double dx = (curScreenX_ - lastMoveX_) / zoom;
  const double dy = (curScreenY_ - lastMoveY_) / zoom;
  auto shiftPoint = [&](std::size_t k) {
    if (k < prop.points.size()) prop.points[k].Translate(dx, dy);
  };
  if (materialMoveActive_) {
    if (item->IsImage()) {
      prop.x += dx;
      prop.y += dy;
    } else if (item->IsFrameRect()) {
      prop.x0 += dx;
      prop.x1 += dx;
      prop.y0 += dy;
      prop.y1 += dy;
    } else {
      for (std::size_t k = 0; k < prop.points.size(); ++k) shiftPoint(k);
    }
  } else if (materialRotateActive_) {
    // The turn is measured around the item's centre in client pixels. Mirroring reverses the sense
    // of rotation on screen, so the sign is flipped to make the item follow the pointer.
    const CVector2d c = ToClient(*view, item->GetCentroid());
    double turn = SweptAngle(std::atan2(lastMoveY_ - c.y, lastMoveX_ - c.x),
                             std::atan2(curScreenY_ - c.y, curScreenX_ - c.x));
    if (view->GetInfo()->IsMirroredX()) turn = -turn;
    prop.angle += turn;
  } else {
    const std::int32_t h = anchor.materialHandle;
    if (item->IsImage()) {
      double sx = 0;
      double sy = 0;
      // The scale comes from the pointer's current position, not from the step. A corner sets both
      // directions to the mean, so 1.2 and 1.6 give 1.4 each, which also evens out an earlier
      // one-sided stretch.
      item->GetScaleToPoint(curX_, curY_, sx, sy);
      if (IsCornerHandle(h)) {
        prop.scaleX = prop.scaleY = (sx + sy) / 2;
      } else if (IsHeightHandle(h)) {
        prop.scaleY = sy;
      } else if (IsWidthHandle(h)) {
        prop.scaleX = sx;
      }
    } else if (item->IsFrameRect()) {
      const bool left = h == 0 || h == 6 || h == 7;
      const bool right = h == 2 || h == 3 || h == 4;
      const bool top = h == 0 || h == 1 || h == 2;
      const bool bottom = h == 4 || h == 5 || h == 6;
      if (left) prop.x0 += dx;
      if (right) prop.x1 += dx;
      if (top) prop.y0 += dy;
      if (bottom) prop.y1 += dy;
    } else {
      const auto n = static_cast<std::int32_t>(prop.points.size());
      // The numbering is that of HitTestMaterialHandle: below n a single corner moves, from n on
      // both ends of an edge. In a triangle, handle 5 moves points 2 and 0.
      if (h >= 0 && h < n) {
        shiftPoint(static_cast<std::size_t>(h));
      } else if (n > 0 && h >= n && h < 2 * n) {
        shiftPoint(static_cast<std::size_t>(h - n));
        shiftPoint(static_cast<std::size_t>((h - n + 1) % n));
      }
    }
  }
  // While an image is dragged only the level the view shows is redrawn, from the images alone; the
  // whole chain is composed once the drag ends.
  if (item->IsImage()) {
    overlay.RenderPreviewLevel(zoom);
  } else {
    overlay.Compose();
  }
  view->InvalidateAll();
  view->Paint(window);
  return 0;
}

// Finishes whichever drag was running and returns the refresh bits for it; with no drag the mask
// stays 0. The undo steps of anchor, transform and material drags were recorded at the press, so
// none is added for them here.
std::uint32_t CMangaEventMouse::CommitObjectTool(IViewWindow* window) {
  CMangaLayer* layer = owner_->GetActiveLayer();
  CMangaView* view = owner_->GetView();
  CAnchorInfo& anchor = owner_->GetAnchorInfo();
  std::uint32_t mask = 0;
  bool hoverAgain = false;
  if (anchor.anchorDrag || anchor.transformDrag) {
    if (layer != nullptr && layer->IsVector())
      RefreshVectorLayer(owner_, *layer, layer->GetVectors().GetActive());
    view->SetAnchorHighlight(false, -1);
    view->Paint(window);
    mask |= kAnchorCommitMask;
    hoverAgain = true;
  }
  if (anchor.moveObjects) {
    mask |= EditMoveAndReset(owner_, true);
    view->InvalidateAll();
    view->Paint(window);
    hoverAgain = true;
  }
  const bool stretched = anchor.materialStretch;
  // The full chain is composed here because an image drag redrew only the level being shown. The
  // frame is rounded first so that the composed result matches the stored values.
  if ((materialMoveActive_ || materialRotateActive_ || stretched) && layer != nullptr) {
    CMangaLayerOverlay& overlay = layer->GetOverlay();
    if (CMangaLayerOverlayData* item = overlay.GetItems().GetActive()) item->RoundFrame();
    overlay.Compose();
    view->InvalidateAll();
    view->Paint(window);
    if (stretched && owner_->GetEngine() != nullptr) owner_->GetEngine()->MarkModified();
    mask |= Refresh::NavigatorLayout;
  }
  // These two flags belong to the mouse object and not to CAnchorInfo, so clearing the anchor
  // record does not reset them. Left on, the next drag would go on moving or turning the item.
  materialMoveActive_ = false;
  materialRotateActive_ = false;
  // True only after an anchor, transform or object drag; a material drag alone leaves it false.
  hoverAfterUp_ = hoverAgain;
  return mask;
}

}  // namespace zenk
