/*
 * Divides frames by shrinking the existing object to one piece and adding new objects for the
 * others. EditDivFrameByKind and EditDivideByLine dispatch on the active layer: vector layers hold
 * their frames in an object list, other layers in an overlay of material frames. The commands work
 * out the gap and the pieces first, then check the room in the list, record the undo step and only
 * then change anything. Zero is returned when nothing was divided, otherwise the mask of what to
 * refresh.
 */
#include "core/edit/panel_divide.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/base/saturate.h"
#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/edit/object_pick.h"
#include "core/engine/layer_overlay.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/raster/geom/line.h"
#include "core/raster/geom/units.h"
#include "core/vector/manga_vector.h"

namespace zenk {
namespace {

constexpr std::uint32_t kDivideMask =
    Refresh::LayerList | Refresh::NavigatorLayout | Refresh::ObjectPanelLayout;
constexpr std::int32_t kMaxObjects = 1024;  // the capacity of a vector layer's object list

// The library conversion takes centimetres, so 25 mm is passed as 2.5.
std::int32_t MmToPixels(std::int32_t mm, std::int32_t dpi) {
  return CmToPixelsInt(mm * 0.1, dpi);
}

// A gap in pixels, and whether it was given in pixels (only then does an odd gap split unevenly).
struct TGap {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool pixels = false;
};

// One unit setting covers both axes here, with 1 meaning pixels. Without a system the gap is zero
// and does not count as given in pixels.
TGap EnvironmentGap(const CMangaEngine& engine) {
  const CMangaSystem* system = engine.GetSystem();
  TGap gap;
  if (system == nullptr) return gap;
  gap.pixels = system->GetFrameMarginUnit() == 1;
  gap.x = gap.pixels ? system->GetFrameMarginX() : MmToPixels(system->GetFrameMarginX(), engine.GetDpi());
  gap.y = gap.pixels ? system->GetFrameMarginY() : MmToPixels(system->GetFrameMarginY(), engine.GetDpi());
  return gap;
}

// The Divide tool's own gaps; its units run the other way round: 0 pixels, 1 millimetres.
TGap ToolGap(const CMangaEngine& engine, const CMangaControl& control) {
  TGap gap;
  gap.x = control.divideUnitX == 1 ? MmToPixels(control.divideX, engine.GetDpi()) : control.divideX;
  gap.y = control.divideUnitY == 1 ? MmToPixels(control.divideY, engine.GetDpi()) : control.divideY;
  // Each axis has its own unit, and the gap counts as given in pixels only when both are.
  // EditDivFrame is the one command that reads this flag.
  gap.pixels = control.divideUnitX == 0 && control.divideUnitY == 0;
  return gap;
}

TGap DivideGap(const CMangaEngine& engine, const CMangaControl& control) {
  return control.divideUseEnv ? EnvironmentGap(engine) : ToolGap(engine, control);
}

CMangaLayer* EditableVectorLayer(CEditContext* event) {
  CMangaLayer* layer = GetEditableLayer(event);
  return layer != nullptr && layer->IsVector() ? layer : nullptr;
}

// An index inside the list inserts there, any other appends; passing the count is how
// EditDivideVectorByLine appends. Callers go on using their source pointer after this call, so the
// list must not move its objects when it grows.
CMangaVector* NewObjectAt(CMangaEngine& engine, CMangaLayer& layer, std::int32_t index) {
  CMangaVectors& list = layer.GetVectors();
  CMangaVector* object = index >= 0 && index < list.GetCount() ? list.Insert(index) : list.Add();
  if (object != nullptr) object->SetEngine(&engine);
  return object;
}

// One frame crossed by the cut: the crossing point on the edge that starts at `edge`.
struct TCrossing {
  CVector2d point;
  std::int32_t edge = 0;
  // The slope of the crossed edge both ways, set to zero where the divisor would be zero.
  // CutPolygon uses it to slide a crossing along its edge.
  double dxdy = 0;
  double dydx = 0;
};

// A box is turned into corners starting at the top left, so edge 0 is the top, 1 the right, 2 the
// bottom and 3 the left side.
std::vector<CVector2d> FrameOutline(const CMangaVector& object) {
  if (object.GetKind() == VectorKind::Frame) return object.GetPoints();
  const NRECT& b = object.GetRect();
  return {{double(b.x), double(b.y)},
          {double(b.x + b.w), double(b.y)},
          {double(b.x + b.w), double(b.y + b.h)},
          {double(b.x), double(b.y + b.h)}};
}

// A crossing must lie on both the edge and the dragged segment, so a drag that ends inside the
// frame yields one crossing instead of two. The results come in rising edge order, and the last
// edge closes the outline back to the first point.
std::vector<TCrossing> Crossings(const std::vector<CVector2d>& outline, const CLine& cut) {
  std::vector<TCrossing> found;
  const std::size_t n = outline.size();
  for (std::size_t k = 0; k < n; ++k) {
    const CLine edge(outline[k], outline[(k + 1) % n]);
    CVector2d p;
    if (!IntersectLines(edge, cut, p)) continue;
    if (!CLine::SpansPoint(cut, p) || !CLine::SpansPoint(edge, p)) continue;
    const double ex = edge.p2.x - edge.p1.x;
    const double ey = edge.p2.y - edge.p1.y;
    found.push_back({p, static_cast<std::int32_t>(k), ey != 0 ? ex / ey : 0.0, ex != 0 ? ey / ex : 0.0});
  }
  return found;
}

// The two pieces of a frame cut by the line: boxes for an axis-aligned cut of a Frame Rect, outlines
// otherwise. False when a piece would have no area, which a cut within half a gap of an edge gives.
struct TPieces {
  // Tells the caller which pair to read: a and b when set, outlineA and outlineB when clear.
  bool rect = false;
  NRECT a;
  NRECT b;
  std::vector<CVector2d> outlineA;
  std::vector<CVector2d> outlineB;
};

// The half gaps arrive rounded up, and the odd pixel is given back to the second piece. With a box
// from 0 to 100, a vertical cut at 50 and a gap of 5, hx is 3 and oddX is 1: the first piece is 47
// wide, the second starts at 52 and is 48 wide, which leaves exactly 5 between them.
bool CutRect(const NRECT& box, const TCrossing& c0, const TCrossing& c1, std::int32_t hx, std::int32_t hy,
             std::int32_t oddX, std::int32_t oddY, TPieces& out) {
  const std::int32_t px = SaturateCast(c0.point.x);
  const std::int32_t py = SaturateCast(c0.point.y);
  out.rect = true;
  // Crossings farther apart in x than in y mean a horizontal cut. The position is read from c0
  // alone, because the caller has checked that both crossings share that coordinate.
  if (std::fabs(c0.point.x - c1.point.x) > std::fabs(c0.point.y - c1.point.y)) {
    const std::int32_t up = py - box.y;
    const std::int32_t down = box.y + box.h - py;
    out.a = NRECT(box.x, box.y, box.w, up - hy);
    out.b = NRECT(box.x, py + hy - oddY, box.w, down - hy + oddY);
  } else {
    const std::int32_t left = px - box.x;
    const std::int32_t right = box.x + box.w - px;
    out.a = NRECT(box.x, box.y, left - hx, box.h);
    out.b = NRECT(px + hx - oddX, box.y, right - hx + oddX, box.h);
  }
  return out.a.w > 0 && out.a.h > 0 && out.b.w > 0 && out.b.h > 0;
}

// Walks the outline once and shares its points between the pieces. For a four-point frame cut
// through edges 0 and 2, outlineA becomes p0, a0, a1, p3 and outlineB becomes b0, p1, p2, b1. Both
// keep the winding of the original.
bool CutPolygon(const std::vector<CVector2d>& p, TCrossing c0, TCrossing c1, bool steep, std::int32_t hx,
                std::int32_t hy, TPieces& out) {
  // The iterator ranges below need the lower edge first, or they would run backwards.
  if (c1.edge < c0.edge) std::swap(c0, c1);
  CVector2d a0 = c0.point;
  CVector2d a1 = c1.point;
  CVector2d b0 = c0.point;
  CVector2d b1 = c1.point;
  const CVector2d& start = p[static_cast<std::size_t>(c0.edge)];
  // Moves a crossing by the half gap along x for a steep cut or along y for a flat one, and
  // follows the edge's slope on the other axis. On an edge from (0,0) to (100,20) with hx 5, a
  // step to the left is -5 in x and -1 in y.
  const auto shift = [&](CVector2d& v, const TCrossing& c, double sign) {
    if (steep) {
      v.x += sign * hx;
      v.y += sign * hx * c.dydx;
    } else {
      v.y += sign * hy;
      v.x += sign * hy * c.dxdy;
    }
  };
  // The start point of the first crossed edge belongs to outlineA, so the side it lies on decides
  // which way that piece's corners move. The corners of outlineB take the opposite sign.
  const double sign = (steep ? start.x >= c0.point.x : start.y >= c0.point.y) ? 1.0 : -1.0;
  shift(a0, c0, sign);
  shift(a1, c1, sign);
  shift(b0, c0, -sign);
  shift(b1, c1, -sign);
  out.outlineA.assign(p.begin(), p.begin() + c0.edge + 1);
  out.outlineA.push_back(a0);
  out.outlineA.push_back(a1);
  out.outlineA.insert(out.outlineA.end(), p.begin() + c1.edge + 1, p.end());
  out.outlineB.push_back(b0);
  out.outlineB.insert(out.outlineB.end(), p.begin() + c0.edge + 1, p.begin() + c1.edge + 1);
  out.outlineB.push_back(b1);
  return true;
}

// The integer box of a rectangle frame.
NRECT GetFrameBox(const CMangaLayerOverlayData& item) {
  // The size is cast from the difference of the corners, not taken from two corners already cast.
  const CMangaLayerOverlayProp& p = item.GetProp();
  return NRECT(SaturateCast(p.x0), SaturateCast(p.y0), SaturateCast(p.x1 - p.x0), SaturateCast(p.y1 - p.y0));
}

// A crossing of a material frame's edge, with the two points on that edge at the distance `half` from
// the cut on either side.
struct TGapHit {
  CVector2d point;
  std::int32_t edge = 0;
  // Before lies towards the start of the edge and after towards its end, whichever way the cut was
  // dragged.
  CVector2d before;
  CVector2d after;
};

// Measures the gap at right angles to the cut, whereas CutPolygon measures it along an axis. The
// step along the edge is half divided by the sine of the angle between edge and cut: at 30 degrees
// a half gap of 5 needs a step of 10. The direction d must not be zero, since its length is a
// divisor.
std::vector<TGapHit> GapHits(const std::vector<CVector2d>& outline, const CLine& cut, const CVector2d& d,
                             std::int32_t half) {
  std::vector<TGapHit> hits;
  const std::size_t n = outline.size();
  const double dl = d.Length();
  for (std::size_t k = 0; k < n; ++k) {
    const CLine edge(outline[k], outline[(k + 1) % n]);
    const CVector2d e = edge.p2 - edge.p1;
    const double el = e.Length();
    // Repeated points give an edge without length, which would divide by zero below.
    if (el == 0) continue;
    CVector2d p;
    if (!IntersectLines(edge, cut, p) || !CLine::SpansPoint(cut, p) || !CLine::SpansPoint(edge, p)) continue;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    const double cosine = std::clamp((d.x * e.x + d.y * e.y) / (dl * el), -1.0, 1.0);
    const double sine = std::sin(std::acos(cosine));
    const double s = sine != 0 ? half / sine : half;
    const CVector2d unit(e.x / el, e.y / el);
    TGapHit hit{p, static_cast<std::int32_t>(k), CVector2d(p.x - s * unit.x, p.y - s * unit.y),
                CVector2d(p.x + s * unit.x, p.y + s * unit.y)};
    // No gap point may leave its edge.
    if (!CLine::SpansPoint(edge, hit.before) || !CLine::SpansPoint(edge, hit.after)) continue;
    hits.push_back(hit);
  }
  return hits;
}

}  // namespace

std::uint32_t EditDivFrame(CEditContext* event, std::int32_t x, std::int32_t y, bool horizontal) {
  CMangaLayer* layer = EditableVectorLayer(event);
  std::int32_t index = -1;
  if (layer == nullptr || event->GetControl() == nullptr || !FindFrameRectAt(event, x, y, &index)) return 0;
  CMangaEngine& engine = *event->GetEngine();
  CMangaVector* source = layer->GetVectors().GetItem(index);
  // Copied by value, because the source is resized before the second piece is computed from the
  // same box.
  const NRECT box = source->GetRect();
  const std::int32_t lw = source->GetProp().lineWidth;
  const TGap gap = DivideGap(engine, *event->GetControl());
  // Rounded down here, unlike in the line cuts, so the missing pixel of an odd gap is taken off
  // the first piece further down.
  const std::int32_t hx = gap.x / 2;
  const std::int32_t hy = gap.y / 2;
  std::int32_t up = y - box.y;
  const std::int32_t down = box.y + box.h - y;
  std::int32_t left = x - box.x;
  const std::int32_t right = box.x + box.w - x;
  // Each piece must be larger than twice the line width once its half gap is gone. With up = 10,
  // hy = 4 and a line width of 3 the result is 0 and the cut is refused.
  if (horizontal ? (up - hy - 2 * lw <= 0 || down - hy - 2 * lw <= 0)
                 : (left - hx - 2 * lw <= 0 || right - hx - 2 * lw <= 0)) {
    return 0;
  }
  // The two half gaps of an odd pixel gap add up to the whole gap.
  if (gap.pixels && gap.x % 2 != 0) --left;
  if (gap.pixels && gap.y % 2 != 0) --up;
  if (layer->GetVectors().GetCount() >= kMaxObjects) return 0;
  // Recorded after the last check and before the first change, so a refused cut leaves no undo
  // step and a successful one can be taken back whole.
  event->GetUndo()->PushLayer(*layer, engine.GetActiveIndex(), "Div Frame");
  CMangaVector* piece = NewObjectAt(engine, *layer, index);
  // Takes over the source's properties; only the geometry is replaced afterwards.
  piece->CopyFrom(*source, &engine);
  if (horizontal) {
    source->SetFrameRect(box.x, box.y, box.w, up - hy, lw);
    piece->SetFrameRect(box.x, y + hy, box.w, down - hy, lw);
  } else {
    source->SetFrameRect(box.x, box.y, left - hx, box.h, lw);
    piece->SetFrameRect(x + hx, box.y, right - hx, box.h, lw);
  }
  RefreshVectorLayer(event, *layer, piece);
  RefreshVectorLayer(event, *layer, source);
  return kDivideMask;
}

std::uint32_t EditDivFrameByKind(CEditContext* event, std::int32_t x, std::int32_t y, std::int32_t rows,
                                 std::int32_t columns, std::int32_t gapX, std::int32_t gapY,
                                 std::int32_t unit) {
  CMangaEngine* engine = event != nullptr ? event->GetEngine() : nullptr;
  if (engine == nullptr || engine->IsBusy() || engine->GetActiveLayer() == nullptr) return 0;
  if (engine->GetActiveLayer()->IsVector())
    return EditDivFrameVector(event, x, y, rows, columns, gapX, gapY, unit);
  // The point, the gaps and the unit are not passed on: this path divides the active overlay item
  // with the tool's gaps.
  return EditDivFrameMaterial(event, rows, columns);
}

std::uint32_t EditDivFrameVector(CEditContext* event, std::int32_t x, std::int32_t y, std::int32_t rows,
                                 std::int32_t columns, std::int32_t gapX, std::int32_t gapY,
                                 std::int32_t unit) {
  CMangaLayer* layer = EditableVectorLayer(event);
  std::int32_t index = -1;
  if (layer == nullptr || !FindFrameRectAt(event, x, y, &index) || rows < 1 || columns < 1) return 0;
  CMangaEngine& engine = *event->GetEngine();
  // Any unit other than 0 leaves the gaps as pixels.
  if (unit == 0) {
    gapX = MmToPixels(gapX, engine.GetDpi());
    gapY = MmToPixels(gapY, engine.GetDpi());
  }
  CMangaVector* source = layer->GetVectors().GetItem(index);
  const NRECT box = source->GetRect();
  const std::int32_t lw = source->GetProp().lineWidth;
  // The gaps between the cells are taken off before dividing, and the division rounds down. A
  // width of 102 in 3 columns with a gap of 5 gives 92 / 3 = 30, with cells at offsets 0, 35 and
  // 70, and the 2 pixels left over stay empty at the right.
  const std::int64_t cw = (std::int64_t{box.w} - std::int64_t{columns - 1} * gapX) / columns;
  const std::int64_t ch = (std::int64_t{box.h} - std::int64_t{rows - 1} * gapY) / rows;
  if (cw < 1 || ch < 1) return 0;
  // Room for every piece first: a grid that cannot be completed leaves the frame whole.
  if (layer->GetVectors().GetCount() + std::int64_t{rows} * columns - 1 > kMaxObjects) return 0;
  event->GetUndo()->PushLayer(*layer, engine.GetActiveIndex(), "Div Frame (Vector)");
  CMangaVector* last = source;
  for (std::int32_t i = 0; i < rows; ++i) {
    for (std::int32_t j = 0; j < columns; ++j) {
      const double cx = box.x + j * (cw + gapX);
      const double cy = box.y + i * (ch + gapY);
      // The source becomes the top left cell and keeps its identity in the list.
      if (i == 0 && j == 0) {
        source->SetFrameRect(cx, cy, double(cw), double(ch), lw);
        continue;
      }
      // Each piece goes in at the same index, so the source is reached through its pointer and not
      // by position.
      CMangaVector* piece = NewObjectAt(engine, *layer, index);
      piece->CopyFrom(*source, &engine);
      piece->SetFrameRect(cx, cy, double(cw), double(ch), lw);
      last = piece;
    }
  }
  RefreshVectorLayer(event, *layer, last);
  return kDivideMask;
}

std::uint32_t EditDivideByLine(CEditContext* event, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2, bool noGap) {
  CMangaEngine* engine = event != nullptr ? event->GetEngine() : nullptr;
  if (engine == nullptr || engine->IsBusy() || engine->GetActiveLayer() == nullptr) return 0;
  // A drag without length has no direction to cut along.
  if (x1 == x2 && y1 == y2) return 0;
  // Only the vector path knows noGap; material frames are cut with the tool's gap either way.
  if (engine->GetActiveLayer()->IsVector()) return EditDivideVectorByLine(event, x1, y1, x2, y2, noGap);
  return EditDivideMaterialByLine(event, x1, y1, x2, y2);
}

std::uint32_t EditDivideVectorByLine(CEditContext* event, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                     std::int32_t y2, bool noGap) {
  CMangaLayer* layer = EditableVectorLayer(event);
  if (layer == nullptr || event->GetControl() == nullptr) return 0;
  CMangaEngine& engine = *event->GetEngine();
  // A cut at exactly 45 degrees counts as flat and so takes the vertical gap.
  const bool steep = std::abs(x1 - x2) < std::abs(y1 - y2);
  const TGap gap = DivideGap(engine, *event->GetControl());
  std::int32_t oddX = gap.x % 2;
  std::int32_t oddY = gap.y % 2;
  // Halves are rounded up and the odd pixel is kept apart, so a gap of 5 becomes 3 and 1; CutRect
  // puts them together again as 3 + 3 - 1.
  std::int32_t hx = (gap.x + 1) / 2;
  std::int32_t hy = (gap.y + 1) / 2;
  if (noGap) hx = hy = oddX = oddY = 0;
  const CLine cut = CLine::CLineCoords(x1, y1, x2, y2);
  CMangaVectors& list = layer->GetVectors();
  // Taken before the loop: pieces are appended behind it, so the same drag does not cut them again
  // and the indices still to come stay valid.
  const std::int32_t count = list.GetCount();
  bool recorded = false;
  for (std::int32_t i = 0; i < count; ++i) {
    CMangaVector* source = list.GetItem(i);
    const VectorKind kind = source->GetKind();
    if (kind != VectorKind::Frame && kind != VectorKind::FrameRect) continue;
    const std::vector<CVector2d> outline = FrameOutline(*source);
    if (outline.size() < 3) continue;
    const std::vector<TCrossing> hits = Crossings(outline, cut);
    // Two crossings mean that the drag passes right through. One means it stops inside, and more,
    // as on a concave outline, would make more than two pieces; such frames stay whole.
    if (hits.size() != 2) continue;
    TPieces pieces;
    // A slanted cut leaves pieces that are no longer boxes, so even a FrameRect then takes the
    // outline path.
    const bool straight = hits[0].point.x == hits[1].point.x || hits[0].point.y == hits[1].point.y;
    if (kind == VectorKind::FrameRect && straight) {
      if (!CutRect(source->GetRect(), hits[0], hits[1], hx, hy, oddX, oddY, pieces)) continue;
    } else {
      CutPolygon(outline, hits[0], hits[1], steep, hx, hy, pieces);
    }
    // A full list would lose the second piece: the frame stays whole.
    if (list.GetCount() >= kMaxObjects) continue;
    // The undo step is pushed once, just before the first frame changes, and covers all frames of
    // the drag. The flag also decides the return value.
    if (!recorded) {
      event->GetUndo()->PushLayer(*layer, engine.GetActiveIndex(), "Div Frame");
      recorded = true;
    }
    const std::int32_t lw = source->GetProp().lineWidth;
    CMangaVector* piece = NewObjectAt(engine, *layer, list.GetCount());
    piece->CopyFrom(*source, &engine);
    if (pieces.rect) {
      source->SetFrameRect(pieces.a.x, pieces.a.y, pieces.a.w, pieces.a.h, lw);
      piece->SetFrameRect(pieces.b.x, pieces.b.y, pieces.b.w, pieces.b.h, lw);
    } else {
      source->SetFrame(pieces.outlineA, lw);
      piece->SetFrame(pieces.outlineB, lw);
    }
  }
  if (!recorded) return 0;
  RefreshVectorLayer(event, *layer, nullptr);
  return kDivideMask;
}

std::uint32_t EditDivFrameMaterial(CEditContext* event, std::int32_t rows, std::int32_t columns) {
  CMangaLayer* layer = GetEditableLayer(event);
  if (layer == nullptr || layer->IsVector() || event->GetControl() == nullptr || rows < 1 || columns < 1)
    return 0;
  CMangaLayerOverlay& overlay = layer->GetOverlay();
  CMangaLayerOverlay::Items& items = overlay.GetItems();
  CMangaLayerOverlayData* source = items.GetActive();
  // Only a rectangular frame can become a grid; an active polygon is refused.
  if (source == nullptr || !source->IsFrameRect()) return 0;
  CMangaEngine& engine = *event->GetEngine();
  // Material frames always take the Divide tool's gaps, whatever the dialog shows.
  const TGap gap = ToolGap(engine, *event->GetControl());
  const NRECT box = GetFrameBox(*source);
  const std::int64_t cw = (std::int64_t{box.w} - std::int64_t{columns - 1} * gap.x) / columns;
  const std::int64_t ch = (std::int64_t{box.h} - std::int64_t{rows - 1} * gap.y) / rows;
  if (cw < 1 || ch < 1) return 0;
  if (items.GetCount() + std::int64_t{rows} * columns - 1 > CMangaLayerOverlay::kMaxItems) return 0;
  event->GetUndo()->PushLayer(*layer, engine.GetActiveIndex(), "Div Frame (Vector)");
  // These values are read out up front and the source is resized in the first pass, so nothing
  // touches the source pointer once AddFrame begins to add items.
  const std::int32_t index = items.GetActiveIndex();
  const std::int32_t fw = source->GetProp().frameWidth;
  const std::uint32_t colour = source->GetProp().color;
  for (std::int32_t i = 0; i < rows; ++i) {
    for (std::int32_t j = 0; j < columns; ++j) {
      const double x0 = box.x + j * (cw + gap.x);
      const double y0 = box.y + i * (ch + gap.y);
      if (i == 0 && j == 0) {
        // SetRect takes two corners, where the vector layer's SetFrameRect takes a corner and a
        // size.
        source->SetRect(x0, y0, x0 + double(cw), y0 + double(ch), fw);
        continue;
      }
      CMangaLayerOverlayProp prop;
      prop.x0 = x0;
      prop.y0 = y0;
      prop.x1 = x0 + double(cw);
      prop.y1 = y0 + double(ch);
      prop.frameWidth = fw;
      prop.color = colour;
      overlay.AddFrame(index, prop, true, false);
    }
  }
  // Composed once after the last cell instead of once per piece.
  overlay.Compose();
  RefreshLayer(event->GetView(), *layer);
  return kDivideMask;
}

std::uint32_t EditDivideMaterialByLine(CEditContext* event, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                       std::int32_t y2) {
  CMangaLayer* layer = GetEditableLayer(event);
  if (layer == nullptr || layer->IsVector() || event->GetControl() == nullptr) return 0;
  const CVector2d d(x2 - x1, y2 - y1);
  // GapHits divides by the length of d, so this must hold even when the function is called
  // directly.
  if (d.x == 0 && d.y == 0) return 0;
  CMangaEngine& engine = *event->GetEngine();
  const bool steep = std::abs(x1 - x2) < std::abs(y1 - y2);
  const TGap gap = ToolGap(engine, *event->GetControl());
  // One gap serves the whole cut, chosen by its main direction, because GapHits spreads it at
  // right angles to the line.
  const std::int32_t g = steep ? gap.x : gap.y;
  const std::int32_t odd = g % 2;
  const std::int32_t half = (g + 1) / 2;
  const CLine cut = CLine::CLineCoords(x1, y1, x2, y2);
  CMangaLayerOverlay& overlay = layer->GetOverlay();
  CMangaLayerOverlay::Items& items = overlay.GetItems();
  // Fixed before the loop, since AddFrame adds items while it runs.
  const std::int32_t count = items.GetCount();
  bool recorded = false;
  for (std::int32_t i = 0; i < count; ++i) {
    CMangaLayerOverlayData* source = items.GetItem(i);
    if (!source->IsFrameRect() && !source->IsPolygon()) continue;
    const NRECT box = GetFrameBox(*source);
    std::vector<CVector2d> outline = source->GetProp().points;
    if (source->IsFrameRect()) {
      outline = {{double(box.x), double(box.y)},
                 {double(box.x + box.w), double(box.y)},
                 {double(box.x + box.w), double(box.y + box.h)},
                 {double(box.x), double(box.y + box.h)}};
    }
    const std::vector<TGapHit> hits = GapHits(outline, cut, d, half);
    if (hits.size() != 2) continue;
    CMangaLayerOverlayProp piece;
    piece.frameWidth = source->GetProp().frameWidth;
    piece.color = source->GetProp().color;
    const bool straight = hits[0].point.x == hits[1].point.x || hits[0].point.y == hits[1].point.y;
    const bool rect = source->IsFrameRect() && straight;
    NRECT kept;
    // Only the inner sides move; the outer ones stay on the box. With a steep cut at 60, a gap of
    // 7 and the box starting at 0, half is 4 and odd is 1: the kept part is 56 wide and the piece
    // starts at 63.
    if (rect) {
      const std::int32_t px = SaturateCast(hits[0].point.x);
      const std::int32_t py = SaturateCast(hits[0].point.y);
      if (steep) {
        kept = NRECT(box.x, box.y, px - half - box.x, box.h);
        piece.x0 = px + half - odd;
        piece.y0 = box.y;
      } else {
        kept = NRECT(box.x, box.y, box.w, py - half - box.y);
        piece.x0 = box.x;
        piece.y0 = py + half - odd;
      }
      piece.x1 = box.x + box.w;
      piece.y1 = box.y + box.h;
      if (kept.w <= 0 || kept.h <= 0 || piece.x1 <= piece.x0 || piece.y1 <= piece.y0) continue;
    } else {
      // Sorted by edge so that the ranges taken from the outline run forwards.
      const TGapHit& h0 = hits[0].edge < hits[1].edge ? hits[0] : hits[1];
      const TGapHit& h1 = hits[0].edge < hits[1].edge ? hits[1] : hits[0];
      // The kept outline runs to the near gap point of the first edge and resumes beyond the gap
      // on the second; the piece takes the stretch between. Cut through edges 0 and 2, a
      // four-point frame keeps p0, h0.before, h1.after, p3.
      std::vector<CVector2d> a(outline.begin(), outline.begin() + h0.edge + 1);
      a.push_back(h0.before);
      a.push_back(h1.after);
      a.insert(a.end(), outline.begin() + h1.edge + 1, outline.end());
      piece.points.push_back(h0.after);
      piece.points.insert(piece.points.end(), outline.begin() + h0.edge + 1, outline.begin() + h1.edge + 1);
      piece.points.push_back(h1.before);
      // Replaced only now, because the piece's points are copied from the full outline above.
      outline = std::move(a);
    }
    // A full list would lose the new piece: the frame stays whole.
    if (items.GetCount() >= CMangaLayerOverlay::kMaxItems) continue;
    if (!recorded) {
      event->GetUndo()->PushLayer(*layer, engine.GetActiveIndex(), "Div Frame (Material)");
      engine.MarkModified();
      recorded = true;
    }
    if (rect) {
      source->SetRect(kept.x, kept.y, kept.x + kept.w, kept.y + kept.h, piece.frameWidth);
    } else {
      // A rectangle cut at a slant continues as a polygon, so its kind changes along with its
      // points.
      source->SetKind(OverlayKind::Polygon);
      source->SetPolygon(outline, piece.frameWidth);
    }
    // The source is finished before AddFrame runs, and the next pass fetches its own item afresh.
    // AddFrame's result is tested before it is rounded.
    source->RoundFrame();
    if (CMangaLayerOverlayData* added = overlay.AddFrame(-1, piece, rect, false)) added->RoundFrame();
  }
  if (!recorded) return 0;
  overlay.Compose();
  RefreshLayerEx(event->GetView(), *layer, false);
  return kDivideMask;
}

}  // namespace zenk
