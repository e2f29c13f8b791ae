// Drawing a vector object into a 32-bit target: the outline in target space, then a fill, band, blit,
// comic guide or 3D scene by kind.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <type_traits>

#include "core/base/saturate.h"
#include "core/raster/draw/line_draw.h"
#include "core/raster/draw/polygon_fill.h"
#include "core/raster/geom/bezier.h"
#include "core/raster/geom/line.h"
#include "core/raster/tile/tile_blit.h"
#include "core/vector/manga_vector.h"

namespace zenk {

namespace {

constexpr std::uint32_t kGuideRed = 0xffff0000;

// Taken from the steady clock, so setting the system time during a draw cannot distort a measured
// span. The value means something only as the difference of two calls.
std::int32_t NowMs() {
  return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count());
}

// Moves first, then scales, then adds the origin, so the move is in document units and the origin
// in target pixels. With x = 10, moveX = 5, scaleX = 2 and originX = 100 the result is 130.
CVector2d Map(const TVectorDrawParam& p, double x, double y) {
  return {(x + p.moveX) * p.scaleX + p.originX, (y + p.moveY) * p.scaleY + p.originY};
}

// Compares exactly, without a tolerance, and accepts rings whose first edge is horizontal or
// vertical. A ring that repeats its first point at the end has five points and fails, so callers
// drop that point first.
bool IsAxisRect(const std::vector<CVector2d>& q) {
  if (q.size() != 4) return false;
  return (q[0].y == q[1].y && q[2].y == q[3].y && q[1].x == q[2].x && q[0].x == q[3].x) ||
         (q[0].x == q[1].x && q[2].x == q[3].x && q[1].y == q[2].y && q[0].y == q[3].y);
}

// Far-off coordinates (a huge zoom, a near-plane point) are cut in doubles before any fill sees them.
bool Finite(const std::vector<CVector2d>& points) {
  // One bad coordinate rejects the whole list; nothing is clipped here. An empty list passes, so
  // callers test the number of points themselves.
  return std::all_of(points.begin(), points.end(), [](const CVector2d& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) < 1e8 && std::fabs(v.y) < 1e8;
  });
}

template <class Plane>
double SourceValue(const Plane& plane, std::int32_t x, std::int32_t y) {
  return plane.GetPixel(x, y);
}

}  // namespace

// Applies the same formula as Map to a whole list in place. The two must stay equal, or point
// objects would drift away from box objects in the same view.
void TransformPoints(std::vector<CVector2d>& points, double originX, double originY, double preX, double preY,
                     double scaleX, double scaleY) {
  for (CVector2d& q : points) q = {(q.x + preX) * scaleX + originX, (q.y + preY) * scaleY + originY};
}

