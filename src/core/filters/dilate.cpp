/*
 * Widens grey coverage with a two-pass maximum filter, and rates alpha edges through a caller's
 * table. Both edge functions gather five alphas and leave the rule to EdgeOf; they differ only in
 * reading through the plane or straight from one tile.
 */
#include "core/filters/dilate.h"

#include <algorithm>
#include <cstdlib>

#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

namespace zenk {
namespace {

// The edge rule on the alphas of a pixel and its four neighbours (left, right, up, down).
std::int32_t EdgeOf(std::int32_t centre, std::int32_t left, std::int32_t right, std::int32_t up,
                    std::int32_t down, const EdgeTable& table) {
  if (centre == 0) return 0;
  // Only opposite neighbours are compared, so a pixel whose left equals right and up equals down
  // counts as flat whatever its own alpha.
  std::int32_t m = std::abs(left - right) + std::abs(up - down);
  if (m == 0) return 0;
  // A transparent neighbour lifts the sum past 255, so an outer rim always takes the last table
  // entry, however faint the change.
  if (left == 0 || right == 0 || up == 0 || down == 0) m += 255;
  return table[std::min(m, 255)];
}

}  // namespace

// The square maximum is split into a row pass into temp and a column pass back, costing two runs
// of 2 radius + 1 reads per pixel at most. A run ends early at 255, and radius 0 leaves the image
// as it was.
void DilateImage8(CImage8& image, std::int32_t radius, const TProgressCallback& progress) {
  const std::int32_t w = image.GetWidth();
  const std::int32_t h = image.GetHeight();
  CImage8 temp(w, h);
  // Nothing has been written yet, so a temporary of the wrong size leaves the image untouched.
  if (temp.GetWidth() != w || temp.GetHeight() != h) return;
  temp.Fill(0);
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      std::uint8_t best = 0;
      for (std::int32_t d = -radius; d <= radius && best != 255; ++d)
        best = std::max(best, image.GetPixel(x + d, y));
      if (best != 0) temp.SetPixel(x, y, best);
    }
    ReportProgressPercent(progress, static_cast<double>(y) / h * 100 * 0.5);
  }
  // The column pass writes non-zero results only, so old values must be cleared first; temp
  // already holds all it needs.
  image.Fill(0);
  for (std::int32_t x = 0; x < w; ++x) {
    for (std::int32_t y = 0; y < h; ++y) {
      std::uint8_t best = 0;
      for (std::int32_t d = -radius; d <= radius && best != 255; ++d)
        best = std::max(best, temp.GetPixel(x, y + d));
      if (best != 0) image.SetPixel(x, y, best);
    }
    ReportProgressPercent(progress, 50 + static_cast<double>(x) / w * 100 * 0.5);
  }
}

std::int32_t AlphaEdgeAt(const CImageTile32& plane, std::int32_t x, std::int32_t y, const EdgeTable& table) {
  auto alpha = [&](std::int32_t px, std::int32_t py) {
    return static_cast<std::int32_t>(plane.GetPixel(px, py) >> 24);
  };
  return EdgeOf(alpha(x, y), alpha(x - 1, y), alpha(x + 1, y), alpha(x, y - 1), alpha(x, y + 1), table);
}

std::int32_t AlphaEdgeInTile(const CImage32& tile, std::int32_t x, std::int32_t y, const EdgeTable& table) {
  // The neighbours are read by raw offset without a bounds check, so x and y must both lie in
  // 1..126.
  const std::uint32_t* p = tile.GetPixels() + y * 128 + x;
  auto alpha = [](std::uint32_t v) { return static_cast<std::int32_t>(v >> 24); };
  return EdgeOf(alpha(p[0]), alpha(p[-1]), alpha(p[1]), alpha(p[-128]), alpha(p[128]), table);
}

}  // namespace zenk
