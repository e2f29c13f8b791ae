#pragma once
// A 4x4 matrix for row vectors: p' = p * M, the translation in the fourth row. A * B applies A first.
#include "core/vector/scene3d/vector3.h"

namespace zenk {

struct CMatrix4 {
  double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  CMatrix4& SetIdentity();
  CMatrix4& SetTranslation(double tx, double ty, double tz);
  CMatrix4& SetScale(double sx, double sy, double sz);
  CMatrix4& SetRotationX(double a);
  CMatrix4& SetRotationY(double a);
  /// Rotation by `a` about the unit axis (x, y, z).
  CMatrix4& SetRotationAxis(double x, double y, double z, double a);
  /// Drops y: projects onto the ground plane.
  CMatrix4& SetFlattenY();

  static CMatrix4 Multiply(const CMatrix4& a, const CMatrix4& b);
  CVector3 TransformPoint(const CVector3& p) const;
  CVector3 TransformDirection(const CVector3& p) const;
};

inline CMatrix4 operator*(const CMatrix4& a, const CMatrix4& b) {
  return CMatrix4::Multiply(a, b);
}

/// Placement of an object: rotation about x, then y, then about the turned z axis, then the position.
CMatrix4 MakeObjectMatrix(const CVector3& position, double rx, double ry, double rz);
/// The same after scaling the model's vertices.
CMatrix4 MakeModelMatrix(const CVector3& position, double rx, double ry, double rz, double sx, double sy,
                         double sz);

}  // namespace zenk
