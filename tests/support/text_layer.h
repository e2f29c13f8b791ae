#pragma once
// A text layer made as a document reader makes one: a new layer above the active one holding the
// block's rendered lines. The program itself adds no text layers; they come with the files it reads.
#include <cstdint>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/vector/text/text_balloon.h"

namespace zenk {

inline CMangaLayer* AddTextLayer(CMangaEngine& engine, std::int32_t* index, bool useFolder,
                                 const CTextBalloon& balloon) {
  CMangaLayer* layer = engine.AddLayer32(index, useFolder);
  if (layer == nullptr) return nullptr;
  layer->SetKind(LayerKind::Text);
  layer->GetTextBalloon().CopyFrom(balloon);
  layer->RenderTextBalloon(layer->GetTextBalloon());
  engine.CaptureActiveLayer();
  return layer;
}

}  // namespace zenk
