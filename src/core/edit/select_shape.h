#pragma once
// The selection tools' edits: a dragged rectangle or ellipse, a clicked polygon or lasso, the colour
// region under a click (magic wand) and a drag of the outline. Each changes the active selection by
// the selection mode, records one undo step of the mask under its caption, rebuilds the outline and
// refreshes the view; each refuses while the engine is busy. Trimming crops the document to the
// selection.
#include <cstdint>

#include "core/base/progress.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CEditContext;
class CImage32;
class CShape;

/// How a selection edit combines with the selection there is; the dispatcher derives it from the keys
/// held (Ctrl alone subtracts, Shift alone adds).
enum class SelectMode : std::int32_t { Replace = 0, Add = 1, Subtract = 2 };

/// (x, y, w, h) is the dragged rectangle in canvas pixels, (w2, h2) its screen-aligned size in canvas
/// units, which a rotated view turns by its rotation about the rectangle's centre. An empty rectangle
/// clears the selection instead.
void EditSelectRect(CEditContext* event, double x, double y, double w, double h, double w2, double h2,
                    SelectMode mode);
void EditSelectEllipse(CEditContext* event, double x, double y, double w, double h, double w2, double h2,
                       SelectMode mode);
/// The closed polygon of the points (canvas pixels), which are emptied on return. Fewer than three
/// points select nothing.
void EditSelectPolygon(CEditContext* event, CShape* points, SelectMode mode);
/// The region around document pixel (x, y) of exactly the clicked colour, over the merged document or
/// the active layer's own pixels, grown by `extend`. A click outside the searched plane, or a
/// cancelled grow, changes nothing and records no step.
void EditSelectAuto(CEditContext* event, std::int32_t x, std::int32_t y, SelectMode mode, std::int32_t extend,
                    const TProgressCallback& progress);
/// Shifts the mask by (dx, dy); what leaves the canvas is lost.
void EditSelectMove(CEditContext* event, std::int32_t dx, std::int32_t dy);
/// Crops every layer and selection to the painted bounds of the active selection; a plain rectangle
/// selection is cleared first. Returns the refresh mask 0x11, or 0 when busy or nothing is selected.
/// The caller records the document step before.
std::uint32_t EditTrimToSelection(CEditContext* event, const TProgressCallback& progress);
/// Whether trimming would do anything: not busy and a selected pixel.
bool CanTrimToSelection(const CEditContext* event);

/// Marks 255 in `mark` (of the image's size) over the 4-connected pixels around (x, y) whose value
/// equals the seed's exactly. False for a seed outside the image.
bool FloodFillExact32(const CImage32& image, CImageTile8& mark, std::int32_t x, std::int32_t y);

}  // namespace zenk
