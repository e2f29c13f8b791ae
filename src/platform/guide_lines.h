#pragma once
// Outlines drawn over a view while the user drags a shape, a line or a selection: each line is black
// with a white twin one pixel beside it, so it shows on any picture. Coordinates are the window's
// pixels.
#include <QPainter>
#include <QPoint>

#include <span>

namespace zenk {

/// A black line and its white twin one pixel below (for a line wider than high) or to the right.
void DrawGuideLine(QPainter& painter, int x1, int y1, int x2, int y2);
/// The four sides of the rectangle as guide lines.
void DrawGuideRect(QPainter& painter, int x, int y, int width, int height);
/// The ellipse in the box (x1, y1)-(x2, y2), black, and its white twin one pixel below (for a box
/// wider than high) or to the right.
void DrawGuideEllipse(QPainter& painter, int x1, int y1, int x2, int y2);
/// A white polyline one pixel down and right, then the black one through the points.
void DrawGuidePolyline(QPainter& painter, std::span<const QPoint> points);

}  // namespace zenk
