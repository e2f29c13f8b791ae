/*
 * Draws the shapes of the selection tools into the active mask, moves the mask, and crops the
 * document to it. Rectangle and ellipse are reduced to a box and, unless the box is plain, a
 * polygon, which SelectBox draws; the lasso and the wand follow the same sequence themselves. That
 * sequence is fixed: read the old bounds, record the mask, free its tiles when replacing, draw,
 * rebuild the outline, then refresh the old and new areas together. The wand finds its region in a
 * separate plane first, so a failed search leaves the mask alone.
 */
#include "core/edit/select_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/base/saturate.h"
#include "core/edit/bucket_fill.h"
#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/edit/mask_grow.h"
#include "core/edit/select_commands.h"
#include "core/engine/engine_busy.h"
#include "core/engine/layer_overlay.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/raster/blend/blend_op.h"
#include "core/raster/draw/polygon_fill.h"
#include "core/raster/geom/bezier.h"
#include "core/raster/geom/shape.h"
#include "core/raster/pixel/image32.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

/// The captions of one selection edit, by mode.
using TCaptions = std::array<const char*, 3>;

constexpr TCaptions kRectCaptions{"Select (Rect)", "Select (+Rect)", "Select (-Rect)"};
constexpr TCaptions kEllipseCaptions{"Select (Ellipse)", "Select (+Ellipse)", "Select (-Ellipse)"};
constexpr TCaptions kPolygonCaptions{"Select (Polygon)", "Select (+Polygon)", "Select (-Polygon)"};
constexpr TCaptions kAutoCaptions{"Select (Auto)", "Select (+Auto)", "Select (-Auto)"};

// The mode's value is the index, so each caption table must keep the order replace, add, subtract:
// Subtract is 2 and picks "Select (-Rect)". No range is checked.
const char* Caption(const TCaptions& captions, SelectMode mode) {
  return captions[static_cast<std::size_t>(mode)];
}

std::int32_t Kind(SelectShape shape) {
  return static_cast<std::int32_t>(shape);
}

// A plain cast of a double outside the 32-bit range is undefined, and a far drag in a zoomed-out
// view can produce large values, so the conversion goes through SaturateCast.
std::int32_t Trunc(double v) {
  return SaturateCast<std::int32_t>(v);
}

/// The selection an edit changes, with what it needs; a null select refuses the edit.
struct TTarget {
  CMangaEngine* engine = nullptr;
  CMangaSelect* select = nullptr;
  CMangaUndo* undo = nullptr;
  // Source of the tool settings read during an edit, such as smoothing, rounding and the wand's
  // reference.
  const CMangaControl* control = nullptr;
  std::int32_t index = -1;
};

// Tools read their settings from the control, so a missing control refuses the edit as well. On
// refusal, select stays null and the caller stops there.
TTarget FindTarget(const CEditContext* event) {
  TTarget target;
  if (IsEngineBusy() || event == nullptr || event->GetEngine() == nullptr || event->GetUndo() == nullptr ||
      event->GetControl() == nullptr) {
    return target;
  }
  target.engine = event->GetEngine();
  target.select = target.engine->GetActiveSelect();
  target.undo = event->GetUndo();
  target.control = event->GetControl();
  target.index = target.engine->GetSelects().GetActiveIndex();
  return target;
}

NRECT WholeMask(const CMangaSelect& select) {
  return NRECT(0, 0, select.GetWidth(), select.GetHeight());
}

/// Records the mask inside `rect` (the whole mask when replacing) under the caption.
void Record(const TTarget& target, NRECT rect, SelectMode mode, const char* caption) {
  // Replacing frees every tile, so undo needs the whole mask; adding and subtracting change
  // nothing outside the rectangle.
  if (mode == SelectMode::Replace) rect = WholeMask(*target.select);
  NRECT clipped;
  // A shape may reach over the canvas edge. On a 100 x 100 mask, (-20, 10, 50, 50) is recorded as
  // (0, 10, 30, 50).
  NRECT::Intersect(clipped, rect, WholeMask(*target.select));
  target.undo->PushSelection(target.select->GetMask(), clipped, target.index, target.select->GetShapeKind(),
                             caption);
}

