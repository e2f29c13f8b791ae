/*
 * Picks vector objects by testing points and handles against the object list and then changing its
 * selection flags. EditSelectObjectsInRect drives the work: it tries the handles in screen pixels
 * first, then the body under the rectangle's corner through FindObjectAt, and last the nearest
 * handle. SelectVectorObject applies each pick. FindObjectAt and FindFrameRectAt change nothing,
 * so other commands can call them for a plain lookup.
 */
#include "core/edit/object_pick.h"

#include <cmath>

#include "core/edit/edit_context.h"
#include "core/engine/engine_busy.h"
#include "core/engine/manga_engine.h"
#include "core/raster/geom/rect.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

// Boxes are half open: with x = 10 and w = 5 they hold 10 up to, but not including, 15. The far
// edge is summed in 64 bits so that a large box cannot overflow. Kinds not listed here are never
// hit.
bool HitsObject(const CMangaVector& object, double x, double y) {
  const TMangaVectorProp& prop = object.GetProp();
  const auto inBox = [&](const NRECT& box) {
    return x >= box.x && y >= box.y && x < std::int64_t{box.x} + box.w && y < std::int64_t{box.y} + box.h;
  };
  if (prop.IsRectShapeKind() || prop.Is(VectorKind::Perspective3D)) return inBox(object.GetRect());
  if (prop.Is(VectorKind::Text) || prop.Is(VectorKind::Image)) return inBox(object.GetHandleRect());
  if (prop.Is(VectorKind::Polygon) || prop.Is(VectorKind::Frame)) {
    return PointInConvexPolygon(object.GetPoints(), x, y) == 1;
  }
  return false;
}

}  // namespace

std::int32_t FindObjectAt(const CMangaVectors& objects, double x, double y) {
  // Runs from the end of the list because later objects lie on top.
  for (std::int32_t i = objects.GetCount() - 1; i >= 0; --i) {
    const CMangaVector* object = objects.GetItem(i);
    // What cannot be seen cannot be clicked: a hidden object never hides the one beneath it.
    if (object != nullptr && object->GetProp().visible && HitsObject(*object, x, y)) return i;
  }
  return -1;
}

void SelectVectorObject(CMangaVectors& objects, std::int32_t index, bool set) {
  if (index < 0 || index >= objects.GetCount()) return;
  const bool selected = set || !objects.IsSelected(index);
  if (!selected) {
    objects.SetSelected(index, false);
    return;
  }
  // Making an object active selects it alone, so the others' flags are put back afterwards.
  std::vector<std::int32_t> others;
  // Collected before SetActive, which would clear these flags.
  for (std::int32_t i = 0; i < objects.GetCount(); ++i) {
    if (i != index && objects.IsSelected(i)) others.push_back(i);
  }
  objects.SetActive(index);
  for (const std::int32_t i : others) objects.SetSelected(i, true);
  objects.FixActive();
}

// The point is inside while its cross products with successive edges keep one sign, so either
// winding works. For the square (0,0) (10,0) (10,10) (0,10), the point (5,5) gives 50 on each
// edge, while (15,5) gives 50 and then -50 and is rejected.
std::int32_t PointInConvexPolygon(const std::vector<CVector2d>& points, double x, double y) {
  const std::size_t n = points.size();
  if (n < 3) return 0;
  double previous = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const CVector2d& a = points[i];
    const CVector2d& b = points[(i + 1) % n];
    const double cross = (b.x - a.x) * (y - b.y) - (b.y - a.y) * (x - b.x);
    if (cross * previous < 0) return -1;
    previous = cross;
  }
  return 1;
}

void EditSelectObjectsInRect(CEditContext* event, std::int32_t x, std::int32_t y, std::int32_t w,
                             std::int32_t h, PickMode mode) {
  if (IsEngineBusy() || event == nullptr || event->GetView() == nullptr || event->GetEngine() == nullptr)
    return;
  NormaliseBox(x, y, w, h);
  CMangaLayer* layer = event->GetEngine()->GetActiveLayer();
  if (layer == nullptr || !layer->IsVector() || layer->GetVectors().GetCount() == 0) return;
  CMangaVectors& objects = layer->GetVectors();
  if (mode == PickMode::Replace) {
    if (!layer->HasVisibleVector()) return;
    objects.ClearSelection();
  }
  const CMangaView& view = *event->GetView();
  const bool set = mode != PickMode::Toggle;
  // Remembers the handle nearest the centre for the last fallback; the strict comparison lets the
  // upper object win a tie.
  double best = 999999.0;
  std::int32_t bestIndex = 0;
  const std::int32_t halfW = w / 2;  // the centre in whole pixels
  const std::int32_t halfH = h / 2;
  const double cx = x + halfW;
  const double cy = y + halfH;
  for (std::int32_t i = objects.GetCount() - 1; i >= 0; --i) {
    for (const CVector2d& handle : objects.GetItem(i)->GetHandlesWithMidpoints()) {
      double sx = 0;
      double sy = 0;
      view.CanvasToScreen(handle.x, handle.y, sx, sy);
      const double distance = std::hypot(sx - cx, sy - cy);
      if (distance < best) {
        best = distance;
        bestIndex = i;
      }
      const std::int64_t hx = static_cast<std::int64_t>(sx);
      const std::int64_t hy = static_cast<std::int64_t>(sy);
      // Leaves at the object's first handle inside, since in Toggle mode a second one would undo
      // the first.
      if (hx >= x && hy >= y && hx < std::int64_t{x} + w && hy < std::int64_t{y} + h) {
        SelectVectorObject(objects, i, set);
        break;
      }
    }
  }
  if (objects.CountSelected() > 0 && mode != PickMode::Add) return;
  double px = 0;
  double py = 0;
  // FindObjectAt works in document coordinates, so the corner is converted back from the screen.
  view.ScreenToCanvas(x, y, px, py);
  const std::int32_t hit = FindObjectAt(objects, px, py);
  if (hit != -1) {
    SelectVectorObject(objects, hit, true);
    return;
  }
  if (objects.CountSelected() == 0) objects.SelectOnly(bestIndex);
}

bool FindFrameRectAt(const CEditContext* event, std::int32_t x, std::int32_t y, std::int32_t* index) {
  // Written first, so that every failing return leaves -1 behind.
  if (index != nullptr) *index = -1;
  const CMangaEngine* engine = event != nullptr ? event->GetEngine() : nullptr;
  const CMangaLayer* layer = engine != nullptr ? engine->GetActiveLayer() : nullptr;
  if (layer == nullptr || !layer->IsVector()) return false;
  const CMangaVectors& objects = layer->GetVectors();
  for (std::int32_t i = 0; i < objects.GetCount(); ++i) {
    const CMangaVector& object = *objects.GetItem(i);
    if (!object.GetProp().Is(VectorKind::FrameRect)) continue;
    if (object.GetRect().Contains(x, y)) {
      if (index != nullptr) *index = i;
      return true;
    }
  }
  return false;
}

}  // namespace zenk
