#pragma once
// Turns an imported colour layer whose visible pixels all have one colour into the lighter layer kind
// that holds it exactly: 1-bit where every such pixel is opaque, else 8-bit with the alpha as ink;
// an 8-bit layer of only 0 and 255 becomes 1-bit. The layer colour becomes that colour.
#include "core/engine/manga_layer.h"

namespace zenk {

/// True when the layer changed (and was refreshed); false leaves it as it was.
bool ReduceBitDepth(CMangaLayer& layer);

}  // namespace zenk
