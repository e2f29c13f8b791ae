#pragma once
// The tile walk shared by the motion and radial blurs, and the sample sums they average. A tile is
// computed only when an allocated source tile lies within reach; samples that fall on unallocated tiles
// or outside the plane are left out rather than read as 0, so content at a tile border smears without
// fading.
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "core/base/parallel.h"
#include "core/base/progress.h"
#include "core/filters/filter_param.h"
#include "core/filters/mask_mix.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// Running sums of the counted samples of one 32-bit output pixel.
struct TSampleSum32 {
  std::uint32_t count = 0;
  std::uint32_t alpha = 0;
  std::uint32_t blue = 0;
  std::uint32_t green = 0;
  std::uint32_t red = 0;

  void Add(std::uint32_t pixel, std::uint32_t weight) {
    count += weight;
    const std::uint32_t a = pixel >> 24;
    if (a == 0) return;
    const std::uint32_t aw = a * weight;
    alpha += aw;
    blue += aw * (pixel & 0xFF);
    green += aw * ((pixel >> 8) & 0xFF);
    red += aw * ((pixel >> 16) & 0xFF);
  }
  /// No counted sample or no alpha gives 0.
  std::uint32_t Result() const {
    if (count == 0 || alpha == 0) return 0;
    return ((alpha / count) << 24) | ((red / alpha) << 16) | ((green / alpha) << 8) | (blue / alpha);
  }
};

/// Running sum of the counted samples of one 8-bit output pixel.
struct TSampleSum8 {
  std::uint32_t count = 0;
  std::uint32_t total = 0;

  void Add(std::uint8_t value, std::uint32_t weight) {
    count += weight;
    total += value * weight;
  }
  std::uint8_t Result() const { return count == 0 ? 0 : static_cast<std::uint8_t>(total / count); }
};

template <class Plane>
struct TSampleSumOf;
template <>
struct TSampleSumOf<CImageTile32> {
  using Type = TSampleSum32;
};
template <>
struct TSampleSumOf<CImageTile8> {
  using Type = TSampleSum8;
};

/// Adds the sample at (x, y) when it lies on an allocated tile of the plane.
template <class Plane, class Sum>
inline void AddTileSample(const Plane& plane, std::int32_t x, std::int32_t y, std::uint32_t weight,
                          Sum& sum) {
  if (static_cast<std::uint32_t>(x) >= static_cast<std::uint32_t>(plane.GetWidth()) ||
      static_cast<std::uint32_t>(y) >= static_cast<std::uint32_t>(plane.GetHeight())) {
    return;
  }
  const auto* tile = plane.GetTileUnchecked(x >> 7, y >> 7);
  if (tile == nullptr) return;
  sum.Add(tile->GetPixels()[((y & 127) << 7) | (x & 127)], weight);
}

/// Merges the row [x0, xEnd) of results at row y through the record's mask, when it has one: a result
/// whose mask value is not 255 is mixed with the source pixel.
template <class Plane, class Value>
inline void MergeRowByMask(const TFilterParam& param, const Plane& source, std::int32_t y, std::int32_t x0,
                           std::int32_t xEnd, Value* line) {
  const CImageTile8* mask = param.mask;
  if (mask == nullptr) return;
  for (std::int32_t x = x0; x < xEnd; ++x) {
    const std::uint32_t m = mask->GetPixel(x + param.maskOffsetX, y + param.maskOffsetY);
    if (m != 255) line[x - x0] = MixByMask(line[x - x0], source.GetPixel(x, y), m);
  }
}

/// Calls `fill(x0, y0, xEnd, yEnd, pixels)` for each tile of the record's tile range that has an
/// allocated tile of `source` within `reach` tiles: it must write the destination tile's pixels of the
/// plane area [x0, xEnd) x [y0, yEnd), row by row at a stride of 128. A tile left all zero is freed again,
/// as if only non-zero writes had created it. `fill` must be safe to call from several threads at once.
template <class Plane, class FillFn>
void WalkBlurTileJobs(const TFilterParam& param, const Plane& source, Plane& dest, std::int32_t reach,
                      const FillFn& fill) {
  struct TJob {
    std::int32_t col;
    std::int32_t row;
    std::int32_t visited;
  };
  std::int32_t col0 = 0, row0 = 0, cols = 0, rows = 0;
  RectToTileRange(param.rect, col0, row0, cols, rows);
  const std::int32_t width = source.GetWidth() < dest.GetWidth() ? source.GetWidth() : dest.GetWidth();
  const std::int32_t height = source.GetHeight() < dest.GetHeight() ? source.GetHeight() : dest.GetHeight();
  std::vector<TJob> jobs;
  std::int32_t visited = 0;
  for (std::int32_t row = row0; row < row0 + rows; ++row) {
    for (std::int32_t col = col0; col < col0 + cols; ++col) {
      ++visited;
      if (CountTilesAround(source, col, row, reach) == 0) continue;
      if (col < 0 || row < 0 || col * 128 >= width || row * 128 >= height) continue;
      jobs.push_back({col, row, visited});
    }
  }
  // Workers never create tiles: every destination tile is made beforehand, and the ones made here that
  // end up all zero go again afterwards.
  std::vector<TJob> created;
  for (const TJob& job : jobs) {
    if (dest.GetTile(job.col, job.row) != nullptr) continue;
    if (dest.GetTileCreate(job.col, job.row) != nullptr) created.push_back(job);
  }
  const double total = static_cast<double>(cols) * rows;
  const std::thread::id caller = std::this_thread::get_id();
  RunWorkers(static_cast<int>(jobs.size()), [&](int index) {
    const TJob& job = jobs[index];
    auto* tile = dest.GetTile(job.col, job.row);
    if (tile == nullptr) return;
    if (std::this_thread::get_id() == caller)
      ReportProgressPercent(param.progress, job.visited / total * 100.0);
    const std::int32_t x0 = job.col * 128;
    const std::int32_t y0 = job.row * 128;
    fill(x0, y0, x0 + 128 < width ? x0 + 128 : width, y0 + 128 < height ? y0 + 128 : height,
         tile->GetPixels());
  });
  for (const TJob& job : created) {
    const auto* tile = dest.GetTile(job.col, job.row);
    if (tile == nullptr) continue;
    const auto* pixels = tile->GetPixels();
    bool empty = true;
    for (std::int32_t i = 0; i < 128 * 128 && empty; ++i) empty = pixels[i] == 0;
    if (empty) dest.FreeTile(job.col, job.row);
  }
}

/// Computes `pixel(x, y)` for every plane pixel of each tile of the record's tile range that has an
/// allocated tile of `source` within `reach` tiles, merges it through the record's mask and writes it
/// into `dest`; a 0 result creates no tile. `pixel` must be safe to call from several threads at once.
template <class Plane, class PixelFn>
void WalkBlurTiles(const TFilterParam& param, const Plane& source, Plane& dest, std::int32_t reach,
                   const PixelFn& pixel) {
  WalkBlurTileJobs(param, source, dest, reach,
                   [&](std::int32_t x0, std::int32_t y0, std::int32_t xEnd, std::int32_t yEnd, auto* out) {
                     for (std::int32_t y = y0; y < yEnd; ++y) {
                       auto* line = out + ((y - y0) << 7);
                       for (std::int32_t x = x0; x < xEnd; ++x) line[x - x0] = pixel(x, y);
                       MergeRowByMask(param, source, y, x0, xEnd, line);
                     }
                   });
}

}  // namespace zenk
