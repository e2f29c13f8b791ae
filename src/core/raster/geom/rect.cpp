/*
 * Does the arithmetic on integer rectangles, plus rounding to grid steps, aspect fitting and a
 * growing box of doubles. Right and bottom edges are exclusive and computed in 64 bits, then
 * narrowed when stored. The all-zero rectangle is the special value for nothing: Union ignores it,
 * while Inflate and AlignToGrid2 leave it alone.
 */
#include "core/raster/geom/rect.h"

#include <algorithm>

#include "core/raster/geom/clip.h"

namespace zenk {
namespace {

// Edges are summed in 64 bits: rectangles from files and scripts may hold any 32-bit values.
std::int64_t Right(const NRECT& r) {
  return std::int64_t{r.x} + r.w;
}
std::int64_t Bottom(const NRECT& r) {
  return std::int64_t{r.y} + r.h;
}
std::int32_t Narrow(std::int64_t v) {
  // A plain cast without clamping, so the result has to fit in 32 bits.
  return static_cast<std::int32_t>(v);
}

}  // namespace

bool NRECT::Contains(std::int32_t px, std::int32_t py) const {
  return x <= px && px < Right(*this) && y <= py && py < Bottom(*this);
}

bool NRECT::MeetsArea(std::int32_t aw, std::int32_t ah) const {
  return Right(*this) > 0 && Bottom(*this) > 0 && x < aw && y < ah;
}

void NRECT::Intersect(NRECT& out, const NRECT& a, const NRECT& b) {
  // `out` is cleared before the inputs are read, so it must not be the same object as `a` or `b`.
  out.Clear();
  {
    const NRECT& low = a.x < b.x ? a : b;
    const NRECT& high = a.x < b.x ? b : a;
    // Each axis is solved alone: the overlap starts at the later start and ends at the nearer end.
    // For x = 0, w = 10 and x = 6, w = 10 that is x = 6, w = min(10, 16) - 6 = 4.
    if (high.x <= Right(low)) {
      out.x = high.x;
      out.w = Narrow(std::min(Right(low), Right(high)) - high.x);
    }
  }
  {
    const NRECT& low = a.y < b.y ? a : b;
    const NRECT& high = a.y < b.y ? b : a;
    if (high.y <= Bottom(low)) {
      out.y = high.y;
      out.h = Narrow(std::min(Bottom(low), Bottom(high)) - high.y);
    }
  }
  // One axis may overlap while the other does not; clearing all fields makes IsEmpty true for the
  // result.
  if (out.w == 0 || out.h == 0) out.Clear();
}

void NRECT::Union(const NRECT& o) {
  if (o.IsEmpty()) return;
  if (IsEmpty()) {
    *this = o;
    return;
  }
  if (o.x < x) {
    // The extent grows before the origin moves, so the far edge stays: x = 10, w = 5 joined with a
    // start of 4 gives w = 11, x = 4, still ending at 15.
    w = Narrow(std::int64_t{w} + x - o.x);
    x = o.x;
  }
  if (o.y < y) {
    h = Narrow(std::int64_t{h} + y - o.y);
    y = o.y;
  }
  if (Right(*this) < Right(o)) w = Narrow(Right(o) - x);
  if (Bottom(*this) < Bottom(o)) h = Narrow(Bottom(o) - y);
}

void NRECT::Inflate(std::int32_t dx, std::int32_t dy) {
  // Without this, growing the empty rectangle would turn it into a real one around (0, 0).
  if (IsEmpty()) return;
  x -= dx;
  y -= dy;
  w += 2 * dx;
  h += 2 * dy;
}

void NRECT::AlignToGrid2(std::int32_t stepX, std::int32_t stepY) {
  if (IsEmpty() || stepX <= 0 || stepY <= 0) return;
  const std::int32_t nx = FloorToMultiple(x, stepX);
  const std::int32_t ny = FloorToMultiple(y, stepY);
  // The extent is measured from the aligned start. With step 8, x = 5, w = 6 ends at 11 and
  // becomes x = 0, w = 16; rounding w alone would give 8 and lose columns 8 to 10.
  const std::int32_t nw = CeilToMultiple(Narrow(Right(*this) - nx), stepX);
  const std::int32_t nh = CeilToMultiple(Narrow(Bottom(*this) - ny), stepY);
  Set(nx, ny, nw, nh);
}

void NRECT::Divide(std::int32_t n) {
  if (n == 0) return;
  x /= n;
  y /= n;
  w /= n;
  h /= n;
}

bool NRECT::Subtract(const NRECT& a, const NRECT& b, std::vector<NRECT>& pieces) {
  if (b.IsEmpty()) {
    pieces.push_back(a);
    return true;
  }
  if (a.Equals(b)) return false;
  const std::int32_t ar = Narrow(Right(a));
  const std::int32_t br = Narrow(Right(b));
  const std::int32_t ab = Narrow(Bottom(a));
  const std::int32_t bb = Narrow(Bottom(b));
  // B only touching A shares no pixel with it: A is outside B whole. (Sent on to the corner rules, a B
  // touching A's right edge would cut A's top rows away.)
  if (bb <= a.y || br <= a.x || ab <= b.y || ar <= b.x) {
    pieces.push_back(a);
    return true;
  }
  // The corners of B that lie inside A show which sides of A it sticks out of. They use B's
  // exclusive right and bottom edges, so a B that ends exactly on A's edge counts as reaching past
  // it.
  const bool c1 = a.Contains(b.x, b.y);
  const bool c2 = a.Contains(br, b.y);
  const bool c3 = a.Contains(b.x, bb);
  const bool c4 = a.Contains(br, bb);
  // These are candidates, and each is meaningful only in the branches that use it.
  const NRECT top(a.x, a.y, a.w, b.y - a.y);
  const NRECT bottom(a.x, bb, a.w, ab - bb);
  const NRECT left(a.x, b.y, b.x - a.x, ab - b.y);
  const NRECT right(br, b.y, ar - br, ab - b.y);
  const NRECT upperLeft(a.x, a.y, b.x - a.x, bb - a.y);
  const NRECT upperRight(br, a.y, ar - br, bb - a.y);
  const NRECT fullLeft(a.x, a.y, b.x - a.x, a.h);
  const NRECT fullRight(br, a.y, ar - br, a.h);
  auto add = [&](std::initializer_list<NRECT> list) { pieces.insert(pieces.end(), list); };
  if (c1 && c2 && c3 && c4) {
    add({a});
  } else if (c1 && c2) {
    // B leaves through A's bottom. For A = (0, 0, 10, 10) and B = (3, 4, 4, 10) the pieces are (0,
    // 0, 10, 4), (0, 4, 3, 6) and (7, 4, 3, 6), 76 pixels without overlap.
    add({top, left, right});
  } else if (c3 && c4) {
    add({bottom, upperLeft, upperRight});
  } else if (c1 && c3) {
    add({fullLeft, NRECT(b.x, a.y, ar - b.x, b.y - a.y), NRECT(b.x, bb, ar - b.x, ab - bb)});
  } else if (c2 && c4) {
    add({fullRight, NRECT(a.x, a.y, br - a.x, b.y - a.y), NRECT(a.x, bb, br - a.x, ab - bb)});
  } else if (c1) {
    // With a single corner inside, B covers the opposite corner of A, here the lower right, and
    // two pieces make up the remaining L shape.
    add({top, left});
  } else if (c3) {
    add({bottom, upperLeft});
  } else if (c2) {
    add({top, right});
  } else if (c4) {
    add({bottom, upperRight});
  } else {
    // No corner of B inside A. B may cross A as a band, leaving a piece on both sides: both pieces are
    // wanted, or the caller would treat the far side as already done.
    const bool hasTop = a.y < b.y;
    const bool hasBottom = bb < ab;
    const bool hasLeft = a.x < b.x;
    const bool hasRight = br < ar;
    if (hasTop || hasBottom) {
      if (hasTop) add({top});
      if (hasBottom) add({bottom});
    } else if (hasLeft || hasRight) {
      if (hasLeft) add({fullLeft});
      if (hasRight) add({fullRight});
    } else {
      add({a});
    }
  }
  return true;
}

std::int32_t FloorToMultiple(std::int32_t value, std::int32_t step) {
  if (step <= 0) return value;
  if (value > 0) return step * (value / step);
  // Exact multiples must leave here, because the last line always steps one further down: -5 with
  // step 4 gives -4 - 4 = -8, but -8 would become -12. The negation is done in 64 bits because the
  // lowest 32-bit value has no positive counterpart.
  if ((-static_cast<std::int64_t>(value)) % step == 0) return value;
  return step * (value / step) - step;
}

std::int32_t CeilToMultiple(std::int32_t value, std::int32_t step) {
  if (step <= 0) return value;
  if (value % step == 0) return value;
  return step * (value / step) + step;
}

void FitRectToAspect(std::int32_t boxW, std::int32_t boxH, std::int32_t srcW, std::int32_t srcH, NRECT& out) {
  const double r = srcH == 0 ? 1.0 : static_cast<double>(srcW) / srcH;
  const double q = boxH == 0 ? 1.0 : static_cast<double>(boxW) / boxH;
  // A box wider in proportion than the source is limited by its height, otherwise by its width. A
  // 200 x 100 box and a square source give 100 x 100; fractions are cut off.
  if (q > r) {
    out.Set(0, 0, static_cast<std::int32_t>(boxH * r), boxH);
  } else {
    out.Set(0, 0, boxW, static_cast<std::int32_t>(boxW / r));
  }
}

bool NormalizeClipRect(std::int32_t width, std::int32_t height, std::int32_t& x, std::int32_t& y,
                       std::int32_t& w, std::int32_t& h) {
  // This already changes the caller's variables, so they hold the normalised box even when the
  // result is false. x = 10, w = -4 becomes x = 6, w = 4.
  NormaliseBox(x, y, w, h);
  NRECT rect(x, y, w, h);
  if (!ClipRectToSize({width, height}, rect)) return false;
  x = rect.x;
  y = rect.y;
  w = rect.w;
  h = rect.h;
  return true;
}

void DRECT::AddPoint(double px, double py) {
  // The first point makes a box of zero size, which no longer counts as empty. Adding x = 5, then
  // 2, then 9 gives w = 0, then x = 2, w = 3, then w = 7.
  if (IsEmpty()) {
    x = px;
    y = py;
    w = h = 0.0;
    return;
  }
  if (px < x) {
    w += x - px;
    x = px;
  }
  if (py < y) {
    h += y - py;
    y = py;
  }
  if (px > x + w) w = px - x;
  if (py > y + h) h = py - y;
}

}  // namespace zenk