// Rebuilds the geometry that Render fills. The outline and the frame rings come out in target
// pixels, while the handle points are only moved and stay in document units. Without p.handles the
// handle points of an earlier pass are kept.
void CMangaVector::BuildOutline(const CImage32& target, const TVectorDrawParam& p) {
  outline_.clear();
  frameRings_.GetPolygons().clear();
  if (p.handles) handlePoints_.clear();
  const CVector2d o = Map(p, box_.x, box_.y);
  const double W = box_.w * p.scaleX, H = box_.h * p.scaleY;
  // The loop runs one step past the handle count and wraps with the modulo, so the first handle is
  // stored again at the end and the ring is closed.
  const auto boxHandles = [&] {
    if (!p.handles) return;
    for (int i = 0; i <= kHandleCount; ++i) {
      const CVector2d h = GetHandlePoint(i % kHandleCount);
      handlePoints_.push_back({h.x + p.moveX, h.y + p.moveY});
    }
  };
  const auto pointHandles = [&](bool closed) {
    if (!p.handles) return;
    for (const CVector2d& q : points_) handlePoints_.push_back({q.x + p.moveX, q.y + p.moveY});
    // The list was cleared above, so its front is the first moved point; repeating it closes the
    // ring for polygons and frames. Lines pass false and stay open.
    if (closed && !points_.empty()) handlePoints_.push_back(handlePoints_.front());
  };
  std::vector<CVector2d> mapped = points_;
  TransformPoints(mapped, p.originX, p.originY, p.moveX, p.moveY, p.scaleX, p.scaleY);
  // A frame band is at least one pixel wide, so it does not vanish when zoomed out: a width of 2
  // at scale 0.25 would be 0.5 and becomes 1.
  const double band = std::max(1.0, prop_.lineWidth * p.scaleX);
  CShape shape;
  switch (prop_.kind) {
    case VectorKind::Rect:
      if (prop_.round) {
        // The rotated shapes are placed by their centre, hence the half width and half height
        // added to the mapped top left corner.
        shape.SetRoundRectRotated(o.x + W / 2, o.y + H / 2, W, H, rotation_, prop_.roundRate);
      } else {
        shape.SetRectRotated(o.x + W / 2, o.y + H / 2, W, H, rotation_);
      }
      outline_ = shape.GetPoints();
      boxHandles();
      break;
    case VectorKind::Ellipse:
      shape.SetEllipseRotated(o.x + W / 2, o.y + H / 2, W, H, rotation_);
      outline_ = shape.GetPoints();
      boxHandles();
      break;
    case VectorKind::FrameRect: {
      // The four corners run round the box from its top left. The rotation plays no part for this
      // kind.
      const std::vector<CVector2d> corners = {Map(p, box_.x, box_.y), Map(p, box_.x + box_.w, box_.y),
                                              Map(p, box_.x + box_.w, box_.y + box_.h),
                                              Map(p, box_.x, box_.y + box_.h)};
      frameRings_.SetFrame(corners, band, true);
      boxHandles();
      break;
    }
    case VectorKind::Polygon:
      // A spline needs three points here; a shorter list is copied as it is, and the fill in
      // Render then turns it away.
      if (prop_.round && mapped.size() >= 3) {
        CBezierPath path;
        path.SetClosedSpline(mapped, prop_.roundRate);
        path.Flatten(outline_);
      } else {
        outline_ = mapped;
      }
      pointHandles(true);
      break;
    case VectorKind::Line:
      shape.SetThickPolyline(mapped, prop_.lineWidth * p.scaleX);
      outline_ = shape.GetPoints();
      pointHandles(false);
      break;
    case VectorKind::Frame:
      if (mapped.size() >= 3) frameRings_.SetFrame(mapped, band, true);
      pointHandles(true);
      break;
    case VectorKind::Stroke:
      // May leave the outline empty when the stroke lies off the target. The handles are collected
      // after it regardless, so an unseen stroke still has them.
      StrokeOutline(target, p);
      if (p.handles) {
        for (const CStrokePoint& s : strokePoints_) handlePoints_.push_back({s.x + p.moveX, s.y + p.moveY});
      }
      break;
    case VectorKind::Image:
    case VectorKind::Text:
    case VectorKind::Perspective3D:
      boxHandles();
      break;
    default:
      break;
  }
}

// Maps the points, gives up early if the stroke cannot touch the target, then lets the brush build
// an outline from the radius, the minimum width ratio and one pressure per point. Fewer than two
// points give no outline.
void CMangaVector::StrokeOutline(const CImage32& target, const TVectorDrawParam& p) {
  if (strokePoints_.size() < 2) return;
  const double r = prop_.lineWidth * p.scaleX / 2;
  std::vector<CVector2d> mapped;
  std::vector<double> pressures;
  // The bounds start inside out, so the first point sets all four sides.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const CStrokePoint& s : strokePoints_) {
    const CVector2d q = Map(p, s.x, s.y);
    mapped.push_back(q);
    pressures.push_back(prop_.pressure ? s.pressure : 1.0);
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  // The bounds grow by the whole part of the radius. With r = 3.7 they grow by 3: a stroke whose
  // right end is at -4 is skipped, one that ends at -3 is kept.
  const double grow = std::trunc(r);
  if (x1 + grow < 0 || y1 + grow < 0 || x0 - grow > target.GetWidth() || y0 - grow > target.GetHeight())
    return;
  // The bounds can hide a NaN among good points, because std::min and std::max keep their first
  // argument when the comparison is false. This test catches it before the spline is built.
  if (!Finite(mapped)) return;
  CBezierBrush path;
  path.SetClipRect(NRECT(0, 0, target.GetWidth(), target.GetHeight()));
  std::vector<bool> corners;
  path.SetOpenSplineCorners(mapped, 1.0, corners);
  // An inner point that is a corner while both its neighbours are not gets pressure 0. Flags
  // 0,0,1,0,0 clear the pressure of the third point; two corners side by side keep theirs. The i +
  // 1 form of the bounds avoids an unsigned wrap on short lists.
  for (std::size_t i = 1; i + 1 < mapped.size() && i + 1 < corners.size(); ++i) {
    if (corners[i] && !corners[i - 1] && !corners[i + 1]) pressures[i] = 0;
  }
  path.BuildOutline(outline_, r, prop_.minWidthRatio, pressures);
}

