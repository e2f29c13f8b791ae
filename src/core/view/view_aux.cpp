/*
 * Draws the editing aids over a painted view: vertex handles, guide lines and the button bar of
 * material items. Points arrive in canvas coordinates and pass through `ToScreen`, while handle
 * sizes, line shifts and bar offsets are in screen pixels, so they do not grow with the zoom.
 * Lines are drawn as a black and a white stroke side by side, to show on light and dark artwork
 * alike. `DrawMaterialHandles` also records where it put the bar in `buttonBar_`, which makes it
 * the one drawing method here that changes the object.
 */
#include "core/view/view_aux.h"

#include <cmath>
#include <cstdlib>

#include "core/engine/layer_overlay.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tool/tool_state.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/geom/catmull_rom.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

constexpr std::uint8_t kActiveItemAlpha = 128;
constexpr std::uint8_t kOtherItemAlpha = 64;
constexpr std::uint8_t kDisabledButton = 64;

// Shifted down for lines flatter than 45 degrees, right for the others.
void ShiftOf(double dx, double dy, double& sx, double& sy) {
  // The shift goes across the line's main direction, so the second stroke lies beside the first
  // instead of on top of it: (10, 3) gives (0, 1). Equal or zero lengths shift right.
  if (std::fabs(dx) > std::fabs(dy)) {
    sx = 0;
    sy = 1;
  } else {
    sx = 1;
    sy = 0;
  }
}

// Rounds down in canvas units, before the conversion to the screen, so that -0.5 becomes -1 and
// not 0. Material outlines and their handles both use it and therefore meet.
CVector2d FloorPoint(const CVector2d& p) {
  return CVector2d(std::floor(p.x), std::floor(p.y));
}

}  // namespace

CMangaViewAux::CMangaViewAux(CMangaView* view) : view_(view) {
  // Icons and buttons begin as white squares, so the bar can be drawn before any picture has been
  // set.
  for (CImage32& icon : icons_) {
    icon.Resize(kIconSize, kIconSize);
    icon.Fill(kWhite);
  }
  for (CImage32& button : curveButtons_) {
    button.Resize(20, 20);
    button.Fill(kWhite);
  }
}

void CMangaViewAux::SetCurveButton(std::int32_t index, const CImage32& image) {
  if (index < 0 || index >= 4) return;
  // The button keeps its size and is whitened first, so a smaller picture leaves no trace of the
  // previous one. `SetMaterialIcon` instead takes over the size of its picture, though the bar
  // still spaces icons by `kIconSize`.
  curveButtons_[index].Fill(kWhite);
  curveButtons_[index].CopyImage(0, 0, image);
}

CVector2d CMangaViewAux::ToScreen(double x, double y) const {
  double sx = 0;
  double sy = 0;
  view_->CanvasToScreen(x, y, sx, sy);
  return CVector2d(sx, sy);
}

CVector2d CMangaViewAux::ToImage(double x, double y) const {
  // Unlike `ToScreen`, this applies just the image scale and origin: at scale 0.5 and origin 20, x
  // 100 becomes 70.
  const double k = view_->GetImageScale();
  return CVector2d(x * k + view_->GetImageOriginX(), y * k + view_->GetImageOriginY());
}

void CMangaViewAux::SetMaterialIcon(std::int32_t index, const CImage32& image) {
  if (index < 0 || index >= kIconCount) return;
  icons_[index].Resize(image.GetWidth(), image.GetHeight());
  icons_[index].CopyImage(0, 0, image);
}

void CMangaViewAux::DrawVertexHandle(CImage32& image, double x, double y, bool inverted) const {
  const CVector2d s = ToScreen(x, y);
  const auto xi = static_cast<std::int32_t>(s.x);
  const auto yi = static_cast<std::int32_t>(s.y);
  // The larger square leaves a one-pixel border around the smaller. For a point at x 100.7 the
  // border square covers columns 98 to 103 and the inner one 99 to 102.
  image.FillRect(xi - 2, yi - 2, 6, 6, inverted ? kWhite : kBlack);
  image.FillRect(xi - 1, yi - 1, 4, 4, inverted ? kBlack : kWhite);
}

void CMangaViewAux::DrawGuideLine(CImage32& image, const CVector2d& a, const CVector2d& b,
                                  std::uint8_t alpha) const {
  const CVector2d p = ToScreen(a.x, a.y);
  const CVector2d q = ToScreen(b.x, b.y);
  DrawDoubleLine(image, p.x, p.y, q.x, q.y, kBlack, kWhite, alpha);
}

