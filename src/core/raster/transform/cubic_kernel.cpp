#include "core/raster/transform/cubic_kernel.h"

#include <algorithm>
#include <cmath>

#include "core/base/saturate.h"
#include "core/raster/blend/blend_pixel.h"

namespace zenk {

float CubicWeight(float x) {
  const float a = std::fabs(x);
  if (a <= 1.0f) return 1.25f * a * a * a - 2.25f * a * a + 1.0f;
  if (a <= 2.0f) return -0.75f * a * a * a + 3.75f * a * a - 6.0f * a + 3.0f;
  return 0.0f;
}

std::array<float, 4> CubicWeights(float t) {
  return {CubicWeight(t + 1.0f), CubicWeight(t), CubicWeight(1.0f - t), CubicWeight(2.0f - t)};
}

std::uint8_t CubicInterpolate4(const std::uint8_t (&v)[4], const std::array<float, 4>& w) {
  if (v[0] == v[1] && v[1] == v[2] && v[2] == v[3]) return v[0];
  const float sum = v[0] * w[0] + v[1] * w[1] + v[2] * w[2] + v[3] * w[3] + 0.45f;
  const std::int32_t value = SaturateCast(static_cast<double>(sum));
  const std::int32_t lo = std::min({v[0], v[1], v[2], v[3]});
  const std::int32_t hi = std::max({v[0], v[1], v[2], v[3]});
  return static_cast<std::uint8_t>(std::clamp(value, lo, hi));
}

std::uint8_t CubicInterpolate4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, float t) {
  const std::uint8_t v[4] = {a, b, c, d};
  return CubicInterpolate4(v, CubicWeights(t));
}

std::uint32_t CubicInterp32(const std::uint32_t (&c)[4], const std::array<float, 4>& w) {
  if (c[0] == c[1] && c[1] == c[2] && c[2] == c[3]) return c[0];
  std::uint32_t lo[4];
  std::uint32_t hi[4];
  for (int k = 0; k < 4; ++k) {
    const std::uint32_t shift = 8 * k;
    lo[k] = hi[k] = (c[0] >> shift) & 0xFF;
    for (int i = 1; i < 4; ++i) {
      const std::uint32_t v = (c[i] >> shift) & 0xFF;
      lo[k] = std::min(lo[k], v);
      hi[k] = std::max(hi[k], v);
    }
  }
  std::int64_t channel[3];
  std::int64_t alpha = 255;
  if (PixelA(c[0]) + PixelA(c[1]) + PixelA(c[2]) + PixelA(c[3]) == 1020) {
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t shift = 8 * k;
      float sum = 0.45f;
      for (int i = 0; i < 4; ++i) sum += w[i] * static_cast<float>((c[i] >> shift) & 0xFF);
      channel[k] = SaturateCast<std::int64_t>(sum);
    }
  } else {
    float a = 0.45f;
    for (int i = 0; i < 4; ++i) a += w[i] * static_cast<float>(PixelA(c[i]));
    alpha = SaturateCast<std::int64_t>(a);
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t shift = 8 * k;
      float sum = 0.45f;
      for (int i = 0; i < 4; ++i) {
        sum += w[i] * static_cast<float>(((c[i] >> shift) & 0xFF) * PixelA(c[i]));
      }
      channel[k] = SaturateCast<std::int64_t>(sum);
      if (alpha != 0) channel[k] /= alpha;
    }
  }
  std::uint32_t out = 0;
  for (int k = 0; k < 3; ++k) {
    out |= static_cast<std::uint32_t>(std::clamp<std::int64_t>(channel[k], lo[k], hi[k])) << (8 * k);
  }
  return out | static_cast<std::uint32_t>(std::clamp<std::int64_t>(alpha, lo[3], hi[3])) << 24;
}

std::uint32_t CubicInterp32(std::uint32_t c0, std::uint32_t c1, std::uint32_t c2, std::uint32_t c3, float t) {
  const std::uint32_t c[4] = {c0, c1, c2, c3};
  return CubicInterp32(c, CubicWeights(t));
}

}  // namespace zenk
