/*
 * Stamps images of brush tips onto the layer. PrepareTip picks a reduced copy of the tip and turns
 * and scales it into the tip's work image; BlitTip cuts that by the selection and blends it into
 * the layer at its depth. Since BlitTip changes the work image, each blit needs its own PrepareTip
 * before it. StampBitmap lays one tip per spacing step, while StampScatter throws a number that
 * depends on the distance travelled. Angle, colour and place use random draws, so reordering those
 * calls changes the pattern a given random state yields.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/saturate.h"
#include "core/brush/manga_brush.h"
#include "core/brush/material/stroke_material.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/colour/colour_space.h"
#include "core/raster/geom/line.h"
#include "core/raster/geom/random.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/luma.h"
#include "core/raster/tile/tile_blit.h"
#include "core/raster/transform/affine_blit.h"

namespace zenk {

namespace {

constexpr double kScatterSpacing = 0.02;
// The walk widens the first dab's box by this for a turned tip, whose corners reach past its circle.
constexpr double kTurnedExtent = 1.42;

std::int32_t Slot(const CBrushInfo& info, std::int32_t i) {
  return info.property.values[static_cast<std::size_t>(i)];
}

// Samples at a 16.16 fixed-point position, using the top 8 bits of each fraction as weights. The
// last weight is the remainder, so the four always add up to 255: fractions of 128 and 128 give
// 63, 63, 64 and 65.
std::uint8_t SampleBilinear8(const CImage8& image, std::int64_t fx, std::int64_t fy) {
  const std::int64_t x = fx >> 16;
  const std::int64_t y = fy >> 16;
  // Position -1 is let through because its right or lower neighbour is still row or column 0,
  // which lets the edge fade out over a pixel.
  if (x < -1 || y < -1 || x >= image.GetWidth() || y >= image.GetHeight()) return 0;
  const auto a = static_cast<std::int32_t>((fx >> 8) & 255);
  const auto b = static_cast<std::int32_t>((fy >> 8) & 255);
  const std::int32_t w00 = (256 - a) * (255 - b) >> 8;
  const std::int32_t w10 = (a + 1) * (255 - b) >> 8;
  const std::int32_t w01 = (256 - a) * b >> 8;
  const std::int32_t w11 = 255 - w00 - w10 - w01;
  auto at = [&](std::int64_t px, std::int64_t py) -> std::int32_t {
    return image.GetPixel(static_cast<std::int32_t>(px), static_cast<std::int32_t>(py));
  };
  const std::int32_t sum = at(x, y) * w00 + at(x + 1, y) * w10 + at(x, y + 1) * w01 + at(x + 1, y + 1) * w11;
  return static_cast<std::uint8_t>(std::clamp(sum / 255, 0, 255));
}

}  // namespace

CStrokeMaterial* GetTipInTurn(const CBrushInfo& info, double& scale) {
  return info.material != nullptr ? &info.material->GetInTurn(scale) : nullptr;
}

CStrokeMaterial* GetTipAtRandom(const CBrushInfo& info, double& scale) {
  return info.material != nullptr ? &info.material->GetRandom(scale) : nullptr;
}

// Picks the level whose size is at or just above the wanted one, so that the rest is a mild
// reduction. For s = 0.3 the loop stops at level 1, as 0.25 < 0.3, with a level scale of 0.5 and a
// residual of 0.6. Above 0.5 the full image is used and the residual may exceed 1. At 1/128 or
// less it is level 7.
std::int32_t SelectTipLevel(double s, double& levelScale, double& residual) {
  std::int32_t level = 0;
  levelScale = 1.0;
  if (!(s > 0.5)) {
    level = 7;
    levelScale = std::pow(0.5, 7);
    for (std::int32_t i = 1; i <= 6; ++i) {
      if (std::pow(0.5, i + 1) < s) {
        level = i;
        levelScale = std::pow(0.5, i);
        break;
      }
    }
  }
  residual = s / levelScale;
  return level;
}

void TipExtent(std::int32_t w, std::int32_t h, double residual, double angle, std::int32_t& outW,
               std::int32_t& outH) {
  double ew = 0;
  double eh = 0;
  GetRotatedRectExtent(NRECT(0, 0, w, h), angle, ew, eh);
  auto side = [residual](double v) {
    // Rounds up to an even number, so the half size is exact, and adds a spare pixel on each side:
    // 33.2 becomes 34 and then 36, while 34.5 becomes 35, 36 and then 38.
    auto n = SaturateCast<std::int32_t>(std::ceil(v * residual));
    if (n % 2 != 0) ++n;
    return n + 2;
  };
  outW = side(ew);
  outH = side(eh);
}

// Walks the target and looks up the source point for each pixel, so no holes appear when
// enlarging. Without antialiasing, pixels that fall outside the source are not written, so dest
// has to be cleared beforehand.
void RotateScale8(CImage8& dest, const CImage8& source, double angle, double scale, bool antiAlias,
                  std::int32_t cx, std::int32_t cy) {
  // A zero or non-finite value would give positions that cannot be converted to integers; dest is
  // then left as it was.
  if (scale == 0 || !std::isfinite(scale) || !std::isfinite(angle)) return;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const std::int32_t w = dest.GetWidth();
  const std::int32_t h = dest.GetHeight();
  // Source distance per target pixel in 16.16 fixed point: scale 0.5 without a turn gives 131072,
  // two source pixels.
  const auto stepX = static_cast<std::int64_t>(std::trunc(c / scale * 65536));
  const auto stepY = static_cast<std::int64_t>(std::trunc(s / scale * 65536));
  // The centre is the pixel at half the size rounded down.
  const std::int32_t halfW = w / 2;
  const std::int32_t halfH = h / 2;
  for (std::int32_t y = 0; y < h; ++y) {
    const double vx = (0 - halfW) / scale;
    const double vy = (y - halfH) / scale;
    // The start is worked out anew for each row, so the rounding error of the steps does not carry
    // from row to row.
    auto fx = static_cast<std::int64_t>(std::trunc((cx + 0.5 + vx * c - vy * s) * 65536));
    auto fy = static_cast<std::int64_t>(std::trunc((cy + 0.5 + vx * s + vy * c) * 65536));
    std::uint8_t* row = dest.PixelAt(0, y);
    for (std::int32_t x = 0; x < w; ++x, fx += stepX, fy += stepY) {
      if (antiAlias) {
        row[x] = SampleBilinear8(source, fx, fy);
      } else {
        const std::int64_t sx = fx >> 16;
        const std::int64_t sy = fy >> 16;
        if (sx >= 0 && sy >= 0 && sx < source.GetWidth() && sy < source.GetHeight()) {
          row[x] = source.GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy));
        }
      }
    }
  }
}

// Particles per diameter travelled, rising ever more steeply with the setting. At 50 it is 0.5 + 2
// = 2.5, at 80 it is 0.8 + 10 + 10 = 20.8, and at 100 it is 1 + 15 + 30 + 75 = 121. The shift by 2
// drops the fraction.
double ParticleCount(std::int32_t v) {
  double x = v * 0.01;
  if (v > 39) x += (v - 40) >> 2;
  if (v > 69) x += v - 70;
  if (v > 84) x += 5 * v - 425;
  return x;
}

void StrokeDirection(const CStroke& stroke, std::int32_t index, double walk, double& x1, double& y1,
                     double& x2, double& y2) {
  const double t = walk - std::trunc(walk);
  const double next = walk + 0.01;
  const double t2 = next - std::trunc(next);
  double p = 0;
  double length = 0;
  stroke.Evaluate(index, t, x1, y1, p, length);
  stroke.Evaluate(t2 < t ? index + 1 : index, t2, x2, y2, p, length);
}

// Adds up three settings in neighbouring slots starting at `along`: whether to follow the path, a
// fixed turn and a random spread. For the fixed turn 50 is neutral, and 75 takes off 25 * 0.02 *
// pi, a quarter turn.
double CMangaBrush::TipAngle(const TBrushDab& dab, std::int32_t index, double walk,
                             std::int32_t along) const {
  const CBrushInfo& info = *dab.stroke->GetBrushInfo();
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  StrokeDirection(*dab.stroke, index, walk, x1, y1, x2, y2);
  double a = -VectorAngle(y2 - y1, x2 - x1);
  if (Slot(info, along) == 0) a = 0;
  a -= (Slot(info, along + 1) - 50) * 0.02 * std::numbers::pi;
  const std::int32_t random = Slot(info, along + 2);
  // Drawn even when the spread is 0, so the setting does not change how many random numbers a dab
  // uses.
  const double sign = (RandomSource::Next() & 1) != 0 ? 1.0 : -1.0;
  a += sign * random * 0.01 * RandomUnit() * std::numbers::pi;
  return a;
}

// Blends the foreground towards the background first and shifts the hue of the result afterwards.
// A jitter of 40 scales the random factor by 102 of 255.
std::uint32_t CMangaBrush::JitterColor(std::uint32_t fore, std::uint32_t back, std::int32_t jitter,
                                       std::int32_t hueJitter) const {
  std::uint32_t c = fore;
  if (jitter > 0) {
    BlendNormal32(c, back,
                  static_cast<std::uint32_t>(
                      std::clamp(static_cast<std::int32_t>(RandomUnit() * jitter * 255 * 0.01), 0, 255)));
  }
  double h = 0, s = 0, v = 0;
  if (depth_ == 32 && hueJitter > 0 && RgbToHsv(c, h, s, v) != 0) {
    const auto span = static_cast<std::int32_t>(hueJitter * 360 / 100);
    const std::int32_t halfSpan = span / 2;  // whole degrees
    // For a hue jitter of 50 the span is 180 degrees, so a draw of 0.75 gives 135 - 90 = 45.
    h += static_cast<std::int32_t>(RandomUnit() * span) - halfSpan;
    // One correction is enough as long as the shift stays within a full turn.
    if (h > 360) h -= 360;
    if (h < 0) h += 360;
    HsvToRgb(h, s, v, c);
  }
  return c;
}

// Size is the wanted length of the tip's longer side. A 400-pixel tip at size 100 and scale 1
// gives s = 0.25, hence level 2 with a residual of 1. On false the work image must not be blitted:
// it may be stale or missing.
bool CMangaBrush::PrepareTip(CStrokeMaterial& tip, double tipScale, double size, double angle, bool maskMode,
                             bool antiAlias) {
  const CImage8& source = tip.GetMaskImage();
  const std::int32_t side = std::max(source.GetWidth(), source.GetHeight());
  const double s = size / side * tipScale;
  // Also catches an empty source image: dividing by a side of 0 gives infinity or NaN.
  if (!(s > 0) || !std::isfinite(s)) return false;
  double levelScale = 1.0;
  double residual = 1.0;
  const std::int32_t level = SelectTipLevel(s, levelScale, residual);
  std::int32_t w = 0;
  std::int32_t h = 0;
  if (maskMode) {
    const CImage8* image = tip.GetMaskMips().GetLevel(level);
    if (image == nullptr) return false;
    TipExtent(image->GetWidth(), image->GetHeight(), residual, angle, w, h);
    CImage8& work = tip.GetMaskWork();
    if (!work.Resize(w, h)) return false;
    // The work image is reused between dabs, and the unsmoothed path of RotateScale8 leaves
    // outside pixels alone, so old content would show through.
    work.Clear();
    RotateScale8(work, *image, angle, residual, antiAlias, image->GetWidth() / 2, image->GetHeight() / 2);
  } else {
    const CImage32* image = tip.GetColorMips().GetLevel(level);
    if (image == nullptr) return false;
    TipExtent(image->GetWidth(), image->GetHeight(), residual, angle, w, h);
    CImage32& work = tip.GetColorWork();
    if (!work.Resize(w, h)) return false;
    work.Clear();
    BltImage32Affine(work, *image, angle, residual, antiAlias ? 1 : 0, nullptr, image->GetWidth() / 2,
                     image->GetHeight() / 2);
  }
  return true;
}

// Centres the work image on (cx, cy) and picks the blend by depth. The 32-bit branch uses color
// and the 8-bit one ink; the 1-bit one only asks in mask mode whether color is nonzero.
void CMangaBrush::BlitTip(TBrushDab& dab, CStrokeMaterial& tip, double cx, double cy, bool maskMode,
                          std::uint32_t color, std::uint8_t ink) {
  const std::int32_t w = maskMode ? tip.GetMaskWork().GetWidth() : tip.GetColorWork().GetWidth();
  const std::int32_t h = maskMode ? tip.GetMaskWork().GetHeight() : tip.GetColorWork().GetHeight();
  const auto x0 = SaturateCast<std::int32_t>(std::trunc(cx - w * 0.5));
  const auto y0 = SaturateCast<std::int32_t>(std::trunc(cy - h * 0.5));
  // The whole tip rectangle is added, including parts the selection cuts away below.
  UnionDabRect(dab, x0, y0, w, h);
  const CImageTile8* mask = depth_ == 32  ? p32_.selectionMask
                            : depth_ == 8 ? p8_.selectionMask
                                          : p1_.selectionMask;
  if (mask != nullptr) {
    if (maskMode) {
      TBltOp8 limit;
      // The selection is cut into the tip's own work image at this position, so the same prepared
      // image cannot be laid at a second place.
      limit.op = OpCode(BlendOp::SubtractOutside);
      MaskImage8(limit, tip.GetMaskWork(), *mask, x0 + offsetX_, y0 + offsetY_);
    } else {
      TBltOp32 limit;
      limit.op = OpCode(BlendOp::EraseOutside);
      MaskImage32(limit, tip.GetColorWork(), *mask, x0 + offsetX_, y0 + offsetY_);
    }
  }
  const auto opacity = static_cast<std::uint8_t>(std::clamp(dab.opacity, 0, 255));
  if (depth_ == 32 && p32_.layerPlane != nullptr) {
    TBltOp32 op;
    // Erasing takes precedence over alpha protection.
    op.op = OpCode(eraseMode_ ? BlendOp::Erase : protectAlpha_ ? BlendOp::Normal : BlendOp::NormalAlpha);
    op.color = color;
    op.opacity = opacity;
    if (maskMode) {
      BlitImage8ToTile32(op, *p32_.layerPlane, x0, y0, tip.GetMaskWork());
    } else {
      BlitImage32ToTile32(op, *p32_.layerPlane, x0, y0, tip.GetColorWork());
    }
  } else if (depth_ == 8 && p8_.layerPlane != nullptr) {
    TBltOp8 op;
    op.opacity = opacity;
    op.value = ink;
    if (maskMode) {
      op.op = OpCode(eraseMode_ ? BlendOp::Subtract : BlendOp::ValueByCoverage);
      BlitImage8ToTile8(op, *p8_.layerPlane, x0, y0, tip.GetMaskWork());
    } else {
      op.op = OpCode(eraseMode_ ? BlendOp::Subtract : BlendOp::Normal);
      BlitImage32ToTile8(op, *p8_.layerPlane, x0, y0, tip.GetColorWork());
    }
  } else if (depth_ == 1 && p1_.layerPlane != nullptr) {
    TBltOp8 op;
    if (maskMode) {
      op.op = OpCode(!eraseMode_ && color != 0 ? BlendOp::Or : BlendOp::Subtract);
      BlitImage8ToTile1(op, *p1_.layerPlane, x0, y0, tip.GetMaskWork());
    } else {
      op.op = OpCode(eraseMode_ ? BlendOp::Subtract : BlendOp::Normal);
      BlitImage32ToTile1(op, *p1_.layerPlane, x0, y0, tip.GetColorWork());
    }
  }
}

// Bitmap: one tip in turn each time the pen has moved the spacing slot's share of the diameter.
void CMangaBrush::StampBitmap(TBrushDab& dab, std::int32_t index, double d, double walk, bool& drawn) {
  if (type_ != static_cast<std::int32_t>(BrushEngineType::Bitmap)) return;
  const CBrushInfo& info = *dab.stroke->GetBrushInfo();
  // The slot is a percentage of the diameter and d counts in radii, hence the factor 2: a slot of
  // 25 waits for d = 0.5.
  if (!firstDab_ && d < Slot(info, 0) * 0.01 * 2) return;
  double scale = 1.0;
  // Asked for only after the spacing test, so skipped steps do not use up a turn.
  CStrokeMaterial* found = GetTipInTurn(info, scale);
  if (found == nullptr) return;
  CStrokeMaterial& tip = *found;
  const double angle = TipAngle(dab, index, walk, 1);
  const bool maskMode = Slot(info, 4) == 1;
  const TStrokeOptions& options = *dab.options;
  const std::uint32_t color = JitterColor(options.foreColor, options.backColor, Slot(info, 5), Slot(info, 6));
  if (PrepareTip(tip, scale, 2 * dab.radius, angle, maskMode, options.antiAlias)) {
    // The bit depends on the plain foreground colour, not the jittered one: a luma of 127 or less
    // sets pixels.
    const std::uint32_t bitColor = ColorLuma(options.foreColor) <= 127 ? 1 : 0;
    BlitTip(dab, tip, dab.x, dab.y, maskMode, depth_ == 1 ? bitColor : color,
            static_cast<std::uint8_t>(255 - ColorLuma(color)));
  }
  // A little above the square root of 2, the ratio of a square's half diagonal to its half side.
  if (angle != 0) dab.extent = kTurnedExtent;
  drawn = true;
}

// Scatter: a budget of particles that grows with the distance travelled, thrown at random within the
// dab's radius.
void CMangaBrush::StampScatter(TBrushDab& dab, std::int32_t index, double d, double walk, bool& drawn) {
  if (type_ != static_cast<std::int32_t>(BrushEngineType::Scatter)) return;
  if (!firstDab_ && d < kScatterSpacing) return;
  CBrushInfo& info = *dab.stroke->GetBrushInfo();
  // The fraction left over is kept for later dabs. With radius 10, distance 5 and a count of 2.5
  // each dab adds 0.625: the first throws nothing, the second reaches 1.25, throws one and keeps
  // 0.25.
  if (dab.radius > 0)
    info.particleAccumulator += dab.distance / (2 * dab.radius) * ParticleCount(Slot(info, 0));
  // An infinite or NaN budget could not be turned into a count and would never recover by itself.
  if (!std::isfinite(info.particleAccumulator)) info.particleAccumulator = 0;
  double size = 2 * dab.radius * Slot(info, 1) * 0.01;
  // Drawn once per dab, so its particles share one size; tip, angle and colour are chosen for each
  // particle.
  if (Slot(info, 2) > 0) size *= 1 - RandomUnit() * Slot(info, 2) * 0.01;
  const auto n = static_cast<std::int64_t>(std::trunc(info.particleAccumulator));
  const TStrokeOptions& options = *dab.options;
  const bool maskMode = Slot(info, 6) == 1;
  for (std::int64_t k = 0; k < n; ++k) {
    double scale = 1.0;
    CStrokeMaterial* found = GetTipAtRandom(info, scale);
    if (found == nullptr) continue;
    CStrokeMaterial& tip = *found;
    const double angle = TipAngle(dab, index, walk, 3);
    const std::uint32_t color =
        JitterColor(options.foreColor, options.backColor, Slot(info, 7), Slot(info, 8));
    // The distance is taken straight from the draw, so evenly spread draws crowd the particles
    // towards the centre.
    CVector2d offset(RandomUnit() * dab.radius, 0);
    offset.Rotate(RandomUnit() * 2 * std::numbers::pi);
    if (PrepareTip(tip, scale, size, angle, maskMode, options.antiAlias)) {
      const std::uint32_t bitColor = ColorLuma(options.foreColor) <= 127 ? 1 : 0;
      BlitTip(dab, tip, dab.x + offset.x, dab.y + offset.y, maskMode, depth_ == 1 ? bitColor : color,
              static_cast<std::uint8_t>(255 - ColorLuma(color)));
    }
    drawn = true;
  }
  // Takes off the whole count even where no tip could be laid, so failed particles do not pile up
  // for later dabs.
  info.particleAccumulator -= static_cast<double>(n);
}

}  // namespace zenk
