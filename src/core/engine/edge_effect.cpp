/*
 * Finds the alpha edges of a 32-bit plane, spreads them and tints an effect plane through the
 * result. One 8-bit mask carries the data: BuildEdgeMask fills it, WidenEdgeMask grows it in place
 * and ApplyEdgeMask reads it, so they depend on that order. Each walks the 128-pixel tiles that
 * TileRange picks and skips unallocated ones, so the cost follows the painted area. Apart from a
 * curve table built once, no state outlives a call.
 */
#include "core/engine/edge_effect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "core/filters/dilate.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/colour/colour_space.h"

namespace zenk {
namespace {

// edge[i] = trunc(255 (i / 255)^2.5)
const EdgeTable& EdgeCurve() {
  // Built on the first call and only read afterwards; initialising a static local is thread-safe
  // in C++. For example, c[128] is 45, so half strength counts for far less than half.
  static const EdgeTable curve = [] {
    EdgeTable c{};
    for (int i = 0; i < 256; ++i) c[i] = static_cast<std::int32_t>(255.0 * std::pow(i / 255.0, 2.5));
    return c;
  }();
  return curve;
}

// Widening weights by distance, one row per spread 1..10.
constexpr std::uint8_t kWeights[10][11] = {
    {255, 128},
    {255, 255, 127},
    {255, 255, 170, 85},
    {255, 255, 255, 170, 85},
    {255, 255, 255, 189, 126, 63},
    {255, 255, 255, 255, 189, 126, 63},
    {255, 255, 255, 255, 204, 153, 102, 51},
    {255, 255, 255, 255, 255, 204, 153, 102, 51},
    {255, 255, 255, 255, 255, 210, 168, 126, 84, 42},
    {255, 255, 255, 255, 255, 255, 210, 168, 126, 84, 42},
};

// The tiles a rectangle reaches (aligned outward), or every tile.
NRECT TileRange(const NRECT* rect, std::int32_t tilesX, std::int32_t tilesY) {
  if (rect == nullptr) return NRECT(0, 0, tilesX, tilesY);
  // A rectangle with x = 100 and w = 100 covers columns 100 to 199, aligns to 0 .. 256 and so
  // gives tiles 0 and 1.
  NRECT r = *rect;
  r.AlignToGrid(128);
  r.Divide(128);
  // The size is taken from the clamped start. A rectangle wholly off the plane ends with a zero or
  // negative size, which makes the callers' loops run no turn.
  const std::int32_t x0 = std::max(r.x, 0);
  const std::int32_t y0 = std::max(r.y, 0);
  return NRECT(x0, y0, std::min(r.x + r.w, tilesX) - x0, std::min(r.y + r.h, tilesY) - y0);
}

bool Inside(const NRECT* rect, std::int32_t x, std::int32_t y) {
  return rect == nullptr || rect->Contains(x, y);
}

// Keeps the larger of the old and new value, so overlapping spreads do not add up and the order of
// the pixels does not matter. Casting to unsigned turns a negative coordinate into a huge one, so
// one comparison per axis covers both ends.
void Raise(CImageTile8& plane, std::int32_t x, std::int32_t y, std::uint32_t w) {
  if (static_cast<std::uint32_t>(x) >= static_cast<std::uint32_t>(plane.GetWidth()) ||
      static_cast<std::uint32_t>(y) >= static_cast<std::uint32_t>(plane.GetHeight())) {
    return;
  }
  if (plane.GetPixel(x, y) < w) plane.SetPixel(x, y, static_cast<std::uint8_t>(w));
}

}  // namespace

void BuildEdgeMask(const CImageTile32& source, CImageTile8& mask, const NRECT* rect, std::int32_t threshold) {
  const EdgeTable& curve = EdgeCurve();
  const NRECT tiles = TileRange(rect, source.GetTilesX(), source.GetTilesY());
  for (std::int32_t ty = tiles.y; ty < tiles.y + tiles.h; ++ty) {
    for (std::int32_t tx = tiles.x; tx < tiles.x + tiles.w; ++tx) {
      const CImage32* tile = source.GetTile(tx, ty);
      if (tile == nullptr) continue;
      const std::int32_t x1 = std::min(source.GetWidth(), tx * 128 + 128);
      const std::int32_t y1 = std::min(source.GetHeight(), ty * 128 + 128);
      for (std::int32_t y = ty * 128; y < y1; ++y) {
        const std::int32_t ly = y - ty * 128;
        for (std::int32_t x = tx * 128; x < x1; ++x) {
          if (!Inside(rect, x, y)) continue;
          // Off the tile's border the neighbours lie in the tile itself.
          const std::int32_t lx = x - tx * 128;
          const bool inner = lx > 0 && lx < 127 && ly > 0 && ly < 127;
          const std::int32_t s =
              inner ? AlphaEdgeInTile(*tile, lx, ly, curve) : AlphaEdgeAt(source, x, y, curve);
          // A weaker strength leaves the mask as it was rather than writing 0. The cap comes
          // before the narrowing, as 256 would otherwise wrap to 0.
          if (s > threshold) mask.SetPixel(x, y, static_cast<std::uint8_t>(std::min(s, 255)));
        }
      }
    }
  }
}

bool WidenEdgeMask(CImageTile8& mask, std::int32_t n, bool weighted, const NRECT* rect) {
  // The table ends at spread 10, so this test also guards the row index below. A spread of zero or
  // less counts as done.
  if (n > 10) return false;
  if (n <= 0) return true;
  const std::uint8_t* weight = kWeights[n - 1];
  // Example for n = 3: a value of 200 at distance 2 has weight 170 and becomes 170 * 200 / 255 =
  // 133. Unweighted, the full 200 reaches every distance up to n.
  const auto weighed = [&](std::uint32_t v, std::int32_t d) {
    const std::uint32_t k = weight[std::abs(d)];
    return weighted && k != 255 ? k * v / 255 : v;
  };
  // The horizontal pass writes to a second plane; written into the mask, a raised pixel would be
  // read again further along the row and spread without end. The vertical pass can then write to
  // the mask, since it reads only from this plane.
  CImageTile8 spread;
  spread.Resize(mask.GetWidth(), mask.GetHeight());
  const NRECT tiles = TileRange(rect, mask.GetTilesX(), mask.GetTilesY());
  for (std::int32_t ty = tiles.y; ty < tiles.y + tiles.h; ++ty) {
    for (std::int32_t tx = tiles.x; tx < tiles.x + tiles.w; ++tx) {
      if (mask.GetTile(tx, ty) == nullptr) continue;
      const std::int32_t x1 = std::min(mask.GetWidth(), tx * 128 + 128);
      const std::int32_t y1 = std::min(mask.GetHeight(), ty * 128 + 128);
      for (std::int32_t y = ty * 128; y < y1; ++y) {
        // Only rows are tested here: a value beside the rectangle but in a visited tile may still
        // spread into it. The second pass tests the columns.
        if (rect != nullptr && (y < rect->y || y >= rect->y + rect->h)) continue;
        for (std::int32_t x = tx * 128; x < x1; ++x) {
          const std::uint32_t v = mask.GetPixel(x, y);
          if (v == 0) continue;
          for (std::int32_t d = -n; d <= n; ++d) Raise(spread, x + d, y, weighed(v, d));
        }
      }
    }
  }
  const NRECT spreadTiles = TileRange(rect, spread.GetTilesX(), spread.GetTilesY());
  for (std::int32_t ty = spreadTiles.y; ty < spreadTiles.y + spreadTiles.h; ++ty) {
    for (std::int32_t tx = spreadTiles.x; tx < spreadTiles.x + spreadTiles.w; ++tx) {
      if (spread.GetTile(tx, ty) == nullptr) continue;
      const std::int32_t x1 = std::min(spread.GetWidth(), tx * 128 + 128);
      const std::int32_t y1 = std::min(spread.GetHeight(), ty * 128 + 128);
      for (std::int32_t y = ty * 128; y < y1; ++y) {
        for (std::int32_t x = tx * 128; x < x1; ++x) {
          if (rect != nullptr && (x < rect->x || x >= rect->x + rect->w)) continue;
          const std::uint32_t h = spread.GetPixel(x, y);
          if (h == 0) continue;
          // Both weights apply off the axes: with n = 2, a 255 two columns and two rows away gives
          // 127, then 63.
          for (std::int32_t d = -n; d <= n; ++d) Raise(mask, x, y + d, weighed(h, d));
        }
      }
    }
  }
  return true;
}

void ApplyEdgeMaskTile(const CImage8& tile, CImageTile32& effect, std::int32_t originX, std::int32_t originY,
                       std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       std::int32_t kind, std::int32_t strength) {
  // The area is the overlap of the tile, the caller's bounds and the effect plane; if they do not
  // meet, the loops do not run.
  const std::int32_t x0 = std::max(originX, left);
  const std::int32_t y0 = std::max(originY, top);
  const std::int32_t x1 = std::min({originX + tile.GetWidth(), right, effect.GetWidth()});
  const std::int32_t y1 = std::min({originY + tile.GetHeight(), bottom, effect.GetHeight()});
  for (std::int32_t y = y0; y < y1; ++y) {
    for (std::int32_t x = x0; x < x1; ++x) {
      std::int32_t t = tile.GetPixel(x - originX, y - originY);
      if (t == 0) continue;
      // Divides by 255 with shifts: strength 128 and t = 200 give 100. Full strength leaves t
      // alone.
      if (strength != 255) t = (strength * t + ((strength * t + 1) >> 8) + 1) >> 8;
      std::uint32_t p = effect.GetPixel(x, y);
      double h = 0, s = 0, v = 0;
      RgbToHsv(p, h, s, v);
      // A negative hue skips the saturation step, so such a pixel is only darkened.
      if (h >= 0) {
        s = std::min(s + 0.25 * t / 255.0, 1.0);
        std::uint32_t rebuilt = p;
        if (HsvToRgb(h, s, v, rebuilt)) p = (p & 0xFF000000u) | (rebuilt & 0x00FFFFFFu);
      }
      // Lays black over the pixel: a full t of 255 gives opacity 25 for kind 0 and 85 for other
      // kinds.
      BlendNormal32(p, 0xFF000000u, static_cast<std::uint32_t>(kind == 0 ? t / 10 : t / 3));
      effect.SetPixel(x, y, p);
    }
  }
}

void ApplyEdgeMask(const CImageTile8& mask, CImageTile32& effect, std::int32_t kind, std::int32_t strength,
                   const NRECT* rect) {
  const NRECT tiles = TileRange(rect, mask.GetTilesX(), mask.GetTilesY());
  const std::int32_t left = rect != nullptr ? rect->x : 0;
  const std::int32_t top = rect != nullptr ? rect->y : 0;
  const std::int32_t right = rect != nullptr ? rect->x + rect->w : mask.GetWidth();
  const std::int32_t bottom = rect != nullptr ? rect->y + rect->h : mask.GetHeight();
  for (std::int32_t ty = tiles.y; ty < tiles.y + tiles.h; ++ty) {
    for (std::int32_t tx = tiles.x; tx < tiles.x + tiles.w; ++tx) {
      const CImage8* tile = mask.GetTile(tx, ty);
      if (tile == nullptr || effect.GetTile(tx, ty) == nullptr) continue;
      ApplyEdgeMaskTile(*tile, effect, tx * 128, ty * 128, left, top, right, bottom, kind, strength);
    }
  }
}

}  // namespace zenk
