/*
 * Adds random offsets to the colour or grey values of a tile plane, or flips the bits of a 1-bit
 * plane. A run cuts the record's rectangle to the plane, turns the strength into a range and
 * restarts the generator from the stored seed, then walks the pixels row by row. The generator is
 * shared state, so the order and number of draws decide the pattern: one draw more or less changes
 * the pixels after it. The in-place filters hand a copy of the plane to the same loops as their
 * source.
 */
#include "core/filters/noise.h"

#include <cstdint>

#include "core/base/progress.h"
#include "core/base/saturate.h"
#include "core/filters/mask_mix.h"
#include "core/raster/geom/random.h"

namespace zenk {
namespace {

std::uint32_t noiseSeed = 0;

struct TNoiseSpan {
  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  // Divisor of the draw in Offset, so it must stay at least 1.
  std::int32_t a = 1;
  std::int32_t h = 0;
};

template <class Plane>
TNoiseSpan BeginNoise(const TFilterParam& param, const Plane& source, double strength) {
  TNoiseSpan span;
  const NRECT& r = param.rect;
  span.x0 = r.x > 0 ? r.x : 0;
  span.y0 = r.y > 0 ? r.y : 0;
  // Summed in 64 bits, since x + w near the int32 limit would overflow before the cut. A rectangle
  // wholly outside the plane leaves an end at or before its start, and the loops do not run.
  const std::int64_t x1 = std::int64_t{r.x} + r.w;
  const std::int64_t y1 = std::int64_t{r.y} + r.h;
  span.x1 = static_cast<std::int32_t>(x1 < source.GetWidth() ? x1 : source.GetWidth());
  span.y1 = static_cast<std::int32_t>(y1 < source.GetHeight() ? y1 : source.GetHeight());
  span.a = SaturateCast<std::int32_t>(strength);
  if (span.a < 1) span.a = 1;
  span.h = span.a >> 1;
  RandomSource::Seed(noiseSeed);
  return span;
}

void ReportRow(const TFilterParam& param, std::int32_t y) {
  // Measured against the uncut rectangle: with y = -50 and h = 100, the first visible row already
  // reports 50 percent.
  if (param.rect.h > 0) ReportProgressPercent(param.progress, (y - param.rect.y) * 100.0 / param.rect.h);
}

std::int32_t Offset(const TNoiseSpan& span) {
  // For non-negative draws, a = 5 gives h = 2 and offsets -2 to 2, while an even a = 4 gives -2 to
  // 1. With a = 1 the offset is 0.
  return RandomSource::Next() % span.a - span.h;
}

template <class Plane>
bool InPlace(const TFilterParam& param, Plane& plane,
             void (*noise)(const TFilterParam&, const Plane&, Plane&, double), double strength) {
  Plane copy;
  copy.CopyFrom(plane);
  noise(param, copy, plane, strength);
  return true;
}

}  // namespace

void SetNoiseSeed(std::uint32_t seed) {
  noiseSeed = seed;
}

void NoiseTiles32(const TFilterParam& param, const CImageTile32& source, CImageTile32& dest, double strength,
                  NoiseMode mode) {
  const TNoiseSpan span = BeginNoise(param, source, strength);
  for (std::int32_t y = span.y0; y < span.y1; ++y) {
    for (std::int32_t x = span.x0; x < span.x1; ++x) {
      const std::uint32_t p = source.GetPixel(x, y);
      // Skipped before drawing, so the transparent pixels of the source also decide which draw a
      // later pixel gets. The mask is read after the draws and has no such effect.
      if ((p >> 24) == 0) continue;
      std::int32_t dr = 0, dg = 0, db = 0;
      if (mode == NoiseMode::Rgb) {
        // Separate statements fix the order of the draws as red, green, blue; as arguments of one
        // call their order would be unspecified.
        dr = Offset(span);
        dg = Offset(span);
        db = Offset(span);
      } else {
        dr = dg = db = Offset(span);
      }
      std::uint32_t out = (p & 0xFF000000u) |
                          (std::uint32_t{ClampByte(static_cast<std::int32_t>((p >> 16) & 0xFF) + dr)} << 16) |
                          (std::uint32_t{ClampByte(static_cast<std::int32_t>((p >> 8) & 0xFF) + dg)} << 8) |
                          ClampByte(static_cast<std::int32_t>(p & 0xFF) + db);
      if (param.mask != nullptr) {
        const std::uint32_t m = param.mask->GetPixel(x + param.maskOffsetX, y + param.maskOffsetY);
        if (m != 255) out = MixByMask(out, p, m);
      }
      dest.SetPixel(x, y, out);
    }
    ReportRow(param, y);
  }
}

void NoiseTiles8(const TFilterParam& param, const CImageTile8& source, CImageTile8& dest, double strength) {
  const TNoiseSpan span = BeginNoise(param, source, strength);
  for (std::int32_t y = span.y0; y < span.y1; ++y) {
    for (std::int32_t x = span.x0; x < span.x1; ++x) {
      const std::uint8_t s = source.GetPixel(x, y);
      std::uint8_t v = ClampByte(std::int32_t{s} + Offset(span));
      if (param.mask != nullptr) {
        const std::uint32_t m = param.mask->GetPixel(x + param.maskOffsetX, y + param.maskOffsetY);
        if (m != 255) v = MixByMask(v, s, m);
      }
      dest.SetPixel(x, y, v);
    }
    ReportRow(param, y);
  }
}

void NoiseTiles1(const TFilterParam& param, const CImageTile1& source, CImageTile1& dest, double strength) {
  const TNoiseSpan span = BeginNoise(param, source, strength);
  // Compared with the low eight bits of a draw: a = 64 flips about one pixel in four, and the cap
  // of 128 holds the chance at one half, where the noise is strongest.
  const std::int32_t limit = span.a < 128 ? span.a : 128;
  for (std::int32_t y = span.y0; y < span.y1; ++y) {
    for (std::int32_t x = span.x0; x < span.x1; ++x) {
      const std::uint8_t b = source.GetPixel(x, y);
      // The draw is taken for masked-out pixels too, so the pattern does not depend on the selection.
      const std::int32_t r = RandomSource::Next();
      if (param.mask != nullptr && param.mask->GetPixel(x + param.maskOffsetX, y + param.maskOffsetY) < 128) {
        continue;
      }
      dest.SetPixel(x, y, (r & 0xFF) < limit ? static_cast<std::uint8_t>(b ^ 1) : b);
    }
    ReportRow(param, y);
  }
}

bool FilterNoise32(const TFilterParam& param, CImageTile32& plane, double strength, NoiseMode mode) {
  CImageTile32 copy;
  copy.CopyFrom(plane);
  NoiseTiles32(param, copy, plane, strength, mode);
  return true;
}

bool FilterNoise8(const TFilterParam& param, CImageTile8& plane, double strength) {
  return InPlace<CImageTile8>(param, plane, &NoiseTiles8, strength);
}

bool FilterNoise1(const TFilterParam& param, CImageTile1& plane, double strength) {
  return InPlace<CImageTile1>(param, plane, &NoiseTiles1, strength);
}

}  // namespace zenk
