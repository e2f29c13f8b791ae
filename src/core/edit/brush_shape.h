#pragma once
// "Brush (Shape)": strokes the current brush along a list of points on the active raster layer, as if
// the pen had drawn it: a segment, a polyline, a closed polygon (the caller repeats the first point),
// a smooth curve through the points or an outline. One undo step covers everything the stroke changed.
#include <cstdint>
#include <vector>

#include "core/raster/geom/shape.h"

namespace zenk {

class CEditContext;

/// `taper` ramps the pressure up over the first 40 % of the points and down over the last; `curve`
/// strokes a Catmull-Rom curve through them. The caller's list is left as it is.
void EditBrushShape(CEditContext* event, const CShape* points, bool taper, bool curve);

/// The pressures of a stroke of n points: 1.0, or with `taper` i / t rising and (n - i - 1) / t falling,
/// t = trunc(n x 0.4). Strokes of two points are never tapered.
std::vector<double> ShapeStrokePressures(std::int32_t n, bool taper);

}  // namespace zenk
