#include "platform/printer_metrics.h"

#include <QPagedPaintDevice>

#include <algorithm>

namespace zenk {
namespace {

constexpr double kCmPerInch = 2.54;

void InUnits(std::int32_t pixels, std::int32_t dpi, double& inch, double& cm) {
  inch = static_cast<double>(pixels) / dpi;
  cm = inch * kCmPerInch;
}

}  // namespace

bool TPrinterMetrics::Read(TPrinterMetrics& metrics, const QPaintDevice& device) {
  metrics = TPrinterMetrics();
  metrics.dpiX = std::max(1, device.logicalDpiX());
  metrics.dpiY = std::max(1, device.logicalDpiY());
  metrics.paperWidth = device.width();
  metrics.paperHeight = device.height();
  if (const auto* paged = dynamic_cast<const QPagedPaintDevice*>(&device)) {
    const QPageLayout layout = paged->pageLayout();
    const QRect paper = layout.fullRectPixels(metrics.dpiX);
    const QRect printable = layout.paintRectPixels(metrics.dpiX);
    // The layout counts in one resolution; a device with another vertical one is scaled to it.
    const double yScale = static_cast<double>(metrics.dpiY) / metrics.dpiX;
    metrics.paperWidth = paper.width();
    metrics.paperHeight = static_cast<std::int32_t>(paper.height() * yScale);
    metrics.offsetX = printable.x();
    metrics.offsetY = static_cast<std::int32_t>(printable.y() * yScale);
  }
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
