#include "platform/picture_decoder_qt.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstring>

namespace zenk {

PictureDecodeResult CQtPictureDecoder::Decode(const std::u16string& path, std::string_view format,
                                              std::int32_t maxSide, const Allocate& allocate) {
  // The format is forced: a file is read as what the caller asked for, whatever its name or content
  // would suggest to the toolkit.
  QImageReader reader(QString::fromStdU16String(path),
                      QByteArray(format.data(), static_cast<int>(format.size())));
  reader.setDecideFormatFromContent(false);
  reader.setAutoTransform(false);
  const QSize size = reader.size();
  if (!size.isValid() || size.width() < 1 || size.height() < 1) return PictureDecodeResult::Unreadable;
  if (size.width() > maxSide || size.height() > maxSide) return PictureDecodeResult::NoMemory;
  // The toolkit's own limit is far below a page at print resolution; ours is the side limit.
  const std::int64_t megabytes = std::int64_t{size.width()} * size.height() * 4 / (1024 * 1024) + 1;
  reader.setAllocationLimit(static_cast<int>(megabytes + 16));
  QImage image;
  if (!reader.read(&image)) return PictureDecodeResult::Unreadable;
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
