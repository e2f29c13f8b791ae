#pragma once
// Closed outlines as point lists in document pixels (y down): rectangles, rounded rectangles,
// ellipses, stars, thick polylines and the small segment shapes of the line filters. Nothing here
// rasterises; callers hand the points to the polygon fills and selection builders.
#include <vector>

#include "core/raster/geom/vector2.h"

namespace zenk {

class CShape {
 public:
  std::vector<CVector2d>& GetPoints() { return points; }
  const std::vector<CVector2d>& GetPoints() const { return points; }
  bool IsEmpty() const { return points.empty(); }
  /// The mean of all points; false with both outputs 0 for an empty shape.
  bool GetCentroid(double& x, double& y) const;
  /// Appends a copy of the first point.
  void Close();

  void Transform(double tx, double ty, double sx, double sy);
  void Rotate(double a);
  void RotateAbout(double cx, double cy, double a);

  void SetRectRotated(double cx, double cy, double w, double h, double a);
  /// The eight handle positions of a box, clockwise from the top-left.
  void SetRectWithMidpoints(double cx, double cy, double w, double h, double a);
  void SetRoundRect(double cx, double cy, double w, double h, double rate);
  void SetRoundRectRotated(double cx, double cy, double w, double h, double a, double rate);
  void SetEllipseRotated(double cx, double cy, double w, double h, double a);
  /// n spikes, the first straight above the centre; inner points at ratio x r.
  void SetStar(double cx, double cy, double r, double ratio, int n);
  /// Left side forward, right side back; sharp turns give unlimited mitres. Fewer than two source
  /// points leave the shape as it was.
  void SetThickPolyline(const std::vector<CVector2d>& source, double width);
  void SetTaperedSegment(double x1, double y1, double hw1, double x2, double y2, double hw2);
  void SetWedge(double x1, double y1, double x2, double y2, double hw);
  void SetSpindle(double x1, double y1, double x2, double y2, double hw, double t);

 private:
  std::vector<CVector2d> points;
};

/// A frame band along a closed outline, as two polygons that fill to the band with the even-odd rule.
class CShape2 {
 public:
  std::vector<std::vector<CVector2d>>& GetPolygons() { return polygons; }
  const std::vector<std::vector<CVector2d>>& GetPolygons() const { return polygons; }
  /// Centred on the outline, or with `oneSided` from the outline inward by `width` for either winding.
  void SetFrame(const std::vector<CVector2d>& source, double width, bool oneSided);

 private:
  std::vector<std::vector<CVector2d>> polygons;
};

}  // namespace zenk
