#pragma once
// A point or direction of the 3D scene, in centimetres; y points up.
#include <cmath>

namespace zenk {

struct CVector3 {
  double x = 0;
  double y = 0;
  double z = 0;

  constexpr CVector3() = default;
  constexpr CVector3(double ax, double ay, double az) : x(ax), y(ay), z(az) {}

  void Add(const CVector3& v) {
    x += v.x;
    y += v.y;
    z += v.z;
  }
  void Sub(const CVector3& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
  }
  void Scale(double f) {
    x *= f;
    y *= f;
    z *= f;
  }
  static CVector3 Cross(const CVector3& a, const CVector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  /// (b - a) x (c - a).
  static CVector3 CrossAt(const CVector3& a, const CVector3& b, const CVector3& c) {
    return Cross({b.x - a.x, b.y - a.y, b.z - a.z}, {c.x - a.x, c.y - a.y, c.z - a.z});
  }
  double Length() const {
    const double sq = x * x + y * y + z * z;
    return sq > 0 ? std::sqrt(sq) : 0.0;
  }
  /// Scales to length `len`; the zero vector stays as it is.
  void SetLength(double len) {
    const double l = Length();
    if (l == 0) return;
    Scale(len / l);
  }
  /// v = v * RotationX(a) over the 3x3 part.
  void RotateX(double a) {
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double ny = y * c + z * s;
    const double nz = -y * s + z * c;
    y = ny;
    z = nz;
  }
  /// v = v * RotationY(a) over the 3x3 part.
  void RotateY(double a) {
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double nx = x * c - z * s;
    const double nz = x * s + z * c;
    x = nx;
    z = nz;
  }
  bool operator==(const CVector3&) const = default;
};

}  // namespace zenk
