#pragma once
// The tile-by-tile pass of the per-pixel colour filters: the record's tile range row by row, existing
// tiles only, progress for each processed tile, and the three selection cases decided once per pass.
#include <cstdint>
#include <thread>
#include <vector>

#include "core/base/parallel.h"
#include "core/base/progress.h"
#include "core/filters/filter_param.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

enum class ColourMaskCase {
  /// No mask: every pixel of the tile.
  None,
  /// Mask without layer offset: the mask tile of the same position; no mask tile skips the tile.
  Aligned,
  /// Mask with a layer offset: read pixel by pixel at the shifted position.
  Offset,
};

/// Calls `visit(pixel, tile, localX, localY, m, maskCase)` for every pixel of each processed tile whose
/// mask value m is not 0 (m is 255 without a mask). The tiles are the plane's own, so `visit` may
/// change the pixel in place or plot into the tile. Tiles are independent and none is created, so they
/// run on the fork-join workers; `visit` must touch only the pixel's own tile. Progress is reported from
/// the calling thread.
template <class Visit>
void WalkColourTiles32(const TFilterParam& param, CImageTile32& plane, const Visit& visit) {
  struct TJob {
    CImage32* tile;
    const CImage8* maskTile;
    std::int32_t col;
    std::int32_t row;
    std::int32_t counter;
  };
  const CImageTile8* mask = param.mask;
  const ColourMaskCase maskCase = mask == nullptr ? ColourMaskCase::None
                                  : (param.maskOffsetX == 0 && param.maskOffsetY == 0)
                                      ? ColourMaskCase::Aligned
                                      : ColourMaskCase::Offset;
  std::int32_t col0 = 0, row0 = 0, cols = 0, rows = 0;
  RectToTileRange(param.rect, col0, row0, cols, rows);
  std::vector<TJob> jobs;
  std::int32_t counter = 0;
  for (std::int32_t row = row0; row < row0 + rows; ++row) {
    for (std::int32_t col = col0; col < col0 + cols; ++col) {
      ++counter;
      CImage32* tile = plane.GetTile(col, row);
      if (tile == nullptr) continue;
      const CImage8* maskTile = nullptr;
      if (maskCase == ColourMaskCase::Aligned) {
        maskTile = mask->GetTile(col, row);
        if (maskTile == nullptr) continue;
      }
      jobs.push_back({tile, maskTile, col, row, counter});
    }
  }
  const double total = static_cast<double>(cols) * rows;
  const std::thread::id caller = std::this_thread::get_id();
  RunWorkers(static_cast<int>(jobs.size()), [&](int index) {
    const TJob& job = jobs[static_cast<std::size_t>(index)];
    if (std::this_thread::get_id() == caller)
      ReportProgressPercent(param.progress, job.counter / total * 100.0);
    std::uint32_t* pixels = job.tile->GetPixels();
    for (std::int32_t ly = 0; ly < 128; ++ly) {
      for (std::int32_t lx = 0; lx < 128; ++lx) {
        std::uint32_t m = 255;
        if (maskCase == ColourMaskCase::Aligned) {
          m = job.maskTile->GetPixels()[(ly << 7) | lx];
        } else if (maskCase == ColourMaskCase::Offset) {
          m = mask->GetPixel(job.col * 128 + lx + param.maskOffsetX, job.row * 128 + ly + param.maskOffsetY);
        }
        if (m == 0) continue;
        visit(pixels[(ly << 7) | lx], *job.tile, lx, ly, m, maskCase);
      }
    }
  });
}

}  // namespace zenk
