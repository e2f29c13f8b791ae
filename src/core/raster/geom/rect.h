#pragma once
// Integer rectangles: the currency of every clip, dirty area and tile walk. The all-zero rectangle
// means "no rectangle"; a rectangle covers columns x .. x + w - 1 and rows y .. y + h - 1.
#include <cstdint>
#include <vector>

namespace zenk {

struct NRECT {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t w = 0;
  std::int32_t h = 0;

  constexpr NRECT() = default;
  constexpr NRECT(std::int32_t px, std::int32_t py, std::int32_t pw, std::int32_t ph)
      : x(px), y(py), w(pw), h(ph) {}

  /// A rectangle with these fields.
  static constexpr NRECT NRECTSet(std::int32_t px, std::int32_t py, std::int32_t pw, std::int32_t ph) {
    return NRECT(px, py, pw, ph);
  }

  void Clear() { x = y = w = h = 0; }
  void Set(std::int32_t px, std::int32_t py, std::int32_t pw, std::int32_t ph) {
    x = px;
    y = py;
    w = pw;
    h = ph;
  }
  void Assign(const NRECT& other) { *this = other; }

  /// True only for the all-zero rectangle; a zero-width rectangle elsewhere is not empty.
  constexpr bool IsEmpty() const { return x == 0 && y == 0 && w == 0 && h == 0; }
  constexpr bool EqualsSize(std::int32_t pw, std::int32_t ph) const {
    return x == 0 && y == 0 && w == pw && h == ph;
  }
  constexpr bool Equals(const NRECT& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
  constexpr bool operator==(const NRECT& o) const { return Equals(o); }

  bool Contains(std::int32_t px, std::int32_t py) const;
  /// Whether the rectangle meets the area [0, aw) x [0, ah).
  bool MeetsArea(std::int32_t aw, std::int32_t ah) const;

  /// Writes the overlap of `a` and `b` to `out` (cleared first; touching edges give the empty rectangle).
  static void Intersect(NRECT& out, const NRECT& a, const NRECT& b);
  /// Grows to cover `other`; an empty `other` changes nothing, an empty rectangle becomes `other`.
  void Union(const NRECT& other);
  void UnionPoint(std::int32_t px, std::int32_t py) { Union(NRECT(px, py, 1, 1)); }
  void Inflate(std::int32_t dx, std::int32_t dy);
  /// Grows outward to whole cells of a grid of `step` (an empty rectangle stays empty).
  void AlignToGrid(std::int32_t step) { AlignToGrid2(step, step); }
  void AlignToGrid2(std::int32_t stepX, std::int32_t stepY);
  /// Divides each field by `n`, truncating toward zero.
  void Divide(std::int32_t n);

  /// Appends the pieces of `a` outside `b` to `pieces`; false only when `a` equals `b`. Pieces may have
  /// a width or height of 0 or less, which callers skip.
  static bool Subtract(const NRECT& a, const NRECT& b, std::vector<NRECT>& pieces);
};

/// The largest multiple of `step` (> 0) not above `value`, for negative values too.
std::int32_t FloorToMultiple(std::int32_t value, std::int32_t step);
/// `value` (>= 0) raised to a multiple of `step` (> 0).
std::int32_t CeilToMultiple(std::int32_t value, std::int32_t step);

/// The largest rectangle at (0, 0) inside boxW x boxH with the aspect of srcW x srcH.
void FitRectToAspect(std::int32_t boxW, std::int32_t boxH, std::int32_t srcW, std::int32_t srcH, NRECT& out);

/// Makes w and h positive (moving x and y), then clips to [0, width) x [0, height). The clipped values are
/// written back only when something is left.
bool NormalizeClipRect(std::int32_t width, std::int32_t height, std::int32_t& x, std::int32_t& y,
                       std::int32_t& w, std::int32_t& h);

/// A bounding box of doubles that collects points; empty while w or h is negative.
struct DRECT {
  double x = 0.0;
  double y = 0.0;
  double w = -1.0;
  double h = -1.0;

  void Clear() {
    x = y = 0.0;
    w = h = -1.0;
  }
  bool IsEmpty() const { return w < 0.0 || h < 0.0; }
  void AddPoint(double px, double py);
};

/// A box given by a corner and signed extents, made into its top-left corner and positive extents.
template <class T>
void NormaliseBox(T& x, T& y, T& w, T& h) {
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
}

}  // namespace zenk
