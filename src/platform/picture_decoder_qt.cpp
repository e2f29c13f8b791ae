#include "platform/picture_decoder_qt.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QTransform>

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

// The toolkit's TIFF reader refuses a tiled file in which one tile holds more bytes than the whole
// picture, although the tiles beyond the picture's edges are only padding. Such a file is read with its
// stated size raised to whole tiles, which names the same tiles, and the padding is cut off again.
// `size` is the real size; false when the file is not a tiled TIFF that can be raised.
bool RaiseTiledTiff(QByteArray& bytes, QSize& size) {
  auto* data = reinterpret_cast<unsigned char*>(bytes.data());
  const qsizetype length = bytes.size();
  if (length < 8) return false;
  const bool little = data[0] == 'I' && data[1] == 'I';
  if (!little && !(data[0] == 'M' && data[1] == 'M')) return false;
  const auto u16 = [&](qsizetype at) -> std::uint32_t {
    return little ? data[at] | (data[at + 1] << 8) : (data[at] << 8) | data[at + 1];
  };
  const auto u32 = [&](qsizetype at) -> std::uint32_t {
    return little ? u16(at) | (u16(at + 2) << 16) : (u16(at) << 16) | u16(at + 2);
  };
  if (u16(2) != 42) return false;
  const qsizetype directory = u32(4);
  if (directory < 8 || directory + 2 > length) return false;
  const std::uint32_t count = u16(directory);
  if (directory + 2 + qsizetype{count} * 12 > length) return false;
  // ImageWidth, ImageLength, TileWidth and TileLength: where each entry is and its value.
  constexpr std::uint32_t kTags[4] = {256, 257, 322, 323};
  qsizetype entries[4] = {-1, -1, -1, -1};
  std::uint32_t values[4] = {};
  for (std::uint32_t i = 0; i < count; ++i) {
    const qsizetype entry = directory + 2 + qsizetype{i} * 12;
    const std::uint32_t type = u16(entry + 2);
    if (u32(entry + 4) != 1 || (type != 3 && type != 4)) continue;
    for (int k = 0; k < 4; ++k) {
      if (u16(entry) != kTags[k]) continue;
      entries[k] = entry;
      values[k] = type == 3 ? u16(entry + 8) : u32(entry + 8);
    }
  }
  for (int k = 0; k < 4; ++k) {
    if (entries[k] < 0 || values[k] == 0 || values[k] > 0xFFFF) return false;
  }
  const auto raise = [&](int k, std::uint32_t tile) {
    const std::uint32_t whole = (values[k] + tile - 1) / tile * tile;
    if (whole > 0xFFFF) return false;
    // Written back in the entry's own type and byte order.
    unsigned char* out = data + entries[k] + 8;
    const bool shortType = u16(entries[k] + 2) == 3;
    std::memset(out, 0, 4);
    const std::size_t at = little || shortType ? 0 : 2;
    out[at + (little ? 1 : 0)] = static_cast<unsigned char>(whole >> 8);
    out[at + (little ? 0 : 1)] = static_cast<unsigned char>(whole & 0xFF);
    return true;
  };
  size = QSize(static_cast<int>(values[0]), static_cast<int>(values[1]));
  if (values[0] % values[2] == 0 && values[1] % values[3] == 0) return false;
  return raise(0, values[2]) && raise(1, values[3]);
}

// The toolkit's turn of a picture by its orientation, done by hand on a picture read without it.
QImage Transformed(const QImage& image, QImageIOHandler::Transformations turn) {
  QImage result = image;
  if ((turn & QImageIOHandler::TransformationMirror) != 0) result = result.mirrored(true, false);
  if ((turn & QImageIOHandler::TransformationFlip) != 0) result = result.mirrored(false, true);
  if ((turn & QImageIOHandler::TransformationRotate90) != 0)
    result = result.transformed(QTransform().rotate(90));
  return result;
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
  if (!reader.read(&image)) {
    QFile file(QString::fromStdU16String(path));
    if (format != "tiff" || !file.open(QIODevice::ReadOnly)) return PictureDecodeResult::Unreadable;
    QByteArray bytes = file.readAll();
    QSize real;
    if (!RaiseTiledTiff(bytes, real)) return PictureDecodeResult::Unreadable;
    QBuffer buffer(&bytes);
    QImageReader raised(&buffer, "tiff");
    raised.setDecideFormatFromContent(false);
    raised.setAutoTransform(false);
    raised.setAllocationLimit(static_cast<int>(megabytes + 16));
    if (!raised.read(&image) || image.width() < real.width() || image.height() < real.height())
      return PictureDecodeResult::Unreadable;
    image = Transformed(image.copy(QRect(QPoint(0, 0), real)), raised.transformation());
  }
  // The toolkit keeps the transparency of a grey picture with an extra sample in the pixels of an
  // image it declares opaque.
  if (seen.storedAlpha != 0 && image.format() == QImage::Format_RGB32) {
    image.reinterpretAsFormat(seen.storedAlpha == 1 ? QImage::Format_ARGB32_Premultiplied
                                                    : QImage::Format_ARGB32);
  }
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
