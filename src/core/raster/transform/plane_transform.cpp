// Lossless turns and flips of tile planes, tile copies and whole-plane resampling: members of
// CImageTile. They visit only allocated source tiles, so sparse layers stay sparse and quick.
#include <algorithm>
#include <vector>

#include "core/raster/geom/clip.h"
#include "core/raster/tile/tile_plane.h"
#include "core/raster/transform/resample_kernels.h"

namespace zenk {
namespace {

enum class Turn { Clockwise, CounterClockwise, HalfTurn, Mirror, UpsideDown };

// Writes every non-zero pixel of `copy`'s tiles to its place after the turn; the plane was emptied and
// sized for the result, so zero pixels need no write.
template <class Plane>
void Redraw(Plane& plane, const Plane& copy, Turn turn, TProgressCallback progress) {
  // Size before the turn: the formulas below mirror against the copy's own last column and row.
  const std::int32_t w = copy.GetWidth();
  const std::int32_t h = copy.GetHeight();
  for (std::int32_t row = 0; row < copy.GetTilesY(); ++row) {
    for (std::int32_t col = 0; col < copy.GetTilesX(); ++col) {
      if (!copy.TileExists(col, row)) continue;
      for (std::int32_t ty = 0; ty < 128; ++ty) {
        const std::int32_t y = row * 128 + ty;
        // Tiles on the right and bottom border can reach past the plane: at width 200 the second
        // tile column covers 128 to 255 and stops after tx 71.
        if (y >= h) break;
        for (std::int32_t tx = 0; tx < 128; ++tx) {
          const std::int32_t x = col * 128 + tx;
          if (x >= w) break;
          const auto value = copy.GetPixel(x, y);
          if (value == 0) continue;
          switch (turn) {
            case Turn::Clockwise:
              // In a copy 4 wide and 3 high, the top right pixel (3, 0) lands on (2, 3), the
              // bottom right of the 3 by 4 result; counter-clockwise it lands on (0, 0).
              plane.SetPixel(h - 1 - y, x, value);
              break;
            case Turn::CounterClockwise:
              plane.SetPixel(y, w - 1 - x, value);
              break;
            case Turn::HalfTurn:
              plane.SetPixel(w - 1 - x, h - 1 - y, value);
              break;
            case Turn::Mirror:
              plane.SetPixel(w - 1 - x, y, value);
              break;
            case Turn::UpsideDown:
              plane.SetPixel(x, h - 1 - y, value);
              break;
          }
        }
      }
    }
    ReportProgressCount(progress, row + 1, copy.GetTilesY());
  }
}

// Turns the plane in place by way of a full copy, since writing directly would overwrite pixels
// still to be read. If the copy fails, the function returns before changing the plane, and the
// caller is not told.
template <class Plane>
void TurnPlane(Plane& plane, Turn turn, TProgressCallback progress) {
  Plane copy;
  if (!copy.CopyFrom(plane)) return;
  const bool swapSides = turn == Turn::Clockwise || turn == Turn::CounterClockwise;
  const std::int32_t w = copy.GetWidth();
  const std::int32_t h = copy.GetHeight();
  // The size may change only after the copy is taken. Redraw skips zero pixels, so it depends on
  // no old pixels surviving here, even when the size stays the same.
  if (!(swapSides ? plane.Resize(h, w) : plane.Resize(w, h))) return;
  Redraw(plane, copy, turn, progress);
}

}  // namespace

#define ZENK_TILE CImageTile<Image, TileSize, PixelTag, LevelTag>
#define ZENK_TILE_TEMPLATE template <class Image, int TileSize, class PixelTag, class LevelTag>

ZENK_TILE_TEMPLATE
void ZENK_TILE::RotateCW(TProgressCallback progress) {
  TurnPlane(*this, Turn::Clockwise, progress);
}
ZENK_TILE_TEMPLATE
void ZENK_TILE::RotateCCW(TProgressCallback progress) {
  TurnPlane(*this, Turn::CounterClockwise, progress);
}
ZENK_TILE_TEMPLATE
void ZENK_TILE::Rotate180(TProgressCallback progress) {
  TurnPlane(*this, Turn::HalfTurn, progress);
}
ZENK_TILE_TEMPLATE
void ZENK_TILE::Mirror(TProgressCallback progress) {
  TurnPlane(*this, Turn::Mirror, progress);
}
ZENK_TILE_TEMPLATE
void ZENK_TILE::UpsideDown(TProgressCallback progress) {
  TurnPlane(*this, Turn::UpsideDown, progress);
}

// Makes the tiles under `rect` match those of `source`. Whole tiles are copied, so pixels beside
// the rectangle but in the same tile can change too. Both planes must have equal size, because one
// tile index serves both; otherwise, or with a null or empty rectangle, nothing happens.
ZENK_TILE_TEMPLATE
void ZENK_TILE::CopyTilesInRect(const CImageTile& source, const NRECT* rect) {
  if (rect == nullptr || rect->IsEmpty()) return;
  if (source.GetWidth() != width_ || source.GetHeight() != height_) return;
  NRECT tiles = *rect;
  tiles.AlignToGrid(TileSize);
  tiles.Divide(TileSize);
  for (std::int32_t row = tiles.y; row < tiles.y + tiles.h; ++row) {
    for (std::int32_t col = tiles.x; col < tiles.x + tiles.w; ++col) {
      if (!IsTileInRange(col, row)) continue;
      const Image* from = source.GetTile(col, row);
      // A missing source tile stands for empty pixels, so the matching tile here is freed;
      // skipping it would keep old pixels.
      if (from == nullptr) {
        FreeTile(col, row);
      } else if (Image* to = GetTileCreateUnchecked(col, row)) {
        to->Assign(*from);
      }
    }
  }
}

// Resamples only the given rectangle, yet maps it as part of the whole plane, so a partial update
// yields the same pixels as a full run. `source` must be another plane, since pixels are read
// while results are being written. The result is true on every path, also when nothing is drawn.
ZENK_TILE_TEMPLATE
bool ZENK_TILE::ResampleRectFrom(const CImageTile& source, std::int32_t x, std::int32_t y, std::int32_t w,
                                 std::int32_t h, std::int32_t kind,
                                 const TProgressCallback& progress) requires(!kTileIs1<Image>) {
  NRECT r(x, y, w, h);
  if (!ClipRectToSize({width_, height_}, r) || source.GetWidth() <= 0 || source.GetHeight() <= 0) return true;
  x = r.x;
  y = r.y;
  w = r.w;
  h = r.h;
  const resample::Steps steps =
      resample::MakeSteps(source.GetWidth(), source.GetHeight(), width_, height_, kind);
  // Tests the kind after MakeSteps, which may have replaced it: an unknown kind 2 still draws as
  // nearest when doubling the size, but leaves the plane untouched when shrinking.
  if (!resample::IsKnownKind(steps.kind)) return true;
  auto read = [&](std::int64_t sx, std::int64_t sy) -> Value {
    // Sample positions are 64-bit; the check comes before the casts so that a huge one reads as
    // empty instead of wrapping to another coordinate.
    if (sx > INT32_MAX || sy > INT32_MAX) return 0;
    return source.GetPixel(static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy));
  };
  // Which destination tiles of the current tile row draw from any source tile: the others stay
  // empty unless they already hold pixels to overwrite.
  const std::int32_t firstCol = x >> 7;
  const std::int32_t lastCol = (x + w - 1) >> 7;
  std::vector<char> live(lastCol - firstCol + 1, 1);
  // No row has tile index -1, so the first pass always fills `live`.
  std::int32_t liveRow = -1;
  auto sourceHasTiles = [&](std::int64_t dx0, std::int64_t dx1, std::int64_t dy0, std::int64_t dy1) {
    // The source area, one pixel wider on each side for the area filter's edge pixels.
    const std::int64_t sx0 = ((dx0 * steps.x) >> 16) - 1;
    // When halving, tile column 1 spans destination 128 to 256, giving sx0 255 and sx1 514, so
    // source columns 1 to 4 are searched. Searching too wide only costs time; too narrow would
    // drop pixels.
    const std::int64_t sx1 = ((dx1 * steps.x) >> 16) + 2;
    const std::int64_t sy0 = ((dy0 * steps.y) >> 16) - 1;
    const std::int64_t sy1 = ((dy1 * steps.y) >> 16) + 2;
    const std::int64_t c0 = std::max<std::int64_t>(sx0 >> 7, 0);
    const std::int64_t c1 = std::min<std::int64_t>(sx1 >> 7, source.GetTilesX() - 1);
    const std::int64_t r0 = std::max<std::int64_t>(sy0 >> 7, 0);
    const std::int64_t r1 = std::min<std::int64_t>(sy1 >> 7, source.GetTilesY() - 1);
    for (std::int64_t r = r0; r <= r1; ++r) {
      for (std::int64_t c = c0; c <= c1; ++c) {
        if (source.TileExists(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r))) return true;
      }
    }
    return false;
  };
  for (std::int32_t row = 0; row < h; ++row) {
    const std::int32_t dy = y + row;
    if ((dy >> 7) != liveRow) {
      liveRow = dy >> 7;
      for (std::int32_t c = firstCol; c <= lastCol; ++c) {
        live[c - firstCol] = TileExists(c, liveRow) ||
                             sourceHasTiles(std::int64_t{c} * 128, std::int64_t{c} * 128 + 128,
                                            std::int64_t{liveRow} * 128, std::int64_t{liveRow} * 128 + 128);
      }
    }
    for (std::int32_t dx = x; dx < x + w; ++dx) {
      if (!live[(dx >> 7) - firstCol]) {
        // Jumps to the tile's last pixel and lets the loop step into the next tile: from 130 to
        // 255, then 256.
        dx |= 127;
        continue;
      }
      if constexpr (kIs32) {
        // Zero results are written too, which clears old pixels in tiles that already exist.
        SetPixel(dx, dy, resample::Sample32(steps, dx, dy, read));
      } else {
        SetPixel(dx, dy, resample::Sample8(steps, dx, dy, read));
      }
    }
    ReportProgressRatio(progress, row + 1, h);
  }
  return true;
}

