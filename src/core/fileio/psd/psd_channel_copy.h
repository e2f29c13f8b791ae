#pragma once
// The colour of a CMYK pixel as the layer reader converts it.
#include <cstdint>

namespace zenk {

/// Converts in place a pixel whose bytes 0..3 hold yellow, magenta, black, cyan (255 = no ink):
/// R = c k 255, G = m k 255, B = y k 255 on values scaled to 0..1, truncated; byte 3 is left.
void CmykToRgbPixel(std::uint8_t* pixel);

}  // namespace zenk
