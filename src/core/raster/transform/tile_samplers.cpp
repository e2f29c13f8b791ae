/*
 * Turns a 16.16 position on a tiled plane into one pixel value by bilinear, bicubic or nearest
 * reading. The bilinear entry points share one worker per pixel depth and differ in the wrap flag;
 * Taps gives the workers their weights and pixel reads. The two colour and grey bicubic samplers
 * fetch a 4 x 4 block, blend its four rows with the weights of u, then blend the four results with
 * those of v. The one state kept between calls is the cubic weight table, filled on first use.
 */
#include "core/raster/transform/tile_samplers.h"

#include <algorithm>
#include <array>

#include "core/base/saturate.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/transform/cubic_kernel.h"

namespace zenk {
namespace {

// p reduced into 0 .. n - 1, negative values included.
std::int64_t Wrap(std::int64_t p, std::int64_t n) {
  if (p >= 0) return p % n;
  // The distance below zero is reduced first, then taken from n, which must be positive. For n =
  // 10, -3 gives 7, while -10 gives r = 0 and must return 0, because 10 would lie one past the
  // end.
  const std::int64_t r = (-p) % n;
  return r == 0 ? 0 : n - r;
}

std::int32_t ToInt(std::int64_t v) {
  // Clamps rather than cutting off the high bits: a plain cast would turn 2^32 into 0 and read a
  // real pixel, while the clamped value stays far outside the plane.
  return static_cast<std::int32_t>(ClampInt<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The bilinear weights of the four taps (x0, y0), (x0 + 1, y0), (x0, y0 + 1), (x0 + 1, y0 + 1).
struct Taps {
  std::int64_t x0, y0;
  std::uint32_t w[4];
  // The shift rounds down, so u = -0x4000, a quarter pixel left of 0, gives x0 = -1 with fx = 192.
  Taps(std::int64_t u, std::int64_t v) : x0(u >> 16), y0(v >> 16) {
    const std::uint32_t fx = (u >> 8) & 0xFF;
    const std::uint32_t fy = (v >> 8) & 0xFF;
    // The weights add up to exactly 255 because the last one takes what rounding left over, and
    // the first three cannot exceed 255 together. With fx = fy = 0 they are 255, 0, 0, 0, so a
    // whole position returns its pixel unchanged; fx = 128, fy = 0 gives 127, 128, 0, 0.
    w[0] = ((256 - fx) * (255 - fy)) >> 8;
    w[1] = ((fx + 1) * (255 - fy)) >> 8;
    w[2] = ((256 - fx) * fy) >> 8;
    w[3] = 255 - w[0] - w[1] - w[2];
  }
  template <class Plane>
  typename Plane::Value Read(const Plane& plane, int k, bool wrap) const {
    // Bit 0 of k steps right and bit 1 steps down. Wrapping comes after the step, so the tap right
    // of the last column lands in column 0.
    std::int64_t x = x0 + (k & 1);
    std::int64_t y = y0 + (k >> 1);
    if (wrap) {
      x = Wrap(x, plane.GetWidth());
      y = Wrap(y, plane.GetHeight());
    }
    return plane.GetPixel(ToInt(x), ToInt(y));
  }
};

bool Bilinear32(const CImageTile32& plane, std::int64_t u, std::int64_t v, bool wrap, std::uint32_t& out) {
  const Taps taps(u, v);
  // A start of -1 passes because the second tap then lies in column or row 0. At the last column
  // the right-hand taps read as 0, which fades the edge.
  if (!wrap &&
      (taps.x0 < -1 || taps.y0 < -1 || taps.x0 >= plane.GetWidth() || taps.y0 >= plane.GetHeight())) {
    return false;
  }
  std::uint64_t a = 0;
  std::uint64_t c[3] = {0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    const std::uint32_t p = taps.Read(plane, k, wrap);
    // Colours are weighted by alpha times tap weight and later divided by the same total. Opaque
    // red beside a clear pixel, at weights 127 and 128, gives alpha 127 with red still 255 instead
    // of a darkened red.
    const std::uint64_t o = std::uint64_t{PixelA(p)} * taps.w[k];
    a += o;
    c[0] += o * PixelB(p);
    c[1] += o * PixelG(p);
    c[2] += o * PixelR(p);
  }
  // A total of 0 means nothing visible was hit and there is no divisor for the colours, so the
  // result is 0; the sample still counts as a success.
  out = a == 0 ? 0
               : static_cast<std::uint32_t>(((a / 255) << 24) | ((c[2] / a) << 16) | ((c[1] / a) << 8) |
                                            (c[0] / a));
  return true;
}

bool Bilinear8(const CImageTile8& plane, std::int64_t u, std::int64_t v, bool wrap, std::uint8_t& out) {
  const Taps taps(u, v);
  if (!wrap &&
      (taps.x0 < -1 || taps.y0 < -1 || taps.x0 >= plane.GetWidth() || taps.y0 >= plane.GetHeight())) {
    return false;
  }
  std::uint32_t sum = 0;
  // The weights sum to 255, so the total is at most 65025 and the quotient fits a byte; four equal
  // taps give back their own value.
  for (int k = 0; k < 4; ++k) sum += std::uint32_t{taps.Read(plane, k, wrap)} * taps.w[k];
  out = static_cast<std::uint8_t>(sum / 255);
  return true;
}

bool Bilinear1(const CImageTile1& plane, std::int64_t u, std::int64_t v, bool wrap, std::uint8_t& out) {
  const Taps taps(u, v);
  // Stricter to the left and top than the 8 and 32-bit workers: a negative position fails here
  // even when its second tap would touch the plane.
  if (!wrap && (u < 0 || v < 0 || taps.x0 >= plane.GetWidth() || taps.y0 >= plane.GetHeight())) return false;
  std::uint32_t sum = 0;
  for (int k = 0; k < 4; ++k) sum += taps.Read(plane, k, wrap) != 0 ? taps.w[k] * 255 : 0;
  out = static_cast<std::uint8_t>(sum / 255);
  return true;
}

// The 4 x 4 taps at x - 1 .. x + 2, y - 1 .. y + 2, row by row. Inside one tile they are read straight
// from its pixels, which is where nearly every sample of a large transform falls.
template <class Plane>
void ReadBlock(const Plane& plane, std::int64_t x, std::int64_t y, bool wrap,
               typename Plane::Value (&out)[4][4]) {
  const std::int64_t x0 = x - 1;
  const std::int64_t y0 = y - 1;
  // Tiles are 128 pixels square, so a block starting at offset 124 or less ends at 127 or less in
  // the same tile; one starting at 125 would cross over and takes the slower path below. The plane
  // bounds are proved here because the tile lookup does not check them.
  if (!wrap && x0 >= 0 && y0 >= 0 && ((x0 & 127) <= 124) && ((y0 & 127) <= 124) &&
      x0 + 3 < plane.GetWidth() && y0 + 3 < plane.GetHeight()) {
    const auto* tile =
        plane.GetTileUnchecked(static_cast<std::int32_t>(x0 >> 7), static_cast<std::int32_t>(y0 >> 7));
    if (tile == nullptr) {
      for (auto& row : out) {
        for (auto& p : row) p = 0;
      }
      return;
    }
    const auto* p = tile->GetPixels() + (x0 & 127) + (y0 & 127) * 128;
    for (int j = 0; j < 4; ++j, p += 128) {
      for (int i = 0; i < 4; ++i) out[j][i] = p[i];
    }
    return;
  }
  const std::int64_t w = plane.GetWidth();
  const std::int64_t h = plane.GetHeight();
  for (int j = 0; j < 4; ++j) {
    std::int64_t sy = y0 + j;
    if (wrap && h > 0) sy = Wrap(sy, h);
    for (int i = 0; i < 4; ++i) {
      std::int64_t sx = x0 + i;
      if (wrap && w > 0) sx = Wrap(sx, w);
      out[j][i] = plane.GetPixel(ToInt(sx), ToInt(sy));
    }
  }
}

// The weights of each of the 256 fractions a 16.16 position can give, worked out once.
const std::array<float, 4>& WeightsAt(std::int64_t p) {
  // A local static is initialised once even when several threads arrive together, and the
  // references handed out stay valid afterwards. Dividing by 255 makes the last fraction exactly
  // 1.
  static const auto table = [] {
    std::array<std::array<float, 4>, 256> weights{};
    for (int i = 0; i < 256; ++i)
      weights[static_cast<std::size_t>(i)] = CubicWeights(static_cast<float>(i) / 255.0f);
    return weights;
  }();
  return table[static_cast<std::size_t>((p >> 8) & 0xFF)];
}

// The row of four opaque colours, as `CubicInterp32` works it out for them: the same sums in the same
// order, without the tests for transparency.
std::uint32_t OpaqueRow(const std::uint32_t (&c)[4], const std::array<float, 4>& w) {
  // Flat areas leave early with the exact colour, untouched by float rounding.
  if (c[0] == c[1] && c[1] == c[2] && c[2] == c[3]) return c[0];
  std::uint32_t out = 0xFF000000u;
  for (int k = 0; k < 3; ++k) {
    const std::int32_t shift = 8 * k;
    const std::int32_t v0 = static_cast<std::int32_t>((c[0] >> shift) & 0xFF);
    const std::int32_t v1 = static_cast<std::int32_t>((c[1] >> shift) & 0xFF);
    const std::int32_t v2 = static_cast<std::int32_t>((c[2] >> shift) & 0xFF);
    const std::int32_t v3 = static_cast<std::int32_t>((c[3] >> shift) & 0xFF);
    // Float sums depend on their order, so regrouping these additions could make opaque blocks
    // differ from the general path by one level.
    float sum = 0.45f;
    sum += w[0] * static_cast<float>(v0);
    sum += w[1] * static_cast<float>(v1);
    sum += w[2] * static_cast<float>(v2);
    sum += w[3] * static_cast<float>(v3);
    const std::int64_t value = SaturateCast<std::int64_t>(sum);
    // Cubic weights can push a sum beyond its taps. Held to their range, a sum of 270 over taps 0
    // to 255 becomes 255 and cannot spill into the next channel.
    const std::int64_t lo = std::min(std::min(v0, v1), std::min(v2, v3));
    const std::int64_t hi = std::max(std::max(v0, v1), std::max(v2, v3));
    out |= static_cast<std::uint32_t>(std::clamp(value, lo, hi)) << shift;
  }
  return out;
}

}  // namespace

bool SampleBilinear32(const CImageTile32& plane, std::int64_t u, std::int64_t v, std::uint32_t& out) {
  return Bilinear32(plane, u, v, false, out);
}
bool SampleBilinearWrap32(const CImageTile32& plane, std::int64_t u, std::int64_t v, std::uint32_t& out) {
  return Bilinear32(plane, u, v, true, out);
}
bool SampleBilinear8(const CImageTile8& plane, std::int64_t u, std::int64_t v, std::uint8_t& out) {
  return Bilinear8(plane, u, v, false, out);
}
bool SampleBilinearWrap8(const CImageTile8& plane, std::int64_t u, std::int64_t v, std::uint8_t& out) {
  return Bilinear8(plane, u, v, true, out);
}
bool SampleBilinear1(const CImageTile1& plane, std::int64_t u, std::int64_t v, std::uint8_t& out) {
  return Bilinear1(plane, u, v, false, out);
}
bool SampleBilinearWrap1(const CImageTile1& plane, std::int64_t u, std::int64_t v, std::uint8_t& out) {
  return Bilinear1(plane, u, v, true, out);
}

void SampleBicubic32(const CImageTile32& plane, std::int64_t u, std::int64_t v, std::uint32_t& out,
                     bool wrap) {
  std::uint32_t block[4][4];
  ReadBlock(plane, u >> 16, v >> 16, wrap, block);
  const auto& wx = WeightsAt(u);
  std::uint32_t rows[4];
  // The AND keeps a top byte of 0xFF just when all sixteen alphas are 0xFF; a single 0xFE sends
  // the block to the general path.
  if ((block[0][0] & block[0][1] & block[0][2] & block[0][3] & block[1][0] & block[1][1] & block[1][2] &
       block[1][3] & block[2][0] & block[2][1] & block[2][2] & block[2][3] & block[3][0] & block[3][1] &
       block[3][2] & block[3][3]) >>
          24 ==
      0xFF) {
    for (int r = 0; r < 4; ++r) rows[r] = OpaqueRow(block[r], wx);
  } else {
    for (int r = 0; r < 4; ++r) rows[r] = CubicInterp32(block[r], wx);
  }
  out = CubicInterp32(rows, WeightsAt(v));
}

void SampleBicubic8(const CImageTile8& plane, std::int64_t u, std::int64_t v, std::uint8_t& out, bool wrap) {
  std::uint8_t block[4][4];
  ReadBlock(plane, u >> 16, v >> 16, wrap, block);
  const auto& wx = WeightsAt(u);
  const std::uint8_t rows[4] = {CubicInterpolate4(block[0], wx), CubicInterpolate4(block[1], wx),
                                CubicInterpolate4(block[2], wx), CubicInterpolate4(block[3], wx)};
  out = CubicInterpolate4(rows, WeightsAt(v));
}

void SampleTile1Fixed(const CImageTile1& plane, std::int64_t u, std::int64_t v, std::uint8_t& out) {
  // The shift rounds down, so u = -1 reads column -1, outside the plane, and not column 0.
  out = plane.GetPixel(ToInt(u >> 16), ToInt(v >> 16));
}

void SampleTile1Cubic(const CImageTile1& plane, std::int64_t u, std::int64_t v, std::uint8_t& out,
                      bool wrap) {
  // With wrap on, whatever the caller had in out stands, so it must be set beforehand.
  if (!wrap) SampleTile1Fixed(plane, u, v, out);
}

}  // namespace zenk
