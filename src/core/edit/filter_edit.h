#pragma once
// The bracket every image filter puts around its work on the active raster layer: the begin records the
// layer's plane inside the filter's rectangle (the whole plane, or the selection's tiles) as one undo
// step; the end frees the tiles the filter emptied and refreshes that rectangle. The filter must not
// change pixels outside it.
#include <string>

#include "core/raster/geom/rect.h"

namespace zenk {

class CEditContext;
class CMangaEngine;

/// The rectangle a filter may change, in layer coordinates; empty for a layer that is not raster.
NRECT FilterEditRect(const CMangaEngine& engine);
void BeginFilterEdit(CEditContext* event, const std::string& caption);
void EndFilterEdit(CEditContext* event);

}  // namespace zenk