void CMangaViewAux::DrawGuideCurve(CImage32& image, const std::vector<CVector2d>& points,
                                   std::uint8_t alpha) const {
  if (points.size() < 2) return;
  if (points.size() == 2) {
    DrawGuideLine(image, points[0], points[1], alpha);
    return;
  }
  std::vector<CVector2d> screen;
  screen.reserve(points.size());
  // The points are converted before flattening, so the curve is worked out in screen pixels.
  for (const CVector2d& p : points) screen.push_back(ToScreen(p.x, p.y));
  std::vector<CVector2d> flat;
  FlattenCatmullRom(screen, flat);
  double sx = 0;
  double sy = 0;
  // One shift, taken from the first to the last point, serves the whole curve; choosing it per
  // segment would break the white stroke wherever the slope passes 45 degrees.
  ShiftOf(points.back().x - points.front().x, points.back().y - points.front().y, sx, sy);
  // All black segments come before the white ones. In a single loop, the black of a later segment
  // could cover the white of an earlier one where they meet.
  for (std::size_t i = 1; i < flat.size(); ++i) {
    DrawLine32(image, flat[i - 1].x, flat[i - 1].y, flat[i].x, flat[i].y, kBlack, alpha);
  }
  for (std::size_t i = 1; i < flat.size(); ++i) {
    DrawLine32(image, flat[i - 1].x + sx, flat[i - 1].y + sy, flat[i].x + sx, flat[i].y + sy, kWhite, alpha);
  }
}

void CMangaViewAux::DrawDoubleLine(CImage32& image, double x1, double y1, double x2, double y2,
                                   std::uint32_t first, std::uint32_t second, std::uint8_t alpha) {
  DrawLine32(image, x1, y1, x2, y2, first, alpha);
  double sx = 0;
  double sy = 0;
  ShiftOf(x1 - x2, y1 - y2, sx, sy);
  DrawLine32(image, x1 + sx, y1 + sy, x2 + sx, y2 + sy, second, alpha);
}

void CMangaViewAux::DrawVectorLayerHandles(CImage32& image, const CMangaLayer* layer) const {
  if (layer == nullptr || !layer->IsVector()) return;
  DrawVectorHandles(image, layer->GetVectors());
}

void CMangaViewAux::DrawVectorHandles(CImage32& image, const CMangaVectors& vectors) const {
  if (vectors.GetCount() == 0 || vectors.GetActive() == nullptr) return;
  // Several selected objects get white-bordered black handles, a single one the reverse.
  const bool inverted = vectors.CountSelected() > 1;
  for (int i = 0; i < vectors.GetCount(); ++i) {
    if (!vectors.IsSelected(i)) continue;
    const CMangaVector& object = *vectors.GetItem(i);
    const std::vector<CVector2d>& points = object.GetPoints();
    const VectorKind kind = object.GetKind();
    if (points.empty()) {
      // Boxes keep no vertices: their handles are the corners and edge midpoints the press looks for.
      if (object.GetProp().IsFrameable() || kind == VectorKind::Image || kind == VectorKind::Text) {
        for (int k = 0; k < CMangaVector::GetHandleCount(); ++k) {
          const CVector2d h = object.GetHandlePoint(k);
          DrawVertexHandle(image, h.x, h.y, inverted);
        }
      }
      continue;
    }
    const bool lines =
        !(kind == VectorKind::Rect || (kind == VectorKind::Polygon && !object.GetProp().round) ||
          kind == VectorKind::Frame || kind == VectorKind::FrameRect);
    // The line runs through consecutive points and is not closed from the last back to the first.
    // Of the polygons only round ones get it.
    if (lines) {
      for (std::size_t k = 1; k < points.size(); ++k) DrawGuideLine(image, points[k - 1], points[k]);
    }
    const bool active = i == vectors.GetActiveIndex();
    for (std::size_t k = 0; k < points.size(); ++k) {
      // The highlighted vertex takes the opposite colours of its neighbours in either case: with
      // one object selected false becomes true, with several true becomes false. Only the active
      // object can have one.
      const bool held = active && static_cast<std::int32_t>(k) == highlightVertex_;
      DrawVertexHandle(image, points[k].x, points[k].y, inverted != held);
    }
    if (kind == VectorKind::Frame) {
      for (std::size_t k = 0; k < points.size(); ++k) {
        const CVector2d& a = points[k];
        // The remainder wraps the last edge back to the first point: with four points, edge 3
        // joins points 3 and 0. These midpoint handles never show the highlight.
        const CVector2d& b = points[(k + 1) % points.size()];
        DrawVertexHandle(image, (a.x + b.x) / 2, (a.y + b.y) / 2, inverted);
      }
    }
  }
}

