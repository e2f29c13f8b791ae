// Turning a one-coloured layer into the lighter kind that holds it exactly.
#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include "core/base/parallel.h"
#include "core/engine/manga_layer.h"

namespace zenk {
namespace {

struct TColourUse {
  std::optional<std::uint32_t> colour;  // the one RGB of every visible pixel
  bool single = true;
  bool opaque = true;
};

// Tile by tile: only painted tiles hold visible pixels. Each row of tiles is scanned on the workers,
// and every scan stops once any has met a second colour.
TColourUse ScanColours(const CImageTile32& plane) {
  std::vector<TColourUse> rows(static_cast<std::size_t>(std::max(plane.GetTilesY(), 0)));
  std::atomic<bool> mixed{false};
  RunWorkers(plane.GetTilesY(), [&](int row) {
    // Gathered here and stored once: the entries of neighbouring rows share cache lines.
    TColourUse use;
    const auto store = [&] { rows[static_cast<std::size_t>(row)] = use; };
    for (std::int32_t col = 0; col < plane.GetTilesX(); ++col) {
      const CImage32* tile = plane.GetTile(col, row);
      if (tile == nullptr) continue;
      if (mixed.load(std::memory_order_relaxed)) {
        use.single = false;
        store();
        return;
      }
      const std::int32_t w = std::min(128, plane.GetWidth() - col * 128);
      const std::int32_t h = std::min(128, plane.GetHeight() - row * 128);
      for (std::int32_t y = 0; y < h; ++y) {
        const std::uint32_t* pixels = tile->PixelAt(0, y);
        if (!use.colour) {
          // The first visible pixel gives the colour.
          const std::uint32_t* first =
              std::find_if(pixels, pixels + w, [](std::uint32_t p) { return (p >> 24) != 0; });
          if (first == pixels + w) continue;
          use.colour = *first & 0xFFFFFFu;
        }
        // The row as a whole, without branches: what a visible pixel differs by from the colour and
        // from full opacity.
        const std::uint32_t colour = *use.colour;
        std::uint32_t other = 0;
        std::uint32_t translucent = 0;
        const auto scan = [&](std::int32_t n) {
          for (std::int32_t x = 0; x < n; ++x) {
            const std::uint32_t shown = (pixels[x] >> 24) != 0 ? ~0u : 0u;
            other |= shown & (pixels[x] ^ colour) & 0xFFFFFFu;
            translucent |= shown & ((pixels[x] >> 24) ^ 0xFFu);
          }
        };
        if (w == 128) {
          scan(128);
        } else {
          scan(w);
        }
        if (translucent != 0) use.opaque = false;
        if (other != 0) {
          use.single = false;
          mixed.store(true, std::memory_order_relaxed);
          store();
          return;
        }
      }
    }
    store();
  });
  TColourUse all;
  for (const TColourUse& use : rows) {
    if (!use.single || (use.colour && all.colour && *use.colour != *all.colour)) {
      all.single = false;
      return all;
    }
    if (!all.colour) all.colour = use.colour;
    all.opaque = all.opaque && use.opaque;
  }
  return all;
}

// Writes each plane row from the colour plane's row through `convert` (colour row, target row), rows
// that hold a tile only; bands of tile rows go to the workers, each through its own buffers.
template <class From, class Plane, class Convert>
void ConvertRows(const From& from, Plane& to, Convert convert) {
  const std::int32_t width = from.GetWidth();
  const std::int32_t height = from.GetHeight();
  RunWorkers(from.GetTilesY(), [&](int band) {
    std::vector<std::uint8_t> in(static_cast<std::size_t>(std::max(from.GetRowBytes(), 8)));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(to.GetRowBytes(), 8)));
    for (std::int32_t y = band * 128; y < std::min(height, band * 128 + 128); ++y) {
      if (!from.RowHasAnyTile(y)) continue;
      const auto* row =
          reinterpret_cast<const typename From::Value*>(from.ReadRowInto(in.data(), 0, y, width));
      std::uint8_t* target = to.ReadRowInto(out.data(), 0, y, width);
      if (row == nullptr || target == nullptr) continue;
      convert(row, target);
      to.WriteRowFrom(out.data(), 0, y, width);
    }
  });
}

/// Sets bit x of a 1-bit row, pixel x in bit x & 7 of byte x / 8, to `on`.
void PutBit(std::uint8_t* row, std::int32_t x, bool on) {
  const auto mask = static_cast<std::uint8_t>(1u << (x & 7));
  row[x >> 3] = static_cast<std::uint8_t>(on ? row[x >> 3] | mask : row[x >> 3] & ~mask);
}

