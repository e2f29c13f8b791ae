#pragma once
// The six shape edits of the fill tools: rectangle, ellipse, polygon, line, frame and rectangle frame.
// On a raster layer each paints the shape in the colour (0 erases) at the opacity, through the
// selection, as one "Fill (...)" undo step; on a vector layer each adds one object as one "Add (...)"
// step. Box forms take the dragged rectangle (w and h may be negative) and the shape's own size in
// the view's frame, which matters when the view is rotated; point forms take the caller's list and
// empty it when done.
#include <cstdint>

#include "core/raster/draw/polygon_fill.h"
#include "core/raster/geom/shape.h"

namespace zenk {

class CEditContext;

void EditFillRect(CEditContext* event, double x, double y, double w, double h, double rotW, double rotH,
                  std::uint32_t colour, std::uint8_t opacity);
void EditFillEllipse(CEditContext* event, double x, double y, double w, double h, double rotW, double rotH,
                     std::uint32_t colour, std::uint8_t opacity);
/// The band of the line width inside the rectangle's outline; the side follows the corner order, so
/// exactly one negative size puts it outside.
void EditFillRectFrame(CEditContext* event, double x, double y, double w, double h, double rotW, double rotH,
                       std::uint32_t colour, std::uint8_t opacity);
/// At least 3 points; a last point equal to the first is dropped. The odd-even option chooses the
/// rule, the round option a closed spline through the points.
void EditFillPolygon(CEditContext* event, CShape* points, std::uint32_t colour, std::uint8_t opacity);
/// A polyline of the line width; at least 2 points.
void EditFillLine(CEditContext* event, CShape* points, std::uint32_t colour, std::uint8_t opacity);
/// A band of the line width inside a closed outline; at least 3 points.
void EditFillFrame(CEditContext* event, CShape* points, std::uint32_t colour, std::uint8_t opacity);

/// Fills every ring of more than two points together with the even-odd rule, so overlaps cancel.
bool FillShape2Tile8(CImageTile8& plane, const CShape2& shape, std::uint8_t value, std::uint8_t opacity,
                     PolyFillOption& options);

}  // namespace zenk
