/*
 * Sums random grids of doubling resolution into a float buffer, then stretches the sums over a
 * 256-entry gradient from the back to the fore colour. DrawCloud does this for both plane types,
 * which differ only in their gradient and in the PutCloudPixel overload that writes the result.
 * The lowest and highest sum must be known before a value can be placed on the gradient, hence two
 * passes over the rectangle. The plane is first written in the second pass, after the points where
 * the function can return false.
 */
#include "core/filters/cloud.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "core/base/progress.h"
#include "core/base/saturate.h"
#include "core/raster/geom/random.h"

namespace zenk {
namespace {

struct TOctave {
  CImage8 grid;
  // Distance in the grid between neighbouring output pixels, in 16.16.
  std::int64_t step = 0;
};

// Entry 0 is the back colour and entry 255 the fore colour, with alpha 255 throughout. A channel
// going from 0 to 200 has 200 * 128 / 255 = 100 at entry 128.
std::uint32_t GradientEntry32(std::uint32_t fore, std::uint32_t back, std::uint32_t i) {
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t f = (fore >> shift) & 0xFF, b = (back >> shift) & 0xFF;
    out |= ((b * (255 - i) + f * i) / 255) << shift;
  }
  return out;
}

void PutCloudPixel(CImageTile32& plane, std::int32_t x, std::int32_t y, std::uint32_t colour, std::uint32_t m,
                   bool masked) {
  if (!masked) {
    plane.SetPixel(x, y, colour);
  } else {
    plane.PlotOver(x, y, colour, static_cast<std::uint8_t>(m));
  }
}

void PutCloudPixel(CImageTile8& plane, std::int32_t x, std::int32_t y, std::uint8_t value, std::uint32_t m,
                   bool masked) {
  if (!masked) {
    plane.SetPixel(x, y, value);
  } else {
    plane.PlotBlend(x, y, value, static_cast<std::int32_t>(m));
  }
}

template <class Plane, class Value>
bool DrawCloud(const TFilterParam& param, Plane& plane, const Value (&gradient)[256],
               const TCloudParam& cloud) {
  const NRECT& r = param.rect;
  if (r.w <= 0 || r.h <= 0) return true;
  // The grids below are drawn one after another from this single sequence, so the same seed, size
  // and octave limit repeat them; filling them in another order would change the picture.
  RandomSource::Seed(static_cast<std::uint32_t>(cloud.seed));
  const std::int32_t size = r.w > r.h ? r.w : r.h;
  std::int64_t power = 1;
  std::int32_t octaves = 1;
  // Ends at the first power of two not below the longer side: 600 gives 1024 and 11 octaves, which
  // a limit of 6 cuts to 6.
  while (power < size) {
    power <<= 1;
    ++octaves;
  }
  if (octaves > cloud.octaveLimit) octaves = cloud.octaveLimit < 1 ? 1 : cloud.octaveLimit;
  const std::int64_t count = std::int64_t{r.w} * r.h;
  std::unique_ptr<float[]> sums(new (std::nothrow) float[static_cast<std::size_t>(count)]);
  if (!sums) return false;

  std::vector<TOctave> grids(static_cast<std::size_t>(octaves));
  // The coarsest grid: a power of 1024 gives 1024 / 512 * 2 = 4 cells a side, and the later
  // octaves 8, 16, 32 and so on. Small areas divide to 0 and are raised to 1, so they start at 2.
  std::int64_t cells = power / CloudBaseCell(static_cast<std::int32_t>(power));
  if (cells < 1) cells = 1;
  cells *= 2;
  for (std::int32_t o = 0; o < octaves; ++o) {
    TOctave& octave = grids[static_cast<std::size_t>(o)];
    const auto side = static_cast<std::int32_t>(cells);
    if (!octave.grid.Resize(side, side)) return false;
    std::uint8_t* cell = octave.grid.GetPixels();
    for (std::int64_t i = 0; i < cells * cells; ++i)
      cell[i] = static_cast<std::uint8_t>(RandomSource::Next() % 255);
    // Spreads cells - 1 cells over `power` pixels, so sampling stays short of the grid's end: 4
    // cells over 1024 pixels give a step of 192, and pixel 1023 lands at 2.997.
    octave.step = ((cells << 16) - 65536) / power;
    ReportProgressRatio(param.progress, o, octaves);
    cells *= 2;
  }
  std::int32_t fade[256];
  MakeFadeTable(fade);

  // Outside what the cloud and sand settings can sum to (at most 8 * 128 = 1024 either way), so
  // the first pixel replaces both.
  float lo = 99999.0f, hi = -99999.0f;
  for (std::int32_t y = 0; y < r.h; ++y) {
    float* row = sums.get() + std::int64_t{y} * r.w;
    for (std::int32_t x = 0; x < r.w; ++x) {
      float sum = 0.0f, weight = 1.0f;
      for (const TOctave& octave : grids) {
        std::uint8_t s = 0;
        SampleNoiseFaded(octave.grid, static_cast<std::int32_t>(x * octave.step),
                         static_cast<std::int32_t>(y * octave.step), s, fade, true);
        sum += static_cast<float>(static_cast<std::int32_t>(s) - 128) * weight;
        weight *= cloud.persistence;
      }
      row[x] = sum;
      if (sum < lo) lo = sum;
      if (sum > hi) hi = sum;
    }
    ReportProgressPercent(param.progress, static_cast<double>(y) / r.h * 100.0);
  }
  float range = hi - lo;
  // A flat result, such as a 1 x 1 area, would divide by zero; with 1 it takes entry 0, the back
  // colour.
  if (range == 0.0f) range = 1.0f;
  const bool masked = param.mask != nullptr;
  for (std::int32_t y = 0; y < r.h; ++y) {
    const float* row = sums.get() + std::int64_t{y} * r.w;
    for (std::int32_t x = 0; x < r.w; ++x) {
      // The factor 255.5 with truncation lets the highest sum reach 255, while a ratio of 0.5
      // gives 127.
      std::int32_t index = static_cast<std::int32_t>(static_cast<double>((row[x] - lo) / range) * 255.5);
      index = index < 0 ? 0 : (index > 255 ? 255 : index);
      const std::int32_t px = r.x + x, py = r.y + y;
      std::uint32_t m = 255;
      if (masked) m = param.mask->GetPixel(px + param.maskOffsetX, py + param.maskOffsetY);
      PutCloudPixel(plane, px, py, gradient[index], m, masked);
    }
  }
  return true;
}

}  // namespace

