/*
 * Cuts rectangles, blits, stretched blits and lines down to what fits, editing the caller's values
 * in place. The two integer versions work on 64-bit copies, so sums such as x + w cannot overflow,
 * and they write back only on success. The stretched version edits its argument as it goes, so
 * after false the fields may already have changed. In both blit versions, a cut at the left or top
 * of one side moves the other side along, which keeps source and destination pixels paired.
 */
#include "core/raster/geom/clip.h"

#include <cmath>
#include <utility>

namespace zenk {

bool ClipRectToSize(const TImageSize& size, NRECT& rect) {
  std::int64_t x = rect.x, y = rect.y, w = rect.w, h = rect.h;
  if (w <= 0 || h <= 0 || x >= size.width || y >= size.height || x + w <= 0 || y + h <= 0) return false;
  // The right edge stays put while the left is cut: x = -3, w = 10 becomes x = 0, w = 7, and a
  // width of 5 then trims w to 5.
  if (x < 0) {
    w += x;
    x = 0;
  }
  if (y < 0) {
    h += y;
    y = 0;
  }
  if (x + w > size.width) w = size.width - x;
  if (y + h > size.height) h = size.height - y;
  rect.Set(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), static_cast<std::int32_t>(w),
           static_cast<std::int32_t>(h));
  return true;
}

bool ClipBlitRect(const TImageSize& source, const TImageSize& destination, TBlitRect& r) {
  std::int64_t sx = r.sx, sy = r.sy, w = r.w, h = r.h, dx = r.dx, dy = r.dy;
  if (!(dx + w > 0 && dy + h > 0 && dx < destination.width && dy < destination.height && sx < source.width &&
        sy < source.height && sx + w >= 0 && sy + h >= 0)) {
    return false;
  }
  // While sx is still negative, this w includes the columns left of the source. With sx = -2 and a
  // width of 10 it gives 12, and the next cut takes off 2.
  if (sx + w >= source.width) w = source.width - sx;
  if (sy + h >= source.height) h = source.height - sy;
  if (sx < 0) {
    dx -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    dy -= sy;
    h += sy;
    sy = 0;
  }
  // Skipped destination columns skip as many source columns: dx = -3, sx = 0, w = 10 becomes dx =
  // 0, sx = 3, w = 7.
  if (dx < 0) {
    sx -= dx;
    w += dx;
    dx = 0;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
  }
  if (dx + w > destination.width) w = destination.width - dx;
  if (dy + h > destination.height) h = destination.height - dy;
  // Cuts on both sides can use up the whole blit although the first test passed. With both widths
  // 10, sx = 5, dx = -6, w = 10: the source leaves w = 5, then the destination edge makes it -1.
  if (w < 1 || h < 1) return false;
  r.sx = static_cast<std::int32_t>(sx);
  r.sy = static_cast<std::int32_t>(sy);
  r.w = static_cast<std::int32_t>(w);
  r.h = static_cast<std::int32_t>(h);
  r.dx = static_cast<std::int32_t>(dx);
  r.dy = static_cast<std::int32_t>(dy);
  return true;
}

