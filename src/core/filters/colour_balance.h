#pragma once
// Colour balance: pushes the mid-tones of a 32-bit plane toward red or cyan, green or magenta, blue or
// yellow, strongest at middle grey and not at all on the darkest and brightest pixels.
#include <cstdint>

#include "core/filters/filter_param.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

enum class BalanceBlend : std::int32_t { Mix = 0, Add = 1, Subtract = 2 };

/// Amounts 0..255 of each pushed colour, in the order they are applied.
struct TBalanceParam {
  std::int32_t red = 0;
  std::int32_t yellow = 0;
  std::int32_t green = 0;
  std::int32_t cyan = 0;
  std::int32_t blue = 0;
  std::int32_t magenta = 0;
  BalanceBlend type = BalanceBlend::Mix;

  /// From the three two-sided bars (-255..255): cyan..red, magenta..green, yellow..blue.
  static TBalanceParam FromBars(double redBar, double greenBar, double blueBar, BalanceBlend type);
};

/// The pixel operation; a transparent pixel is returned unchanged.
std::uint32_t BalancePixel(std::uint32_t pixel, const TBalanceParam& balance);

/// Existing tiles only, pixels with alpha only.
void FilterBalance32(const TFilterParam& param, CImageTile32& plane, const TBalanceParam& balance);

}  // namespace zenk
