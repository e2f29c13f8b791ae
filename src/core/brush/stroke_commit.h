#pragma once
// The end of a stroke on the active layer: one undo step from the layer's copy taken before the stroke,
// then the copy and the layer's derived images brought up to date over what the stroke changed.
#include <string>

#include "core/raster/geom/rect.h"

namespace zenk {

class CMangaEngine;
class CMangaUndo;

/// `area` is the stroke's changed area in layer coordinates; nothing happens when it is empty.
/// True when a step was pushed.
bool CommitBrushStroke(CMangaEngine& engine, CMangaUndo& undo, const NRECT& area,
                       std::string caption = "Brush");

}  // namespace zenk
