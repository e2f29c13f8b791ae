#pragma once
// The grid of a view, drawn on the pipeline's intermediate image where canvas point (X, Y) lies at
// (X * k + ox, Y * k + oy): the pixel grid at high zooms, a grid in pixels, or one in centimetres that
// gains millimetre lines when a centimetre is large on the screen.
#include "core/raster/geom/rect.h"

namespace zenk {

class CImage32;
class CMangaView;

/// Draws the grid of the view's settings into `area` of `image`.
void DrawGrid(const CMangaView& view, CImage32& image, const NRECT& area);

}  // namespace zenk