// Builds the outline first, since the fills below read outline_ and frameRings_, then draws by
// kind. It returns false only when a 3D scene was not drawn, and in that case the last draw time
// keeps its old value.
bool CMangaVector::Render(CImage32& target, const TVectorDrawParam& p) {
  bool aa = prop_.antialias;
  // Mode 1 forces antialiasing on and mode 2 forces it off; other values leave the object's own
  // setting in place.
  if (p.antialiasMode == 1) aa = true;
  if (p.antialiasMode == 2) aa = false;
  PolyFillOption option;
  option.antiAlias = aa;
  option.fourRows = aa;
  const std::int32_t start = NowMs();
  BuildOutline(target, p);
  const std::uint32_t c = prop_.color;
  const std::uint8_t a = prop_.alpha;
  const auto fill = [&](const std::vector<CVector2d>& polygon, bool evenOdd) {
    // Too few points or a far-off coordinate skip the fill silently; Render still reports the
    // object as drawn.
    if (polygon.size() < 3 || !Finite(polygon)) return;
    if (evenOdd) {
      FillPolygon32(target, polygon, c, a, option);
    } else {
      FillPolygonNonZero32(target, polygon, c, a, option);
    }
  };
  bool drawn = true;
  switch (prop_.kind) {
    case VectorKind::Rect:
      // A plain upright rectangle is filled straight from its box and does not use the outline
      // built for it.
      if (rotation_ == 0 && !prop_.round) {
        const CVector2d o = Map(p, box_.x, box_.y);
        const double W = box_.w * p.scaleX, H = box_.h * p.scaleY;
        // The casts below need values that fit an int32, and 1e9 is well inside that. A NaN
        // position fails the comparison as well.
        if (std::fabs(o.x) < 1e9 && std::fabs(o.y) < 1e9 && W < 1e9 && H < 1e9) {
          TFillOp32 span;
          span.mode = a == 255 ? 0 : 2;
          span.color = (c & 0x00ffffffu) | (std::uint32_t{a} << 24);
          span.opacity = a;
          // The position is rounded down and the size up: a left edge of 10.6 with a width of 5.2
          // fills six pixels from 10, so a partly covered edge is filled whole.
          target.FillRectOp(span, static_cast<std::int32_t>(std::floor(o.x)),
                            static_cast<std::int32_t>(std::floor(o.y)),
                            static_cast<std::int32_t>(std::ceil(W)), static_cast<std::int32_t>(std::ceil(H)));
        }
      } else {
        fill(outline_, true);
      }
      break;
    case VectorKind::Ellipse:
      fill(outline_, true);
      break;
    case VectorKind::Polygon:
      fill(outline_, prop_.evenOdd);
      break;
    case VectorKind::Line:
    case VectorKind::Stroke:
      fill(outline_, false);
      break;
    case VectorKind::Frame:
    case VectorKind::FrameRect: {
      // Only a Frame that is not an upright rectangle gets a smooth band; a FrameRect is filled
      // without antialiasing whatever the setting. The test reads the unmapped points, so zoom
      // rounding cannot change its answer.
      const bool bandAA = prop_.kind == VectorKind::Frame && !IsAxisRect(points_) && aa;
      option.antiAlias = bandAA;
      option.fourRows = bandAA;
      // The guides go in before the band, so the band is painted over them. DrawFrameGuides reads
      // ring 1 without a check and relies on this size test.
      if (p.frameGuides && frameRings_.GetPolygons().size() >= 2) DrawFrameGuides(target, p, bandAA);
      // The rings go to the fill in one call, so a single short or far-off ring drops the whole
      // band rather than leaving part of it.
      bool ok = !frameRings_.GetPolygons().empty();
      for (const auto& ring : frameRings_.GetPolygons()) ok = ok && ring.size() >= 3 && Finite(ring);
      if (ok) FillPolygons32(target, frameRings_.GetPolygons(), c, a, option);
      break;
    }
    case VectorKind::Image:
      DrawRaster(target, p, Map(p, box_.x, box_.y).x, Map(p, box_.x, box_.y).y);
      break;
    case VectorKind::Text:
      if (!p.skipText) DrawRaster(target, p, Map(p, box_.x, box_.y).x, Map(p, box_.x, box_.y).y);
      break;
    case VectorKind::ComicGuide:
      DrawComicGuide(target, p);
      break;
    case VectorKind::Perspective3D:
      // In a final pass the scene is skipped, yet drawn stays true, so the caller sees success and
      // the draw time is updated.
      if (!p.final) drawn = Draw3D(target, p);
      break;
    default:
      break;
  }
  if (drawn) lastDrawTime_ = NowMs() - start;
  return drawn;
}

