/*
 * Decides first and converts second: the source plane is scanned before anything is written, so a
 * refusal leaves the layer alone. ScanColours settles whether a colour layer has a single visible
 * colour and whether it needs partial alpha; an 8-bit layer gets a plain value check. The target
 * ink plane is then cleared and filled row by row, the source tiles are freed, the kind is
 * switched, and both branches end in the same refresh.
 */
#include "core/fileio/psd/reduce_bit_depth.h"

#include <algorithm>
#include <optional>

namespace zenk {

namespace {

struct TColourUse {
  std::optional<std::uint32_t> colour;  // the one RGB of every visible pixel
  bool single = true;
  // Reliable only while `single` is true, since the scan returns at the second colour without
  // looking at the remaining alphas.
  bool opaque = true;
};

// Tile by tile: only painted tiles hold visible pixels, and no row is copied.
TColourUse ScanColours(const CImageTile32& plane) {
  TColourUse use;
  for (std::int32_t row = 0; row < plane.GetTilesY(); ++row) {
    for (std::int32_t col = 0; col < plane.GetTilesX(); ++col) {
      const CImage32* tile = plane.GetTile(col, row);
      if (tile == nullptr) continue;
      // Tiles at the right and bottom edges may reach past the plane: at a width of 300 the third
      // column holds 300 - 256 = 44 valid pixels per row.
      const std::int32_t w = std::min(128, plane.GetWidth() - col * 128);
      const std::int32_t h = std::min(128, plane.GetHeight() - row * 128);
      for (std::int32_t y = 0; y < h; ++y) {
        const std::uint32_t* pixels = tile->PixelAt(0, y);
        for (std::int32_t x = 0; x < w; ++x) {
          const std::uint32_t pixel = pixels[x];
          const std::uint32_t alpha = pixel >> 24;
          // Skipped before the RGB is read, so colour left under a fully transparent pixel cannot
          // block the reduction.
          if (alpha == 0) continue;
          if (alpha != 255) use.opaque = false;
          const std::uint32_t rgb = pixel & 0xFFFFFFu;
          if (!use.colour) use.colour = rgb;
          if (*use.colour != rgb) {
            use.single = false;
            return use;
          }
        }
      }
    }
  }
  return use;
}

}  // namespace

bool ReduceBitDepth(CMangaLayer& layer) {
  if (layer.Is32bpp()) {
    CImageTile32& plane = layer.GetTile32();
    const TColourUse use = ScanColours(plane);
    if (!use.single) return false;
    const std::int32_t width = plane.GetWidth();
    const std::int32_t height = plane.GetHeight();
    CImageTile8& ink8 = layer.GetTile8();
    CImageTile1& ink1 = layer.GetTile1();
    if (ink8.GetWidth() != width || ink8.GetHeight() != height) ink8.Resize(width, height);
    if (ink1.GetWidth() != width || ink1.GetHeight() != height) ink1.Resize(width, height);
    ink8.FreeTiles();
    ink1.FreeTiles();
    for (std::int32_t y = 0; y < height; ++y) {
      if (!plane.RowHasAnyTile(y)) continue;
      const auto* row = reinterpret_cast<const std::uint32_t*>(plane.ReadRow(0, y, width));
      if (use.opaque) {
        std::uint8_t* out = ink1.ReadRow(0, y, width);
        for (std::int32_t x = 0; x < width; ++x) {
          // Bits run from the lowest up: x = 10 is byte 1, mask 4.
          const std::uint8_t mask = static_cast<std::uint8_t>(1u << (x & 7));
          out[x >> 3] =
              static_cast<std::uint8_t>((row[x] >> 24) != 0 ? out[x >> 3] | mask : out[x >> 3] & ~mask);
        }
        ink1.WriteRow(0, y, width);
      } else {
        std::uint8_t* out = ink8.ReadRow(0, y, width);
        for (std::int32_t x = 0; x < width; ++x) out[x] = static_cast<std::uint8_t>(row[x] >> 24);
        ink8.WriteRow(0, y, width);
      }
    }
    plane.FreeTiles();
    layer.SetKind(use.opaque ? LayerKind::Bit1 : LayerKind::Bit8);
    // A layer with no visible pixel has no colour to take over; it becomes 1-bit and keeps the
    // layer colour it had.
    if (use.colour) layer.SetColor(0xFF000000u | *use.colour);
  } else if (layer.Is8bpp()) {
    CImageTile8& plane = layer.GetTile8();
    const std::int32_t width = plane.GetWidth();
    for (std::int32_t y = 0; y < plane.GetHeight(); ++y) {
      if (!plane.RowHasAnyTile(y)) continue;
      const std::uint8_t* row = plane.ReadRow(0, y, width);
      for (std::int32_t x = 0; x < width; ++x) {
        // One in-between value ends the attempt before the 1-bit plane is touched.
        if (row[x] != 0 && row[x] != 255) return false;
      }
    }
    CImageTile1& ink1 = layer.GetTile1();
    if (ink1.GetWidth() != width || ink1.GetHeight() != plane.GetHeight())
      ink1.Resize(width, plane.GetHeight());
    ink1.FreeTiles();
    for (std::int32_t y = 0; y < plane.GetHeight(); ++y) {
      if (!plane.RowHasAnyTile(y)) continue;
      const std::uint8_t* row = plane.ReadRow(0, y, width);
      std::uint8_t* out = ink1.ReadRow(0, y, width);
      for (std::int32_t x = 0; x < width; ++x) {
        const std::uint8_t mask = static_cast<std::uint8_t>(1u << (x & 7));
        // Only 0 and 255 are left at this point, so the non-zero test loses nothing.
        out[x >> 3] = static_cast<std::uint8_t>(row[x] != 0 ? out[x >> 3] | mask : out[x >> 3] & ~mask);
      }
      ink1.WriteRow(0, y, width);
    }
    plane.FreeTiles();
    layer.SetKind(LayerKind::Bit1);
  } else {
    return false;
  }
  // Sizing the new kind's chain refreshes every derived image.
  layer.SetSize(layer.GetWidth(), layer.GetHeight());
  layer.UpdateHistogram();
  return true;
}

}  // namespace zenk