bool ClipScaledBlitRect(const TImageSize& source, const TImageSize& destination, TStretchRect& r) {
  if (r.dw <= 0.0 || r.dh <= 0.0) return false;
  // The scale is fixed before any cut, so clipping never changes the stretch. With sw = 100 and dw
  // = 50 it is 2, and sx = -10 moves dx right by 5 and shortens dw by 5.
  const double kx = r.sw / r.dw;
  const double ky = r.sh / r.dh;
  if (r.sx < 0.0) {
    r.dx = r.dx + (-r.sx / kx);
    r.dw = r.dw - (-r.sx / kx);
    r.sx = 0.0;
  }
  if (r.sy < 0.0) {
    r.dy = r.dy + (-r.sy / ky);
    r.dh = r.dh - (-r.sy / ky);
    r.sy = 0.0;
  }
  if (r.dx < 0.0) {
    r.sx = r.sx - kx * r.dx;
    r.sw = r.sw + kx * r.dx;
    r.dw = r.dw + r.dx;
    r.dx = 0.0;
  }
  if (r.dy < 0.0) {
    r.sy = r.sy - ky * r.dy;
    r.sh = r.sh + ky * r.dy;
    r.dh = r.dh + r.dy;
    r.dy = 0.0;
  }
  if (r.dx + r.dw > destination.width) r.dw = destination.width - r.dx;
  if (r.dy + r.dh > destination.height) r.dh = destination.height - r.dy;
  if (kx * r.dw + r.sx > source.width) r.dw = r.dw - (kx * r.dw + r.sx - source.width) / kx;
  if (ky * r.dh + r.sy > source.height) r.dh = r.dh - (ky * r.dh + r.sy - source.height) / ky;
  // A partly covered last pixel counts as a whole one, so 12.25 becomes 13.
  r.dw = std::ceil(r.dw);
  r.dh = std::ceil(r.dh);
  if (r.dw + r.dx <= 0.0 || r.dh + r.dy <= 0.0 || r.dx >= destination.width || r.dy >= destination.height ||
      r.dw <= 0.0 || r.dh <= 0.0 || r.sw <= 0.0 || r.sh <= 0.0) {
    return false;
  }
  r.stepX = kx;
  r.stepY = ky;
  // Moves the source start back to match the whole destination pixel trunc(dx): dx = 3.5 with a
  // step of 2 takes 1 off sx. That can go below the source's first pixel, hence the clamps that
  // follow.
  r.sx = r.sx - kx * (r.dx - std::trunc(r.dx));
  r.sy = r.sy - ky * (r.dy - std::trunc(r.dy));
  if (r.sx < 0.0) r.sx = 0.0;
  if (r.sy < 0.0) r.sy = 0.0;
  return true;
}

bool ClipLineToRect(double& x1, double& y1, double& x2, double& y2, const NRECT& rect, bool& swapped,
                    bool& xMajor) {
  swapped = false;
  xMajor = true;
  const double left = rect.x;
  const double top = rect.y;
  const double right = static_cast<double>(rect.x) + rect.w;
  const double bottom = static_cast<double>(rect.y) + rect.h;
  // Rejects only lines with both ends beyond the same side, so a line that passes a corner outside
  // still returns true.
  if ((x1 < left && x2 < left) || (y1 < top && y2 < top) || (x1 > right && x2 > right) ||
      (y1 > bottom && y2 > bottom)) {
    return false;
  }
  // The ends are ordered so that the major coordinate rises; `swapped` tells the caller that they
  // changed places. A 45 degree line counts as y-major. Cutting (-10, 0)-(10, 10) at left = 0 has
  // slope 0.5 and moves the first end to (0, 5).
  if (std::fabs(x1 - x2) > std::fabs(y1 - y2)) {
    if (x2 < x1) {
      std::swap(x1, x2);
      std::swap(y1, y2);
      swapped = true;
    }
    const double slope = x2 == x1 ? 0.0 : (y2 - y1) / (x2 - x1);
    if (x1 < left) {
      y1 = y1 + (left - x1) * slope;
      x1 = left;
    }
    if (x2 > right) {
      y2 = y2 - slope * (x2 - right);
      x2 = right;
    }
  } else {
    xMajor = false;
    if (y2 < y1) {
      std::swap(x1, x2);
      std::swap(y1, y2);
      swapped = true;
    }
    // Equal y values in this branch mean that both ends coincide; slope 0 avoids dividing 0 by 0.
    const double slope = y2 == y1 ? 0.0 : (x2 - x1) / (y2 - y1);
    if (y1 < top) {
      x1 = x1 + (top - y1) * slope;
      y1 = top;
    }
    if (y2 > bottom) {
      x2 = x2 - slope * (y2 - bottom);
      y2 = bottom;
    }
  }
  return true;
}

}  // namespace zenk