namespace {

// The plane a raster copy is sampled from: the base plane, or the mipmap level that matches the scale,
// with the residual factors that remain on each axis.
struct TRasterSource {
  // Use sets one of the three pointers, by the type of the plane it is given. Coverage falls
  // through to plane1 when plane8 is null, so it must not be called for a 32-bit source.
  const CImageTile32* plane32 = nullptr;
  const CImageTile8* plane8 = nullptr;
  const CImageTile1* plane1 = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  double scaleX = 1;
  double scaleY = 1;

  template <class Plane>
  void Use(const Plane* plane, double sx, double sy) {
    if constexpr (std::is_same_v<Plane, CImageTile32>) plane32 = plane;
    if constexpr (std::is_same_v<Plane, CImageTile8>) plane8 = plane;
    if constexpr (std::is_same_v<Plane, CImageTile1>) plane1 = plane;
    width = plane->GetWidth();
    height = plane->GetHeight();
    scaleX = sx;
    scaleY = sy;
  }
  std::uint8_t Coverage(std::int32_t x, std::int32_t y) const {
    if (plane8 != nullptr) return plane8->GetPixel(x, y);
    return plane1->GetPixel(x, y) != 0 ? 255 : 0;
  }
};

// The level is picked from the horizontal scale alone, and the vertical scale is divided by that
// level's scale to match. If levelScale comes back as 0.5, an sy of 0.3 leaves 0.6 to do on the
// smaller plane. A missing or empty level falls back to the base plane with the full scales.
template <class Base, class Chain>
TRasterSource ChooseSource(const Base& base, const Chain& chain, double sx, double sy) {
  TRasterSource source;
  double levelScale = 1, residual = 1;
  const std::int32_t level = SelectMipmapLevel(sx, levelScale, residual);
  const auto* plane = level >= 0 ? chain.GetLevel(level) : nullptr;
  if (plane != nullptr && plane->GetWidth() > 0 && plane->GetHeight() > 0) {
    source.Use(plane, residual, sy / levelScale);
  } else {
    source.Use(&base, sx, sy);
  }
  return source;
}

}  // namespace