// Subtracting is drawing with 0, so all three modes share the same fill calls.
std::uint8_t FillValue(SelectMode mode) {
  return mode == SelectMode::Subtract ? 0 : 255;
}

PolyFillOption Options(bool antiAlias) {
  PolyFillOption options;
  options.antiAlias = antiAlias;
  options.fourRows = antiAlias;
  return options;
}

/// The square that holds a w2 x h2 box turned in any way about (cx, cy), with a margin.
NRECT TurnedSquare(double cx, double cy, double w2, double h2) {
  // The diagonal of the box bounds it at any angle; the factor and the 10 pixels are margin. For
  // 30 x 40 the half diagonal is 25, so the side is 25 * 2 * 1.414 + 10, about 80.7.
  const double side = std::hypot(w2 / 2.0, h2 / 2.0) * 2.0 * std::numbers::sqrt2 + 10.0;
  return NRECT(Trunc(cx - side / 2.0), Trunc(cy - side / 2.0), Trunc(side), Trunc(side));
}

/// The box of a polygon's points, truncated outward by the pixel it reaches into.
NRECT PointsBox(const std::vector<CVector2d>& points) {
  // Needs at least one point, as front() of an empty vector is undefined.
  double x0 = points.front().x;
  double y0 = points.front().y;
  double x1 = x0;
  double y1 = y0;
  for (const CVector2d& p : points) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // Floor and ceil go outward for negative values too: -0.5 becomes -1, where truncation would
  // give 0. Points from 2.3 to 7.1 give left 2 and width 6.
  const std::int32_t left = Trunc(std::floor(x0));
  const std::int32_t top = Trunc(std::floor(y0));
  return NRECT(left, top, Trunc(std::ceil(x1)) - left, Trunc(std::ceil(y1)) - top);
}

/// The change is drawn; now the shape kind, the outline and the refresh.
void Finish(CEditContext* event, CMangaSelect& select, SelectMode mode, NRECT changed,
            const NRECT& oldBounds) {
  // The old bounds are joined in so that parts which are no longer selected are redrawn too. The
  // kind and the outline must be set before this call, which only refreshes.
  changed.Union(oldBounds);
  if (mode == SelectMode::Replace) {
    RefreshSelectionRegion(event->GetView(), select, changed.x, changed.y, changed.w, changed.h);
  } else {
    RefreshSelectionRect(event->GetView(), select, changed.x, changed.y, changed.w, changed.h);
  }
}

/// Clears a selection that has any tile, as "Select (Clear)".
void ClearInstead(CEditContext* event, const CMangaSelect& select) {
  // Without the tile test, every empty click on an empty selection would add an undo step.
  // EditSelectClear looks up the target again, so no busy guard may be held here.
  if (select.GetMask().HasAnyTile()) EditSelectClear(event);
}

/// Shared by the rectangle and the ellipse once the box is known and not empty.
void SelectBox(CEditContext* event, const TTarget& target, SelectMode mode, const NRECT& changed,
               const char* caption, std::int32_t replaceKind, const std::vector<CVector2d>* polygon) {
  CMangaSelect& select = *target.select;
  CImageTile8& mask = select.GetMask();
  // Read before the tiles are freed; afterwards the extent of the old selection is lost.
  const NRECT oldBounds = mask.GetUsedBounds();
  Record(target, changed, mode, caption);
  if (mode == SelectMode::Replace) {
    mask.FreeTiles();
    select.SetShapeKind(replaceKind);
  } else {
    // Adding to or cutting from a selection need not leave a rectangle, so the kind falls back to
    // free form.
    select.SetShapeKind(Kind(SelectShape::FreeForm));
  }
  const std::uint8_t value = FillValue(mode);
  // A null polygon stands for an upright box, which is filled in whole pixels without smoothing.
  if (polygon == nullptr) {
    mask.FillRect(changed.x, changed.y, changed.w, changed.h, value);
  } else {
    PolyFillOption options = Options(target.control->selectAA);
    FillPolygonTile8(mask, *polygon, value, 255, options);
  }
  // Only here is the mask known to be exactly this one box, so its outline comes from the numbers.
  // In every other case it has to be built from the mask.
  if (polygon == nullptr && mode == SelectMode::Replace) {
    select.GetAnts().BuildRect(mask.GetWidth(), mask.GetHeight(), changed.x, changed.y, changed.w, changed.h);
  } else {
    select.GetAnts().Build(mask);
  }
  Finish(event, select, mode, changed, oldBounds);
}

