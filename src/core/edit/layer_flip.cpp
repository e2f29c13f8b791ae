/*
 * Flips the active layer left to right or top to bottom, either whole or within the selection.
 * FlipLayer chooses the path: vector layers flip their selected objects, a free-form selection
 * goes through FlipMasked together with its mask, and other raster cases go through
 * FlipLayerPlane. Selection boxes start in canvas coordinates and are moved by the layer offset
 * before they touch a plane. The undo step is recorded before pixels change, and each path must
 * record it only once.
 */
#include "core/edit/layer_flip.h"

#include <vector>

#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/edit/plane_blend.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/undo/manga_undo.h"
#include "core/vector/manga_vector.h"

namespace zenk {
namespace {

// Without a selection the whole layer is stored and the plane flips itself, ignoring rect. With
// one, rect is in plane coordinates and only that area changes.
template <class Plane>
void FlipLayerPlane(CMangaUndo& undo, CMangaLayer& layer, std::int32_t index, Plane& plane,
                    const CMangaSelect* select, const NRECT& rect, bool mirror, const std::string& caption,
                    bool recorded) {
  if (select == nullptr) {
    undo.PushLayer(layer, index, caption);
    if (mirror) {
      plane.Mirror({});
    } else {
      plane.UpsideDown({});
    }
    return;
  }
  // When growing the plane has already recorded the step, a second push would make the user undo
  // twice.
  if (!recorded) PushPlanePixels(undo, plane, rect, index, caption);
  FlipRect(plane, rect, mirror, {});
}

// Returns the refresh mask for the caller, or 0 when there is no editable layer or the selection
// holds no painted pixel.
std::uint32_t FlipLayer(CEditContext* event, bool mirror) {
  CMangaLayer* layer = GetEditableLayer(event);
  if (layer == nullptr) return 0;
  CMangaEngine& engine = *event->GetEngine();
  CMangaUndo& undo = *event->GetUndo();
  const std::int32_t index = engine.GetActiveIndex();
  const std::string caption = mirror ? "Layer Edit (Mirror)" : "Layer Edit (Upside Down)";
  CMangaSelect* select = GetActiveSelection(engine);
  NRECT box;
  if (select != nullptr) box = select->GetMask().GetPaintedBounds();
  if (select != nullptr && box.IsEmpty()) return 0;  // tiles but no pixel: nothing to flip
  const bool freeForm = select != nullptr && !select->IsNotFreeForm();
  // A selection reaching past the plane grows it first, so that ink mirrored out of the plane is kept.
  // The free-form step records the whole layer along with the selection anyway.
  if (freeForm && layer->IsRaster()) {
    // Recorded before FitPlane, so that the step holds the plane at its old size and offset.
    undo.PushLayerFlip(*layer, index, *select, caption);
    if (PlaneMissesArea(*layer, box)) layer->FitPlane(0, 0);
  }
  const bool grown = select != nullptr && !freeForm && layer->IsRaster() &&
                     GrowPlaneForEdit(undo, *layer, index, box, caption);
  // Worked out after any growing, because that may change the layer offset. Box itself stays in
  // canvas coordinates for the mask.
  NRECT rect = box;
  if (!rect.IsEmpty()) {
    rect.x -= layer->GetOffsetX();
    rect.y -= layer->GetOffsetY();
  }

  if (layer->IsVector()) {
    // One step for the objects too, so that the flip can be undone like every raster path.
    undo.PushLayer(*layer, index, caption);
    CMangaVectors& objects = layer->GetVectors();
    for (std::int32_t i = 0; i < objects.GetCount(); ++i) {
      if (!objects.IsSelected(i)) continue;
      if (mirror) {
        objects.GetItem(i)->CanvasMirror();
      } else {
        objects.GetItem(i)->CanvasUpsideDown();
      }
    }
  } else if (layer->IsRaster()) {
    if (freeForm) {
      const std::int32_t dx = -layer->GetOffsetX();
      const std::int32_t dy = -layer->GetOffsetY();
      // The layer has one depth, so a single call of these three runs.
      if (layer->Is32bpp()) FlipMasked(layer->GetTile32(), select->GetMask(), box, dx, dy, mirror);
      if (layer->Is8bpp()) FlipMasked(layer->GetTile8(), select->GetMask(), box, dx, dy, mirror);
      if (layer->Is1bpp()) FlipMasked(layer->GetTile1(), select->GetMask(), box, dx, dy, mirror);
      // The mask turns with the ink, so that the selection still covers it. This has to come after
      // FlipMasked, which needs the mask in its old shape to cut out the right pixels.
      FlipRect(select->GetMask(), box, mirror, {});
      RefreshSelectionRegion(event->GetView(), *select, box.x, box.y, box.w, box.h);
    } else if (layer->Is32bpp()) {
      FlipLayerPlane(undo, *layer, index, layer->GetTile32(), select, rect, mirror, caption, grown);
    } else if (layer->Is8bpp()) {
      FlipLayerPlane(undo, *layer, index, layer->GetTile8(), select, rect, mirror, caption, grown);
    } else {
      FlipLayerPlane(undo, *layer, index, layer->GetTile1(), select, rect, mirror, caption, grown);
    }
  }
  RefreshLayer(event->GetView(), *layer);
  return Refresh::LayerList | Refresh::NavigatorLayout | Refresh::DocumentRepaint;
}

}  // namespace

template <class Plane>
void FlipRect(Plane& plane, const NRECT& rect, bool mirror, const TProgressCallback& progress) {
  if (rect.w <= 0 || rect.h <= 0) return;
  // Each line is read whole before any of it is written back, so the buffer holds the rectangle's
  // full width (or height), not the plane's.
  const std::int32_t lines = mirror ? rect.h : rect.w;
  // A mirror handles one row at a time and the other flip one column. With x 10 and width 4,
  // column 10 receives the old pixel of column 13, so 1 2 3 4 becomes 4 3 2 1.
  const std::int32_t length = mirror ? rect.w : rect.h;
  std::vector<typename Plane::Value> buffer(static_cast<std::size_t>(length));
  for (std::int32_t i = 0; i < lines; ++i) {
    for (std::int32_t j = 0; j < length; ++j) {
      buffer[j] = mirror ? plane.GetPixel(rect.x + j, rect.y + i) : plane.GetPixel(rect.x + i, rect.y + j);
    }
    for (std::int32_t j = 0; j < length; ++j) {
      const auto value = buffer[length - 1 - j];
      if (mirror) {
        plane.SetPixel(rect.x + j, rect.y + i, value);
      } else {
        plane.SetPixel(rect.x + i, rect.y + j, value);
      }
    }
    ReportProgressRatio(progress, i + 1, lines);
  }
}

template <class Plane>
void FlipMasked(Plane& plane, const CImageTile8& mask, const NRECT& rect, std::int32_t dx, std::int32_t dy,
                bool mirror) {
  // The copy must be taken before the next step removes the selected ink from the plane. Then the
  // plane keeps what lies outside the mask and the copy what lies inside; only the copy is
  // flipped, and the two are combined, so unselected ink inside the box stays where it was.
  Plane cut;
  cut.CopyFrom(plane);
  BlendMask(plane, dx, dy, mask, RemoveSelectedOp<Plane>());
  BlendMask(cut, dx, dy, mask, KeepSelectedOp<Plane>());
  // The box comes in mask coordinates: x 150 with dx -100 is column 50 of the plane.
  NRECT shifted = rect;
  shifted.x += dx;
  shifted.y += dy;
  FlipRect(cut, shifted, mirror, {});
  BlendPlane(plane, 0, 0, cut, CombineOp<Plane>());
}

// The template bodies live in this source file, so other sources can link only against the plane
// types listed here. A new plane type needs its own lines.
template void FlipRect(CImageTile32&, const NRECT&, bool, const TProgressCallback&);
template void FlipRect(CImageTile8&, const NRECT&, bool, const TProgressCallback&);
template void FlipRect(CImageTile1&, const NRECT&, bool, const TProgressCallback&);
template void FlipMasked(CImageTile32&, const CImageTile8&, const NRECT&, std::int32_t, std::int32_t, bool);
template void FlipMasked(CImageTile8&, const CImageTile8&, const NRECT&, std::int32_t, std::int32_t, bool);
template void FlipMasked(CImageTile1&, const CImageTile8&, const NRECT&, std::int32_t, std::int32_t, bool);

std::uint32_t EditLayerMirror(CEditContext* event) {
  return FlipLayer(event, true);
}

std::uint32_t EditLayerUpsideDown(CEditContext* event) {
  return FlipLayer(event, false);
}

}  // namespace zenk
