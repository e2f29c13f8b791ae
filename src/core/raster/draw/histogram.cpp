/*
 * Counts how often each tone from 0 to 255 occurs in a tile plane and draws the counts as a bar
 * chart. Counting goes through ForEachTile, which hands missing tiles on as null so that each kind
 * of plane decides what they mean. Counts are only added, so the bins must be cleared beforehand.
 * Drawing fills the image, scales the bars to the largest bin and then greys the columns outside
 * the chosen range.
 */
#include "core/raster/draw/histogram.h"

#include <algorithm>

#include "core/base/saturate.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/pixel/image32.h"

namespace zenk {
namespace {

constexpr std::uint32_t kGreyOut = 0xFFA0A0A0u;
constexpr std::uint8_t kGreyOutOpacity = 64;

// Calls visit(tile or null, pixels of the plane in that tile) for every tile position.
template <class Plane, class Visit>
void ForEachTile(const Plane& plane, Visit&& visit) {
  for (std::int32_t row = 0; row < plane.GetTilesY(); ++row) {
    // Tiles at the right and bottom edge may be cut off: a plane 300 wide gives widths 128, 128
    // and 44.
    const std::int32_t h = std::min(128, plane.GetHeight() - row * 128);
    for (std::int32_t col = 0; col < plane.GetTilesX(); ++col) {
      const std::int32_t w = std::min(128, plane.GetWidth() - col * 128);
      visit(plane.GetTile(col, row), w, h);
    }
  }
}

std::int32_t BinOfColumn(std::int32_t x, std::int32_t width) {
  // Stretches 256 bins over the width: at width 512 column 511 gives 255.5 and so bin 255, at
  // width 128 column 1 gives bin 2 and the odd bins are not shown.
  return std::clamp(SaturateCast(static_cast<double>(x) / width * 256), 0, 255);
}

std::uint32_t Largest(const HistogramBins& bins) {
  return *std::max_element(bins, bins + 256);
}

// Must run after the bars, which show through the weak grey. With low above high every column is
// greyed.
void GreyOutside(CImage32& image, std::int32_t x, std::int32_t bin, std::int32_t low, std::int32_t high) {
  if (bin < low || bin > high) image.BlendVLine(x, 0, image.GetHeight() - 1, kGreyOut, kGreyOutOpacity);
}

}  // namespace

void HistogramTile32Sum(HistogramBins& bins, const CImageTile32& plane) {
  // The three channels counted into one set of bins.
  HistogramTile32RGB(bins, bins, bins, plane);
}

void HistogramTile8(HistogramBins& bins, const CImageTile8& plane) {
  ForEachTile(plane, [&](const CImage8* tile, std::int32_t w, std::int32_t h) {
    if (tile == nullptr) {
      bins[0] += static_cast<std::uint32_t>(w * h);
      return;
    }
    for (std::int32_t y = 0; y < h; ++y) {
      // Rows lie 128 pixels apart in a tile even when only w of them belong to the plane.
      const std::uint8_t* row = tile->GetPixels() + y * 128;
      for (std::int32_t x = 0; x < w; ++x) ++bins[row[x]];
    }
  });
}

void HistogramTile32RGB(HistogramBins& red, HistogramBins& green, HistogramBins& blue,
                        const CImageTile32& plane) {
  ForEachTile(plane, [&](const CImage32* tile, std::int32_t w, std::int32_t h) {
    if (tile == nullptr) return;
    for (std::int32_t y = 0; y < h; ++y) {
      const std::uint32_t* row = tile->GetPixels() + y * 128;
      for (std::int32_t x = 0; x < w; ++x) {
        const std::uint32_t p = row[x];
        if ((p >> 24) == 0) continue;
        ++red[PixelR(p)];
        ++green[PixelG(p)];
        ++blue[PixelB(p)];
      }
    }
  });
}

void DrawHistogram(const HistogramBins& bins, CImage32& image, double scale, std::uint32_t barColor,
                   std::int32_t low, std::int32_t high) {
  const std::int32_t width = image.GetWidth();
  const std::int32_t height = image.GetHeight();
  const std::uint32_t largest = Largest(bins);
  image.Fill(0xFFFFFFFFu);
  for (std::int32_t x = 0; x < width; ++x) {
    const std::int32_t bin = BinOfColumn(x, width);
    // With all bins empty the division below would be 0 / 0, so only the background is drawn.
    if (largest != 0) {
      // At height 100 and scale 1, half the largest count gives bar 50 and a line from row 99 up
      // to row 49.
      const std::int32_t bar = SaturateCast(scale * (static_cast<double>(height) * bins[bin] / largest));
      image.BlendVLine(x, height - 1, height - bar - 1, barColor, 255);
    }
    GreyOutside(image, x, bin, low, high);
  }
}

void DrawHistogramRGB(const HistogramBins& red, const HistogramBins& green, const HistogramBins& blue,
                      CImage32& image, double scale, std::int32_t low, std::int32_t high) {
  const std::int32_t width = image.GetWidth();
  const std::int32_t height = image.GetHeight();
  // One maximum for all three channels keeps their bars comparable.
  const std::uint32_t largest = std::max({Largest(red), Largest(green), Largest(blue)});
  const HistogramBins* channels[3] = {&red, &green, &blue};
  constexpr std::uint32_t kColors[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  image.Fill(0xFF404040u);
  for (std::int32_t x = 0; x < width; ++x) {
    const std::int32_t bin = BinOfColumn(x, width);
    if (largest != 0) {
      for (int c = 0; c < 3; ++c) {
        const double share = static_cast<double>((*channels[c])[bin]) / largest;
        // The limit keeps the loop within the image height when scale is above 1.
        const std::int32_t bar = std::min(SaturateCast(height * share * scale), height);
        for (std::int32_t k = 0; k < bar; ++k) {
          if (std::uint32_t* p = image.PixelAt(x, height - 1 - k)) BlendAdd32(*p, kColors[c], 162);
        }
      }
    }
    GreyOutside(image, x, bin, low, high);
  }
}

}  // namespace zenk
