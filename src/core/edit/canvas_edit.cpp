/*
 * Turns the canvas, deletes draft layers, and fills, borders or clears the selected area. The
 * edits share one shape: check that they may run, record undo, make the change, refresh, and
 * return a mask of Refresh flags. Undo comes first because the pixel steps are taken from the live
 * plane. Selection masks lie in document coordinates and planes in layer coordinates, so
 * rectangles go through InLayer and masks are placed at the negated layer offset.
 */
#include "core/edit/canvas_edit.h"

#include <string>

#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/edit/mask_grow.h"
#include "core/edit/plane_blend.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_system.h"
#include "core/engine/refresh_mask.h"
#include "core/engine/tool/manga_control.h"
#include "core/engine/undo/manga_undo.h"
#include "core/host/wait_cursor.h"
#include "core/raster/pixel/luma.h"
#include "core/view/manga_view.h"

namespace zenk {
namespace {

// Returned by edits that change the canvas or the set of layers; a result of 0 means that the edit
// was refused or cancelled.
constexpr std::uint32_t kStructureMask = Refresh::LayerPanelLayout | Refresh::DocumentLayout |
                                         Refresh::ObjectPanelLayout | Refresh::NavigatorLayout;
constexpr std::uint32_t kAreaMask = Refresh::DocumentLayout | Refresh::NavigatorLayout | Refresh::LayerList;

struct TTurnRecord {
  CanvasTurn turn;
  std::int32_t code;
  const char* caption;
};

// The undo history numbers the turns in its own order.
constexpr TTurnRecord kTurns[] = {
    {CanvasTurn::Right, 0, "Rotate (Right)"},   {CanvasTurn::Left, 1, "Rotate (Left)"},
    {CanvasTurn::Mirror, 3, "Rotate (Mirror)"}, {CanvasTurn::UpsideDown, 4, "Rotate (Upside Down)"},
    {CanvasTurn::Half, 2, "Rotate (180deg)"},
};

// An 8-bit plane stores ink, not brightness: black has luma 0 and gives 255, white gives 0 and so
// leaves no ink.
std::uint8_t InkOf(std::uint32_t colour) {
  return static_cast<std::uint8_t>(255 - ColorLuma(colour));
}

// Reads the layer's current pixels, so it must run before the edit paints. The callers skip it
// when GrowPlaneForEdit has already recorded the layer.
void PushPlaneRect(CMangaUndo& undo, CMangaLayer& layer, std::int32_t index, const NRECT& rect,
                   const std::string& caption) {
  if (layer.Is32bpp()) undo.PushPixels32(layer.GetTile32(), rect, index, caption);
  if (layer.Is8bpp()) undo.PushPixels8(layer.GetTile8(), rect, index, caption);
  if (layer.Is1bpp()) undo.PushPixels1(layer.GetTile1(), rect, index, caption);
}

// The colour drawn through a coverage mask placed at (dx, dy) of the layer's plane.
void PaintThrough(CMangaLayer& layer, const CImageTile8& mask, std::int32_t dx, std::int32_t dy,
                  std::uint32_t colour, bool keepAlpha) {
  // keepAlpha matters to the 32-bit plane alone, where it swaps the blend that also builds alpha
  // for one that does not. In a 1-bit plane the mask is or-ed in and the colour plays no part.
  if (layer.Is32bpp()) {
    BlendMask(layer.GetTile32(), dx, dy, mask, keepAlpha ? BlendOp::Normal : BlendOp::NormalAlpha, colour);
  } else if (layer.Is8bpp()) {
    BlendMask(layer.GetTile8(), dx, dy, mask, BlendOp::ValueByCoverage, InkOf(colour));
  } else if (layer.Is1bpp()) {
    BlendMask(layer.GetTile1(), dx, dy, mask, BlendOp::Or);
  }
}

NRECT InLayer(NRECT rect, const CMangaLayer& layer) {
  rect.x -= layer.GetOffsetX();
  rect.y -= layer.GetOffsetY();
  return rect;
}

// Anything that is neither 32 nor 8 bits deep is taken as 1-bit, so callers check IsRaster first.
NRECT PlaneRect(const CMangaLayer& layer) {
  if (layer.Is32bpp()) return NRECT(0, 0, layer.GetTile32().GetWidth(), layer.GetTile32().GetHeight());
  if (layer.Is8bpp()) return NRECT(0, 0, layer.GetTile8().GetWidth(), layer.GetTile8().GetHeight());
  return NRECT(0, 0, layer.GetTile1().GetWidth(), layer.GetTile1().GetHeight());
}

NRECT UsedBounds(const CMangaLayer& layer) {
  if (layer.Is32bpp()) return layer.GetTile32().GetUsedBounds();
  if (layer.Is8bpp()) return layer.GetTile8().GetUsedBounds();
  return layer.GetTile1().GetTileBounds();
}

}  // namespace

std::uint32_t EditRotateCanvas(CEditContext* event, CanvasTurn turn) {
  CMangaEngine* engine = event != nullptr ? event->GetEngine() : nullptr;
  if (engine == nullptr || event->GetUndo() == nullptr || engine->IsBusy()) return 0;
  const TTurnRecord* record = nullptr;
  for (const TTurnRecord& r : kTurns) {
    if (r.turn == turn) record = &r;
  }
  if (record == nullptr) return 0;
  const CWaitCursor wait = BeginWaitCursor();
  // The step holds a turn code and a caption, not pixels, which keeps it small whatever the canvas
  // size. A turn without an entry in kTurns has returned before this, so nothing is recorded for
  // it.
  event->GetUndo()->PushCode(static_cast<std::int32_t>(UndoKind::Code), record->code, record->caption);
  const CEditProgressScope progress(*event, false);
  engine->RotateCanvas(turn, progress.Callback());
  engine->MarkModified();
  if (event->GetView() != nullptr) event->GetView()->InvalidateAll();
  return kStructureMask;
}

// Needs two things at once: a layer whose own draft flag is set, the flag the deletion loop goes
// by, and a layer that IsLayerDraft does not count as a draft. A document made up of drafts alone
// is refused, and so is an empty one.
bool CanDeleteDraft(const CMangaEngine& engine) {
  bool draft = false;
  bool kept = false;
  for (std::int32_t i = 0; i < engine.GetLayers().GetCount(); ++i) {
    draft = draft || engine.GetLayerAt(i)->GetDraft();
    kept = kept || !engine.IsLayerDraft(i);
  }
  return draft && kept;
}

std::uint32_t EditDeleteDraft(CEditContext* event) {
  CMangaEngine* engine = event != nullptr ? event->GetEngine() : nullptr;
  if (engine == nullptr || event->GetUndo() == nullptr || engine->IsBusy() || !CanDeleteDraft(*engine))
    return 0;
  {
    // The inner block ends the wait cursor as soon as the document has been recorded, before the
    // layers are deleted.
    const CWaitCursor wait = BeginWaitCursor();
    event->GetUndo()->PushDocument(*engine, "Delete Draft");
  }
  CMangaSystem* system = engine->GetSystem();
  if (system != nullptr) system->SetAntsEnabled(false);
  // A deletion shifts the indices of the layers that follow, so the scan starts again from 0 after
  // each one and stops after a full pass that finds no draft.
  for (bool found = true; found;) {
    found = false;
    for (std::int32_t i = 0; i < engine->GetLayers().GetCount(); ++i) {
      if (engine->GetLayerAt(i)->GetDraft()) {
        engine->DeleteLayer(i);
        found = true;
        break;
      }
    }
  }
  engine->MarkModified();
  engine->SetActiveLayer(engine->GetLayers().GetCount() - 1);
  if (system != nullptr) system->SetAntsEnabled(true);
  if (event->GetView() != nullptr) event->GetView()->InvalidateAll();
  return kStructureMask;
}

std::uint32_t EditFillSelected(CEditContext* event, std::uint32_t colour) {
  CMangaLayer* layer = GetEditableLayer(event);
  if (layer == nullptr || event->IsDragging()) return 0;
  if (!layer->IsRaster()) return kAreaMask;
  CMangaEngine& engine = *event->GetEngine();
  const std::int32_t index = engine.GetActiveIndex();
  const std::string caption = "Fill (Selected)";
  NRECT rect;
  const CMangaSelect* select = GetActiveSelection(engine);
  // A plane that leaves part of the page uncovered grows over it first, recorded with the layer.
  const NRECT area = select != nullptr ? select->GetMask().GetPaintedBounds()
                                       : NRECT(0, 0, engine.GetWidth(), engine.GetHeight());
  const bool grown = GrowPlaneForEdit(*event->GetUndo(), *layer, index, area, caption);
  if (select != nullptr) {
    // Computed after the growth, since a plane that has grown may have a new offset; a rectangle
    // converted earlier would then point at the wrong pixels.
    rect = InLayer(select->GetMask().GetUsedBounds(), *layer);
    if (!grown) PushPlaneRect(*event->GetUndo(), *layer, index, rect, caption);
    PaintThrough(*layer, select->GetMask(), -layer->GetOffsetX(), -layer->GetOffsetY(), colour,
                 layer->IsProtectAlpha());
  } else {
    rect = PlaneRect(*layer);
    if (!grown) PushPlaneRect(*event->GetUndo(), *layer, index, rect, caption);
    // With protected alpha the fill goes through a fill operation, because FillAll would write the
    // colour's own alpha into transparent pixels too.
    if (layer->Is32bpp() && layer->IsProtectAlpha()) {
      TFillOp32 fill;
      fill.mode = 1;
      fill.color = colour;
      layer->GetTile32().FillRectOp(fill, rect.x, rect.y, rect.w, rect.h);
    } else if (layer->Is32bpp()) {
      layer->GetTile32().FillAll(colour);
    } else if (layer->Is8bpp()) {
      layer->GetTile8().FillAll(InkOf(colour));
    } else {
      layer->GetTile1().FillAll(1);
    }
  }
  RefreshLayerNRect(event->GetView(), *layer, rect);
  return kAreaMask;
}

std::uint32_t EditFillSelectedFore(CEditContext* event) {
  if (event == nullptr || event->GetControl() == nullptr) return 0;
  return EditFillSelected(event, event->GetControl()->GetForeColor());
}

std::uint32_t EditFillBorder(CEditContext* event, std::uint32_t colour, BorderPosition position,
                             std::int32_t width, const TProgressCallback& progress) {
  CMangaLayer* layer = GetEditableLayer(event);
  if (layer == nullptr || layer->IsVector()) return 0;
  CMangaEngine& engine = *event->GetEngine();
  const CMangaSelect* select = GetActiveSelection(engine);
  if (select == nullptr || width < 1) return 0;
  if (!layer->IsRaster()) return kAreaMask;
  CImageTile8 band;
  CImageTile8 inner;
  // The selection's mask is copied twice, so growing and shrinking leave the selection itself
  // unchanged.
  band.CopyFrom(select->GetMask());
  inner.CopyFrom(select->GetMask());
  bool done = true;
  // The border is band minus inner. Inside shrinks inner and Outside grows band, leaving the other
  // copy at the selection's edge. Centre splits the width and rounds the outer part up: 5 gives 3
  // outside and 2 inside, 1 gives 1 outside and 0 inside.
  switch (position) {
    case BorderPosition::Inside:
      done = ShrinkMask8(inner, width, progress);
      break;
    case BorderPosition::Outside:
      done = GrowMask8(band, width, progress);
      break;
    case BorderPosition::Centre:
      done = GrowMask8(band, (width + 1) / 2, progress) && ShrinkMask8(inner, width / 2, progress);
      break;
  }
  // A cancelled grow or shrink leaves the document as it was.
  if (!done) return 0;
  BlendPlane(band, 0, 0, inner, BlendOp::Subtract);
  const std::string caption = "Fill (Border)";
  // Grown by the band's bounds, not the selection's, because an outside border can reach past the
  // selection onto parts of the page the plane does not cover yet.
  const bool grown =
      GrowPlaneForEdit(*event->GetUndo(), *layer, engine.GetActiveIndex(), band.GetPaintedBounds(), caption);
  const NRECT rect = InLayer(band.GetUsedBounds(), *layer);
  if (!grown) PushPlaneRect(*event->GetUndo(), *layer, engine.GetActiveIndex(), rect, caption);
  PaintThrough(*layer, band, -layer->GetOffsetX(), -layer->GetOffsetY(), colour, false);
  RefreshLayerNRect(event->GetView(), *layer, rect);
  return kAreaMask;
}

std::uint32_t EditClearSelected(CEditContext* event) {
  CMangaLayer* layer = GetEditableLayer(event);
  if (layer == nullptr || event->IsDragging()) return 0;
  if (!layer->IsRaster()) return kAreaMask;
  CMangaEngine& engine = *event->GetEngine();
  const std::int32_t index = engine.GetActiveIndex();
  const std::string caption = "Clear (Selected)";
  // Clearing does not grow the plane as the fills do: where the layer has no plane there is
  // nothing to erase. Tiles left empty are freed afterwards, within the rectangle that undo has
  // recorded.
  if (const CMangaSelect* select = GetActiveSelection(engine)) {
    const NRECT rect = InLayer(select->GetMask().GetUsedBounds(), *layer);
    PushPlaneRect(*event->GetUndo(), *layer, index, rect, caption);
    const std::int32_t dx = -layer->GetOffsetX();
    const std::int32_t dy = -layer->GetOffsetY();
    if (layer->Is32bpp()) {
      BlendMask(layer->GetTile32(), dx, dy, select->GetMask(), BlendOp::Erase);
      layer->GetTile32().FreeEmptyTilesInRect(rect);
    } else if (layer->Is8bpp()) {
      BlendMask(layer->GetTile8(), dx, dy, select->GetMask(), BlendOp::Subtract);
      layer->GetTile8().FreeEmptyTilesInRect(rect);
    } else {
      BlendMask(layer->GetTile1(), dx, dy, select->GetMask(), BlendOp::Subtract);
      layer->GetTile1().FreeEmptyTilesInRect(rect);
    }
    RefreshLayerNRect(event->GetView(), *layer, rect);
    return kAreaMask;
  }
  const NRECT rect = UsedBounds(*layer);
  // A layer without tiles has nothing to clear, and an empty step would only clutter the history.
  if (rect.IsEmpty()) return kAreaMask;
  PushPlaneRect(*event->GetUndo(), *layer, index, rect, caption);
  // Without a selection the tiles are dropped whole instead of being erased through a mask.
  // Freeing all three planes saves a switch on depth, and the layer is then rebuilt rather than
  // refreshed over a rectangle.
  layer->GetTile32().FreeTiles();
  layer->GetTile8().FreeTiles();
  layer->GetTile1().FreeTiles();
  RefreshLayerRebuild(event->GetView(), *layer);
  return kAreaMask;
}

}  // namespace zenk
