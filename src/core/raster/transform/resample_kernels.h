#pragma once
// The three resampling filters shared by images and tile planes: destination pixel (x, y) of a whole
// destination mapped onto a whole source through 16.16 steps. `read(sx, sy)` gives a source pixel, 0
// outside. Kinds: 0 nearest, 1 area average with fractional edge weights, 3 six samples.
#include <algorithm>
#include <cstdint>

namespace zenk::resample {

enum class Kind : std::int32_t { Nearest = 0, Area = 1, SixSamples = 3 };

struct Steps {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t subX = 0;
  std::int64_t subY = 0;
  std::int32_t kind = 0;
};

/// The steps of a source of sw x sh onto a destination of dw x dh; enlargements by two or more on
/// either axis always sample the nearest pixel.
Steps MakeSteps(std::int32_t sw, std::int32_t sh, std::int32_t dw, std::int32_t dh, std::int32_t kind);
bool IsKnownKind(std::int32_t kind);

// Visits the source pixels that destination pixel (x, y) of an area average covers, as
// `visit(sx, sy, weight, edge)`: pixels on the border of the covered area weigh their covered part of
// 255, inner pixels 255.
template <class Visit>
void ForEachAreaSample(const Steps& s, std::int64_t x, std::int64_t y, Visit&& visit) {
  const std::int64_t x0 = x * s.x;
  const std::int64_t x1 = x0 + s.x;
  const std::int64_t y0 = y * s.y;
  const std::int64_t y1 = y0 + s.y;
  for (std::int64_t sy = y0 >> 16; sy <= (y1 >> 16); ++sy) {
    std::int64_t wy = 255;
    if (sy == (y0 >> 16)) wy -= (y0 >> 8) & 255;
    if (sy == (y1 >> 16)) wy -= 255 - ((y1 >> 8) & 255);
    const bool edgeY = sy == (y0 >> 16) || sy == (y1 >> 16);
    for (std::int64_t sx = x0 >> 16; sx <= (x1 >> 16); ++sx) {
      std::int64_t wx = 255;
      if (sx == (x0 >> 16)) wx -= (x0 >> 8) & 255;
      if (sx == (x1 >> 16)) wx -= 255 - ((x1 >> 8) & 255);
      const bool edge = edgeY || sx == (x0 >> 16) || sx == (x1 >> 16);
      std::uint64_t w = 255;
      if (edge) {
        const std::int64_t cover = wx * wy / 255;
        w = cover > 0 ? static_cast<std::uint64_t>(cover) : 0;
      }
      visit(sx, sy, w, edge);
    }
  }
}

template <class Read>
std::uint32_t Sample32(const Steps& s, std::int64_t x, std::int64_t y, Read&& read) {
  const std::int64_t px = (x * s.x) >> 16;
  const std::int64_t py = (y * s.y) >> 16;
  if (s.kind == 0) return read(px, py);
  if (s.kind == 3) {
    std::uint64_t a = 0;
    std::uint64_t c[3] = {0, 0, 0};
    for (int j = 0; j < 2; ++j) {
      for (int i = 0; i < 3; ++i) {
        const std::uint32_t p = read(px + ((i * s.subX) >> 16), py + ((j * s.subY) >> 16));
        const std::uint32_t pa = p >> 24;
        a += pa;
        c[0] += pa * (p & 0xFF);
        c[1] += pa * ((p >> 8) & 0xFF);
        c[2] += pa * ((p >> 16) & 0xFF);
      }
    }
    if (a == 0) return 0;
    return static_cast<std::uint32_t>(((a * 255 / 1530) << 24) | ((c[2] / a) << 16) | ((c[1] / a) << 8) |
                                      (c[0] / a));
  }
  std::uint64_t weight = 0;
  std::uint64_t alpha = 0;
  std::uint64_t c[3] = {0, 0, 0};
  ForEachAreaSample(s, x, y, [&](std::int64_t sx, std::int64_t sy, std::uint64_t w, bool edge) {
    const std::uint32_t p = read(sx, sy);
    const std::uint64_t pa = p >> 24;
    const std::uint64_t q = edge ? pa * w / 255 : pa;
    weight += w;
    alpha += q;
    c[0] += q * (p & 0xFF);
    c[1] += q * ((p >> 8) & 0xFF);
    c[2] += q * ((p >> 16) & 0xFF);
  });
  if (alpha == 0 || weight == 0) return 0;
  return static_cast<std::uint32_t>(((alpha * 255 / weight) << 24) | ((c[2] / alpha) << 16) |
                                    ((c[1] / alpha) << 8) | (c[0] / alpha));
}

template <class Read>
std::uint8_t Sample8(const Steps& s, std::int64_t x, std::int64_t y, Read&& read) {
  const std::int64_t px = (x * s.x) >> 16;
  const std::int64_t py = (y * s.y) >> 16;
  if (s.kind == 0) return read(px, py);
  if (s.kind == 3) {
    std::uint64_t sum = 0;
    for (int j = 0; j < 2; ++j) {
      for (int i = 0; i < 3; ++i) sum += read(px + ((i * s.subX) >> 16), py + ((j * s.subY) >> 16));
    }
    return static_cast<std::uint8_t>(sum * 255 / (6 * 255));
  }
  std::uint64_t weight = 0;
  std::uint64_t value = 0;
  ForEachAreaSample(s, x, y, [&](std::int64_t sx, std::int64_t sy, std::uint64_t w, bool edge) {
    const std::uint64_t v = read(sx, sy);
    weight += w;
    value += edge ? v * w / 255 : v;
  });
  if (value == 0 || weight == 0) return 0;
  return static_cast<std::uint8_t>(std::min<std::uint64_t>(value * 255 / weight, 255));
}

}  // namespace zenk::resample
