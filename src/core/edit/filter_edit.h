#pragma once
// The bracket every image filter puts around its work on the active raster layer: the begin records the
// layer's plane inside the rectangle the filter changes (the filter's rectangle, the whole plane or the
// selection's tiles, or more where a filter rewrites whole cells) as one undo step; the end frees the
// tiles the filter emptied and refreshes that rectangle. The filter must not change pixels outside it.
#include <string>

#include "core/raster/geom/rect.h"

namespace zenk {

class CEditContext;
class CMangaEngine;

/// The rectangle a filter may change, in layer coordinates; empty for a layer that is not raster.
NRECT FilterEditRect(const CMangaEngine& engine);
/// `changed` is in layer coordinates and contains `FilterEditRect`.
void BeginFilterEdit(CEditContext* event, const std::string& caption, const NRECT& changed);
void EndFilterEdit(CEditContext* event, const NRECT& changed);

}  // namespace zenk
