/*
 * Shifts mid-tone pixels toward up to three colours. FromBars turns two-sided bars into one-sided
 * amounts, BalancePixel applies those amounts to one pixel in sequence, and FilterBalance32 runs
 * it over the existing tiles through WalkColourTiles32 and merges the result by the selection
 * mask.
 */
#include "core/filters/colour_balance.h"

#include <cstdint>
#include <cstdlib>

#include "core/base/saturate.h"
#include "core/filters/colour_pass.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/colour/colour_space.h"
#include "core/raster/pixel/image32.h"

namespace zenk {

// At most one amount of each opposing pair is set: a red bar of -40 gives cyan 40 and red 0, and a
// bar at 0 leaves both at 0.
TBalanceParam TBalanceParam::FromBars(double redBar, double greenBar, double blueBar, BalanceBlend type) {
  TBalanceParam p;
  if (redBar > 0) p.red = SaturateCast<std::int32_t>(redBar);
  if (redBar < 0) p.cyan = SaturateCast<std::int32_t>(-redBar);
  if (greenBar > 0) p.green = SaturateCast<std::int32_t>(greenBar);
  if (greenBar < 0) p.magenta = SaturateCast<std::int32_t>(-greenBar);
  if (blueBar > 0) p.blue = SaturateCast<std::int32_t>(blueBar);
  if (blueBar < 0) p.yellow = SaturateCast<std::int32_t>(-blueBar);
  p.type = type;
  return p;
}

std::uint32_t BalancePixel(std::uint32_t pixel, const TBalanceParam& balance) {
  if ((pixel >> 24) == 0) return pixel;
  const std::int32_t lightness = ColorLightness(&pixel);
  if (lightness <= 1 || lightness >= 254) return pixel;
  // Peaks at 128 for middle grey and falls evenly to both ends. It is taken once from the incoming
  // pixel, so earlier pushes do not alter the strength of later ones.
  const std::int32_t c = 128 - std::abs(lightness - 128);
  const struct {
    std::int32_t amount;
    std::uint32_t colour;
  } pushes[] = {{balance.red, 0xFFFF0000u},  {balance.yellow, 0xFFFFFF00u}, {balance.green, 0xFF00FF00u},
                {balance.cyan, 0xFF00FFFFu}, {balance.blue, 0xFF0000FFu},   {balance.magenta, 0xFFFF00FFu}};
  for (const auto& push : pushes) {
    if (push.amount <= 0) continue;
    // The shift keeps the weight low: lightness 128 with amount 255 gives 32640 >> 9 = 63, about a
    // quarter of full strength. Lightness 64 with amount 100 gives 12.
    const std::uint32_t w = static_cast<std::uint8_t>((c * push.amount) >> 9);
    switch (balance.type) {
      case BalanceBlend::Add:
        BlendAdd32(pixel, push.colour, w);
        break;
      case BalanceBlend::Subtract:
        BlendSubtract32(pixel, push.colour, w);
        break;
      case BalanceBlend::Mix:
      default:
        BlendNormal32(pixel, push.colour, w);
        break;
    }
  }
  return pixel;
}

void FilterBalance32(const TFilterParam& param, CImageTile32& plane, const TBalanceParam& balance) {
  WalkColourTiles32(param, plane,
                    [&](std::uint32_t& pixel, CImage32& tile, std::int32_t lx, std::int32_t ly,
                        std::uint32_t m, ColourMaskCase maskCase) {
                      if ((pixel >> 24) == 0) return;
                      const std::uint32_t result = BalancePixel(pixel, balance);
                      if (maskCase == ColourMaskCase::None) {
                        // Without a mask the result replaces the pixel; otherwise it is plotted at
                        // strength m over the tile's pixel, which still holds the old colour.
                        pixel = result;
                      } else {
                        PlotNormal32(tile, lx, ly, result, static_cast<std::uint8_t>(m));
                      }
                    });
}

}  // namespace zenk
