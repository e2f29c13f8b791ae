#include "ui/app/open_preview.h"

#include <QFileInfo>
#include <QImageReader>

#include <cstring>

#include "core/fileio/pictures/jpeg_codec.h"
#include "core/fileio/psd/psd_merged.h"
#include "platform/qt_text.h"

namespace zenk {

QImage OpenDialogPreview(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QStringLiteral("psd")) {
    // Without a thumbnail the file shows the checkerboard the loader gives.
    CImage32 thumbnail;
    int width = 0;
    int height = 0;
    LoadPsdPreview(ToU16(path), thumbnail, width, height, DecodeJpegFromMemory);
    if (thumbnail.GetWidth() < 1 || thumbnail.GetHeight() < 1) return {};
    QImage image(thumbnail.GetWidth(), thumbnail.GetHeight(), QImage::Format_ARGB32);
    for (std::int32_t y = 0; y < thumbnail.GetHeight(); ++y) {
      std::memcpy(image.scanLine(y), thumbnail.PixelAt(0, y),
                  static_cast<std::size_t>(thumbnail.GetWidth()) * 4);
    }
    return image;
  }
  static const QStringList kPictures = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                        QStringLiteral("bmp"), QStringLiteral("tif"), QStringLiteral("tiff")};
  if (!kPictures.contains(suffix)) return {};
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > 160 || size.height() > 160)) {
    reader.setScaledSize(size.scaled(160, 160, Qt::KeepAspectRatio));
  }
  return reader.read();
}

}  // namespace zenk
