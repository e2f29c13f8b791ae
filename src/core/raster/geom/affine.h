#pragma once
// A 3x3 affine matrix stored row by row; the last row stays (0, 0, 1). It maps (x, y, 1) to
// (m00 x + m01 y + m02, m10 x + m11 y + m12).
namespace zenk {

struct TAffine {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  /// A translation by (tx, ty).
  void InitScaleTranslate(double tx, double ty);
  /// A rotation by `a` radians.
  void InitRotate(double a);
  void InitScale(double sx, double sy);
  /// Becomes this x `n`: the result applies `n` first and this matrix after it.
  TAffine& Multiply(const TAffine& n);

  double MapX(double x, double y) const { return m[0][0] * x + m[0][1] * y + m[0][2]; }
  double MapY(double x, double y) const { return m[1][0] * x + m[1][1] * y + m[1][2]; }
};

}  // namespace zenk