/// The layer's plane at its pixel offset in a document-sized copy, with the layer's material items
/// laid over a colour plane; the region is then found in document pixels.
bool FloodLayer(const CMangaEngine& engine, const CMangaLayer& layer, CImageTile8& mark, std::int32_t x,
                std::int32_t y) {
  const std::int32_t w = engine.GetWidth();
  const std::int32_t h = engine.GetHeight();
  const std::int32_t ox = layer.GetOffsetX();
  const std::int32_t oy = layer.GetOffsetY();
  // Vector layers have no plane to search, so they are drawn into a cleared canvas-sized image,
  // where (x, y) needs no shift.
  if (layer.IsVector()) {
    CImage32 image(w, h);
    image.Clear();
    layer.RenderVectors(image);
    return FloodFillExact32(image, mark, x, y);
  }
  // A click beside the layer's own plane finds nothing.
  if (!NRECT(ox, oy, layer.GetWidth(), layer.GetHeight()).Contains(x, y)) return false;
  if (layer.Is32bpp()) {
    CImageTile32 copy;
    // Placed at the layer's offset, so both the click and the resulting region stay in document
    // coordinates.
    CopyTilesAtOffset32(layer.GetTile32(), ox, oy, w, h, copy);
    // The items are blended into the copy, so the search sees them while the layer's own pixels
    // stay unchanged.
    if (layer.GetOverlay().HasItems()) {
      TBltOp32 over;
      over.op = OpCode(BlendOp::NormalAlpha);
      copy.BltPlane(over, 0, 0, layer.GetOverlay().GetImage());
    }
    return FloodFillTile32(copy, mark, x, y, 255, nullptr);
  }
  if (layer.Is8bpp()) {
    CImageTile8 copy;
    CopyTilesAtOffset8(layer.GetTile8(), ox, oy, w, h, copy);
    return FloodFillTile8(copy, mark, x, y, 255, nullptr);
  }
  if (layer.Is1bpp()) {
    CImageTile1 copy;
    CopyTilesAtOffset1(layer.GetTile1(), ox, oy, w, h, copy);
    return FloodFillTile1(copy, mark, x, y, 255, nullptr);
  }
  // Other kinds of layer, such as a folder, yield no region, and the wand then changes nothing.
  return false;
}

}  // namespace

