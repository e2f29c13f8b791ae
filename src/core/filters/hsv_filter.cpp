/*
 * Shifts the hue and scales the saturation and value of a tiled 32-bit plane in integer
 * arithmetic. The floating-point settings become integer factors once per pass, then the tile walk
 * takes each pixel it visits to HSV and back. Without a mask the result replaces the pixel;
 * otherwise it is plotted onto the tile with the mask value.
 */
#include "core/filters/hsv_filter.h"

#include <cstdint>

#include "core/base/saturate.h"
#include "core/filters/colour_pass.h"
#include "core/raster/colour/colour_space.h"
#include "core/raster/pixel/image32.h"

namespace zenk {
namespace {

// Truncates toward zero. NaN gives 0 and values outside int are clamped first, because casting
// them would be undefined.
int TruncLong(long double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0L) return 2147483647;
  if (value <= -2147483648.0L) return -2147483647 - 1;
  return static_cast<int>(value);
}

}  // namespace

THsvShift MakeHsvShift(double hueDegrees, double saturation, double value) {
  THsvShift shift;
  shift.hue = SaturateCast<int>(hueDegrees * 10.0);
  // The factor 0.29 is stored a little below 0.29; in double its product with 1000 rounds up to 290,
  // in extended precision it stays below and truncates to 289, which is the factor's true value.
  shift.saturation = TruncLong(static_cast<long double>(saturation) * 1000.0L);
  shift.value = TruncLong(static_cast<long double>(value) * 1000.0L);
  return shift;
}

std::uint32_t HsvShiftPixel(std::uint32_t pixel, const THsvShift& shift) {
  int h = 0, s = 0, v = 0;
  RgbToHsvInt(pixel, h, s, v);
  if (h != -1) {
    h += shift.hue;
    // One subtraction is enough while hue and shift each stay within a turn: 3500 + 200 = 3700
    // becomes 100.
    if (h >= 3600) h -= 3600;
  }
  // Multiplied in 64 bits because a large factor could overflow int; 500 at factor 1500 gives 750.
  s = static_cast<int>(std::int64_t{s} * shift.saturation / 1000);
  if (s > 1000) s = 1000;
  v = static_cast<int>(std::int64_t{v} * shift.value / 1000);
  if (v >= 256) v = 255;
  // Converting into a copy of the source pixel is what carries its alpha over.
  std::uint32_t out = pixel;
  HsvIntToRgb(h, s, v, out);
  return out;
}

void FilterHsv32(const TFilterParam& param, CImageTile32& plane, double hueDegrees, double saturation,
                 double value) {
  const THsvShift shift = MakeHsvShift(hueDegrees, saturation, value);
  WalkColourTiles32(param, plane,
                    [&](std::uint32_t& pixel, CImage32& tile, std::int32_t lx, std::int32_t ly,
                        std::uint32_t m, ColourMaskCase maskCase) {
                      const std::uint32_t result = HsvShiftPixel(pixel, shift);
                      if (maskCase == ColourMaskCase::None) {
                        pixel = result;
                      } else if (maskCase == ColourMaskCase::Aligned || (pixel >> 24) != 0) {
                        PlotNormal32(tile, lx, ly, result, static_cast<std::uint8_t>(m));
                      }
                    });
}

}  // namespace zenk
