// Moving, re-fitting and cropping a layer's plane.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/plane_transform.h"
#include "core/filters/texture_fill.h"
#include "core/raster/geom/line.h"
#include "core/raster/tile/tile_blit.h"
#include "core/raster/transform/tile_samplers.h"

namespace zenk {
namespace {

// The new offset and plane length on one axis for content at document position `pos` of length `len`
// on a document side of `side`: the offset is a non-positive multiple of 128 and the plane covers both
// the document and the content.
struct TAxisFit {
  std::int32_t offset;
  std::int32_t length;
  std::int32_t contentAt;  // where the content starts in the new plane
};

// For pos -100, len 50, side 1000: pad is 28, the offset -128, the length 1128 and contentAt 28,
// which puts the content back at -128 + 28 = -100. For pos 900, len 300, side 1000: the offset is
// 0, the length 1200 and contentAt 900. The sums are made in 64 bits and narrowed at the end.
TAxisFit FitAxis(std::int64_t pos, std::int64_t len, std::int64_t side) {
  const std::int64_t posPart = pos > 0 ? pos : 0;
  std::int64_t neg = pos < 0 ? pos : 0;
  std::int64_t pad = 0;
  if ((-neg) % 128 != 0) {
    pad = 128 - (-neg) % 128;
    neg -= pad;
  }
  std::int64_t length = side;
  if (pos < 0) length = side - pos + pad;
  if (pos + len + pad >= side) length = std::llabs(pos) + len + pad;
  // The line before can shorten the plane too far. For pos -1, len 874, side 1000 the pad is 127
  // and the offset -128; the length goes from 1128 to 1 + 874 + 127 = 1002, which would end at
  // document position 874. This floor restores 1128, so the plane reaches the document's far edge.
  if (length < side - neg) length = side - neg;
  return {static_cast<std::int32_t>(neg), static_cast<std::int32_t>(length),
          static_cast<std::int32_t>(posPart + pad)};
}

template <class Plane>
void FitPlaneOf(CMangaLayer& layer, Plane& plane, std::int32_t dx, std::int32_t dy, std::int32_t docW,
                std::int32_t docH) {
  const NRECT content = plane.GetPaintedBounds();
  // With nothing painted there is no position worth keeping, so the layer goes back to the
  // document's size at offset 0 and the requested move is dropped.
  if (content.IsEmpty()) {
    layer.ResizePlanes(docW, docH);
    layer.SetOffset(0, 0);
    return;
  }
  Plane saved;
  saved.Resize(content.w, content.h);
  // Shifts the content so that its corner lies at (0, 0) of `saved`. The copy must come before
  // ResizePlanes, which changes the plane being read.
  saved.CopyPlane(-content.x, -content.y, plane);
  // Plane position plus layer offset gives the document position, and then the move is added.
  // Widening the first term makes the whole sum 64-bit.
  const std::int64_t x = std::int64_t{content.x} + layer.GetOffsetX() + dx;
  const std::int64_t y = std::int64_t{content.y} + layer.GetOffsetY() + dy;
  const TAxisFit fx = FitAxis(x, content.w, docW);
  const TAxisFit fy = FitAxis(y, content.h, docH);
  layer.ResizePlanes(fx.length, fy.length);
  // contentAt is where the content starts in the new plane; together with the offset set below it
  // gives the document position computed above.
  plane.CopyPlane(fx.contentAt, fy.contentAt, saved);
  plane.FreeEmptyTiles();
  layer.SetOffset(fx.offset, fy.offset);
  layer.RefreshAll();
}

// `x` and `y` are the crop corner in document coordinates. The whole plane is saved first, because
// its pixels are needed again after the resize.
template <class Plane>
void CropPlaneOf(CMangaLayer& layer, Plane& plane, std::int32_t x, std::int32_t y, std::int32_t w,
                 std::int32_t h) {
  Plane saved;
  saved.CopyFrom(plane);
  layer.ResizePlanes(w, h);
  // A pixel at plane p lies at document p + offset and must end at p + offset - x. With offset
  // -128 and x = 100 the shift is -228, so plane pixel 300, at document 172, moves to 72.
  plane.CopyPlane(layer.GetOffsetX() - x, layer.GetOffsetY() - y, saved);
  plane.FreeEmptyTiles();
  // The new plane is exactly the crop rectangle, so its offset is zero. It is reset after the
  // copy, which still reads the old one.
  layer.SetOffset(0, 0);
}

// Unlike FitPlaneOf, this takes the offset and size as given and does no fitting; content that
// falls outside the given plane has no place in it.
template <class Plane>
void PlacePlaneOf(CMangaLayer& layer, Plane& plane, std::int32_t offsetX, std::int32_t offsetY,
                  std::int32_t w, std::int32_t h, std::int32_t dx, std::int32_t dy) {
  // Content at document q lies at plane q - offset now; moved by (dx, dy) onto a plane at the given
  // offset it lies at q + d - given offset, a shift of offset - given offset + d.
  Plane saved;
  saved.CopyFrom(plane);
  // Uses the layer's current offset, so it must come before SetOffset. Going from offset -128 to 0
  // with dx = 10 gives a shift of -118: plane pixel 200, at document 72, moves to 82.
  const std::int32_t shiftX = layer.GetOffsetX() - offsetX + dx;
  const std::int32_t shiftY = layer.GetOffsetY() - offsetY + dy;
  layer.ResizePlanes(w, h);
  plane.CopyPlane(shiftX, shiftY, saved);
  plane.FreeEmptyTiles();
  layer.SetOffset(offsetX, offsetY);
}

// Nearest-neighbour scaling of line art: destination bit (i, j) takes source bit (u i >> 16, v j >> 16),
// over the destination rectangle clipped to the destination.
void ScaleTile1Nearest(CImageTile1& dst, const CImageTile1& src, NRECT r, const TProgressCallback& progress) {
  // Cutting a negative start also shortens the rectangle: x -5 with width 20 becomes x 0 with
  // width 15. Sampling below uses absolute destination positions, so clipping does not shift the
  // picture.
  if (r.x < 0) {
    r.w += r.x;
    r.x = 0;
  }
  if (r.y < 0) {
    r.h += r.y;
    r.y = 0;
  }
  r.w = std::min(r.w, dst.GetWidth() - r.x);
  r.h = std::min(r.h, dst.GetHeight() - r.y);
  // Must precede the divisions by the destination's size below.
  if (r.w <= 0 || r.h <= 0 || dst.GetWidth() == 0 || dst.GetHeight() == 0) return;
  // The source step per destination pixel in 16.16 fixed point. From 300 to 200 pixels u is 98304,
  // so destination column 10 reads source column 15.
  const auto u = static_cast<std::int64_t>(double(src.GetWidth()) / dst.GetWidth() * 65536);
  const auto v = static_cast<std::int64_t>(double(src.GetHeight()) / dst.GetHeight() * 65536);
  for (std::int32_t j = r.y; j < r.y + r.h; ++j) {
    ReportProgressCount(progress, j - r.y, r.h);
    const auto sy = static_cast<std::int32_t>((v * j) >> 16);
    if (!src.RowHasAnyTile(sy)) continue;
    for (std::int32_t i = r.x; i < r.x + r.w; ++i) {
      // Bits are set but not cleared, so the destination should be blank beforehand if it is to
      // match the source.
      if (src.GetPixel(static_cast<std::int32_t>((u * i) >> 16), sy) != 0) dst.SetPixel(i, j, 1);
    }
  }
}

// The destination rectangle that a source rectangle covers when the whole source maps onto the whole
// destination.
NRECT ScaledRect(std::int32_t dstW, std::int32_t dstH, std::int32_t srcW, std::int32_t srcH, const NRECT& r) {
  // srcW and srcH must not be zero; the ScalePlane functions return early in that case.
  const double fx = double(dstW) / srcW;
  const double fy = double(dstH) / srcH;
  // The casts drop fractions, and the extra pixel makes up for it. Scaling 100 to 150 with x 1 and
  // width 3 spans 1.5 to 6; the result starts at 1 with width 5 and so covers it. It may reach
  // past the destination's edge, which ScaleTile1Nearest clips.
  return NRECT(static_cast<std::int32_t>(fx * r.x), static_cast<std::int32_t>(fy * r.y),
               static_cast<std::int32_t>(r.w * fx) + 1, static_cast<std::int32_t>(r.h * fy) + 1);
}

// The tile bounds of `src` scaled into `dst`, through the routine of the plane's depth.
template <class Plane>
void ScaleUsedBounds(Plane& dst, const Plane& src, const TProgressCallback& progress) {
  // Limits the work to the part of the source in use. An unused source leaves the destination as
  // it is.
  const NRECT bounds = src.GetUsedBounds();
  if (bounds.IsEmpty()) return;
  // Chosen at compile time, because each routine takes its own plane type and the other branches
  // would not compile for it.
  if constexpr (std::is_same_v<Plane, CImageTile1>) {
    ScalePlane1(dst, src, bounds, progress);
  } else if constexpr (std::is_same_v<Plane, CImageTile8>) {
    ScalePlane8(dst, src, bounds, 1, progress);
  } else {
    ScalePlane32(dst, src, bounds, 1, progress);
  }
}

// The cast truncates toward zero, so half is added in the direction of the sign: 2.5 gives 3 and
// -2.5 gives -3.
std::int32_t RoundHalfAway(double v) {
  return static_cast<std::int32_t>(v < 0 ? v - 0.5 : v + 0.5);
}

// `nw` and `nh` return the plane's final size, which Scale stores as the layer's size. It equals
// the scaled size when `exact` is set and may be larger otherwise.
template <class Plane>
void ScalePlaneOf(CMangaLayer& layer, Plane& plane, double sx, double sy, bool exact,
                  const TProgressCallback& progress, std::int32_t& nw, std::int32_t& nh) {
  Plane saved;
  saved.CopyFrom(plane);
  const std::int32_t pw = plane.GetWidth();
  const std::int32_t ph = plane.GetHeight();
  // At least one pixel remains on each side, so a strong reduction cannot produce an empty plane:
  // 10 pixels at 0.01 round to 0 and become 1.
  nw = std::max(1, RoundHalfAway(pw * sx));
  nh = std::max(1, RoundHalfAway(ph * sy));
  if (exact) {
    layer.ResizePlanes(nw, nh);
    ScaleUsedBounds(plane, saved, progress);
  } else {
    // The layer panel's resize: the plane never shrinks; the content is scaled inside it.
    Plane scaled;
    scaled.Resize(nw, nh);
    ScaleUsedBounds(scaled, saved, progress);
    // At half scale a 1000-pixel plane gets content 500 wide but stays 1000, and 1000 is what is
    // reported back.
    layer.ResizePlanes(std::max(nw, pw), std::max(nh, ph));
    plane.CopyPlane(0, 0, scaled);
    nw = plane.GetWidth();
    nh = plane.GetHeight();
  }
  plane.FreeEmptyTiles();
}

}  // namespace

// `bounds` is in source coordinates; ScaledRect turns it into the destination rectangle to be
// resampled.
void ScalePlane32(CImageTile32& destination, const CImageTile32& source, const NRECT& bounds,
                  std::int32_t quality, const TProgressCallback& progress) {
  // ScaledRect divides by the source's size.
  if (source.GetWidth() <= 0 || source.GetHeight() <= 0) return;
  const NRECT r = ScaledRect(destination.GetWidth(), destination.GetHeight(), source.GetWidth(),
                             source.GetHeight(), bounds);
  destination.ResampleRectFrom(source, r.x, r.y, r.w, r.h, quality, progress);
}

void ScalePlane8(CImageTile8& destination, const CImageTile8& source, const NRECT& bounds,
                 std::int32_t quality, const TProgressCallback& progress) {
  if (source.GetWidth() <= 0 || source.GetHeight() <= 0) return;
  const NRECT r = ScaledRect(destination.GetWidth(), destination.GetHeight(), source.GetWidth(),
                             source.GetHeight(), bounds);
  destination.ResampleRectFrom(source, r.x, r.y, r.w, r.h, quality, progress);
}

// Takes no quality argument, since line art is scaled by picking the nearest bit.
void ScalePlane1(CImageTile1& destination, const CImageTile1& source, const NRECT& bounds,
                 const TProgressCallback& progress) {
  if (source.GetWidth() <= 0 || source.GetHeight() <= 0) return;
  ScaleTile1Nearest(destination, source,
                    ScaledRect(destination.GetWidth(), destination.GetHeight(), source.GetWidth(),
                               source.GetHeight(), bounds),
                    progress);
}

void CMangaLayer::Scale(double sx, double sy, bool exact, const TProgressCallback& progress) {
  std::int32_t nw = width_;
  std::int32_t nh = height_;
  switch (GetKind()) {
    case LayerKind::Bit32:
      ScalePlaneOf(*this, plane32_, sx, sy, exact, progress, nw, nh);
      break;
    case LayerKind::Bit8:
      ScalePlaneOf(*this, plane8_, sx, sy, exact, progress, nw, nh);
      break;
    case LayerKind::Bit1:
      ScalePlaneOf(*this, plane1_, sx, sy, exact, progress, nw, nh);
      break;
    case LayerKind::Text:
      // Scaling a text layer moves its origin; nothing else about the text is scaled here.
      SetTextOffset(static_cast<std::int32_t>(sx * textOffsetX_),
                    static_cast<std::int32_t>(sy * textOffsetY_));
      break;
    default:
      break;
  }
  if (IsRaster()) {
    // Truncates toward zero, so -5 at half scale gives -2. The result need not be a multiple of
    // 128, unlike the offsets that FitPlane sets.
    SetOffset(static_cast<std::int32_t>(sx * prop_.offsetX), static_cast<std::int32_t>(sy * prop_.offsetY));
  }
  // Vector objects and overlay items are scaled for every kind of layer, not just vector layers.
  for (int i = 0; i < vectors_.GetCount(); ++i) vectors_.GetItem(i)->Scale(sx, sy, false);
  overlay_.Scale(sx, sy);
  // A resize of the layer alone leaves the document as it is, and the items' plane keeps its size.
  if (!exact) FitOverlayToDocument();
  // Raster layers take their new plane's size; the others keep theirs (a folder takes the document's).
  SetSize(IsRaster() ? nw : GetWidth(), IsRaster() ? nh : GetHeight());
}

// Moves the layer by (dx, dy) and re-fits its plane around document and content. FitPlane(0, 0)
// just re-fits, as Rotate does after turning. Text has no plane to fit, so its offset takes the
// move.
void CMangaLayer::FitPlane(std::int32_t dx, std::int32_t dy) {
  if (IsText()) {
    SetTextOffset(textOffsetX_ + dx, textOffsetY_ + dy);
    return;
  }
  // The document's size comes from the engine, so a layer without one is left as it is, and so are
  // folders and vector layers.
  if (!IsRaster() || engine_ == nullptr) return;
  const std::int32_t docW = engine_->GetWidth();
  const std::int32_t docH = engine_->GetHeight();
  switch (GetKind()) {
    case LayerKind::Bit32:
      FitPlaneOf(*this, plane32_, dx, dy, docW, docH);
      break;
    case LayerKind::Bit8:
      FitPlaneOf(*this, plane8_, dx, dy, docW, docH);
      break;
    default:
      FitPlaneOf(*this, plane1_, dx, dy, docW, docH);
      break;
  }
}

// Tells whether the plane spans the whole document. Layers without a raster plane, or without an
// engine, count as covering. A plane 1128 wide at offset -128 just covers a document of 1000, as
// -128 + 1128 = 1000; any positive offset fails.
bool CMangaLayer::CoversDocument() const {
  if (!IsRaster() || engine_ == nullptr) return true;
  // Held in 64 bits so that offset plus size cannot overflow.
  const std::int64_t left = prop_.offsetX;
  const std::int64_t top = prop_.offsetY;
  return left <= 0 && top <= 0 && left + GetWidth() >= engine_->GetWidth() &&
         top + GetHeight() >= engine_->GetHeight();
}

void CMangaLayer::Crop(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  switch (GetKind()) {
    case LayerKind::Bit32:
      CropPlaneOf(*this, plane32_, x, y, w, h);
      break;
    case LayerKind::Bit8:
      CropPlaneOf(*this, plane8_, x, y, w, h);
      break;
    case LayerKind::Bit1:
      CropPlaneOf(*this, plane1_, x, y, w, h);
      break;
    case LayerKind::Text:
      // The crop corner becomes the new origin, so positions drop by (x, y).
      SetTextOffset(textOffsetX_ - x, textOffsetY_ - y);
      break;
    default:
      break;
  }
  for (int i = 0; i < vectors_.GetCount(); ++i) {
    CMangaVector& object = *vectors_.GetItem(i);
    // Objects hold document positions too: one at 150 with a crop starting at 100 ends at 50. The
    // thumbnail is sized and redrawn after the move.
    object.Translate(-x, -y);
    object.MakeThumbSize();
    object.UpdateThumb();
  }
  overlay_.Crop(-x, -y, w, h);
  SetSize(w, h);
}

void CMangaLayer::RestorePlacement(std::int32_t offsetX, std::int32_t offsetY, std::int32_t w, std::int32_t h,
                                   std::int32_t dx, std::int32_t dy) {
  // Each raster kind gets the stored offset and size exactly, with its content moved by (dx, dy).
  switch (GetKind()) {
    case LayerKind::Bit32:
      PlacePlaneOf(*this, plane32_, offsetX, offsetY, w, h, dx, dy);
      break;
    case LayerKind::Bit8:
      PlacePlaneOf(*this, plane8_, offsetX, offsetY, w, h, dx, dy);
      break;
    case LayerKind::Bit1:
      PlacePlaneOf(*this, plane1_, offsetX, offsetY, w, h, dx, dy);
      break;
    default:
      // Other kinds have no plane to place, so the given offset and size go unused. A text layer
      // moves by (dx, dy); folders and vector layers stay as they are. The return also skips
      // RefreshAll.
      FitPlane(dx, dy);
      return;
  }
  RefreshAll();
}

}  // namespace zenk