std::int32_t CloudBaseCell(std::int32_t size) {
  return size >= 512 ? 512 : (size >= 256 ? 256 : 128);
}

float CosineFade(float t) {
  return (1.0f - std::cos(3.14159265358979f * t)) / 2.0f;
}

void MakeFadeTable(std::int32_t table[256]) {
  for (std::int32_t i = 0; i < 256; ++i) {
    // The fade is never negative, so this is rounding half up.
    table[i] = SaturateCast(255.0f * CosineFade(static_cast<float>(i) / 255.0f) + 0.5f);
  }
}

bool SampleNoiseFaded(const CImage8& grid, std::int32_t u, std::int32_t v, std::uint8_t& out,
                      const std::int32_t* fade, bool wrap) {
  const std::int32_t ix = u >> 16, iy = v >> 16;
  std::uint32_t fx = (u >> 8) & 255, fy = (v >> 8) & 255;
  const std::int32_t w = grid.GetWidth(), h = grid.GetHeight();
  auto tap = [&](std::int32_t x, std::int32_t y) -> std::uint32_t {
    if (wrap) {
      // Corrects by one grid size only, so taps must lie less than one grid outside; at u = 0 the
      // left tap -1 becomes the last column.
      if (x < 0) x += w;
      if (x >= w) x -= w;
      if (y < 0) y += h;
      if (y >= h) y -= h;
    }
    return grid.GetPixel(x, y);
  };
  if (fade != nullptr) {
    // Fade entries stay within 0 to 255, which keeps the unsigned 255 - fx below from wrapping.
    fx = static_cast<std::uint32_t>(fade[fx]);
    fy = static_cast<std::uint32_t>(fade[fy]);
  }
  // The 1 added here makes the shifts below an exact division by 255: 25500 + 1 gives (25501 + 99)
  // >> 8 = 100, while without it the result would be 99.
  std::uint32_t top = tap(ix - 1, iy - 1) * (255 - fx) + tap(ix, iy - 1) * fx + 1;
  std::uint32_t bottom = tap(ix - 1, iy) * (255 - fx) + tap(ix, iy) * fx + 1;
  top = (top + (top >> 8)) >> 8;
  bottom = (bottom + (bottom >> 8)) >> 8;
  const std::uint32_t mixed = (255 - fy) * top + fy * bottom + 1;
  out = static_cast<std::uint8_t>((mixed + (mixed >> 8)) >> 8);
  return true;
}

bool DrawCloud32(const TFilterParam& param, CImageTile32& plane, std::uint32_t fore, std::uint32_t back,
                 const TCloudParam& cloud) {
  std::uint32_t gradient[256];
  for (std::uint32_t i = 0; i < 256; ++i) gradient[i] = GradientEntry32(fore, back, i);
  return DrawCloud(param, plane, gradient, cloud);
}

bool DrawCloud8(const TFilterParam& param, CImageTile8& plane, std::uint8_t fore, std::uint8_t back,
                const TCloudParam& cloud) {
  std::uint8_t gradient[256];
  // The weights add up to 255, so this also runs downwards when `fore` is below `back`.
  for (std::uint32_t i = 0; i < 256; ++i)
    gradient[i] = static_cast<std::uint8_t>((back * (255 - i) + fore * i) / 255);
  return DrawCloud(param, plane, gradient, cloud);
}

}  // namespace zenk
