/*
 * Builds and combines the 4x4 matrices that place scene objects. Each setter starts from the
 * identity, so it replaces the old content instead of adding to it, and steps are combined by
 * multiplying matrices in the order in which they act. MakeObjectMatrix and MakeModelMatrix chain
 * the setters into rotation and translation, the latter with a scale in front.
 */
#include "core/vector/scene3d/matrix4.h"

#include <cmath>

namespace zenk {

CMatrix4& CMatrix4::SetIdentity() {
  *this = CMatrix4();
  return *this;
}

CMatrix4& CMatrix4::SetTranslation(double tx, double ty, double tz) {
  SetIdentity();
  m[3][0] = tx;
  m[3][1] = ty;
  m[3][2] = tz;
  return *this;
}

CMatrix4& CMatrix4::SetScale(double sx, double sy, double sz) {
  SetIdentity();
  m[0][0] = sx;
  m[1][1] = sy;
  m[2][2] = sz;
  return *this;
}

CMatrix4& CMatrix4::SetRotationX(double a) {
  SetIdentity();
  m[1][1] = std::cos(a);
  m[1][2] = -std::sin(a);
  m[2][1] = std::sin(a);
  m[2][2] = std::cos(a);
  return *this;
}

CMatrix4& CMatrix4::SetRotationY(double a) {
  SetIdentity();
  m[0][0] = std::cos(a);
  m[0][2] = std::sin(a);
  m[2][0] = -std::sin(a);
  m[2][2] = std::cos(a);
  return *this;
}

// The axis must already have length 1, as nothing here normalizes it. With (1, 0, 0) or (0, 1, 0)
// the result equals SetRotationX or SetRotationY, signs included.
CMatrix4& CMatrix4::SetRotationAxis(double x, double y, double z, double a) {
  const double c = std::cos(a);
  const double s = std::sin(a);
  const double t = 1 - c;
  SetIdentity();
  m[0][0] = c + x * x * t;
  m[0][1] = x * y * t - z * s;
  m[0][2] = x * z * t + y * s;
  m[1][0] = x * y * t + z * s;
  m[1][1] = c + y * y * t;
  m[1][2] = y * z * t - x * s;
  m[2][0] = x * z * t - y * s;
  m[2][1] = y * z * t + x * s;
  m[2][2] = c + z * z * t;
  return *this;
}

CMatrix4& CMatrix4::SetFlattenY() {
  SetIdentity();
  m[1][1] = 0;
  return *this;
}

CMatrix4 CMatrix4::Multiply(const CMatrix4& a, const CMatrix4& b) {
  CMatrix4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
      r.m[i][j] = sum;
    }
  }
  return r;
}

CVector3 CMatrix4::TransformPoint(const CVector3& p) const {
  return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
          p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
          p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

// Leaves out the fourth row, so moving an object does not change its directions.
CVector3 CMatrix4::TransformDirection(const CVector3& p) const {
  return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0], p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1],
          p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2]};
}

namespace {

CMatrix4 PlacementRotation(double rx, double ry, double rz) {
  const CMatrix4 r1 = CMatrix4().SetRotationX(rx) * CMatrix4().SetRotationY(ry);
  // The z axis as the first two turns leave it: with rx = 0 and ry a quarter turn it is (-1, 0,
  // 0). Pure rotations keep its length at 1, as SetRotationAxis needs.
  const CVector3 axis = r1.TransformDirection({0, 0, 1});
  return r1 * CMatrix4().SetRotationAxis(axis.x, axis.y, axis.z, rz);
}

}  // namespace

CMatrix4 MakeObjectMatrix(const CVector3& position, double rx, double ry, double rz) {
  return PlacementRotation(rx, ry, rz) * CMatrix4().SetTranslation(position.x, position.y, position.z);
}

CMatrix4 MakeModelMatrix(const CVector3& position, double rx, double ry, double rz, double sx, double sy,
                         double sz) {
  // Scaling comes first so that it acts along the model's own axes; after the rotation it would
  // skew a turned model.
  return CMatrix4().SetScale(sx, sy, sz) * MakeObjectMatrix(position, rx, ry, rz);
}

}  // namespace zenk