void EditSelectRect(CEditContext* event, double x, double y, double w, double h, double w2, double h2,
                    SelectMode mode) {
  const TTarget target = FindTarget(event);
  if (target.select == nullptr) return;
  NormaliseBox(x, y, w, h);
  const double rotation = ViewRotation(event);
  // The centre is taken before the clipping below, as the turned and rounded shapes are built
  // around the centre of the full drag.
  const double cx = x + w / 2.0;
  const double cy = y + h / 2.0;
  const bool round = target.control->selectRound;
  // Only the plain box is clipped: x = -10 with w = 50 becomes x = 0 and w = 40. Clipping a
  // rounded or turned shape would move its corners.
  if (rotation == 0 && !round) {
    const double left = std::max(0.0, x);
    const double top = std::max(0.0, y);
    const double right = std::min<double>(target.select->GetWidth(), x + w);
    const double bottom = std::min<double>(target.select->GetHeight(), y + h);
    // The drag lies wholly beside the canvas or has no area, and counts as an empty one.
    if (right <= left || bottom <= top) {
      ClearInstead(event, *target.select);
      return;
    }
    x = left;
    y = top;
    w = right - left;
    h = bottom - top;
  }
  // A product is 0 as soon as one side is. Both sizes must be empty, because a turned view draws
  // from w2 and h2, not from w and h.
  if (w * h == 0 && w2 * h2 == 0) {
    ClearInstead(event, *target.select);
    return;
  }
  const NRECT changed =
      rotation != 0 ? TurnedSquare(cx, cy, w2, h2) : NRECT(Trunc(x), Trunc(y), Trunc(w), Trunc(h));
  const char* caption = Caption(kRectCaptions, mode);
  if (rotation == 0 && !round) {
    SelectBox(event, target, mode, changed, caption, Kind(SelectShape::Rectangle), nullptr);
    return;
  }
  CShape shape;
  const double ratio = target.control->selectRoundRatio;
  if (rotation != 0) {
    if (round) {
      shape.SetRoundRectRotated(cx, cy, w2, h2, rotation, ratio);
    } else {
      shape.SetRectRotated(cx, cy, w2, h2, rotation);
    }
  } else {
    shape.SetRoundRectRotated(cx, cy, w, h, 0.0, ratio);
  }
  // Kept as free form because the pixels don't fill their box, and trimming treats the Rectangle
  // kind in its own way.
  SelectBox(event, target, mode, changed, caption, Kind(SelectShape::FreeForm), &shape.GetPoints());
}

void EditSelectEllipse(CEditContext* event, double x, double y, double w, double h, double w2, double h2,
                       SelectMode mode) {
  const TTarget target = FindTarget(event);
  if (target.select == nullptr) return;
  NormaliseBox(x, y, w, h);
  if (w * h == 0 && w2 * h2 == 0) {
    ClearInstead(event, *target.select);
    return;
  }
  const double rotation = ViewRotation(event);
  const double cx = x + w / 2.0;
  const double cy = y + h / 2.0;
  // Two pixels are added on each side of the upright ellipse, so x = 10 and w = 20 cover 8 to 32,
  // which leaves room for edge pixels touched by the fill.
  const NRECT changed = rotation != 0 ? TurnedSquare(cx, cy, w2, h2)
                                      : NRECT(Trunc(x - 2), Trunc(y - 2), Trunc(w + 4), Trunc(h + 4));
  CShape shape;
  if (rotation != 0) {
    shape.SetEllipseRotated(cx, cy, w2, h2, rotation);
  } else {
    shape.SetEllipseRotated(cx, cy, w, h, 0.0);
  }
  SelectBox(event, target, mode, changed, Caption(kEllipseCaptions, mode), Kind(SelectShape::FreeForm),
            &shape.GetPoints());
}

void EditSelectPolygon(CEditContext* event, CShape* points, SelectMode mode) {
  if (points == nullptr) return;
  std::vector<CVector2d> outline;
  // Swapped out before any other check of the edit, so the caller's points are emptied even when
  // it is refused.
  outline.swap(points->GetPoints());
  const TTarget target = FindTarget(event);
  if (target.select == nullptr || outline.size() < 3) return;
  if (target.control->selectRound) {
    CBezierPath path;
    path.SetClosedSpline(outline, target.control->selectRoundRatio);
    outline.clear();
    path.Flatten(outline);
    // Checked again because flattening makes a new list; leaving here is still ahead of Record.
    if (outline.size() < 3) return;
  }
  // The box of the polygon as filled: a rounded outline may reach beyond its points.
  NRECT changed = PointsBox(outline);
  // One more pixel on each side, so that the recorded area has room for smoothed edge pixels.
  changed.Inflate(1, 1);
  CMangaSelect& select = *target.select;
  CImageTile8& mask = select.GetMask();
  const NRECT oldBounds = mask.GetUsedBounds();
  Record(target, changed, mode, Caption(kPolygonCaptions, mode));
  if (mode == SelectMode::Replace) mask.FreeTiles();
  select.SetShapeKind(Kind(SelectShape::FreeForm));
  PolyFillOption options = Options(target.control->selectAA);
  // The rules differ where the outline crosses itself: odd-even leaves an area enclosed twice
  // unselected, while non-zero selects it if both turns run the same way.
  if (target.control->selectOddEven) {
    FillPolygonTile8(mask, outline, FillValue(mode), 255, options);
  } else {
    FillPolygonTile8NonZero(mask, outline, FillValue(mode), 255, options);
  }
  select.GetAnts().Build(mask);
  changed.Union(oldBounds);
  RefreshSelectionRect(event->GetView(), select, changed.x, changed.y, changed.w, changed.h);
}