// Row of bits x of `width` from `on(x)`: whole bytes of eight, then the bits of a last short byte.
template <class On>
void PackBits1(std::uint8_t* out, std::int32_t width, On on) {
  const std::int32_t whole = width & ~7;
  for (std::int32_t x = 0; x < whole; x += 8) {
    unsigned byte = 0;
    for (unsigned k = 0; k < 8; ++k) byte |= unsigned{on(x + static_cast<std::int32_t>(k))} << k;
    out[x >> 3] = static_cast<std::uint8_t>(byte);
  }
  for (std::int32_t x = whole; x < width; ++x) PutBit(out, x, on(x));
}

bool IsTwoTone(CImageTile8& plane) {
  for (std::int32_t y = 0; y < plane.GetHeight(); ++y) {
    if (!plane.RowHasAnyTile(y)) continue;
    const std::uint8_t* row = plane.ReadRow(0, y, plane.GetWidth());
    for (std::int32_t x = 0; x < plane.GetWidth(); ++x) {
      if (row[x] != 0 && row[x] != 255) return false;
    }
  }
  return true;
}

}  // namespace

bool CMangaLayer::ReduceBitDepth() {
  if (Is32bpp()) {
    const TColourUse use = ScanColours(plane32_);
    if (!use.single) return false;
    const std::int32_t width = plane32_.GetWidth();
    const std::int32_t height = plane32_.GetHeight();
    if (use.opaque) {
      plane1_.Resize(width, height);
    } else {
      plane8_.Resize(width, height);
    }
    if (use.opaque) {
      ConvertRows(plane32_, plane1_, [&](const std::uint32_t* row, std::uint8_t* out) {
        PackBits1(out, width, [&](std::int32_t x) { return (row[x] >> 24) != 0; });
      });
    } else {
      ConvertRows(plane32_, plane8_, [&](const std::uint32_t* row, std::uint8_t* out) {
        for (std::int32_t x = 0; x < width; ++x) out[x] = static_cast<std::uint8_t>(row[x] >> 24);
      });
    }
    SetKind(use.opaque ? LayerKind::Bit1 : LayerKind::Bit8);
    if (use.opaque) {
      mipmap1_.ResizeLevels();
    } else {
      mipmap8_.ResizeLevels();
    }
    SetColor(0xFF000000u | use.colour.value_or(0));
    plane32_.FreeTiles();
    mipmap32_.FreeLevelTiles();
  } else if (Is8bpp()) {
    if (!IsTwoTone(plane8_)) return false;
    const std::int32_t width = plane8_.GetWidth();
    plane1_.Resize(width, plane8_.GetHeight());
    for (std::int32_t y = 0; y < plane8_.GetHeight(); ++y) {
      if (!plane8_.RowHasAnyTile(y)) continue;
      const std::uint8_t* row = plane8_.ReadRow(0, y, width);
      std::uint8_t* out = plane1_.ReadRow(0, y, width);
      for (std::int32_t x = 0; x < width; ++x) PutBit(out, x, row[x] != 0);
      plane1_.WriteRow(0, y, width);
    }
    SetKind(LayerKind::Bit1);
    mipmap1_.ResizeLevels();
    plane8_.FreeTiles();
    mipmap8_.FreeLevelTiles();
  } else {
    return false;
  }
  ResizeThumbnail();
  RefreshAll();
  UpdateHistogram();
  return true;
}

void CMangaLayer::ReduceFromAlphas(std::uint32_t colour, bool opaque) {
  if (opaque) {
    const std::int32_t width = plane8_.GetWidth();
    plane1_.Resize(width, plane8_.GetHeight());
    ConvertRows(plane8_, plane1_, [&](const std::uint8_t* row, std::uint8_t* out) {
      PackBits1(out, width, [&](std::int32_t x) { return row[x] != 0; });
    });
    plane8_.FreeTiles();
    mipmap8_.FreeLevelTiles();
    SetKind(LayerKind::Bit1);
    mipmap1_.ResizeLevels();
  } else {
    SetKind(LayerKind::Bit8);
    mipmap8_.ResizeLevels();
  }
  SetColor(0xFF000000u | (colour & 0xFFFFFFu));
  plane32_.FreeTiles();
  mipmap32_.FreeLevelTiles();
  ResizeThumbnail();
}

}  // namespace zenk
