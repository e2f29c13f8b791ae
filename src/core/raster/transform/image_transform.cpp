// The geometric transforms of colour and grey images: the rotate/scale blit of the view, the affine
// blit, whole-image resampling, lossless turns and flips.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <numbers>

#include "core/base/parallel.h"
#include "core/base/saturate.h"
#include "core/raster/blend/row_blit.h"
#include "core/raster/geom/clip.h"
#include "core/raster/geom/rect.h"
#include "core/raster/geom/vector2.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"
#include "core/raster/transform/affine_blit.h"
#include "core/raster/transform/resample_kernels.h"

namespace zenk {
namespace {

// Upper bound on the bands of a threaded blit; a low rectangle leaves some workers without rows.
constexpr int kRotateWorkers = 16;

// Converts to 16.16 and saturates instead of overflowing: 1.5 becomes 98304.
std::int64_t Fixed(double v) {
  return SaturateCast<std::int64_t>(v * 65536.0);
}

// Makes the rectangle positive and clips it to the destination; false when nothing is left.
bool PrepareRect(const CImage32& destination, std::int32_t& x, std::int32_t& y, std::int32_t& w,
                 std::int32_t& h) {
  return NormalizeClipRect(destination.GetWidth(), destination.GetHeight(), x, y, w, h);
}

// The 16.16 walk of the rotate/scale blit: the source position of destination pixel (0, 0) and the
// steps per pixel and per row.
struct RotateWalk {
  // u and v are source x and y. Each pixel to the right adds (xsx, xsy), each row down adds (ysx,
  // ysy).
  std::int64_t u0 = 0;
  std::int64_t v0 = 0;
  std::int64_t xsx = 0;
  std::int64_t xsy = 0;
  std::int64_t ysx = 0;
  std::int64_t ysy = 0;
};

// Builds the inverse mapping, from destination to source, with the destination's centre landing on
// (cx, cy). Steps are divided by the scale, so scale 2 without rotation moves half a source pixel,
// 32768, per destination pixel. The scale must not be 0; callers check that first.
RotateWalk MakeRotateWalk(const CImage32& destination, double angle, double scale, std::uint8_t quality,
                          const CVector2d* mirror, std::int32_t cx, std::int32_t cy) {
  CVector2d xs(1.0 / scale, 0.0);
  if (mirror != nullptr) xs.MulEach(*mirror);
  xs.Rotate(angle);
  CVector2d ys(1.0 / scale, 0.0);
  ys.Rotate(angle + std::numbers::pi / 2);
  // The row step starts as an x vector turned a further quarter turn, so mirroring it by component
  // beforehand would apply the wrong factor. Scaling the finished vector by mirror->y gives what
  // mirroring a y vector before the turn would.
  if (mirror != nullptr) ys.Scale(mirror->y);
  CVector2d origin(-destination.GetWidth() / 2.0, -destination.GetHeight() / 2.0);
  if (mirror != nullptr) origin.MulEach(*mirror);
  origin.Scale(1.0 / scale);
  origin.Rotate(angle);
  // Nearest sampling drops the fraction with a shift, so half a pixel is added here to make that
  // shift round; bilinear sampling uses the fraction itself.
  const double o = quality == 0 ? 0.5 : 0.0;
  origin.Translate(cx + o, cy + o);
  return {Fixed(origin.x), Fixed(origin.y), Fixed(xs.x), Fixed(xs.y), Fixed(ys.x), Fixed(ys.y)};
}

// The smallest i >= 0 with a + i * b >= limit, for b > 0.
std::int64_t FirstReaching(std::int64_t a, std::int64_t b, std::int64_t limit) {
  // The early return keeps the numerator positive, so the integer division rounds up. For a =
  // -100000, b = 32768, limit = 0 it gives 4: three steps reach -1696, four reach 31072.
  return a >= limit ? 0 : (limit - a + b - 1) / b;
}

// The smooth blit of a mapping that neither turns nor mirrors: each row samples one pair of source rows,
// and the samples that have their four neighbours inside the source form one run of the row.
void ScaleRows(CImage32& destination, const CImage32& source, const RotateWalk& walk, std::int32_t x,
               std::int32_t w, std::int32_t firstRow, std::int32_t endRow) {
  const std::uint32_t* src = source.GetPixels();
  const std::int64_t sw = source.GetWidth();
  const std::int64_t sh = source.GetHeight();
  for (std::int32_t y = firstRow; y < endRow; ++y) {
    const std::int64_t u = walk.u0 + x * walk.xsx;
    const std::int64_t v = walk.v0 + y * walk.ysy;
    const std::int64_t iy = v >> 16;
    // Row iy + 1 is read as well, so the last source row cannot start a pair. Skipped rows keep
    // their destination pixels.
    if (iy < 0 || iy >= sh - 1) continue;
    // Finding the run up front spares a bounds test per pixel. With sw = 4, u = -65536, a step of
    // 32768 and w = 20, begin is 2 and end is 8; pixel 7 samples at 2.5, between columns 2 and 3.
    const std::int64_t begin = std::min<std::int64_t>(w, FirstReaching(u, walk.xsx, 0));
    const std::int64_t end = std::min<std::int64_t>(w, FirstReaching(u, walk.xsx, (sw - 1) * 65536));
    if (begin >= end) continue;
    const std::uint32_t* top = src + iy * sw;
    ScaleRowBilinear32(top, top + sw, static_cast<std::int32_t>(sw), u + begin * walk.xsx, walk.xsx,
                       static_cast<std::uint32_t>((v >> 8) & 255), destination.PixelAt(x, y) + begin,
                       static_cast<std::int32_t>(end - begin));
  }
}

// Draws rows firstRow up to but not including endRow of an already clipped rectangle. Each row's
// start comes from its absolute row number, not from the row before, so separate bands give the
// same pixels as one pass.
void RotateRows(CImage32& destination, const CImage32& source, const RotateWalk& walk, std::uint8_t quality,
                std::int32_t x, std::int32_t w, std::int32_t firstRow, std::int32_t endRow) {
  // Tests the fixed-point steps rather than the angle, so a rotation too small to register in
  // 16.16 also takes this path. A positive xsx is what FirstReaching needs as its divisor.
  if (quality != 0 && walk.xsy == 0 && walk.ysx == 0 && walk.xsx > 0) {
    ScaleRows(destination, source, walk, x, w, firstRow, endRow);
    return;
  }
  const std::uint32_t* src = source.GetPixels();
  const std::int64_t sw = source.GetWidth();
  const auto uw = static_cast<std::uint64_t>(sw);
  const auto uh = static_cast<std::uint64_t>(source.GetHeight());
  for (std::int32_t y = firstRow; y < endRow; ++y) {
    std::int64_t u = walk.u0 + x * walk.xsx + y * walk.ysx;
    std::int64_t v = walk.v0 + x * walk.xsy + y * walk.ysy;
    std::uint32_t* out = destination.PixelAt(x, y);
    for (std::int32_t i = 0; i < w; ++i, u += walk.xsx, v += walk.xsy) {
      // A negative position becomes a huge unsigned value, so one comparison per axis rejects both
      // sides of the source.
      const auto ix = static_cast<std::uint64_t>(u >> 16);
      const auto iy = static_cast<std::uint64_t>(v >> 16);
      if (quality == 0) {
        if (ix < uw && iy < uh) out[i] = src[iy * sw + ix];
        continue;
      }
      // The right and lower neighbours must exist too; where they don't, the destination pixel
      // stays as it was.
      if (ix >= uw - 1 || iy >= uh - 1) continue;
      const std::uint32_t* row = src + iy * sw + ix;
      out[i] =
          SampleBilinear32(row[0], row[1], row[sw], row[sw + 1], static_cast<std::uint32_t>((u >> 8) & 255),
                           static_cast<std::uint32_t>((v >> 8) & 255));
    }
  }
}

// A quarter turn to the right: destination pixel (x, y) is the copy's (y, h - 1 - x).
void TurnRight(CImage32& image, const TProgressCallback& progress) {
  // Resizing replaces the layout being read, so the pixels are taken from a copy. If the copy
  // cannot be made, the image is left unturned.
  CImage32 copy;
  if (!copy.Assign(image)) return;
  const std::int32_t h = copy.GetHeight();
  if (!image.Resize(h, copy.GetWidth())) return;
  const std::int32_t outH = image.GetHeight();
  const std::int32_t outW = image.GetWidth();
  for (std::int32_t y = 0; y < outH; ++y) {
    for (std::int32_t x = 0; x < outW; ++x) image.SetPixel(x, y, copy.GetPixel(y, h - 1 - x));
    ReportProgressRatio(progress, y + 1, outH);
  }
}

}  // namespace

// The rectangle only limits which destination pixels are drawn. The mapping is built from the full
// destination size, so drawing part of a view gives the same pixels there as drawing all of it.
void CImage32::RotateScaleBltRect(CImage32& destination, const CImage32& source, double angle, double scale,
                                  std::uint8_t quality, const CVector2d* mirror, std::int32_t x,
                                  std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t cx,
                                  std::int32_t cy) {
  if (scale == 0 || !PrepareRect(destination, x, y, w, h)) return;
  const RotateWalk walk = MakeRotateWalk(destination, angle, scale, quality, mirror, cx, cy);
  RotateRows(destination, source, walk, quality, x, w, y, y + h);
}

void CImage32::RotateScaleBltImage(CImage32& destination, const CImage32& source, double angle, double scale,
                                   std::uint8_t quality, const CVector2d* mirror, std::int32_t cx,
                                   std::int32_t cy) {
  RotateScaleBltRect(destination, source, angle, scale, quality, mirror, 0, 0, destination.GetWidth(),
                     destination.GetHeight(), cx, cy);
}

void CImage32::RotateScaleBltRectThreaded(CImage32& destination, const CImage32& source, double angle,
                                          double scale, std::uint8_t quality, const CVector2d* mirror,
                                          std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                          std::int32_t cx, std::int32_t cy) {
  if (scale == 0 || !PrepareRect(destination, x, y, w, h)) return;
  const RotateWalk walk = MakeRotateWalk(destination, angle, scale, quality, mirror, cx, cy);
  // Rounds up so the bands cover every row: 100 rows give bands of 7, so fourteen workers draw 7
  // rows, the next draws 2 and the last draws none. Bands don't overlap, and the walk and source
  // are only read.
  const std::int32_t band = (h + kRotateWorkers - 1) / kRotateWorkers;
  RunWorkers(kRotateWorkers, [&](int k) {
    const std::int32_t first = y + band * k;
    const std::int32_t end = std::min(first + band, y + h);
    if (first < end) RotateRows(destination, source, walk, quality, x, w, first, end);
  });
}

void CImage32::RotateScaleBltImageThreaded(CImage32& destination, const CImage32& source, double angle,
                                           double scale, std::uint8_t quality, const CVector2d* mirror,
                                           std::int32_t cx, std::int32_t cy) {
  RotateScaleBltRectThreaded(destination, source, angle, scale, quality, mirror, 0, 0, destination.GetWidth(),
                             destination.GetHeight(), cx, cy);
}

int SampleBilinearImage32(const CImage32& image, std::int32_t x, std::int32_t y, std::uint32_t* out) {
  *out = 0;
  const std::int32_t ix = x >> 16;
  const std::int32_t iy = y >> 16;
  // Accepts a position one pixel before the left or top edge, so a block that only partly overlaps
  // the image is still sampled; GetPixel is then asked for coordinates just outside.
  if (ix < -1 || iy < -1 || ix >= image.GetWidth() || iy >= image.GetHeight()) return 0;
  const std::uint32_t fx = (x >> 8) & 255;
  const std::uint32_t fy = (y >> 8) & 255;
  const std::uint32_t w00 = ((255 - fy) * (256 - fx)) >> 8;
  const std::uint32_t w10 = ((255 - fy) * (fx + 1)) >> 8;
  const std::uint32_t w01 = (fy * (256 - fx)) >> 8;
  // Taking the last weight as the remainder makes the four total exactly 255 despite the
  // truncating shifts. With fx = fy = 128 they are 63, 63, 64 and 65; with both 0 the first is 255
  // and the pixel is reproduced.
  const std::uint32_t w11 = 255 - w00 - w10 - w01;
  const std::uint32_t taps[4] = {image.GetPixel(ix, iy), image.GetPixel(ix + 1, iy),
                                 image.GetPixel(ix, iy + 1), image.GetPixel(ix + 1, iy + 1)};
  const std::uint32_t weights[4] = {w00, w10, w01, w11};
  std::uint64_t a = 0;
  std::uint64_t c[3] = {0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    // Colours are weighted by alpha and later divided by the summed alpha, so transparent taps
    // don't tint the result. One opaque tap of weight 64 among transparent ones gives alpha 64
    // with its colour intact.
    const std::uint64_t o = std::uint64_t{taps[k] >> 24} * weights[k];
    a += o;
    c[0] += o * (taps[k] & 255);
    c[1] += o * ((taps[k] >> 8) & 255);
    c[2] += o * ((taps[k] >> 16) & 255);
  }
  // Only transparent taps carried weight: the result stays 0, the division is avoided, and the
  // position still counts as inside.
  if (a == 0) return 1;
  *out = static_cast<std::uint32_t>(((a / 255) << 24) | ((c[2] / a) << 16) | ((c[1] / a) << 8) | (c[0] / a));
  return 1;
}

void BltImage32AffineRect(CImage32& destination, const CImage32& source, double angle, double scale,
                          std::uint8_t quality, const CVector2d* mirror, std::int32_t x, std::int32_t y,
                          std::int32_t w, std::int32_t h, std::int32_t cx, std::int32_t cy) {
  if (scale == 0 || !PrepareRect(destination, x, y, w, h)) return;
  CVector2d xs(1.0 / scale, 0.0);
  if (mirror != nullptr) xs.MulEach(*mirror);
  xs.Rotate(angle);
  const std::int64_t dxs = Fixed(xs.x);
  const std::int64_t dys = Fixed(xs.y);
  // Whole-pixel halves, unlike the fractional centre of MakeRotateWalk: a width of 5 gives 2 here
  // and 2.5 there.
  const std::int32_t halfW = destination.GetWidth() / 2;
  const std::int32_t halfH = destination.GetHeight() / 2;
  for (std::int32_t row = y; row < y + h; ++row) {
    // Each row's start is computed afresh in floating point, so rounding of the fixed steps builds
    // up only along one row.
    CVector2d start(x - halfW, row - halfH);
    if (mirror != nullptr) start.MulEach(*mirror);
    start.Scale(1.0 / scale);
    start.Rotate(angle);
    // The half pixel is added for both qualities here, so bilinear samples sit half a pixel
    // further along than in the rotate/scale blit.
    start.Translate(cx + 0.5, cy + 0.5);
    std::int64_t u = Fixed(start.x);
    std::int64_t v = Fixed(start.y);
    std::uint32_t* out = destination.PixelAt(x, row);
    for (std::int32_t i = 0; i < w; ++i, u += dxs, v += dys) {
      if (quality == 0) {
        // Saturates on narrowing so that a far-off position cannot wrap round into the image.
        const std::uint32_t* p = source.PixelAt(SaturateCast(static_cast<double>(u >> 16)),
                                                SaturateCast(static_cast<double>(v >> 16)));
        if (p != nullptr) out[i] = *p;
      } else {
        // The result code can be ignored because the sampler stores 0 before testing the bounds.
        SampleBilinearImage32(
            source, static_cast<std::int32_t>(ClampInt<std::int64_t>(u, INT32_MIN, INT32_MAX)),
            static_cast<std::int32_t>(ClampInt<std::int64_t>(v, INT32_MIN, INT32_MAX)), &out[i]);
      }
    }
  }
}

void BltImage32Affine(CImage32& destination, const CImage32& source, double angle, double scale,
                      std::uint8_t quality, const CVector2d* mirror, std::int32_t cx, std::int32_t cy) {
  BltImage32AffineRect(destination, source, angle, scale, quality, mirror, 0, 0, destination.GetWidth(),
                       destination.GetHeight(), cx, cy);
}

bool CImage32::ResampleFrom(CImage32& destination, const CImage32& source, std::int32_t x, std::int32_t y,
                            std::int32_t w, std::int32_t h, std::int32_t kind,
                            const TProgressCallback& progress) {
  NRECT rect(x, y, w, h);
  if (!ClipRectToSize({destination.GetWidth(), destination.GetHeight()}, rect)) return true;
  // The steps come from the full image sizes and sampling uses absolute destination coordinates,
  // so resampling a part matches the same part of a whole run.
  const resample::Steps steps = resample::MakeSteps(source.GetWidth(), source.GetHeight(),
                                                    destination.GetWidth(), destination.GetHeight(), kind);
  // An unknown kind leaves the destination untouched and, like an empty rectangle, still returns
  // true.
  if (!resample::IsKnownKind(steps.kind)) return true;
  auto read = [&](std::int64_t sx, std::int64_t sy) {
    const std::int64_t limit = INT32_MAX;
    // Yields 0 for positions too large for 32 bits, which the casts below could not hold.
    return sx > limit || sy > limit
               ? 0u
               : source.GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy));
  };
  for (std::int32_t row = 0; row < rect.h; ++row) {
    const std::int32_t dy = rect.y + row;
    std::uint32_t* out = destination.PixelAt(rect.x, dy);
    for (std::int32_t i = 0; i < rect.w; ++i) out[i] = resample::Sample32(steps, rect.x + i, dy, read);
    ReportProgressRatio(progress, row, rect.h);
  }
  return true;
}

bool CImage32::ResampleFromAll(CImage32& destination, const CImage32& source, std::int32_t kind,
                               const TProgressCallback& progress) {
  return ResampleFrom(destination, source, 0, 0, destination.GetWidth(), destination.GetHeight(), kind,
                      progress);
}

// Works in place and swaps the dimensions: a 3 x 2 image becomes 2 x 3, its top-left pixel coming
// from the old bottom-left.
void CImage32::RotateCW(const TProgressCallback& progress) {
  TurnRight(*this, progress);
}
}  // namespace zenk