// Draws an image, repeated as a grid of tiles, or a text raster once. X and Y are the mapped top
// left corner in target pixels.
void CMangaVector::DrawRaster(CImage32& target, const TVectorDrawParam& p, double X, double Y) {
  const bool image = prop_.kind == VectorKind::Image;
  const std::int32_t rx = image ? std::max(1, prop_.repeatX) : 1;
  const std::int32_t ry = image ? std::max(1, prop_.repeatY) : 1;
  const double ratio = image ? ImageRatio() : 1.0;
  const double sx = (image ? prop_.zoomX : 1.0) * ratio * p.scaleX;
  const double sy = (image ? prop_.zoomY : 1.0) * ratio * p.scaleY;
  // Written as a negated comparison so that NaN is turned away together with zero and negative
  // scales; the divisions by fx and fy below depend on it.
  if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) return;
  TRasterSource src;
  // A depth other than 32, 8 or 1 leaves the source empty with width 0, and the size test below
  // then ends the draw.
  if (rasterDepth_ == 32) src = ChooseSource(tile32_, mip32_, sx, sy);
  if (rasterDepth_ == 8) src = ChooseSource(tile8_, mip8_, sx, sy);
  if (rasterDepth_ == 1) src = ChooseSource(tile1_, mip1_, sx, sy);
  const std::int32_t w = src.width, h = src.height;
  if (w <= 0 || h <= 0) return;
  const double fx = src.scaleX, fy = src.scaleY;
  TBltOp32 op;
  op.op = OpCode(BlendOp::NormalAlpha);
  op.opacity = prop_.alpha;
  op.color = prop_.color;

  for (std::int32_t j = 0; j < ry; ++j) {
    for (std::int32_t i = 0; i < rx; ++i) {
      // Each tile is placed from the unrounded product, so rounding does not add up: tiles 10.4
      // pixels wide from X = 0 start at 0, 10, 20 and 31.
      const double left = std::floor(i * w * fx + X), top = std::floor(j * h * fy + Y);
      const double dw = w * fx, dh = h * fy;
      // Only the first tile gives the outline: corners and side middles in turn, with the first
      // point repeated to close it.
      if (i == 0 && j == 0) {
        const double xs[3] = {left, left + dw / 2, left + dw}, ys[3] = {top, top + dh / 2, top + dh};
        outline_ = {{xs[0], ys[0]}, {xs[1], ys[0]}, {xs[2], ys[0]}, {xs[2], ys[1]}, {xs[2], ys[2]},
                    {xs[1], ys[2]}, {xs[0], ys[2]}, {xs[0], ys[1]}, {xs[0], ys[0]}};
      }
      // Only the copy's pixels inside the target are made, each from its nearest source pixel, so the
      // work follows what is visible.
      const double x0 = std::max(0.0, left), y0 = std::max(0.0, top);
      const double x1 = std::min<double>(target.GetWidth(), left + std::trunc(dw));
      const double y1 = std::min<double>(target.GetHeight(), top + std::trunc(dh));
      if (x1 <= x0 || y1 <= y0) continue;
      const auto cw = static_cast<std::int32_t>(x1 - x0), ch = static_cast<std::int32_t>(y1 - y0);
      const auto ox = static_cast<std::int32_t>(x0), oy = static_cast<std::int32_t>(y0);
      const auto sourceX = [&](std::int32_t tx) {
        // Samples at the pixel centre. With left = 0 and fx = 2, target pixel 3 gives 3.5 / 2 =
        // 1.75, source column 1. The clamp holds the last pixels inside the plane when the
        // division rounds up to w.
        return std::clamp(static_cast<std::int32_t>((tx + 0.5 - left) / fx), 0, w - 1);
      };
      const auto sourceY = [&](std::int32_t ty) {
        return std::clamp(static_cast<std::int32_t>((ty + 0.5 - top) / fy), 0, h - 1);
      };
      if (src.plane32 != nullptr) {
        CImage32 part(cw, ch);
        for (std::int32_t y = 0; y < ch; ++y) {
          const std::int32_t row = sourceY(oy + y);
          for (std::int32_t x = 0; x < cw; ++x)
            part.SetPixelUnchecked(x, y, src.plane32->GetPixel(sourceX(ox + x), row));
        }
        target.BltImage(op, ox, oy, part);
      } else {
        // 8-bit and 1-bit planes hold coverage only, so the colour comes from the object through
        // op.color.
        CImage8 part(cw, ch);
        for (std::int32_t y = 0; y < ch; ++y) {
          const std::int32_t row = sourceY(oy + y);
          for (std::int32_t x = 0; x < cw; ++x)
            part.SetPixelUnchecked(x, y, src.Coverage(sourceX(ox + x), row));
        }
        BltImage8To32(op, target, ox, oy, part);
      }
    }
  }
}

