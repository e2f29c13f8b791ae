#pragma once
// Picking vector objects of the active vector layer: by a dragged rectangle over their handles or by a
// click on them, and the frame rectangle under a point. Selection is not an edit: nothing is recorded.
#include <cstdint>
#include <vector>

#include "core/raster/geom/vector2.h"
#include "core/vector/manga_vector.h"

namespace zenk {

class CEditContext;

/// Modes of the object tool's pick, by the keys held.
enum class PickMode : std::int32_t { Replace = 0, Add = 1, Toggle = 2 };

/// `x, y, w, h` is the dragged rectangle in view client pixels (w, h may be negative). Objects with a
/// handle inside it are selected (toggled with Ctrl); when none is, the object under the rectangle's
/// corner, else the one whose handle lies nearest its centre. Handles go through the view's whole
/// transform, so picking follows a rotated or mirrored view.
void EditSelectObjectsInRect(CEditContext* event, std::int32_t x, std::int32_t y, std::int32_t w,
                             std::int32_t h, PickMode mode);
/// Selects object `index` (toggles it unless `set`) and makes a selected object the active one.
void SelectVectorObject(CMangaVectors& objects, std::int32_t index, bool set);
/// The topmost visible object of `objects` whose body holds document point (x, y), or -1: the box of
/// rectangles, ellipses, frame rectangles and 3D scenes, the handle rectangle of texts and images, the
/// outline of polygons and frames. The object tool's click and the document window's double-click both
/// pick with it, so a double-click edits the object the click has just made active.
std::int32_t FindObjectAt(const CMangaVectors& objects, double x, double y);
/// 1 inside, -1 outside, 0 for fewer than 3 points; exact for convex polygons only.
std::int32_t PointInConvexPolygon(const std::vector<CVector2d>& points, double x, double y);
/// The lowest frame rectangle of the active vector layer whose box holds document point (x, y).
bool FindFrameRectAt(const CEditContext* event, std::int32_t x, std::int32_t y, std::int32_t* index);

}  // namespace zenk
