#pragma once
// Tone histograms of planes (256 counters a histogram, cleared by the caller) and their drawing as
// bar charts for the levels dialog and the layer information panel.
#include <cstdint>

#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CImage32;

using HistogramBins = std::uint32_t[256];

/// Red, green and blue of every pixel whose alpha is not 0, all into one histogram.
void HistogramTile32Sum(HistogramBins& bins, const CImageTile32& plane);
/// Every pixel, missing tiles counting as 0.
void HistogramTile8(HistogramBins& bins, const CImageTile8& plane);
void HistogramTile32RGB(HistogramBins& red, HistogramBins& green, HistogramBins& blue,
                        const CImageTile32& plane);

/// Bars on white; bins outside [low, high] are greyed.
void DrawHistogram(const HistogramBins& bins, CImage32& image, double scale, std::uint32_t barColor,
                   std::int32_t low, std::int32_t high);
/// Three additive bars over dark grey.
void DrawHistogramRGB(const HistogramBins& red, const HistogramBins& green, const HistogramBins& blue,
                      CImage32& image, double scale, std::int32_t low, std::int32_t high);

}  // namespace zenk
