#include "platform/picture_decoder_qt.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdint>
#include <cstring>

namespace zenk {
namespace {

bool IsOpaqueGrey(QRgb colour) {
  return qAlpha(colour) == 255 && qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour);
}

// The depth of layer that holds the picture without loss: a two-colour picture of black and white
// is a 1-bit page, a grey one an 8-bit page, anything else colour.
std::int32_t LayerDepthOf(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
      return 8;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8: {
      const QList<QRgb> table = image.colorTable();
      bool grey = !table.isEmpty();
      bool blackWhite = image.depth() == 1 && table.size() == 2;
      for (const QRgb colour : table) {
        grey = grey && IsOpaqueGrey(colour);
        blackWhite = blackWhite && IsOpaqueGrey(colour) && (qRed(colour) == 0 || qRed(colour) == 255);
      }
      if (blackWhite && table[0] != table[1]) return 1;
      // Two colours that are not black and white are kept as colours, not as ink.
      return grey && image.depth() == 8 ? 8 : 32;
    }
    default:
      return 32;
  }
}

}  // namespace

PictureDecodeResult CQtPictureDecoder::Decode(const std::u16string& path, std::string_view format,
                                              std::int32_t maxSide, const Allocate& allocate,
                                              TDecodedPicture& seen) {
  // The format is forced: a file is read as what the caller asked for, whatever its name or content
  // would suggest to the toolkit.
  QImageReader reader(QString::fromStdU16String(path),
                      QByteArray(format.data(), static_cast<int>(format.size())));
  reader.setDecideFormatFromContent(false);
  // A picture stored on its side is turned upright, as every viewer shows it.
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (!size.isValid() || size.width() < 1 || size.height() < 1) return PictureDecodeResult::Unreadable;
  if (size.width() > maxSide || size.height() > maxSide) return PictureDecodeResult::NoMemory;
  // The toolkit's own limit is far below a page at print resolution; ours is the side limit.
  const std::int64_t megabytes = std::int64_t{size.width()} * size.height() * 4 / (1024 * 1024) + 1;
  reader.setAllocationLimit(static_cast<int>(megabytes + 16));
  QImage image;
  if (!reader.read(&image)) return PictureDecodeResult::Unreadable;
  seen.depth = LayerDepthOf(image);
  seen.alpha = image.hasAlphaChannel();
  image = image.convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return PictureDecodeResult::NoMemory;
  std::uint32_t* pixels = allocate(image.width(), image.height());
  if (pixels == nullptr) return PictureDecodeResult::NoMemory;
  const auto rowBytes = static_cast<std::size_t>(image.width()) * 4;
  for (int y = 0; y < image.height(); ++y) {
    std::memcpy(pixels + static_cast<std::size_t>(y) * image.width(), image.constScanLine(y), rowBytes);
  }
  return PictureDecodeResult::Decoded;
}

std::unique_ptr<CQtPictureDecoder, void (*)(CQtPictureDecoder*)> InstallQtPictureDecoder() {
  auto* decoder = new CQtPictureDecoder();
  InstallHostPictureDecoder(decoder);
  return {decoder, [](CQtPictureDecoder* installed) {
            InstallHostPictureDecoder(nullptr);
            delete installed;
          }};
}

}  // namespace zenk
