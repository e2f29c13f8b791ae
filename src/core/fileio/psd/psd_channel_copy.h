#pragma once
// Moves the decoded channels of one layer into the layer reader's 32-bit work plane. Channel ids are
// the file's: 0 to 3 colour or ink channels, 0xFFFF transparency, 0xFFFE the user mask. Each operation
// walks the rows of the channel image, which has the plane's size; a channel of another size is not
// copied. Rows are changed in the plane's tiles where they exist, in bands of whole tile rows on the
// workers.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/base/parallel.h"

#include "core/raster/pixel/image8.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// True when none of the `count` bytes is set.
inline bool AllBytesZero(const std::uint8_t* bytes, std::size_t count) {
  std::uint64_t any = 0;
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, 8);
    any |= word;
  }
  for (; i < count; ++i) any |= bytes[i];
  return any == 0;
}

/// Calls `row(pixels, x0, n, y)` for the pixels x0 .. x0 + n - 1 of each row y of each tile, in place
/// where the tile exists; a missing tile is made only when the row came out other than zero. Bands of
/// 128 rows go to the workers, so that no two make the same tile. A tile made here is not filled
/// first: each of its rows is cleared just before it is handed over, and what the band left is cleared
/// at the end.
template <class Plane, class Fn>
void ForEachPlaneRow(Plane& plane, Fn row) {
  constexpr std::int32_t kPixelBytes = Plane::GetBytesPerTile() / (128 * 128);
  constexpr std::size_t kRowBytes = std::size_t{128} * kPixelBytes;
  const std::int32_t width = plane.GetWidth();
  const std::int32_t height = plane.GetHeight();
  const std::int32_t bands = (height + 127) / 128;
  const int workers = std::max(1, std::min({GetProcessorCount(), 12, bands}));
  const auto runBands = [&](std::int32_t first, std::int32_t step) {
    std::uint8_t scratch[128 * 4];
    for (std::int32_t band = first; band < bands; band += step) {
      const std::int32_t end = std::min(height, band * 128 + 128);
      for (std::int32_t c = 0; c < plane.GetTilesX(); ++c) {
        const std::int32_t x0 = c * 128;
        const std::int32_t n = std::min<std::int32_t>(128, width - x0);
        const std::size_t bytes = static_cast<std::size_t>(n) * kPixelBytes;
        auto* tile = plane.GetTile(c, band);
        std::int32_t fresh = 128;  // the first row of a tile made here that holds nothing yet
        const auto rowOf = [&](std::int32_t ty) {
          return reinterpret_cast<std::uint8_t*>(tile->PixelAt(0, ty));
        };
        for (std::int32_t y = band * 128; y < end; ++y) {
          const std::int32_t ty = y & 127;
          if (tile != nullptr) {
            std::uint8_t* pixels = rowOf(ty);
            if (ty >= fresh) std::memset(pixels, 0, kRowBytes);
            row(pixels, x0, n, y);
            continue;
          }
          std::memset(scratch, 0, bytes);
          row(scratch, x0, n, y);
          if (AllBytesZero(scratch, bytes)) continue;
          tile = plane.CreateTileForOverwrite(c, band);
          if (tile == nullptr) continue;
          for (std::int32_t above = 0; above < ty; ++above) std::memset(rowOf(above), 0, kRowBytes);
          std::uint8_t* pixels = rowOf(ty);
          std::memcpy(pixels, scratch, bytes);
          std::memset(pixels + bytes, 0, kRowBytes - bytes);
          fresh = ty + 1;
        }
        if (tile != nullptr && fresh < 128) {
          for (std::int32_t below = std::max(fresh, end - band * 128); below < 128; ++below)
            std::memset(rowOf(below), 0, kRowBytes);
        }
      }
    }
  };
  if (workers == 1) {
    runBands(0, 1);
  } else {
    RunWorkers(workers, [&](int worker) { runBands(worker, workers); });
  }
}

inline constexpr std::uint16_t kPsdTransparencyId = 0xFFFF;
inline constexpr std::uint16_t kPsdUserMaskId = 0xFFFE;

/// Ids 0, 1, 2 set R, G, B; transparency sets A; id 3 is ignored and the user mask returns at once.
void CopyRgbChannel(CImageTile32& plane, const CImage8& channel, std::uint16_t id);
/// Parks the inks in the pixel bytes for `CmykToRgbPixel`: cyan in A, magenta in G, yellow in B, black
/// in R; transparency goes to `alphaPlane`; the user mask is ignored.
void CopyCmykChannel(CImageTile32& plane, CImageTile8& alphaPlane, const CImage8& channel, std::uint16_t id);
/// Id 0 sets R, G and B; transparency sets A; other ids are ignored.
void CopyGreyAlphaChannel(CImageTile32& plane, const CImage8& channel, std::uint16_t id);
/// The channel as R, G and B, with A 255.
void CopyGreyChannelOpaque(CImageTile32& plane, const CImage8& channel);

/// Converts in place a pixel whose bytes 0..3 hold yellow, magenta, black, cyan (255 = no ink):
/// R = c k 255, G = m k 255, B = y k 255 on values scaled to 0..1, truncated; byte 3 is left.
void CmykToRgbPixel(std::uint8_t* pixel);
/// `CmykToRgbPixel` on every pixel of the plane, then the alpha plane's value as its alpha.
void ConvertCmykPlane(CImageTile32& plane, CImageTile8& alphaPlane);

}  // namespace zenk