void CMangaViewAux::DrawMaterialHandles(CImage32& image, const CMangaLayer* layer) {
  // The button bar is there only while this paint draws it.
  buttonBar_ = NRECT();
  // The bar has been reset by now, so every early return leaves it empty and no rectangle of an
  // earlier paint remains.
  if (layer == nullptr) return;
  const CMangaLayerOverlay& overlay = layer->GetOverlay();
  const TMangaToolState* tool = view_->GetToolState();
  if (!overlay.HasItems() || tool == nullptr || !tool->IsObjectTool()) return;
  const CMangaLayerOverlay::Items& items = overlay.GetItems();
  const std::int32_t active = items.GetActiveIndex();
  for (int i = 0; i < items.GetCount(); ++i) {
    const CMangaLayerOverlayData& item = *items.GetItem(i);
    const std::uint8_t alpha = i == active ? kActiveItemAlpha : kOtherItemAlpha;
    if (item.IsPolygon()) {
      const std::vector<CVector2d>& points = item.GetProp().points;
      for (std::size_t k = 0; k < points.size(); ++k) {
        DrawGuideLine(image, points[k], points[(k + 1) % points.size()], alpha);
      }
      // Every item gets its outline, fainter when not active, but only the active one gets
      // handles. Polygons have them at the vertices and edge midpoints, other items at the points
      // of `GetOutline`.
      if (i != active) continue;
      for (const CVector2d& p : points) DrawVertexHandle(image, p.x, p.y, false);
      for (std::size_t k = 0; k < points.size(); ++k) {
        const CVector2d& a = points[k];
        const CVector2d& b = points[(k + 1) % points.size()];
        DrawVertexHandle(image, (a.x + b.x) / 2, (a.y + b.y) / 2, false);
      }
      continue;
    }
    CVector2d corners[4];
    item.GetCorners(corners);
    for (int k = 0; k < 4; ++k)
      DrawGuideLine(image, FloorPoint(corners[k]), FloorPoint(corners[(k + 1) % 4]), alpha);
    if (i != active) continue;
    for (const CVector2d& p : item.GetOutline()) {
      const CVector2d f = FloorPoint(p);
      DrawVertexHandle(image, f.x, f.y, false);
    }
  }

  // The bar follows the loop so that it covers the outlines. Without an active item there is none.
  const CMangaLayerOverlayData* item = items.GetItem(active);
  if (item == nullptr) return;
  const CVector2d anchor = ToScreen(item->GetCentroid().x, item->GetBottomPoint().y);
  // The bar hangs just below the item's lowest point: an anchor at (300.5, 200) puts its corner at
  // (240, 205).
  const auto x0 = static_cast<std::int32_t>(anchor.x - 60);
  const auto y0 = static_cast<std::int32_t>(anchor.y + 5);
  buttonBar_ = NRECT(x0, y0, kIconCount * kIconSize, kIconSize);
  image.FillRect(x0, y0, buttonBar_.w, buttonBar_.h, kWhite);
  // The bar belongs to the active layer's items, which the engine's tests read.
  const CMangaEngine& engine = *view_->GetEngine();
  const bool own = engine.GetActiveLayer() == layer;
  // The entries must keep the order of `icons_`, as the loop below uses one index for both. For a
  // layer that is not the active one, position decides: of three items, the one at index 2 cannot
  // be raised and the one at index 0 cannot be lowered.
  const bool disabled[kIconCount] = {
      !item->IsImage(),                                                      // rotate
      own ? !engine.CanRaiseOverlayItem() : active == items.GetCount() - 1,  // raise
      own ? !engine.CanLowerOverlayItem() : active == 0,                     // lower
      false,                                                                 // delete
      item->IsImage(),                                                       // properties
  };
  for (std::int32_t j = 0; j < kIconCount; ++j) {
    TBltOp32 op;
    op.op = OpCode(BlendOp::Normal);
    // A disabled icon is only blended more weakly over the white bar; it keeps its place, so the
    // other buttons do not move.
    op.opacity = disabled[j] ? kDisabledButton : 255;
    image.BltImage(op, x0 + kIconSize * j, y0, icons_[j]);
  }
}

}  // namespace zenk