// Marks the inner edge of a frame with red lines and tints the area out to the margin. Upright
// rectangles take the short path; other shapes have their edges moved outward and joined again.
void CMangaVector::DrawFrameGuides(CImage32& target, const TVectorDrawParam& p, bool fillAA) {
  const std::vector<CVector2d>& inner = frameRings_.GetPolygons()[1];
  const double tw = target.GetWidth(), th = target.GetHeight();
  std::vector<CVector2d> four(inner.begin(), inner.end());
  // Drops a repeated closing point, so that a closed rectangle can pass the four-point test.
  if (four.size() == 5 && four.front().x == four.back().x && four.front().y == four.back().y) four.pop_back();
  if (IsAxisRect(four)) {
    double x = four[0].x, y = four[0].y, x2 = x, y2 = y;
    for (const CVector2d& q : four) {
      x = std::min(x, q.x);
      y = std::min(y, q.y);
      x2 = std::max(x2, q.x);
      y2 = std::max(y2, q.y);
    }
    const double w = x2 - x, h = y2 - y;
    // Two lines stand at each side, one pixel apart: for x = 10 and w = 50 they are at 9, 10, 60
    // and 59.
    for (double vx : {x - 1, x, x + w, x + w - 1}) DrawLine32(target, vx, 0, vx, th, kGuideRed, 128);
    for (double hy : {y - 1, y, y + h, y + h - 1}) DrawLine32(target, 0, hy, tw, hy, kGuideRed, 128);
    TFillOp32 span;
    span.mode = 2;
    span.color = kGuideRed;
    span.opacity = 0x30;
    // The tint grows by the margin on both sides: x = 100, w = 50 and marginX = 10 give 90 and 70.
    // The saturating casts hold huge zooms within int32.
    target.FillRectOp(span, SaturateCast<std::int32_t>(std::trunc(x - p.marginX)),
                      SaturateCast<std::int32_t>(std::trunc(y - p.marginY)),
                      SaturateCast<std::int32_t>(std::trunc(w + 2 * p.marginX)),
                      SaturateCast<std::int32_t>(std::trunc(h + 2 * p.marginY)));
    return;
  }
  const std::int32_t n = static_cast<std::int32_t>(inner.size());
  if (p.selectedVertex >= 0 && p.selectedVertex < n) {
    const CVector2d v = inner[p.selectedVertex];
    for (double vx : {v.x, v.x + 1}) DrawLine32(target, vx, 0, vx, th, kGuideRed, 128);
    for (double hy : {v.y, v.y + 1}) DrawLine32(target, 0, hy, tw, hy, kGuideRed, 128);
  }
  if (n < 3) return;
  double gx = 0, gy = 0;
  for (const CVector2d& q : inner) {
    gx += q.x;
    gy += q.y;
  }
  gx /= n;
  gy /= n;
  std::vector<CLine> moved;
  for (std::int32_t i = 0; i < n; ++i) {
    CVector2d a = inner[i], b = inner[(i + 1) % n];
    // A steep edge moves sideways and a flat one up or down, away from the average of the
    // vertices. With the average at x = 50, an edge at 80 and a margin of 5, the edge goes to 85.
    if (std::fabs(a.x - b.x) < std::fabs(a.y - b.y)) {
      const double d = gx <= (a.x + b.x) / 2 ? p.marginX : -p.marginX;
      a.x += d;
      b.x += d;
    } else {
      const double d = gy <= (a.y + b.y) / 2 ? p.marginY : -p.marginY;
      a.y += d;
      b.y += d;
    }
    moved.emplace_back(a, b);
  }
  std::vector<CVector2d> margin;
  for (std::int32_t i = 0; i < n; ++i) {
    CVector2d corner;
    // Each corner is where two neighbouring moved edges meet. If one pair has no crossing, no tint
    // is drawn at all.
    if (!IntersectLines(moved[i], moved[(i + 1) % n], corner)) return;
    margin.push_back(corner);
  }
  if (!Finite(margin)) return;
  PolyFillOption option;
  option.antiAlias = fillAA;
  option.fourRows = fillAA;
  FillPolygon32(target, margin, kGuideRed, 48, option);
}