void EditSelectAuto(CEditContext* event, std::int32_t x, std::int32_t y, SelectMode mode, std::int32_t extend,
                    const TProgressCallback& progress) {
  const TTarget target = FindTarget(event);
  if (target.select == nullptr) return;
  CMangaEngine& engine = *target.engine;
  CEditProgressScope window(*event, true);
  // The region is collected apart from the mask, so it can be grown and smoothed without affecting
  // the existing selection.
  CImageTile8 region;
  region.Resize(engine.GetWidth(), engine.GetHeight());
  bool found = false;
  if (target.control->wandType == static_cast<std::int32_t>(BucketReference::ActiveLayer)) {
    const CMangaLayer* layer = engine.GetActiveLayer();
    if (layer != nullptr) found = FloodLayer(engine, *layer, region, x, y);
  } else {
    found = FloodFillMerged(engine, region, x, y, 255, target.control->wandRef, nullptr);
    // The composed rows show the canvas as it is now; kept, the next click of the wand or the
    // bucket would search the picture of this one.
    engine.FreeRowBuffers();
  }
  // A grow that returns false clears `found`, and the next line leaves before anything is
  // recorded.
  if (found && extend > 0) found = GrowMask8(region, extend, progress);
  if (!found || !region.HasAnyTile()) return;
  // Done before the region's bounds are read below, so the recorded area includes whatever
  // smoothing touched.
  if (target.control->wandAA) SmoothMaskEdges(region, region.GetUsedBounds());
  CMangaSelect& select = *target.select;
  CImageTile8& mask = select.GetMask();
  const NRECT oldBounds = mask.GetUsedBounds();
  const NRECT changed = region.GetUsedBounds();
  Record(target, changed, mode, Caption(kAutoCaptions, mode));
  select.SetShapeKind(Kind(SelectShape::FreeForm));
  if (mode == SelectMode::Replace) mask.FreeTiles();
  TBltOp8 op;
  // Replace needs no operation of its own: adding the region to the emptied mask leaves just the
  // region.
  op.op = OpCode(mode == SelectMode::Subtract ? BlendOp::Subtract : BlendOp::Add);
  mask.BltPlane(op, 0, 0, region);
  select.GetAnts().Build(mask);
  Finish(event, select, mode, changed, oldBounds);
}

void EditSelectMove(CEditContext* event, std::int32_t dx, std::int32_t dy) {
  const TTarget target = FindTarget(event);
  if (target.select == nullptr) return;
  CMangaSelect& select = *target.select;
  CImageTile8& mask = select.GetMask();
  const NRECT oldBounds = mask.GetUsedBounds();
  // Passed as Replace to record the whole mask, because a move changes both the place it leaves
  // and the one it reaches.
  Record(target, WholeMask(select), SelectMode::Replace, "Select (Move)");
  // Old and new positions can overlap, so the shifted pixels are read from a copy while the mask
  // is rebuilt from nothing.
  CImageTile8 copy;
  copy.CopyFrom(mask);
  mask.FreeTiles();
  mask.CopyPlane(dx, dy, copy);
  // Tiles left without a selected pixel are dropped before the outline and the used bounds are
  // taken from the mask. The shape kind is not touched by a move.
  mask.FreeEmptyTiles();
  select.GetAnts().Build(mask);
  NRECT changed = mask.GetUsedBounds();
  changed.Union(oldBounds);
  RefreshSelectionRegion(event->GetView(), select, changed.x, changed.y, changed.w, changed.h);
}

