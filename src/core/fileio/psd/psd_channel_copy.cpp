#include "core/fileio/psd/psd_channel_copy.h"

#include <algorithm>
#include <array>

#include "core/base/parallel.h"

namespace zenk {

namespace {

// Calls `row(buffer, y)` for every row of the plane between reading it into `buffer` and writing it
// back. With worker rows, bands of 128 rows go to the workers, so that no two create the same tile.
template <class Plane, class Fn>
void ForEachRow(Plane& plane, Fn row) {
  const std::int32_t width = plane.GetWidth();
  const std::int32_t height = plane.GetHeight();
  const std::int32_t bands = (height + 127) / 128;
  std::int32_t workers = 0;
  while (workers < bands && plane.GetWorkerRow(workers) != nullptr) ++workers;
  const auto runBands = [&](std::int32_t first, std::int32_t step, std::uint8_t* buffer) {
    for (std::int32_t band = first; band < bands; band += step) {
      const std::int32_t end = std::min(height, band * 128 + 128);
      for (std::int32_t y = band * 128; y < end; ++y) {
        if (plane.ReadRowInto(buffer, 0, y, width) == nullptr) continue;
        row(buffer, y);
        plane.WriteRowFrom(buffer, 0, y, width);
      }
    }
  };
  if (workers <= 1) {
    runBands(0, 1, plane.GetRowBuffer());
    return;
  }
  RunWorkers(workers, [&](int worker) { runBands(worker, workers, plane.GetWorkerRow(worker)); });
}

bool SameSize(const CImageTile32& plane, const CImage8& channel) {
  return plane.GetWidth() == channel.GetWidth() && plane.GetHeight() == channel.GetHeight();
}

// Writes the channel's bytes into the pixel bytes named by the mask (bit k = byte k of B, G, R, A).
void CopyIntoBytes(CImageTile32& plane, const CImage8& channel, unsigned byteMask, bool opaque) {
  if (!SameSize(plane, channel)) return;
  const std::int32_t width = channel.GetWidth();
  ForEachRow(plane, [&](std::uint8_t* row, std::int32_t y) {
    const std::uint8_t* source = channel.PixelAt(0, y);
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint8_t* pixel = row + std::int64_t{x} * 4;
      for (unsigned k = 0; k < 4; ++k) {
        if (byteMask & (1u << k)) pixel[k] = source[x];
      }
      if (opaque) pixel[3] = 255;
    }
  });
}

void CopyIntoAlphaPlane(CImageTile8& alphaPlane, const CImage8& channel) {
  if (alphaPlane.GetWidth() != channel.GetWidth() || alphaPlane.GetHeight() != channel.GetHeight()) return;
  const std::int32_t width = channel.GetWidth();
  ForEachRow(alphaPlane, [&](std::uint8_t* row, std::int32_t y) {
    const std::uint8_t* source = channel.PixelAt(0, y);
    std::copy(source, source + width, row);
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
  const std::int32_t width = plane.GetWidth();
  ForEachRow(plane, [&](std::uint8_t* row, std::int32_t y) {
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint8_t* pixel = row + std::int64_t{x} * 4;
      CmykToRgbPixel(pixel);
      pixel[3] = x < alphaPlane.GetWidth() ? alphaPlane.GetPixel(x, y) : 0;
    }
  });
}

}  // namespace zenk
