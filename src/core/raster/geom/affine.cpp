/*
 * Builds and combines affine matrices; each Init starts from the identity, so earlier contents are
 * lost, and Multiply chains onto what is there.
 */
#include "core/raster/geom/affine.h"

#include <cmath>

namespace zenk {

void TAffine::InitScaleTranslate(double tx, double ty) {
  *this = TAffine{};
  m[0][2] = tx;
  m[1][2] = ty;
}

void TAffine::InitRotate(double a) {
  *this = TAffine{};
  const double c = std::cos(a);
  const double s = std::sin(a);
  m[0][0] = c;
  m[0][1] = -s;
  m[1][0] = s;
  m[1][1] = c;
}

void TAffine::InitScale(double sx, double sy) {
  *this = TAffine{};
  m[0][0] = sx;
  m[1][1] = sy;
}

TAffine& TAffine::Multiply(const TAffine& n) {
  // The product is collected apart because m is still being read, and `n` may be this same matrix.
  double r[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = m[i][0] * n.m[0][j] + m[i][1] * n.m[1][j] + m[i][2] * n.m[2][j];
    }
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m[i][j] = r[i][j];
  }
  return *this;
}

}  // namespace zenk
