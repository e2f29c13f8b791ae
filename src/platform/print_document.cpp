#include "platform/print_document.h"

#include <QPrintEngine>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "core/base/int_div.h"
#include "core/engine/manga_engine.h"
#include "core/engine/merge_option.h"
#include "core/raster/pixel/image32.h"

namespace zenk {
namespace {

constexpr std::int32_t kBandRows = 256;
constexpr std::uint32_t kPaper = 0xffffffffu;
constexpr std::uint32_t kInk = 0xff000000u;

enum class BandKind { BlackWhite, Grey, Colour };

BandKind KindOf(const CImage32& band, std::int32_t rows) {
  BandKind kind = BandKind::BlackWhite;
  for (std::int32_t y = 0; y < rows; ++y) {
    const std::uint32_t* row = band.PixelAt(0, y);
    for (std::int32_t x = 0; x < band.GetWidth(); ++x) {
      const std::uint32_t c = row[x];
      if (c == kPaper || c == kInk) continue;
      const std::uint32_t blue = c & 0xFF;
      if ((c >> 24) != 0xFF || ((c >> 8) & 0xFF) != blue || ((c >> 16) & 0xFF) != blue)
        return BandKind::Colour;
      kind = BandKind::Grey;
    }
  }
  return kind;
}

// The band as the narrowest image that holds it: black and white as 1 bit a pixel, grey as 8, colour
// as 32. PDF printing stores the first two as they are, without loss.
QImage BandImage(const CImage32& band, std::int32_t rows, BandKind kind) {
  const std::int32_t width = band.GetWidth();
  if (kind == BandKind::Colour) {
    // Over the band's own pixels, drawn before the next band is composed.
    return QImage(reinterpret_cast<const uchar*>(band.GetPixels()), width, rows, width * 4,
                  QImage::Format_ARGB32);
  }
  QImage image(width, rows, kind == BandKind::Grey ? QImage::Format_Grayscale8 : QImage::Format_Mono);
  if (kind == BandKind::BlackWhite) {
    // Black first and white second is the table that the PDF writer keeps as 1-bit grey.
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  }
  for (std::int32_t y = 0; y < rows; ++y) {
    const std::uint32_t* row = band.PixelAt(0, y);
    uchar* out = image.scanLine(y);
    if (kind == BandKind::Grey) {
      for (std::int32_t x = 0; x < width; ++x) out[x] = static_cast<uchar>(row[x] & 0xFF);
    } else {
      std::fill(out, out + image.bytesPerLine(), uchar{0});
      for (std::int32_t x = 0; x < width; ++x) {
        if (row[x] == kPaper) out[x / 8] = static_cast<uchar>(out[x / 8] | (0x80 >> (x % 8)));
      }
    }
  }
  return image;
}

// A printer's PDF engine writes grey images as grey only while its colour mode is grey; for the other
// devices the mode stays as it is.
class CGreyImages {
 public:
  explicit CGreyImages(QPainter& painter) {
    auto* printer = dynamic_cast<QPrinter*>(painter.device());
    engine_ = printer != nullptr ? printer->printEngine() : nullptr;
    if (engine_ != nullptr) mode_ = engine_->property(QPrintEngine::PPK_ColorMode);
  }
  ~CGreyImages() { Set(false); }
  CGreyImages(const CGreyImages&) = delete;
  CGreyImages& operator=(const CGreyImages&) = delete;
  void Set(bool grey) {
    if (engine_ == nullptr || grey == grey_) return;
    grey_ = grey;
    engine_->setProperty(QPrintEngine::PPK_ColorMode, grey ? QVariant(QPrinter::GrayScale) : mode_);
  }

 private:
  QPrintEngine* engine_ = nullptr;
  QVariant mode_;
  bool grey_ = false;
};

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
  // The page's own pixels go to the printer, not a lossy copy of them.
  painter.setRenderHint(QPainter::LosslessImageRendering, true);
  CGreyImages greyImages(painter);
  TMangaMergeOption option;
  option.backColor = kPaper;
  CImage32 band(width, kBandRows);
  const std::int32_t bands = (height + kBandRows - 1) / kBandRows;
  for (std::int32_t b = 0; b < bands; ++b) {
    engine.GetRaster().Compose(band, option, b, 0);
    const std::int32_t rows = std::min(kBandRows, height - b * kBandRows);
    if (!band.IsUniformColor(kPaper)) {
      const BandKind kind = KindOf(band, rows);
      const QImage image = BandImage(band, rows, kind);
      greyImages.Set(kind == BandKind::Grey);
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
