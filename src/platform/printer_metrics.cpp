/*
 * Turns a device's resolution and page layout into whole pixels first, then derives the inch and
 * centimetre fields from those pixels, so the three units describe the same rounded size. The
 * order in `Read` matters: resolution, paper and margin must be set before the printable area and
 * the conversions.
 */
#include "platform/printer_metrics.h"

#include <QPagedPaintDevice>

#include <algorithm>

#include "core/raster/geom/units.h"

namespace zenk {
namespace {

constexpr double kCmPerInch = 2.54;
constexpr double kMmPerInch = 25.4;

// 4961 pixels at 600 dpi give about 8.268 inches and 21.0 cm.
void InUnits(std::int32_t pixels, std::int32_t dpi, double& inch, double& cm) {
  inch = static_cast<double>(pixels) / dpi;
  cm = inch * kCmPerInch;
}

}  // namespace

bool TPrinterMetrics::Read(TPrinterMetrics& metrics, const QPaintDevice& device) {
  // Clears a reused struct, as the offsets are assigned only for paged devices.
  metrics = TPrinterMetrics();
  // At least 1, because `InUnits` divides by it.
  metrics.dpiX = std::max(1, device.logicalDpiX());
  metrics.dpiY = std::max(1, device.logicalDpiY());
  metrics.paperWidth = device.width();
  metrics.paperHeight = device.height();
  if (const auto* paged = dynamic_cast<const QPagedPaintDevice*>(&device)) {
    // From the paper's millimetres, not the toolkit's pixels, which go through whole points (A4 would
    // be 4958 x 7017 at 600 dpi): a paper size becomes pixels as everywhere in the program.
    const QPageLayout layout = paged->pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
    // 210 mm at 600 dpi is 210 / 25.4 * 600 = 4960.63 before `PaperPixels` makes it whole.
    const auto pixels = [](double mm, std::int32_t dpi) { return PaperPixels(mm / kMmPerInch * dpi); };
    metrics.paperWidth = pixels(paper.width(), metrics.dpiX);
    metrics.paperHeight = pixels(paper.height(), metrics.dpiY);
    metrics.offsetX = pixels(printable.x(), metrics.dpiX);
    metrics.offsetY = pixels(printable.y(), metrics.dpiY);
  }
  // The left and top margins count for both sides: an offset of 120 on 4961 leaves 4721.
  metrics.printableWidth = metrics.paperWidth - 2 * metrics.offsetX;
  metrics.printableHeight = metrics.paperHeight - 2 * metrics.offsetY;
  InUnits(metrics.paperWidth, metrics.dpiX, metrics.paperWidthInch, metrics.paperWidthCm);
  InUnits(metrics.paperHeight, metrics.dpiY, metrics.paperHeightInch, metrics.paperHeightCm);
  InUnits(metrics.offsetX, metrics.dpiX, metrics.offsetXInch, metrics.offsetXCm);
  InUnits(metrics.offsetY, metrics.dpiY, metrics.offsetYInch, metrics.offsetYCm);
  InUnits(metrics.printableWidth, metrics.dpiX, metrics.printableWidthInch, metrics.printableWidthCm);
  InUnits(metrics.printableHeight, metrics.dpiY, metrics.printableHeightInch, metrics.printableHeightCm);
  return true;
}

}  // namespace zenk
