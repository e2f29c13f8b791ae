#pragma once
// What printing needs to know of a printer (or any paint device): its resolution, the paper, the
// unprintable margin and the printable area, in device pixels, inches and centimetres.
#include <QPaintDevice>

#include <cstdint>

namespace zenk {

struct TPrinterMetrics {
  std::int32_t dpiX = 600;
  std::int32_t dpiY = 600;
  std::int32_t paperWidth = 0;  // device pixels
  std::int32_t paperHeight = 0;
  double paperWidthInch = 0.0;
  double paperHeightInch = 0.0;
  double paperWidthCm = 0.0;
  double paperHeightCm = 0.0;
  std::int32_t offsetX = 0;  // the unprintable margin at the left and at the top
  std::int32_t offsetY = 0;
  double offsetXInch = 0.0;
  double offsetYInch = 0.0;
  double offsetXCm = 0.0;
  double offsetYCm = 0.0;
  std::int32_t printableWidth = 0;  // the paper less twice the margin
  std::int32_t printableHeight = 0;
  double printableWidthInch = 0.0;
  double printableHeightInch = 0.0;
  double printableWidthCm = 0.0;
  double printableHeightCm = 0.0;

  /// Fills the metrics from `device`: a printer or PDF writer by its page layout, any other device
  /// as paper without a margin. Always true.
  static bool Read(TPrinterMetrics& metrics, const QPaintDevice& device);
};

}  // namespace zenk
