/*
 * Turns a finished stroke into one undo step, clipped to the layer and taken from the capture that
 * matches its kind. The push has to come before CaptureActiveRect, which overwrites the pixels
 * from before the stroke with the new ones. Recapturing leaves the capture ready to serve the next
 * stroke.
 */
#include "core/brush/stroke_commit.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/undo/manga_undo.h"

namespace zenk {

bool CommitBrushStroke(CMangaEngine& engine, CMangaUndo& undo, const NRECT& area, std::string caption) {
  CMangaLayer* layer = engine.GetActiveLayer();
  if (layer == nullptr || area.IsEmpty()) return false;
  NRECT clipped;
  NRECT::Intersect(clipped, area, NRECT(0, 0, layer->GetWidth(), layer->GetHeight()));
  if (clipped.IsEmpty()) return false;
  const std::int32_t index = engine.GetActiveIndex();
  switch (layer->GetKind()) {
    case LayerKind::Bit32:
      undo.PushPixels32(engine.GetCapture32(), clipped, index, std::move(caption));
      break;
    case LayerKind::Bit8:
      undo.PushPixels8(engine.GetCapture8(), clipped, index, std::move(caption));
      break;
    case LayerKind::Bit1:
      undo.PushPixels1(engine.GetCapture1(), clipped, index, std::move(caption));
      break;
    // Other layer kinds leave here, before the refresh and the modified mark.
    default:
      return false;
  }
  layer->RefreshRect(clipped.x, clipped.y, clipped.w, clipped.h);
  engine.CaptureActiveRect(clipped.x, clipped.y, clipped.w, clipped.h);
  engine.MarkModified();
  return true;
}

}  // namespace zenk
