#include "platform/print_document.h"

#include <cmath>

#include "core/base/int_div.h"
#include "core/engine/manga_engine.h"
#include "core/engine/merge_option.h"
#include "core/raster/pixel/image32.h"

namespace zenk {
namespace {

constexpr std::int32_t kBandRows = 256;
constexpr std::uint32_t kPaper = 0xffffffffu;

}  // namespace

double PrintScale(const TPrinterMetrics& metrics, std::int32_t documentDpi) {
  return static_cast<double>(metrics.dpiX) / (documentDpi > 0 ? documentDpi : 600);
}

bool PaintDocument(QPainter& painter, CMangaEngine& engine, const TPrinterMetrics& metrics,
                   PrintPosition position, const TProgressCallback& progress) {
  const double scale = PrintScale(metrics, engine.GetDpi());
  const std::int32_t width = engine.GetWidth();
  const std::int32_t height = engine.GetHeight();
  const auto printedWidth = static_cast<std::int32_t>(width * scale);
  const auto printedHeight = static_cast<std::int32_t>(height * scale);
  QPointF origin(0.0, 0.0);
  if (position == PrintPosition::Center) {
    origin = QPointF(IntDiv(metrics.printableWidth, 2) - IntDiv(printedWidth, 2),
                     IntDiv(metrics.printableHeight, 2) - IntDiv(printedHeight, 2));
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != 1.0);
  TMangaMergeOption option;
  option.backColor = kPaper;
  CImage32 band(width, kBandRows);
  const std::int32_t bands = (height + kBandRows - 1) / kBandRows;
  for (std::int32_t b = 0; b < bands; ++b) {
    engine.GetRaster().Compose(band, option, b, 0);
    const std::int32_t rows = std::min(kBandRows, height - b * kBandRows);
    if (!band.IsUniformColor(kPaper)) {
      const QImage image(reinterpret_cast<const uchar*>(band.GetPixels()), width, rows, width * 4,
                         QImage::Format_ARGB32);
      // Band edges are placed on whole device pixels, so that neighbouring bands neither overlap nor
      // leave a gap.
      const double top = std::floor(b * kBandRows * scale);
      const double bottom = std::floor((b * kBandRows + rows) * scale);
      painter.drawImage(QRectF(origin.x(), origin.y() + top, printedWidth, bottom - top), image);
    }
    if (ReportProgressCount(progress, b + 1, bands) == 0) return false;
  }
  return true;
}

bool PrintDocument(QPaintDevice& device, CMangaEngine& engine, const TPrinterMetrics& metrics,
                   PrintPosition position, const TProgressCallback& progress) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const bool done = PaintDocument(painter, engine, metrics, position, progress);
  painter.end();
  return done;
}

}  // namespace zenk