bool CanTrimToSelection(const CEditContext* event) {
  const TTarget target = FindTarget(event);
  if (target.select == nullptr) return false;
  // Painted bounds, not used bounds: a tile may exist without holding a selected pixel.
  const NRECT bounds = target.select->GetMask().GetPaintedBounds();
  return bounds.w > 0 && bounds.h > 0;
}

std::uint32_t EditTrimToSelection(CEditContext* event, const TProgressCallback& progress) {
  // A mask with tiles but no selected pixel would crop to nothing.
  if (!CanTrimToSelection(event)) return 0;
  // The pointers need no tests here, since CanTrimToSelection has just found the event, the engine
  // and the active selection.
  CMangaEngine& engine = *event->GetEngine();
  CMangaSelect& select = *engine.GetActiveSelect();
  // Kept in a local because the mask may be cleared below, before the crop uses these numbers.
  const NRECT bounds = select.GetMask().GetPaintedBounds();
  {
    // The inner block ends the busy state before the view is told to redraw.
    const CEngineBusyGuard busy;
    if (select.GetShapeKind() == Kind(SelectShape::Rectangle)) {
      select.Clear();
      select.SetShapeKind(Kind(SelectShape::Empty));
    }
    engine.ChangeCanvasSize(bounds.x, bounds.y, bounds.w, bounds.h, progress);
  }
  if (event->GetView() != nullptr) event->GetView()->InvalidateAll();
  return 0x11;
}

bool FloodFillExact32(const CImage32& image, CImageTile8& mark, std::int32_t x, std::int32_t y) {
  const std::int32_t w = image.GetWidth();
  const std::int32_t h = image.GetHeight();
  if (x < 0 || y < 0 || x >= w || y >= h) return false;
  const std::uint32_t* pixels = image.GetPixels();
  const std::uint32_t seed = pixels[x + std::int64_t{y} * w];
  // A marked pixel no longer matches, which is what ends the search. Marks present at the start
  // therefore act as walls, so the plane should come in empty.
  const auto matches = [&](std::int32_t px, std::int32_t py) {
    return pixels[px + std::int64_t{py} * w] == seed && mark.GetPixel(px, py) == 0;
  };
  std::vector<std::pair<std::int32_t, std::int32_t>> seeds{{x, y}};
  // Indexed because the list grows during the loop, which may move its storage; the pair is copied
  // out below for the same reason.
  for (std::size_t next = 0; next < seeds.size(); ++next) {
    const auto [sx, sy] = seeds[next];
    // An earlier seed may have filled this run in the meantime, for instance when it was reached
    // from above and below.
    if (!matches(sx, sy)) continue;
    std::int32_t left = sx;
    while (left > 0 && matches(left - 1, sy)) --left;
    std::int32_t right = sx;
    while (right + 1 < w && matches(right + 1, sy)) ++right;
    for (std::int32_t px = left; px <= right; ++px) mark.SetPixel(px, sy, 255);
    // Only columns directly above and below the run are tested, so a pixel that touches just at a
    // corner is not joined.
    for (const std::int32_t ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool inRun = false;
      for (std::int32_t px = left; px <= right; ++px) {
        const bool match = matches(px, ny);
        // One seed per stretch of matching pixels is enough, as it widens both ways later. A
        // neighbour row of match, match, gap, match gives seeds at the first and fourth pixel.
        if (match && !inRun) seeds.emplace_back(px, ny);
        inRun = match;
      }
    }
  }
  return true;
}

}  // namespace zenk