ZENK_TILE_TEMPLATE
bool ZENK_TILE::ResampleFrom(const CImageTile& source, std::int32_t kind,
                             const TProgressCallback& progress) requires(!kTileIs1<Image>) {
  return ResampleRectFrom(source, 0, 0, width_, height_, kind, progress);
}

#define ZENK_INSTANTIATE_TURNS(T)                 \
  template void T::RotateCW(TProgressCallback);   \
  template void T::RotateCCW(TProgressCallback);  \
  template void T::Rotate180(TProgressCallback);  \
  template void T::Mirror(TProgressCallback);     \
  template void T::UpsideDown(TProgressCallback); \
  template void T::CopyTilesInRect(const T&, const NRECT*);

// The templates are defined in a source file, so other translation units rely on the versions
// instantiated here.
ZENK_INSTANTIATE_TURNS(CImageTile32)
ZENK_INSTANTIATE_TURNS(CImageTile8)
ZENK_INSTANTIATE_TURNS(CImageTile1)

template bool CImageTile32::ResampleFrom(const CImageTile32&, std::int32_t, const TProgressCallback&);
template bool CImageTile8::ResampleFrom(const CImageTile8&, std::int32_t, const TProgressCallback&);
template bool CImageTile32::ResampleRectFrom(const CImageTile32&, std::int32_t, std::int32_t, std::int32_t,
                                             std::int32_t, std::int32_t, const TProgressCallback&);
template bool CImageTile8::ResampleRectFrom(const CImageTile8&, std::int32_t, std::int32_t, std::int32_t,
                                            std::int32_t, std::int32_t, const TProgressCallback&);

#undef ZENK_INSTANTIATE_TURNS
#undef ZENK_TILE_TEMPLATE
#undef ZENK_TILE

}  // namespace zenk
