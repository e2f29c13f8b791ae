/*
 * Makes the small picture shown for a file picked in the open dialog, choosing a reader by the
 * lower-cased suffix. The layered format and TIFF go through the program's own loaders into a
 * CImage32, which ToQImage copies; the four plain formats are read by Qt. A null image is the
 * answer for an unknown suffix or a failed read.
 */
#include "ui/app/open_preview.h"

#include <QFileInfo>
#include <QImageReader>

#include <cstring>

#include "core/fileio/pictures/jpeg_codec.h"
#include "core/fileio/pictures/tiff_decoder.h"
#include "core/fileio/psd/psd_merged.h"
#include "platform/qt_text.h"

namespace zenk {

namespace {

constexpr int kPreviewSide = 160;

// Copies row by row, four bytes a pixel, so the result does not point into the source. An empty
// picture gives a null image before a row is touched.
QImage ToQImage(const CImage32& picture) {
  if (picture.GetWidth() < 1 || picture.GetHeight() < 1) return {};
  QImage image(picture.GetWidth(), picture.GetHeight(), QImage::Format_ARGB32);
  for (std::int32_t y = 0; y < picture.GetHeight(); ++y) {
    std::memcpy(image.scanLine(y), picture.PixelAt(0, y), static_cast<std::size_t>(picture.GetWidth()) * 4);
  }
  return image;
}

}  // namespace

QImage OpenDialogPreview(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QStringLiteral("psd")) {
    // Without a thumbnail the file shows the checkerboard the loader gives.
    CImage32 thumbnail;
    int width = 0;
    int height = 0;
    // The size outputs are required by the call but not used here; an empty thumbnail becomes a
    // null image.
    LoadPsdPreview(ToU16(path), thumbnail, width, height, DecodeJpegFromMemory);
    return ToQImage(thumbnail);
  }
  if (suffix == QStringLiteral("tif") || suffix == QStringLiteral("tiff")) {
    // The same decoder as opening, so that the preview shows what the file opens as.
    CImage32 picture;
    TTiffPicture kind;
    if (DecodeTiffPicture(ToU16(path), picture, kind) != PictureProblem::None) return {};
    const QImage image = ToQImage(picture);
    if (image.width() <= kPreviewSide && image.height() <= kPreviewSide) return image;
    return image.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  static const QStringList kPictures = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                        QStringLiteral("bmp")};
  if (!kPictures.contains(suffix)) return {};
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > kPreviewSide || size.height() > kPreviewSide)) {
    // Scales while reading: 4000 x 3000 becomes 160 x 120. Turning it upright afterwards gives 120
    // x 160, still inside the square.
    reader.setScaledSize(size.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio));
  }
  return reader.read();
}

}  // namespace zenk
