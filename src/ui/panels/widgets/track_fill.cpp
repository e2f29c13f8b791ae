/*
 * Paints the filled part of a slider row by row, overwriting the image's pixels directly.
 */
#include "ui/panels/widgets/track_fill.h"

#include <algorithm>

#include "core/raster/blend/blend_pixel.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/image32.h"

namespace zenk {
namespace {

constexpr std::uint32_t kFillStart = GetUiPaleBlue();
constexpr std::uint32_t kFillEnd = GetUiSkyBlue();
constexpr std::uint32_t kFillEdge = GetUiStrongBlue();

}  // namespace

void DrawTrackFill(CImage32& image, std::int32_t x) {
  if (x < 0) return;
  const std::int32_t width = image.GetWidth();
  // When x lies past the right edge, no column equals it and the fill has no edge line.
  const std::int32_t last = std::min(x, width - 1);
  for (std::int32_t row = 0; row < image.GetHeight(); ++row) {
    std::uint32_t* pixels = image.PixelAt(0, row);
    for (std::int32_t column = 0; column <= last; ++column) {
      if (column == x) {
        pixels[column] = kFillEdge;
        continue;
      }
      std::uint32_t colour = kFillStart;
      // The blend follows the full width, not the filled part, so a column keeps its colour as the
      // bar moves: at width 100, column 50 has weight 127.
      BlendNormal32(colour, kFillEnd, static_cast<std::uint32_t>(column * 255 / width));
      pixels[column] = colour;
    }
  }
}

}  // namespace zenk