namespace zenk {

// Draws the layer's content into an image cut to its painted bounds. The bounds are in plane
// coordinates and the layer's offset is not applied, so the caller learns nothing about the
// position. Blank and non-raster layers return false with `image` untouched.
bool CMangaLayer::RenderToImage(CImage32& image) const {
  NRECT bounds;
  if (Is32bpp()) bounds = plane32_.GetOpaqueBounds();
  if (Is8bpp()) bounds = plane8_.GetPaintedBounds();
  if (Is1bpp()) bounds = plane1_.GetInkBounds();
  if (bounds.IsEmpty()) return false;
  image.Resize(bounds.w, bounds.h);
  image.Fill(0);
  TBltOp32 op;
  op.op = 28;
  op.color = 0xFF000000u;
  // The negated corner moves the painted area to (0, 0) of the image.
  if (Is32bpp()) BltToImage32(op, image, -bounds.x, -bounds.y, plane32_);
  if (Is8bpp()) BltToImage32(op, image, -bounds.x, -bounds.y, plane8_);
  if (Is1bpp()) BltToImage32(op, image, -bounds.x, -bounds.y, plane1_);
  return true;
}

}  // namespace zenk

namespace zenk {
namespace {

// Fills the destination rectangle of D from T: each destination pixel reads the source at a 16.16
// position that advances by the turned and scaled unit step along the row.
template <class Plane, class Sample, class Write>
void RotatePlaneWith(Plane& dst, const Plane& src, double angle, double scale, bool interpolate,
                     const CVector2<double>& axes, std::int32_t cx, std::int32_t cy, NRECT rect,
                     const TProgressCallback& progress, Sample sample, Write write) {
  // Every step below divides by `scale`.
  if (scale == 0) return;
  if (!NormalizeClipRect(dst.GetWidth(), dst.GetHeight(), rect.x, rect.y, rect.w, rect.h)) return;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // The mapping runs backwards, from destination to source, so each destination pixel is visited
  // once and no holes appear. That is why the scale divides: at scale 2 one destination pixel
  // advances half a source pixel. An axis of -1 mirrors.
  const double ux = axes.x / scale;
  // Moving along a destination row follows the turned direction in the source. At a quarter turn
  // stepX is 0 and stepY 65536, so each pixel to the right reads one source row further down.
  const auto stepX = static_cast<std::int64_t>(ux * c * 65536);
  const auto stepY = static_cast<std::int64_t>(ux * s * 65536);
  const std::int32_t halfW = dst.GetWidth() / 2;  // the centre pixel, rounded down
  const std::int32_t halfH = dst.GetHeight() / 2;
  for (std::int32_t r = rect.y; r < rect.y + rect.h; ++r) {
    ReportProgressRatio(progress, r - rect.y, rect.h);
    // Each row's start is computed afresh, so the rounding of the fixed-point steps builds up
    // along one row but not from row to row.
    const double sx = (rect.x - halfW) * axes.x / scale;
    const double sy = (r - halfH) * axes.y / scale;
    // The 0.5 aims at the middle of a source pixel. Unturned at scale 1, with both centres at 50,
    // column 0 gives u = 0.5 and reads source column 0. Without it the position would sit on a
    // pixel edge, where a tiny error in the sine or cosine could pick the neighbour.
    auto u = static_cast<std::int64_t>((cx + 0.5 + (sx * c - sy * s)) * 65536);
    auto v = static_cast<std::int64_t>((cy + 0.5 + (sx * s + sy * c)) * 65536);
    for (std::int32_t x = rect.x; x < rect.x + rect.w; ++x, u += stepX, v += stepY) {
      const auto value = sample(src, u, v, interpolate);
      // Zero samples are not written, so the destination keeps what it had there.
      if (value != 0) write(dst, x, r, value);
    }
  }
}

template <class Plane>
auto NearestAt(const Plane& plane, std::int64_t u, std::int64_t v) {
  // The shift rounds down, for negative positions too: -0.5 reads column -1, not column 0.
  return plane.GetPixel(static_cast<std::int32_t>(u >> 16), static_cast<std::int32_t>(v >> 16));
}

}  // namespace

void RotatePlane32(CImageTile32& destination, const CImageTile32& source, double angle, double scale,
                   bool interpolate, const CVector2<double>& axes, std::int32_t centreX, std::int32_t centreY,
                   const NRECT& rect, const TProgressCallback& progress) {
  RotatePlaneWith(
      destination, source, angle, scale, interpolate, axes, centreX, centreY, rect, progress,
      [](const CImageTile32& p, std::int64_t u, std::int64_t v, bool smooth) -> std::uint32_t {
        std::uint32_t out = 0;
        if (!smooth) return NearestAt(p, u, v);
        // A failed sample becomes 0, which the loop in RotatePlaneWith skips.
        return SampleBilinear32(p, u, v, out) ? out : 0u;
      },
      [](CImageTile32& d, std::int32_t x, std::int32_t y, std::uint32_t value) {
        d.PlotOver(x, y, value, 255);
      });
}

void RotatePlane8(CImageTile8& destination, const CImageTile8& source, double angle, double scale,
                  bool interpolate, const CVector2<double>& axes, std::int32_t centreX, std::int32_t centreY,
                  const NRECT& rect, const TProgressCallback& progress) {
  RotatePlaneWith(
      destination, source, angle, scale, interpolate, axes, centreX, centreY, rect, progress,
      [](const CImageTile8& p, std::int64_t u, std::int64_t v, bool smooth) -> std::uint8_t {
        std::uint8_t out = 0;
        if (!smooth) return NearestAt(p, u, v);
        return SampleBilinear8(p, u, v, out) ? out : std::uint8_t{0};
      },
      [](CImageTile8& d, std::int32_t x, std::int32_t y, std::uint8_t value) {
        d.PlotLinePixel(x, y, value, 255);
      });
}

void RotatePlane1(CImageTile1& destination, const CImageTile1& source, double angle, double scale,
                  bool interpolate, const CVector2<double>& axes, std::int32_t centreX, std::int32_t centreY,
                  const NRECT& rect, const TProgressCallback& progress) {
  // Line art has no values between its bits: its interpolating sampler reads the bit under the position,
  // as the layer transforms do.
  RotatePlaneWith(
      destination, source, angle, scale, interpolate, axes, centreX, centreY, rect, progress,
      [](const CImageTile1& p, std::int64_t u, std::int64_t v, bool smooth) -> std::uint8_t {
        if (!smooth) return NearestAt(p, u, v);
        std::uint8_t out = 0;
        // `out` starts at 0, so a position where the sampler writes nothing counts as blank.
        SampleTile1Fixed(p, u, v, out);
        return out;
      },
      [](CImageTile1& d, std::int32_t x, std::int32_t y, std::uint8_t value) {
        d.PlotLinePixel(x, y, value, 255);
      });
}

void CMangaLayer::Rotate(double angle, bool interpolate, const TProgressCallback& progress) {
  if (IsVector()) return;
  constexpr double kPi = 3.14159265358979323846;
  // Turns by a quarter or half map pixels onto pixels, so interpolation would just soften them.
  // The comparison is exact and matches these four values alone, not angles that are merely close.
  if (angle == kPi / 2 || angle == -kPi / 2 || angle == kPi || angle == -kPi) interpolate = false;
  const std::int32_t W = GetWidth();
  const std::int32_t H = GetHeight();
  double rw = 0.0;
  double rh = 0.0;
  GetRotatedRectExtent(NRECT(0, 0, W, H), angle, rw, rh);
  // A margin of about two pixels per side, so the edges of the turned content are not cut off.
  rw += 4.0;
  rh += 4.0;
  const auto m = static_cast<std::int32_t>(rw);
  const auto n = static_cast<std::int32_t>(rh);
  // Half the growth on each side, negative where the box shrinks. A 100 by 50 plane turned a
  // quarter gives a box of about 54 by 104, so padX is -23 and padY 27.
  const auto padX = static_cast<std::int32_t>((rw - W) * 0.5);
  const auto padY = static_cast<std::int32_t>((rh - H) * 0.5);
  const CVector2<double> unit(1.0, 1.0);
  const NRECT whole(0, 0, m, n);
  if (Is32bpp()) {
    CImageTile32 saved;
    saved.CopyFrom(plane32_);
    ResizePlanes(m, n);
    // The centre comes from `saved`, because plane32_ already has the turned size here.
    RotatePlane32(plane32_, saved, angle, 1.0, interpolate, unit, saved.GetWidth() / 2, saved.GetHeight() / 2,
                  whole, progress);
  } else if (Is8bpp()) {
    CImageTile8 saved;
    saved.CopyFrom(plane8_);
    ResizePlanes(m, n);
    RotatePlane8(plane8_, saved, angle, 1.0, interpolate, unit, saved.GetWidth() / 2, saved.GetHeight() / 2,
                 whole, progress);
  } else if (Is1bpp()) {
    CImageTile1 saved;
    saved.CopyFrom(plane1_);
    ResizePlanes(m, n);
    RotatePlane1(plane1_, saved, angle, 1.0, interpolate, unit, saved.GetWidth() / 2, saved.GetHeight() / 2,
                 whole, progress);
  }
  if (IsRaster()) {
    plane32_.FreeEmptyTiles();
    plane8_.FreeEmptyTiles();
    plane1_.FreeEmptyTiles();
  }
  // Keeps the centre in place. In the 100 by 50 case at offset 0 the new offset is (23, -27), and
  // the box's centre (27, 52) lands at (50, 25), where it was.
  SetOffset(prop_.offsetX - padX, prop_.offsetY - padY);
  // The offset just set can be any number, so the plane is fitted again to a non-positive multiple
  // of 128 and made to cover the document.
  FitPlane(0, 0);
  // The size the plane has now, not the turned box: a smaller stored size would cut the edge effect.
  SetSize(GetWidth(), GetHeight());
  // The items do not turn with the layer; their plane stays the document's.
  if (engine_ != nullptr) {
    overlay_.Resize(engine_->GetWidth(), engine_->GetHeight());
    overlay_.Compose();
  }
}

}  // namespace zenk
