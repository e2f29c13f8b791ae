#pragma once
// The curve kit: cubic Bezier segments, paths built with move/curve/line operators or as splines
// through points, flattening into point lists, a variable-width stroke outline and the queries of the
// tone-curve editor.
#include <cstdint>
#include <vector>

#include "core/raster/geom/rect.h"
#include "core/raster/geom/vector2.h"

namespace zenk {

/// One axis of a cubic segment: start, first control, second control, end.
struct CBezier {
  double p0 = 0, p1 = 0, p2 = 0, p3 = 0;

  void Set(double a, double b, double c, double d) {
    p0 = a;
    p1 = b;
    p2 = c;
    p3 = d;
  }
  /// True when both controls sit on their ends.
  bool IsStraight() const { return p0 == p1 && p2 == p3; }
  double Eval(double t) const;
  void Offset(double d) {
    p0 += d;
    p1 += d;
    p2 += d;
    p3 += d;
  }
};

/// Length measured along `count` chords; 0 for count 0.
double BezierLength(const CBezier& x, const CBezier& y, int count);
/// The segment from p1 to p2 with controls p1 + k (p2 - p0) and p2 - k (p3 - p1).
void MakeCardinalSegment(const CVector2d& p0, const CVector2d& p1, const CVector2d& p2, const CVector2d& p3,
                         CBezier& outX, CBezier& outY, double k);
double AngleBetween(const CVector2d& a, const CVector2d& b);
/// The change of direction at b along a -> b -> c... measured as in the corner test, in [0, pi].
double TurnAngle(const CVector2d& a, const CVector2d& b, const CVector2d& c);

class CBezierPath {
 public:
  CBezierPath() = default;
  ~CBezierPath() = default;

  void Clear();
  /// 1 triples every sample count of flattening and outlining.
  void SetMode(std::int32_t m) { mode = m; }
  /// When not empty, segments whose controls lie wholly outside [0, w) x [0, h) are outlined coarsely.
  void SetClipRect(const NRECT& r) { clipRect = r; }
  void SetCurrentPoint(double x, double y) {
    currentX = x;
    currentY = y;
  }
  double GetCurrentX() const { return currentX; }
  double GetCurrentY() const { return currentY; }

  int GetSegmentCount() const { return static_cast<int>(segmentsX.size()); }
  /// Null when `i` is outside the path.
  const CBezier* GetSegmentX(int i) const;
  const CBezier* GetSegmentY(int i) const;
  double GetSegmentLength(int i, int steps) const;
  NRECT GetSegmentBounds(int i) const;

  void Resize(int n);
  void AddSegment(bool startsSubpath);
  void MoveTo(double x, double y);
  void CurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
  void CurveToV(double cx, double cy, double x, double y);
  void CurveToY(double cx, double cy, double x, double y);
  void LineTo(double x, double y);

  /// False (outputs untouched) when `i` is outside the path; t is not limited to [0, 1].
  bool PointAt(int i, double t, double& x, double& y) const;
  /// The point at t moved by `offset` along the normal.
  bool PointAtOffset(int i, double t, double offset, double& x, double& y) const;
  int GetSampleCount(int i) const;
  int GetOutlineSampleCount(int i, int fallback) const;
  void FlattenSegment(int i, std::vector<CVector2d>& points) const;
  void Flatten(std::vector<CVector2d>& points) const;
  /// One polygon per sub-path; the first polygon stays empty when the path starts with a move.
  void FlattenSubpaths(std::vector<std::vector<CVector2d>>& polygons) const;
  bool HasSubpaths() const;

  void Translate(double dx, double dy);
  void MoveCenterToOrigin();
  void Scale(double sx, double sy);
  void Rotate(double a);

  void SetClosedSpline(const std::vector<CVector2d>& points, double tension);
  void SetOpenSpline(const std::vector<CVector2d>& points, double tension);
  /// An open spline that leaves or reaches sharp turns straight; `corners` flags the points turned
  /// by more than 110 degrees.
  void SetOpenSplineCorners(const std::vector<CVector2d>& points, double tension, std::vector<bool>& corners);

  /// Distance from (x, y) to the path by sampling; an empty path gives 0 with segment 0, t 0.
  double NearestPoint(double x, double y, int& segment, double& t) const;
  /// The parameter where the path's x comes closest to `x`; returns that difference.
  double ParamAtX(double x, int& segment, double& t) const;

 protected:
  std::int32_t mode = 0;
  double currentX = 0;
  double currentY = 0;
  NRECT clipRect;
  std::vector<CBezier> segmentsX;
  std::vector<CBezier> segmentsY;
  std::vector<bool> startsSubpath;

 private:
  void SetSegment(int i, const CVector2d& a, const CVector2d& b, const CVector2d& c, const CVector2d& d);
  void SplineSegment(int i, const CVector2d* p, double k1, double k2);
};

/// A path that can also build the outline polygon of a stroke of varying width along itself.
class CBezierBrush : public CBezierPath {
 public:
  static double PressureAt(double t, double p0, double p1);
  static double WidthAt(double width, double minRatio, double pressure);
  /// One side forward and the other back; `pressures` holds one value per segment end. Returns the
  /// point count, or 0 (list untouched) for an empty path or a wrong number of pressures.
  int BuildOutline(std::vector<CVector2d>& out, double width, double minRatio,
                   const std::vector<double>& pressures) const;
};

}  // namespace zenk
