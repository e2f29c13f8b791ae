#include "core/fileio/psd/psd_channel_copy.h"

namespace zenk {

void CmykToRgbPixel(std::uint8_t* pixel) {
  const double y = pixel[0] / 255.0;
  const double m = pixel[1] / 255.0;
  const double k = pixel[2] / 255.0;
  const double c = pixel[3] / 255.0;
  pixel[2] = static_cast<std::uint8_t>(c * k * 255.0);
  pixel[1] = static_cast<std::uint8_t>(m * k * 255.0);
  pixel[0] = static_cast<std::uint8_t>(y * k * 255.0);
}

}  // namespace zenk