// Renders the visible part of the scene into a bitmap of its own, lays the shadow on it, and then
// blends the result into the target. It also records the origin, clip offset and drawn area of
// this pass.
bool CMangaVector::Draw3D(CImage32& target, const TVectorDrawParam& p) {
  if (objects3D_ == nullptr) return false;
  origin3D_ = {box_.x + p.moveX, box_.y + p.moveY};
  const double X = origin3D_.x * p.scaleX + p.originX, Y = origin3D_.y * p.scaleY + p.originY;
  const std::int32_t W = SaturateCast<std::int32_t>(std::trunc(box_.w * p.scaleX));
  const std::int32_t H = SaturateCast<std::int32_t>(std::trunc(box_.h * p.scaleY));
  const std::int32_t tx = SaturateCast<std::int32_t>(std::trunc(X)),
                     ty = SaturateCast<std::int32_t>(std::trunc(Y));
  // Summed in 64 bits, because tx + W can pass the int32 limit after the saturating casts.
  const std::int64_t rx0 = std::max<std::int64_t>(tx, 0), ry0 = std::max<std::int64_t>(ty, 0);
  const std::int64_t rx1 = std::min<std::int64_t>(std::int64_t{tx} + W, target.GetWidth());
  const std::int64_t ry1 = std::min<std::int64_t>(std::int64_t{ty} + H, target.GetHeight());
  if (W <= 0 || H <= 0) return false;
  if (rx1 <= rx0 || ry1 <= ry0) {
    // Wholly outside the target: nothing is drawn, but a pass that collects guides still records the
    // scene's, in the frame's own pixels, for the perspective guide wherever the view looks.
    if (!p.handles) return false;
    // One-pixel bitmaps are enough here, since this pass is run for its guides and the picture is
    // thrown away. The area is left empty to show that nothing reached the target.
    CImage32 scene(1, 1), shadow(1, 1);
    scene_.SetCollectGuides(true);
    clip3D_ = {0.0, 0.0};
    scene_.Render(scene, shadow, NRECT(0, 0, W, H));
    last3DArea_ = NRECT();
    return true;
  }
  const auto rw = static_cast<std::int32_t>(rx1 - rx0), rh = static_cast<std::int32_t>(ry1 - ry0);
  CImage32 scene(rw, rh), shadow(rw, rh);
  scene.Fill(0xffffffff);
  // This is the key colour that the shadow blend below skips, so pixels without shadow leave the
  // scene alone. The two values must stay the same.
  shadow.Fill(0xffff0000);
  scene_.SetCollectGuides(p.handles);
  scene_.SetHighlightActive(canvas_ != nullptr && canvas_->GetSnapMode() == 7);
  // When the frame starts left of or above the target, the negative offset shifts the scene so its
  // visible part lands at 0,0 of the small bitmap. A frame at tx = -30 is rendered from -30.
  clip3D_ = {tx < rx0 ? static_cast<double>(tx) : 0.0, ty < ry0 ? static_cast<double>(ty) : 0.0};
  scene_.Render(scene, shadow,
                NRECT(static_cast<std::int32_t>(clip3D_.x), static_cast<std::int32_t>(clip3D_.y), W, H));
  TBltOp32 keyed;
  keyed.op = OpCode(BlendOp::NormalSkipKey);
  keyed.keyColor = 0xffff0000;
  keyed.opacity = 16;
  scene.BltImage(keyed, 0, 0, shadow);
  TFillOp32 white;
  white.mode = 0;
  white.color = 0xffffffff;
  // White goes under the scene, so an alpha below 255 fades it toward white and does not let the
  // drawing beneath show through.
  target.FillRectOp(white, tx, ty, W, H);
  TBltOp32 over;
  over.op = OpCode(BlendOp::Normal);
  over.opacity = prop_.alpha;
  target.BltImage(over, static_cast<std::int32_t>(rx0), static_cast<std::int32_t>(ry0), scene);
  last3DArea_ = {static_cast<std::int32_t>(rx0), static_cast<std::int32_t>(ry0), rw, rh};
  return true;
}

