#include "core/fileio/psd/psd_channel_copy.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace zenk {

namespace {

bool SameSize(const CImageTile32& plane, const CImage8& channel) {
  return plane.GetWidth() == channel.GetWidth() && plane.GetHeight() == channel.GetHeight();
}

// Four pixels at a time, in the compiler's portable vectors.
using TBytes4 = std::uint8_t __attribute__((vector_size(4)));
using TWords4 = std::uint32_t __attribute__((vector_size(16)));

// Writes the channel's bytes into the pixel bytes named by the mask (bit k = byte k of B, G, R, A):
// one multiplication spreads a value over the named bytes of the word.
void CopyIntoBytes(CImageTile32& plane, const CImage8& channel, unsigned byteMask, bool opaque) {
  if (!SameSize(plane, channel)) return;
  std::uint32_t keep = 0;
  std::uint32_t spread = 0;
  for (unsigned k = 0; k < 4; ++k) {
    if (byteMask & (1u << k)) {
      spread |= 1u << (8 * k);
    } else {
      keep |= 0xFFu << (8 * k);
    }
  }
  const std::uint32_t set = opaque ? 0xFF000000u : 0;
  ForEachPlaneRow(plane, [&](std::uint8_t* row, std::int32_t x0, std::int32_t n, std::int32_t y) {
    // The masks are held in locals and the rows as restricted pointers: the byte stores may not
    // alias them, so the loop runs on vectors.
    const std::uint32_t keepBytes = keep;
    const std::uint32_t spreadBytes = spread;
    const std::uint32_t setBytes = set;
    const std::uint8_t* __restrict source = channel.PixelAt(x0, y);
    std::uint8_t* __restrict pixels = row;
    std::int32_t x = 0;
    for (; x + 4 <= n; x += 4) {
      TBytes4 values;
      std::memcpy(&values, source + x, 4);
      TWords4 words;
      std::memcpy(&words, pixels + std::int64_t{x} * 4, 16);
      words = (words & keepBytes) | (__builtin_convertvector(values, TWords4) * spreadBytes) | setBytes;
      std::memcpy(pixels + std::int64_t{x} * 4, &words, 16);
    }
    for (; x < n; ++x) {
      std::uint32_t word = 0;
      std::memcpy(&word, pixels + std::int64_t{x} * 4, 4);
      word = (word & keepBytes) | (source[x] * spreadBytes) | setBytes;
      std::memcpy(pixels + std::int64_t{x} * 4, &word, 4);
    }
  });
}

void CopyIntoAlphaPlane(CImageTile8& alphaPlane, const CImage8& channel) {
  if (alphaPlane.GetWidth() != channel.GetWidth() || alphaPlane.GetHeight() != channel.GetHeight()) return;
  ForEachPlaneRow(alphaPlane, [&](std::uint8_t* row, std::int32_t x0, std::int32_t n, std::int32_t y) {
    std::memcpy(row, channel.PixelAt(x0, y), static_cast<std::size_t>(n));
  });
}

constexpr unsigned kB = 1, kG = 2, kR = 4, kA = 8;

// The pixel bytes that colour channel id 0, 1, ... fills.
constexpr std::array<unsigned, 3> kRgbBytes = {kR, kG, kB};
constexpr std::array<unsigned, 4> kCmykBytes = {kA, kG, kB, kR};

template <std::size_t N>
void CopyColourChannel(CImageTile32& plane, const CImage8& channel, std::uint16_t id,
                       const std::array<unsigned, N>& bytes) {
  if (id < N) CopyIntoBytes(plane, channel, bytes[id], false);
}

}  // namespace

void CopyRgbChannel(CImageTile32& plane, const CImage8& channel, std::uint16_t id) {
  if (id == kPsdUserMaskId) return;
  if (id == kPsdTransparencyId) {
    CopyIntoBytes(plane, channel, kA, false);
  } else {
    CopyColourChannel(plane, channel, id, kRgbBytes);
  }
}

void CopyCmykChannel(CImageTile32& plane, CImageTile8& alphaPlane, const CImage8& channel, std::uint16_t id) {
  if (id == kPsdTransparencyId) {
    CopyIntoAlphaPlane(alphaPlane, channel);
  } else {
    CopyColourChannel(plane, channel, id, kCmykBytes);
  }
}

void CopyGreyAlphaChannel(CImageTile32& plane, const CImage8& channel, std::uint16_t id) {
  if (id == 0) CopyIntoBytes(plane, channel, kR | kG | kB, false);
  if (id == kPsdTransparencyId) CopyIntoBytes(plane, channel, kA, false);
}

void CopyGreyChannelOpaque(CImageTile32& plane, const CImage8& channel) {
  CopyIntoBytes(plane, channel, kR | kG | kB, true);
}

void CmykToRgbPixel(std::uint8_t* pixel) {
  const double y = pixel[0] / 255.0;
  const double m = pixel[1] / 255.0;
  const double k = pixel[2] / 255.0;
  const double c = pixel[3] / 255.0;
  pixel[2] = static_cast<std::uint8_t>(c * k * 255.0);
  pixel[1] = static_cast<std::uint8_t>(m * k * 255.0);
  pixel[0] = static_cast<std::uint8_t>(y * k * 255.0);
}

void ConvertCmykPlane(CImageTile32& plane, CImageTile8& alphaPlane) {
  ForEachPlaneRow(plane, [&](std::uint8_t* row, std::int32_t x0, std::int32_t n, std::int32_t y) {
    for (std::int32_t x = 0; x < n; ++x) {
      std::uint8_t* pixel = row + std::int64_t{x} * 4;
      CmykToRgbPixel(pixel);
      pixel[3] = x0 + x < alphaPlane.GetWidth() ? alphaPlane.GetPixel(x0 + x, y) : 0;
    }
  });
}

}  // namespace zenk
