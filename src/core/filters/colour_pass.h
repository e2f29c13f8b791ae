#pragma once
// The tile-by-tile pass of the per-pixel colour filters: the record's tile range row by row, existing
// tiles only, progress for each processed tile, and the three selection cases decided once per pass.
#include <cstdint>

#include "core/base/progress.h"
#include "core/filters/filter_param.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

enum class MaskCase {
  /// No mask: every pixel of the tile.
  None,
  /// Mask without layer offset: the mask tile of the same position; no mask tile skips the tile.
  Aligned,
  /// Mask with a layer offset: read pixel by pixel at the shifted position.
  Offset,
};

/// Calls `visit(pixel, tile, localX, localY, m, maskCase)` for every pixel of each processed tile whose
/// mask value m is not 0 (m is 255 without a mask). The tiles are the plane's own, so `visit` may
/// change the pixel in place or plot into the tile.
template <class Visit>
void WalkColourTiles32(const TFilterParam& param, CImageTile32& plane, const Visit& visit) {
  const CImageTile8* mask = param.mask;
  const MaskCase maskCase = mask == nullptr                                      ? MaskCase::None
                            : (param.maskOffsetX == 0 && param.maskOffsetY == 0) ? MaskCase::Aligned
                                                                                 : MaskCase::Offset;
  std::int32_t col0 = 0, row0 = 0, cols = 0, rows = 0;
  RectToTileRange(param.rect, col0, row0, cols, rows);
  const double total = static_cast<double>(cols) * rows;
  std::int32_t counter = 0;
  for (std::int32_t row = row0; row < row0 + rows; ++row) {
    for (std::int32_t col = col0; col < col0 + cols; ++col) {
      ++counter;
      CImage32* tile = plane.GetTile(col, row);
      if (tile == nullptr) continue;
      const CImage8* maskTile = nullptr;
      if (maskCase == MaskCase::Aligned) {
        maskTile = mask->GetTile(col, row);
        if (maskTile == nullptr) continue;
      }
      ReportProgressPercent(param.progress, counter / total * 100.0);
      std::uint32_t* pixels = tile->GetPixels();
      for (std::int32_t ly = 0; ly < 128; ++ly) {
        for (std::int32_t lx = 0; lx < 128; ++lx) {
          std::uint32_t m = 255;
          if (maskCase == MaskCase::Aligned) {
            m = maskTile->GetPixels()[(ly << 7) | lx];
          } else if (maskCase == MaskCase::Offset) {
            m = mask->GetPixel(col * 128 + lx + param.maskOffsetX, row * 128 + ly + param.maskOffsetY);
          }
          if (m == 0) continue;
          visit(pixels[(ly << 7) | lx], *tile, lx, ly, m, maskCase);
        }
      }
    }
  }
}

}  // namespace zenk
