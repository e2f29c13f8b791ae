/*
 * Fills a rectangle of a 32-, 8- or 1-bit plane with a repeated or single pattern of any of these
 * depths, through an optional mask. A shared walk maps each destination pixel to a 16.16 pattern
 * position; the fill function samples the pattern there, bilinearly or at the nearest pixel, and
 * passes the sample to a writer. The writer combines mask, opacity and pattern coverage, then
 * plots in the way the target depth needs. A failed sample leaves the destination pixel alone. Hue
 * shifts are applied to a copy of a small pattern beforehand, otherwise to the sampled colours.
 */
#include "core/filters/texture_fill.h"

#include <cmath>

#include "core/base/saturate.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/colour/colour_space.h"
#include "core/raster/pixel/luma.h"
#include "core/raster/screen/dither.h"
#include "core/raster/transform/tile_samplers.h"

namespace zenk {
namespace {

constexpr double kOne = 65536.0;
// The largest pattern that is hue-shifted as a whole: 255 x 257 = 65535 pixels still fits, 256 x
// 256 does not.
constexpr std::int64_t kMaxShiftedPixels = 0xFFFF;

// Divides a product of two bytes by 255 without a division. A factor of 255 leaves the other
// unchanged: 128 * 255 = 32640 gives (32641 + 127) >> 8 = 128.
constexpr std::uint32_t Fast255(std::uint32_t t) {
  return (t + 1 + ((t + 1) >> 8)) >> 8;
}

// p reduced into 0 .. n - 1, negative values included.
std::int64_t Wrap(std::int64_t p, std::int64_t n) {
  if (p >= 0) return p % n;
  // The % operator keeps the sign of a negative p, so its size is reduced and mirrored: with n =
  // 8, -1 becomes 7 and -8 becomes 0 rather than 8.
  const std::int64_t r = (-p) % n;
  return r == 0 ? 0 : n - r;
}

std::int32_t ToInt(std::int64_t v) {
  return static_cast<std::int32_t>(ClampInt<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

std::uint32_t ShiftHue(std::uint32_t color, double shift) {
  double h = 0;
  double l = 0;
  double s = 0;
  RgbToHsl(color, h, l, s);
  if (h == -1.0) return color;  // greys have no hue to turn
  h = std::fmod(h + shift, 360.0);
  // fmod keeps the sign of its first argument: hue 30 shifted by -90 gives -60, which becomes 300.
  if (h < 0) h += 360.0;
  HslToRgb(h, l, s, color);
  return color;
}

bool Sample32(const CImageTile32& plane, std::int64_t u, std::int64_t v, bool wrap, std::uint32_t& out) {
  return wrap ? SampleBilinearWrap32(plane, u, v, out) : SampleBilinear32(plane, u, v, out);
}

bool Sample8(const CImageTile8& plane, std::int64_t u, std::int64_t v, bool wrap, std::uint8_t& out) {
  return wrap ? SampleBilinearWrap8(plane, u, v, out) : SampleBilinear8(plane, u, v, out);
}

bool Sample1(const CImageTile1& plane, std::int64_t u, std::int64_t v, bool wrap, std::uint8_t& out) {
  return wrap ? SampleBilinearWrap1(plane, u, v, out) : SampleBilinear1(plane, u, v, out);
}

// One sample of the pattern: its value and, for bilinear 1-bit samples, the coverage that scales k.
template <class Value>
struct TSample {
  Value value = 0;
  std::uint32_t coverage = 255;
};

// Writes one sampled pattern pixel at destination (x, y) with mask coverage k, by pattern and
// destination depth.
class Writer {
 public:
  // Keeps references to target and param, so both must outlive the writer. The dither may be null
  // if just Bit is called. Clamping the opacity keeps the products below within the byte range
  // that Fast255 expects.
  Writer(const TTextureTarget& target, const TTextureFillParam& param, const CDither* dither)
      : target_(target),
        param_(param),
        dither_(dither),
        opacity_(static_cast<std::uint32_t>(ClampInt(param.opacity, 0, 255))) {}

  // Plots a colour sample. A 32-bit target gets the colour with its own alpha, so k carries just
  // mask and opacity; the grey and 1-bit targets have no alpha, so there it is multiplied into k.
  // Dark colours become high values: luma 100 gives 155, or 255 when binarised.
  void Colour(std::int32_t x, std::int32_t y, std::uint32_t k, std::uint32_t c) const {
    const std::uint32_t alpha = PixelA(c);
    const std::uint32_t luma = ColorLuma(c);
    if (target_.plane32 != nullptr) {
      if (opacity_ < 255) k = Fast255(k * opacity_);
      Plot32(x, y, c, k);
    } else if (target_.plane8 != nullptr) {
      std::uint32_t value = 255 - luma;
      if (alpha < 255) k = Fast255(alpha * k);
      k = Fast255(k * opacity_);
      if (param_.binarise) {
        value = value >= 128 ? 255 : 0;
        k = k >= 128 ? 255 : 0;
      }
      target_.plane8->PlotBlend(x, y, static_cast<std::uint8_t>(value), static_cast<std::int32_t>(k));
    } else if (target_.plane1 != nullptr) {
      if (alpha < 255) k = Fast255(alpha * k);
      k = Fast255(k * opacity_);
      // Here k merely decides whether the pixel is written, while the tone goes through the
      // dither. A pixel without a dot is set to 0, so light parts of the pattern erase what was
      // there.
      if (k >= 128)
        target_.plane1->SetPixel(x, y, dither_->IsDot(x, y, static_cast<std::int32_t>(255 - luma)) ? 1 : 0);
    }
  }

  // Plots a grey sample as black ink whose coverage is the sample: d = 128 with k = 255 and
  // opacity 128 gives 128, then 64, which binarising turns to 0. On a 1-bit target the coverage
  // itself is dithered, and pixels without a dot keep their old value.
  void Density(std::int32_t x, std::int32_t y, std::uint32_t k, std::uint32_t d) const {
    if (target_.plane32 != nullptr) {
      k = Fast255(k * opacity_);
      if (d < 255) k = Fast255(d * k);
      Plot32(x, y, 0xFF000000u, k);
    } else if (target_.plane8 != nullptr) {
      k = Fast255(Fast255(d * k) * opacity_);
      if (param_.binarise) k = k >= 128 ? 255 : 0;
      target_.plane8->PlotBlend(x, y, 255, static_cast<std::int32_t>(k));
    } else if (target_.plane1 != nullptr) {
      k = Fast255(Fast255(d * k) * opacity_);
      if (dither_->IsDot(x, y, static_cast<std::int32_t>(k))) target_.plane1->SetPixel(x, y, 1);
    }
  }

  // Plots a set pattern bit as black ink. The 1-bit target is tested first because it takes just
  // the mask threshold, without opacity or dither.
  void Bit(std::int32_t x, std::int32_t y, std::uint32_t k, std::uint32_t coverage) const {
    if (target_.plane1 != nullptr) {
      if (k >= 128) target_.plane1->SetPixel(x, y, 1);
      return;
    }
    k = Fast255(k * opacity_);
    if (coverage < 255) k = Fast255(coverage * k);
    if (target_.plane32 != nullptr) {
      Plot32(x, y, 0xFF000000u, k);
    } else if (target_.plane8 != nullptr) {
      if (param_.binarise) k = k >= 128 ? 255 : 0;
      target_.plane8->PlotBlend(x, y, 255, static_cast<std::int32_t>(k));
    }
  }

 private:
  // k must already be within 0 to 255, since the cast would drop higher bits. With protectAlpha
  // the pixel goes through PlotNormal instead of PlotOver.
  void Plot32(std::int32_t x, std::int32_t y, std::uint32_t color, std::uint32_t k) const {
    const auto coverage = static_cast<std::uint8_t>(k);
    if (param_.protectAlpha) {
      target_.plane32->PlotNormal(x, y, color, coverage);
    } else {
      target_.plane32->PlotOver(x, y, color, coverage);
    }
  }

  const TTextureTarget& target_;
  const TTextureFillParam& param_;
  const CDither* dither_;
  std::uint32_t opacity_;
};

// Walks the rectangle and hands `pixel(x, y, k, u, v)` every destination pixel the mask lets through,
// with its 16.16 pattern position.
template <class Pixel>
void WalkFill(const NRECT& rect, const CImageTile8* mask, const TTextureFillParam& param, bool rotated,
              double rx, double ry, Pixel&& pixel) {
  std::int64_t du = 0, dv = 0, dux = 0, dvx = 0, duy = 0, dvy = 0, u0 = 0, v0 = 0;
  if (!rotated) {
    // The upright step is the pattern distance per destination pixel: zoom 2 and ratio 1 give
    // 32768, so a pattern pixel covers two destination pixels.
    du = SaturateCast<std::int64_t>(kOne / param.zoom * rx);
    dv = SaturateCast<std::int64_t>(kOne / param.zoom * ry);
    u0 = SaturateCast<std::int64_t>(param.offsetX * param.scale * kOne);
    v0 = SaturateCast<std::int64_t>(param.offsetY * param.scale * kOne);
  } else {
    // The angle is negated because the walk goes from destination to pattern, the reverse of
    // turning the pattern. (cx, cy) is the pattern step for one pixel to the right, (rx2, ry2) for
    // one pixel down.
    const double cx = std::cos(-param.angle) / param.zoom;
    const double cy = std::sin(-param.angle) / param.zoom;
    const double rx2 = -cy;
    const double ry2 = cx;
    dux = SaturateCast<std::int64_t>(kOne * cx);
    dvx = SaturateCast<std::int64_t>(kOne * cy);
    duy = SaturateCast<std::int64_t>(kOne * rx2);
    dvy = SaturateCast<std::int64_t>(kOne * ry2);
    // Starts at the pattern position of the rectangle's corner, as the rotated walk adds steps
    // from there. The upright walk multiplies absolute x and y instead.
    u0 = SaturateCast<std::int64_t>(kOne * param.scale * param.offsetX) +
         SaturateCast<std::int64_t>((rect.x * cx + rect.y * rx2) * kOne);
    v0 = SaturateCast<std::int64_t>(kOne * param.scale * param.offsetY) +
         SaturateCast<std::int64_t>((rect.x * cy + rect.y * ry2) * kOne);
  }
  for (std::int32_t row = 0; row < rect.h; ++row) {
    const std::int32_t y = rect.y + row;
    // Computed anew from the corner for each row, so rounding gathered along one row does not
    // carry into the next.
    std::int64_t u = rotated ? u0 + row * duy : 0;
    std::int64_t v = rotated ? v0 + row * dvy : v0 + std::int64_t{y} * dv;
    for (std::int32_t col = 0; col < rect.w; ++col) {
      const std::int32_t x = rect.x + col;
      if (!rotated) u = u0 + std::int64_t{x} * du;
      std::uint32_t k = 255;
      if (mask != nullptr) {
        k = mask->GetPixel(x + param.maskOffsetX, y + param.maskOffsetY);
      }
      if (k != 0) pixel(x, y, k, u, v);
      if (rotated) {
        // Must advance for masked-out pixels too, or the rest of the row would slip against the
        // pattern.
        u += dux;
        v += dvx;
      }
    }
    ReportProgressRatio(param.progress, row, rect.h);
  }
}

}  // namespace

namespace {

// The nearest pattern pixel at (u, v): wrapped into the pattern, or false outside a single copy.
template <class Plane>
bool Nearest(const Plane& pattern, std::int64_t u, std::int64_t v, bool wrap, typename Plane::Value& out) {
  // The shift rounds down, so a position of -0.5 falls in pixel -1 and wraps to the last pixel
  // instead of repeating pixel 0.
  std::int64_t pu = u >> 16;
  std::int64_t pv = v >> 16;
  // At least 1, so that wrapping an empty pattern does not divide by zero.
  const std::int64_t pw = std::max(pattern.GetWidth(), 1);
  const std::int64_t ph = std::max(pattern.GetHeight(), 1);
  if (wrap) {
    pu = Wrap(pu, pw);
    pv = Wrap(pv, ph);
  } else if (u < 0 || v < 0 || pu >= pw || pv >= ph) {
    return false;
  }
  out = pattern.GetPixel(ToInt(pu), ToInt(pv));
  return true;
}

template <class Plane>
void PatternRatios(const Plane& pattern, double nominalWidth, double nominalHeight, double& rx, double& ry) {
  const double pw = std::max(pattern.GetWidth(), 1);
  const double ph = std::max(pattern.GetHeight(), 1);
  // Pattern pixels per nominal pixel: a pattern 512 wide with a nominal width of 256 gives 2. The
  // nominal sizes must not be zero.
  rx = pw / nominalWidth;
  ry = ph / nominalHeight;
}

}  // namespace

// True when the pattern is too large for MakeHueShiftedPattern, so a fill shifts the hue of each
// sample. Both functions must keep the same size limit.
bool HasHueShiftedBigPattern(const CImageTile32& pattern, const TTextureFillParam& param) {
  return param.hueShift != 0 && std::int64_t{pattern.GetWidth()} * pattern.GetHeight() > kMaxShiftedPixels;
}

// Returns false, leaving the choice of pattern to the caller, when there is no shift, the pattern
// is too large or the copy fails.
bool MakeHueShiftedPattern(CImageTile32& out, const CImageTile32& pattern, const TTextureFillParam& param) {
  if (param.hueShift == 0 || std::int64_t{pattern.GetWidth()} * pattern.GetHeight() > kMaxShiftedPixels)
    return false;
  if (!out.CopyFrom(pattern)) return false;
  for (std::int32_t row = 0; row < out.GetTilesY(); ++row) {
    for (std::int32_t col = 0; col < out.GetTilesX(); ++col) {
      CImage32* tile = out.GetTile(col, row);
      if (tile == nullptr) continue;
      std::uint32_t* p = tile->GetPixels();
      // Runs over the whole 128 x 128 tile, including any part beyond the pattern's edge.
      for (int i = 0; i < 128 * 128; ++i) p[i] = ShiftHue(p[i], param.hueShift);
    }
  }
  return true;
}

void FillTexture32(const TTextureTarget& target, const NRECT& rect, const CImageTile8* mask,
                   const CImageTile32& pattern, double nominalWidth, double nominalHeight,
                   const TTextureFillParam& param, const CDither& dither) {
  CImageTile32 shifted;
  const bool precomputed = MakeHueShiftedPattern(shifted, pattern, param);
  const CImageTile32& source = precomputed ? shifted : pattern;
  // Also covers a failed copy, so the shift is still applied. With bilinear sampling it then acts
  // on the blended colour rather than on the pattern pixels before blending.
  const bool shiftEach = !precomputed && param.hueShift != 0;
  double rx = 1;
  double ry = 1;
  PatternRatios(source, nominalWidth, nominalHeight, rx, ry);
  // Bilinear sampling takes the matrix walk even at angle 0, where the cosine is 1 and the sine 0.
  const bool rotated = param.angle != 0 || param.bilinear;
  const Writer writer(target, param, &dither);
  WalkFill(rect, mask, param, rotated, rx, ry,
           [&](std::int32_t x, std::int32_t y, std::uint32_t k, std::int64_t u, std::int64_t v) {
             std::uint32_t c = 0;
             if (rotated && param.bilinear) {
               if (!Sample32(source, u, v, param.wrap, c)) return;
             } else if (!Nearest(source, u, v, param.wrap, c)) {
               return;
             }
             if (shiftEach) c = ShiftHue(c, param.hueShift);
             writer.Colour(x, y, k, c);
           });
}

void FillTexture8(const TTextureTarget& target, const NRECT& rect, const CImageTile8* mask,
                  const CImageTile8& pattern, double nominalWidth, double nominalHeight,
                  const TTextureFillParam& param, const CDither& dither) {
  double rx = 1;
  double ry = 1;
  PatternRatios(pattern, nominalWidth, nominalHeight, rx, ry);
  const bool rotated = param.angle != 0 || param.bilinear;
  const Writer writer(target, param, &dither);
  WalkFill(rect, mask, param, rotated, rx, ry,
           [&](std::int32_t x, std::int32_t y, std::uint32_t k, std::int64_t u, std::int64_t v) {
             std::uint8_t d = 0;
             if (rotated && param.bilinear) {
               if (!Sample8(pattern, u, v, param.wrap, d)) return;
             } else if (!Nearest(pattern, u, v, param.wrap, d)) {
               return;
             }
             writer.Density(x, y, k, d);
           });
}

void FillTexture1(const TTextureTarget& target, const NRECT& rect, const CImageTile8* mask,
                  const CImageTile1& pattern, double nominalWidth, double nominalHeight,
                  TTextureFillParam& param) {
  // A 1-bit target cannot hold partial coverage, so pixels are taken whole. The change is made in
  // the caller's record and remains after the call.
  if (target.plane1 != nullptr) param.bilinear = false;
  double rx = 1;
  double ry = 1;
  PatternRatios(pattern, nominalWidth, nominalHeight, rx, ry);
  const bool rotated = param.angle != 0;
  // No dither is needed, because this fill writes through Bit alone.
  const Writer writer(target, param, nullptr);
  WalkFill(rect, mask, param, rotated, rx, ry,
           [&](std::int32_t x, std::int32_t y, std::uint32_t k, std::int64_t u, std::int64_t v) {
             if (rotated && param.bilinear) {
               std::uint8_t coverage = 0;
               if (!Sample1(pattern, u, v, param.wrap, coverage)) return;
               writer.Bit(x, y, k, coverage);
               return;
             }
             std::uint8_t b = 0;
             // Clear bits write nothing, so the destination shows through between the dots of the
             // pattern.
             if (!Nearest(pattern, u, v, param.wrap, b) || b == 0) return;
             writer.Bit(x, y, k, 255);
           });
}

}  // namespace zenk
