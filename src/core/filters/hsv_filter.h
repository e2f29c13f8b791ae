#pragma once
// Hue, saturation and value: rotates the hue and scales saturation and value of a 32-bit plane in the
// integer HSV of the colour-space helpers (tenths of a degree, thousandths).
#include "core/filters/filter_param.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// The integer factors of one pass: hue shift in tenths of a degree, saturation and value in
/// thousandths. The products are taken in extended precision, so 0.29 gives 289.
struct THsvShift {
  int hue = 0;
  int saturation = 1000;
  int value = 1000;
};
THsvShift MakeHsvShift(double hueDegrees, double saturation, double value);

/// The pixel operation: alpha is kept; a grey pixel keeps its (missing) hue.
std::uint32_t HsvShiftPixel(std::uint32_t pixel, const THsvShift& shift);

/// `hueDegrees` 0..360, `saturation` and `value` as factors (1.0 = unchanged). Existing tiles only.
void FilterHsv32(const TFilterParam& param, CImageTile32& plane, double hueDegrees, double saturation,
                 double value);

}  // namespace zenk
