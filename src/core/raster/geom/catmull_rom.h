#pragma once
// Catmull-Rom curves through point lists, and the end extrapolation that the open splines share.
#include <vector>

#include "core/raster/geom/vector2.h"

namespace zenk {

double CatmullRom1D(double p0, double p1, double p2, double p3, double t);
void CatmullRomPoint(CVector2d& out, const CVector2d& p0, const CVector2d& p1, const CVector2d& p2,
                     const CVector2d& p3, double t);
double PointDistance(const CVector2d& a, const CVector2d& b);
int CatmullRomSampleCount(double length);
/// The point at `index`, or beyond either end one quarter step further with the same turn.
CVector2d GetPointExtended(const std::vector<CVector2d>& points, int index);
/// Replaces `out` by the flattened curve through `points`; one point gives nothing.
void FlattenCatmullRom(const std::vector<CVector2d>& points, std::vector<CVector2d>& out);

/// The vector (length cos angle, length sin angle).
CVector2d PolarVector(double length, double angle);

}  // namespace zenk
