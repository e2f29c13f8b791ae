#include "core/fileio/psd/psd_channel_copy.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace zenk {

namespace {

bool SameSize(const CImageTile32& plane, const CImage8& channel) {
  return plane.GetWidth() == channel.GetWidth() && plane.GetHeight() == channel.GetHeight();
}

// Writes the channel's bytes into the pixel bytes named by the mask (bit k = byte k of B, G, R, A).
void CopyIntoBytes(CImageTile32& plane, const CImage8& channel, unsigned byteMask, bool opaque) {
  if (!SameSize(plane, channel)) return;
  const std::int32_t width = channel.GetWidth();
  for (std::int32_t y = 0; y < channel.GetHeight(); ++y) {
    std::uint8_t* row = plane.ReadRow(0, y, width);
    const std::uint8_t* source = channel.PixelAt(0, y);
    if (row == nullptr || source == nullptr) continue;
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint8_t* pixel = row + std::int64_t{x} * 4;
      for (unsigned k = 0; k < 4; ++k) {
        if (byteMask & (1u << k)) pixel[k] = source[x];
      }
      if (opaque) pixel[3] = 255;
    }
    plane.WriteRow(0, y, width);
  }
}

void CopyIntoAlphaPlane(CImageTile8& alphaPlane, const CImage8& channel) {
  if (alphaPlane.GetWidth() != channel.GetWidth() || alphaPlane.GetHeight() != channel.GetHeight()) return;
  const std::int32_t width = channel.GetWidth();
  for (std::int32_t y = 0; y < channel.GetHeight(); ++y) {
    std::uint8_t* row = alphaPlane.ReadRow(0, y, width);
    const std::uint8_t* source = channel.PixelAt(0, y);
    if (row == nullptr || source == nullptr) continue;
    std::copy(source, source + width, row);
    alphaPlane.WriteRow(0, y, width);
  }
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
  const std::int32_t width = plane.GetWidth();
  for (std::int32_t y = 0; y < plane.GetHeight(); ++y) {
    std::uint8_t* row = plane.ReadRow(0, y, width);
    const std::uint8_t* alpha = alphaPlane.ReadRow(0, y, width);
    if (row == nullptr) continue;
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint8_t* pixel = row + std::int64_t{x} * 4;
      CmykToRgbPixel(pixel);
      pixel[3] = alpha != nullptr && x < alphaPlane.GetWidth() ? alpha[x] : 0;
    }
    plane.WriteRow(0, y, width);
  }
}

}  // namespace zenk
