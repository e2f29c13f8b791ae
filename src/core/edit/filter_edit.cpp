/*
 * Works out which rectangle of the active raster layer a filter may touch, stores its old pixels
 * for undo before the passes run, and tidies and repaints it afterwards. The functions keep no
 * state between calls: each asks the engine for the active layer again, so the same layer must
 * stay active, and the same rectangle be passed, from begin to end.
 */
#include "core/edit/filter_edit.h"

#include "core/edit/edit_context.h"
#include "core/edit/edit_frame.h"
#include "core/engine/manga_engine.h"
#include "core/engine/undo/manga_undo.h"

namespace zenk {

NRECT FilterEditRect(const CMangaEngine& engine) {
  const CMangaLayer* layer = engine.GetActiveLayer();
  if (layer == nullptr || !layer->IsRaster()) return NRECT();
  if (const CMangaSelect* select = GetActiveSelection(engine)) {
    // Mask bounds are in document coordinates: a mask starting at x = 100 on a layer with offset
    // 30 gives 70. Nothing clips the result to the plane, so it can start below zero.
    NRECT rect = select->GetMask().GetUsedBounds();
    rect.x -= layer->GetOffsetX();
    rect.y -= layer->GetOffsetY();
    return rect;
  }
  return NRECT(0, 0, layer->GetWidth(), layer->GetHeight());
}

void BeginFilterEdit(CEditContext* event, const std::string& caption, const NRECT& changed) {
  if (event == nullptr || event->GetEngine() == nullptr || event->GetUndo() == nullptr) return;
  CMangaEngine& engine = *event->GetEngine();
  const CMangaLayer* layer = engine.GetActiveLayer();
  if (layer == nullptr) return;
  const NRECT& rect = changed;
  CMangaUndo& undo = *event->GetUndo();
  if (layer->Is32bpp()) undo.PushPixels32(layer->GetTile32(), rect, engine.GetActiveIndex(), caption);
  if (layer->Is8bpp()) undo.PushPixels8(layer->GetTile8(), rect, engine.GetActiveIndex(), caption);
  if (layer->Is1bpp()) undo.PushPixels1(layer->GetTile1(), rect, engine.GetActiveIndex(), caption);
}

void EndFilterEdit(CEditContext* event, const NRECT& changed) {
  if (event == nullptr || event->GetEngine() == nullptr) return;
  CMangaEngine& engine = *event->GetEngine();
  CMangaLayer* layer = engine.GetActiveLayer();
  if (layer == nullptr || !layer->IsRaster()) return;
  if (layer->Is32bpp()) layer->GetTile32().FreeEmptyTiles();
  if (layer->Is8bpp()) layer->GetTile8().FreeEmptyTiles();
  if (layer->Is1bpp()) layer->GetTile1().FreeEmptyTiles();
  RefreshLayerNRect(event->GetView(), *layer, changed);
}

}  // namespace zenk
