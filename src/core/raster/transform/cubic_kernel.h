#pragma once
// The cubic convolution helpers of the layer transforms and their previews (kernel a = -0.75): the
// kernel, and the interpolation of four grey values or four colours at a fraction t. The results never
// overshoot the four inputs.
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/base/saturate.h"

namespace zenk {

float CubicWeight(float x);
/// The four weights k(t + 1), k(t), k(1 - t), k(2 - t) of samples before, at, after and two after t.
std::array<float, 4> CubicWeights(float t);

/// The four samples weighted, held within their smallest and largest value.
std::uint8_t CubicInterpolate4(const std::uint8_t (&v)[4], const std::array<float, 4>& weights);

/// Four 0xAARRGGBB colours weighted: opaque inputs mix their channels directly, others mix with
/// premultiplied alpha so that a transparent neighbour does not darken an edge. Every channel, alpha
/// included, stays within that channel's range over the four inputs.
/// Inline: the bicubic sampler calls it five times a pixel.
inline std::uint32_t CubicInterp32(const std::uint32_t (&c)[4], const std::array<float, 4>& w);

inline std::uint32_t CubicInterp32(const std::uint32_t (&c)[4], const std::array<float, 4>& w) {
  if (c[0] == c[1] && c[1] == c[2] && c[2] == c[3]) return c[0];
  // Four lanes a tap, blue, green, red and alpha, so that the sums below run lane by lane; each lane adds
  // its terms in the same order as a channel on its own would.
  std::int32_t v[4][4];
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 4; ++k) v[i][k] = static_cast<std::int32_t>((c[i] >> (8 * k)) & 0xFF);
  }
  std::int32_t lo[4];
  std::int32_t hi[4];
  for (int k = 0; k < 4; ++k) {
    lo[k] = std::min(std::min(v[0][k], v[1][k]), std::min(v[2][k], v[3][k]));
    hi[k] = std::max(std::max(v[0][k], v[1][k]), std::max(v[2][k], v[3][k]));
  }
  std::int64_t channel[4];
  if (v[0][3] + v[1][3] + v[2][3] + v[3][3] == 1020) {
    float sum[4] = {0.45f, 0.45f, 0.45f, 0.45f};
    for (int i = 0; i < 4; ++i) {
      for (int k = 0; k < 4; ++k) sum[k] += w[i] * static_cast<float>(v[i][k]);
    }
    for (int k = 0; k < 3; ++k) channel[k] = SaturateCast<std::int64_t>(sum[k]);
    channel[3] = 255;
  } else {
    float a = 0.45f;
    for (int i = 0; i < 4; ++i) a += w[i] * static_cast<float>(v[i][3]);
    channel[3] = SaturateCast<std::int64_t>(a);
    float sum[3] = {0.45f, 0.45f, 0.45f};
    for (int i = 0; i < 4; ++i) {
      for (int k = 0; k < 3; ++k) sum[k] += w[i] * static_cast<float>(v[i][k] * v[i][3]);
    }
    for (int k = 0; k < 3; ++k) {
      channel[k] = SaturateCast<std::int64_t>(sum[k]);
      if (channel[3] != 0) channel[k] /= channel[3];
    }
  }
  std::uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    out |= static_cast<std::uint32_t>(std::clamp<std::int64_t>(channel[k], lo[k], hi[k])) << (8 * k);
  }
  return out;
}

}  // namespace zenk
