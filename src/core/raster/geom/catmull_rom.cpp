/*
 * Samples a smooth curve that passes through every listed point, and supplies the point helpers
 * the Bezier splines share. Flattening takes four neighbouring points per span, inventing those
 * beyond the ends, estimates the span's length from six probes and picks the sample count from it.
 */
#include "core/raster/geom/catmull_rom.h"

#include <cmath>

#include "core/base/saturate.h"
#include "core/raster/geom/bezier.h"
#include "core/raster/geom/units.h"

namespace zenk {

double CatmullRom1D(double p0, double p1, double p2, double p3, double t) {
  // Tangents are half the distance between the neighbours; t = 0 gives p1 and t = 1 gives p2.
  const double m1 = (p2 - p0) * 0.5;
  const double m2 = (p3 - p1) * 0.5;
  return p1 + (2 * p1 - 2 * p2 + m1 + m2) * t * t * t + (-3 * p1 + 3 * p2 - 2 * m1 - m2) * t * t + m1 * t;
}

void CatmullRomPoint(CVector2d& out, const CVector2d& p0, const CVector2d& p1, const CVector2d& p2,
                     const CVector2d& p3, double t) {
  out.Set(CatmullRom1D(p0.x, p1.x, p2.x, p3.x, t), CatmullRom1D(p0.y, p1.y, p2.y, p3.y, t));
}

double PointDistance(const CVector2d& a, const CVector2d& b) {
  return Hypot(a.x - b.x, a.y - b.y);
}

int CatmullRomSampleCount(double length) {
  int count = 5;
  // Later tests override earlier ones: length 1 gives 1, 10 gives 5, 20 gives 10 and 100 gives 20.
  if (length > 15) count = SaturateCast<int>(0.5 * length);
  if (length < 2) count = 1;
  if (length > 30) count = SaturateCast<int>(0.2 * length);
  return count;
}

CVector2d GetPointExtended(const std::vector<CVector2d>& points, int index) {
  const int n = static_cast<int>(points.size());
  if (n == 0) return {};
  if (index >= 0 && index < n) return points[index];
  if (n < 3) return index < 0 ? points.front() : points.back();
  const bool before = index < 0;
  const CVector2d& a = before ? points[2] : points[n - 3];
  const CVector2d& b = before ? points[1] : points[n - 2];
  const CVector2d& c = before ? points[0] : points[n - 1];
  // The invented point repeats the last change of direction, a quarter of the last gap further on:
  // (0, 0), (10, 0), (20, 0) continue at (22.5, 0). The distance outside does not matter.
  const double t1 = AngleBetween(b, a);
  const double t2 = AngleBetween(c, b);
  return c + PolarVector(0.25 * PointDistance(b, c), t2 + (t2 - t1));
}

void FlattenCatmullRom(const std::vector<CVector2d>& points, std::vector<CVector2d>& out) {
  out.clear();
  const int n = static_cast<int>(points.size());
  for (int i = 0; i + 1 < n; ++i) {
    const CVector2d p0 = GetPointExtended(points, i - 1);
    const CVector2d p1 = GetPointExtended(points, i);
    const CVector2d p2 = GetPointExtended(points, i + 1);
    const CVector2d p3 = GetPointExtended(points, i + 2);
    CVector2d probe[6];
    for (int j = 0; j < 6; ++j) CatmullRomPoint(probe[j], p0, p1, p2, p3, j * 0.2);
    double length = 0;
    for (int j = 0; j < 5; ++j) length += PointDistance(probe[j], probe[j + 1]);
    // Coinciding points would otherwise yield a run of equal samples.
    if (length == 0) continue;
    const int count = CatmullRomSampleCount(length);
    // Stops short of t = 1, which the next span's first sample covers; the final point is added
    // after the loop.
    for (int j = 0; j < count; ++j) {
      CVector2d p;
      CatmullRomPoint(p, p0, p1, p2, p3, static_cast<double>(j) / count);
      out.push_back(p);
    }
  }
  if (n >= 2) out.push_back(points.back());
}

CVector2d PolarVector(double length, double angle) {
  return {length * std::cos(angle), length * std::sin(angle)};
}

}  // namespace zenk
