#pragma once
// The point and 2-D vector of shapes, polygons, curves and guides: two doubles, used in place.
#include <cmath>

namespace zenk {

template <class T>
struct CVector2 {
  T x = 0;
  T y = 0;

  constexpr CVector2() = default;
  constexpr CVector2(T ax, T ay) : x(ax), y(ay) {}

  void Assign(const CVector2& other) { *this = other; }
  void Set(T ax, T ay) {
    x = ax;
    y = ay;
  }
  void Add(const CVector2& other) {
    x += other.x;
    y += other.y;
  }
  CVector2& Translate(T dx, T dy) {
    x += dx;
    y += dy;
    return *this;
  }
  void Scale(T f) {
    x *= f;
    y *= f;
  }
  void ScaleXY(T fx, T fy) {
    x *= fx;
    y *= fy;
  }
  void MulEach(const CVector2& other) {
    x *= other.x;
    y *= other.y;
  }
  /// Turns by `a` radians; positive angles turn +x toward +y.
  void Rotate(double a) {
    const double c = std::cos(a);
    const double s = std::sin(a);
    const T nx = x * c - y * s;
    const T ny = x * s + y * c;
    x = nx;
    y = ny;
  }
  bool Equals(const CVector2& other) const { return x == other.x && y == other.y; }
  T Length() const {
    const T sq = x * x + y * y;
    return sq <= 0 ? 0 : std::sqrt(sq);
  }
  /// The zero vector is left alone.
  void Normalize() {
    const T len = Length();
    if (len == 0) return;
    x /= len;
    y /= len;
  }
  /// Keeps the direction; a negative length acts as its absolute value and the zero vector stays zero.
  void SetLength(T len) {
    if (len == 0) {
      x = y = 0;
      return;
    }
    if (x == 0 && y == 0) return;
    if (len == 1) {
      Normalize();
      return;
    }
    const T f = std::sqrt(len * len / (x * x + y * y));
    x *= f;
    y *= f;
  }

  friend CVector2 operator+(CVector2 a, const CVector2& b) { return {a.x + b.x, a.y + b.y}; }
  friend CVector2 operator-(CVector2 a, const CVector2& b) { return {a.x - b.x, a.y - b.y}; }
  friend CVector2 operator*(CVector2 a, T f) { return {a.x * f, a.y * f}; }
  friend bool operator==(const CVector2& a, const CVector2& b) { return a.Equals(b); }
};

using CVector2d = CVector2<double>;

}  // namespace zenk
