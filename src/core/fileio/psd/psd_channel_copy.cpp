/*
 * Moves separate 8-bit channels into packed 32-bit pixels and stores rows of pixels in 128-pixel
 * tiles. The copy functions turn a channel id into a set of byte positions, and one masked copy
 * does the work for the colour channels. CMYK rows hold ink values in all four bytes and keep
 * transparency apart until ConvertCmykPlane joins them. TTileBandWriter takes up to 128 rows from
 * top to bottom, and Close must follow the last one.
 */
#include "core/fileio/psd/psd_channel_copy.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/fileio/psd/psd_channel_kernels.h"
#include "core/raster/pixel/luma.h"

namespace zenk {

namespace {

constexpr unsigned kB = 1, kG = 2, kR = 4, kA = 8;

// The pixel bytes that colour channel id 0, 1, ... fills.
constexpr std::array<unsigned, 3> kRgbBytes = {kR, kG, kB};
// Cyan takes the A byte, magenta G, yellow B and black R, the places CmykToRgbPixel reads them
// from.
constexpr std::array<unsigned, 4> kCmykBytes = {kA, kG, kB, kR};

template <std::size_t N>
unsigned ColourBytes(std::uint16_t id, const std::array<unsigned, N>& bytes) {
  return id < N ? bytes[id] : 0;
}

constexpr std::size_t kTilePixels = 128;

// The pixel bytes one channel sets (bit k for byte k of B, G, R, A); `opaque` also sets A to 255.
void CopyIntoBytes(std::uint32_t* pixels, const std::uint8_t* channel, std::int32_t n, unsigned bytes,
                   bool opaque = false) {
  if (bytes == 0) return;
  // The value lands in every byte of its pixel and the mask keeps the named ones.
  std::uint32_t named = 0;
  for (unsigned k = 0; k < 4; ++k) {
    if (bytes & (1u << k)) named |= 0xFFu << (8 * k);
  }
  // For kG, named is 0x0000FF00: a channel value of 0x40 spreads to 0x40404040 and only 0x00004000
  // gets in.
  const std::uint32_t keep = ~named;
  const std::uint32_t set = opaque ? 0xFF000000u : 0;
  for (std::int32_t x = psd::CopyChannelPixels(pixels, channel, n, keep, named, set); x < n; ++x)
    pixels[x] = (pixels[x] & keep) | (channel[x] * 0x01010101u & named) | set;
}

}  // namespace

void CopyRgbChannel(std::uint32_t* pixels, const std::uint8_t* channel, std::int32_t n, std::uint16_t id) {
  if (id == kPsdUserMaskId) return;
  CopyIntoBytes(pixels, channel, n, id == kPsdTransparencyId ? kA : ColourBytes(id, kRgbBytes));
}

void CopyCmykChannel(std::uint32_t* pixels, std::uint8_t* alpha, const std::uint8_t* channel, std::int32_t n,
                     std::uint16_t id) {
  if (id == kPsdTransparencyId) {
    std::memcpy(alpha, channel, static_cast<std::size_t>(n));
    return;
  }
  CopyIntoBytes(pixels, channel, n, ColourBytes(id, kCmykBytes));
}

void CopyGreyAlphaChannel(std::uint32_t* pixels, const std::uint8_t* channel, std::int32_t n,
                          std::uint16_t id) {
  if (id == 0) CopyIntoBytes(pixels, channel, n, kR | kG | kB);
  if (id == kPsdTransparencyId) CopyIntoBytes(pixels, channel, n, kA);
}

void CopyGreyChannelOpaque(std::uint32_t* pixels, const std::uint8_t* channel, std::int32_t n) {
  CopyIntoBytes(pixels, channel, n, kR | kG | kB, true);
}

// The inputs are inverted, 255 meaning no ink, so a product with k is enough: c = k = 128 gives
// 128 * 128 / 255 = 64.25, cut to 64. All four are read before any is written, because the results
// reuse their bytes.
void CmykToRgbPixel(std::uint8_t* pixel) {
  const double y = pixel[0] / 255.0;
  const double m = pixel[1] / 255.0;
  const double k = pixel[2] / 255.0;
  const double c = pixel[3] / 255.0;
  pixel[2] = static_cast<std::uint8_t>(c * k * 255.0);
  pixel[1] = static_cast<std::uint8_t>(m * k * 255.0);
  pixel[0] = static_cast<std::uint8_t>(y * k * 255.0);
}

void ConvertCmykPlane(std::uint32_t* pixels, const std::uint8_t* alpha, std::int32_t n) {
  for (std::int32_t x = 0; x < n; ++x) {
    auto* pixel = reinterpret_cast<std::uint8_t*>(pixels + x);
    CmykToRgbPixel(pixel);
    // Stored only now, since byte 3 held cyan until the conversion read it.
    pixel[3] = alpha[x];
  }
}

void FinishPixelRow(std::uint32_t* pixels, std::int32_t n, bool opaque, bool linesToAlpha) {
  const std::uint32_t set = opaque ? 0xFF000000u : 0;
  std::int32_t x = linesToAlpha ? 0 : psd::FinishPixels(pixels, n, set);
  for (; x < n; ++x) {
    std::uint32_t pixel = pixels[x] | set;
    // Turns darkness into opacity with black as the colour: alpha 255 and luma 55 give 255 * 200 /
    // 255 = 200, so 0xC8000000.
    if (linesToAlpha && (pixel >> 24) != 0) pixel = ((pixel >> 24) * (255 - ColorLuma(pixel)) / 255) << 24;
    pixels[x] = (pixel >> 24) == 0 ? 0 : pixel;
  }
}

template <class Plane>
TTileBandWriter<Plane>::TTileBandWriter(Plane& plane, std::int32_t firstCol, std::int32_t tileRow,
                                        std::int32_t width)
    : plane_(plane),
      firstCol_(firstCol),
      tileRow_(tileRow),
      width_(width),
      tiles_(static_cast<std::size_t>((width + 127) / 128), nullptr) {}

template <class Plane>
bool TTileBandWriter<Plane>::Row(const Value* pixels) {
  if (rows_ >= 128) return false;
  const std::int32_t ty = rows_++;
  bool sound = true;
  for (std::size_t c = 0; c < tiles_.size(); ++c) {
    const Value* from = pixels + c * kTilePixels;
    // With a width of 300 the third tile gets 300 - 256 = 44 pixels, and the rest of its row is
    // zeroed below.
    const auto n = static_cast<std::size_t>(std::min<std::int64_t>(kTilePixels, width_ - c * kTilePixels));
    Image*& tile = tiles_[c];
    if (tile == nullptr) {
      // A tile is made only at its first row that is not blank. Once it exists, blank rows are
      // copied too, because its memory is not taken to be cleared.
      if (AllBytesZero(reinterpret_cast<const std::uint8_t*>(from), n * sizeof(Value))) continue;
      tile = plane_.CreateTileForOverwrite(firstCol_ + static_cast<std::int32_t>(c), tileRow_);
      if (tile == nullptr) {
        sound = false;
        continue;
      }
      for (std::int32_t above = 0; above < ty; ++above)
        std::memset(tile->PixelAt(0, above), 0, kTilePixels * sizeof(Value));
    }
    Value* to = tile->PixelAt(0, ty);
    std::memcpy(to, from, n * sizeof(Value));
    if (n < kTilePixels) std::memset(to + n, 0, (kTilePixels - n) * sizeof(Value));
  }
  return sound;
}

// Zeroes the rows never supplied, in the tiles that exist. Setting rows_ to 128 makes later Row
// calls fail and a second Close change nothing.
template <class Plane>
void TTileBandWriter<Plane>::Close() {
  for (Image* tile : tiles_) {
    if (tile == nullptr) continue;
    for (std::int32_t below = rows_; below < 128; ++below)
      std::memset(tile->PixelAt(0, below), 0, kTilePixels * sizeof(Value));
  }
  rows_ = 128;
}

template class TTileBandWriter<CImageTile32>;
template class TTileBandWriter<CImageTile8>;

}  // namespace zenk