// Images and texts are sampled straight from their raster, into picture for 32-bit and into mask
// otherwise. A comic guide gets a schematic page, and other kinds go through Render, which also
// replaces outline_ and the last draw time.
void CMangaVector::RenderThumb(CImage32& picture, CImage8& mask) {
  const std::int32_t pw = picture.GetWidth(), ph = picture.GetHeight();
  if (prop_.kind == VectorKind::Image || prop_.kind == VectorKind::Text) {
    // A box of zero size counts as 1, so the scale stays finite. For a 100-pixel picture of a
    // 400-wide box fx is 0.25, and column 10 reads source column 40.
    const double fx = pw / static_cast<double>(std::max(1, box_.w)),
                 fy = ph / static_cast<double>(std::max(1, box_.h));
    for (std::int32_t y = 0; y < ph; ++y) {
      for (std::int32_t x = 0; x < pw; ++x) {
        const auto sx = static_cast<std::int32_t>(x / fx), sy = static_cast<std::int32_t>(y / fy);
        if (rasterDepth_ == 32) {
          picture.SetPixelUnchecked(x, y, tile32_.GetPixel(sx, sy));
        } else {
          const std::uint8_t v =
              rasterDepth_ == 8 ? tile8_.GetPixel(sx, sy) : (tile1_.GetPixel(sx, sy) != 0 ? 255 : 0);
          mask.SetPixel(x, y, v);
        }
      }
    }
    return;
  }
  if (prop_.kind == VectorKind::ComicGuide) {
    picture.Fill(0xffffffff);
    if (prop_.comic.spread) {
      const std::int32_t half = pw / 2;
      DrawRectFrame32(picture, 3, 3, half - 6, ph - 6, 0xff000000, 64);
      DrawRectFrame32(picture, 6, 6, half - 12, ph - 12, 0xff000000, 64);
      DrawRectFrame32(picture, half + 3, 3, half - 6, ph - 6, 0xff000000, 64);
      DrawRectFrame32(picture, half + 6, 6, half - 12, ph - 12, 0xff000000, 64);
      DrawLine32(picture, half, 0, half, ph, 0xff000000, 64);
    } else {
      DrawRectFrame32(picture, 4, 4, pw - 8, ph - 8, 0xff000000, 64);
      DrawRectFrame32(picture, 8, 8, pw - 16, ph - 16, 0xff000000, 64);
    }
    return;
  }
  NRECT b = GetPixelBounds();
  if (prop_.kind != VectorKind::Perspective3D) {
    // A margin of an eighth a side, in 64 bits: a file may give an object a box near the int limits.
    const auto fit = [](std::int64_t v) {
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    // An object at x = 100 with w = 800 gets mx = 100, so the view runs from 0 with a width of
    // 1000.
    const std::int64_t mx = b.w / 8;
    const std::int64_t my = b.h / 8;
    b = {fit(b.x - mx), fit(b.y - my), fit(b.w + 2 * mx), fit(b.h + 2 * my)};
  }
  picture.Fill(0);
  TVectorDrawParam param;
  param.scaleX = pw / static_cast<double>(std::max(1, b.w));
  param.scaleY = ph / static_cast<double>(std::max(1, b.h));
  // The origin brings the left edge of the view to 0: at scale 0.1 and b.x = 50 it is -5, and 50 *
  // 0.1 - 5 is 0.
  param.originX = -param.scaleX * b.x;
  param.originY = -param.scaleY * b.y;
  param.antialiasMode = 1;
  Render(picture, param);
}

}  // namespace zenk
