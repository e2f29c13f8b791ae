#include "platform/picture_decoder_qt.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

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

// The first directory of a TIFF file held in memory, read in the file's byte order.
class CTiffDirectory {
 public:
  struct TEntry {
    std::uint32_t tag = 0;
    std::uint32_t type = 0;
    std::uint32_t count = 0;
    qsizetype at = 0;  // of the 12-byte entry
  };

  explicit CTiffDirectory(QByteArray& bytes) : bytes_(bytes) {
    const qsizetype length = bytes.size();
    if (length < 8) return;
    const auto* data = Data();
    little_ = data[0] == 'I' && data[1] == 'I';
    if ((!little_ && !(data[0] == 'M' && data[1] == 'M')) || U16(2) != 42) return;
    const qsizetype directory = U32(4);
    if (directory < 8 || directory + 2 > length) return;
    const std::uint32_t count = U16(directory);
    if (directory + 2 + qsizetype{count} * 12 + 4 > length) return;
    for (std::uint32_t i = 0; i < count; ++i) {
      const qsizetype at = directory + 2 + qsizetype{i} * 12;
      entries_.push_back({U16(at), U16(at + 2), U32(at + 4), at});
    }
    sound_ = true;
  }

  bool IsSound() const { return sound_; }
  const std::vector<TEntry>& Entries() const { return entries_; }
  const TEntry* Find(std::uint32_t tag) const {
    for (const TEntry& entry : entries_) {
      if (entry.tag == tag) return &entry;
    }
    return nullptr;
  }
  // Value `i` of a SHORT or LONG entry, in the entry or where it points; false past the file's end.
  bool Value(const TEntry& entry, std::uint32_t i, std::uint32_t& value) const {
    if ((entry.type != 3 && entry.type != 4) || i >= entry.count) return false;
    const qsizetype size = entry.type == 3 ? 2 : 4;
    qsizetype at = entry.at + 8;
    if (qsizetype{entry.count} * size > 4) at = U32(entry.at + 8);
    at += qsizetype{i} * size;
    if (at < 0 || at + size > bytes_.size()) return false;
    value = size == 2 ? U16(at) : U32(at);
    return true;
  }
  // A single SHORT or LONG value, 0 when absent.
  std::uint32_t Single(std::uint32_t tag) const {
    const TEntry* entry = Find(tag);
    std::uint32_t value = 0;
    return entry != nullptr && entry->count == 1 && Value(*entry, 0, value) ? value : 0;
  }
  // Overwrites the single value of an entry in its own type.
  void SetSingle(const TEntry& entry, std::uint32_t value) {
    auto* out = reinterpret_cast<unsigned char*>(bytes_.data()) + entry.at + 8;
    std::memset(out, 0, 4);
    if (entry.type == 3) {
      Put(out, value, 2);
    } else {
      Put(out, value, 4);
    }
  }
  // `value` as `size` bytes in the file's byte order.
  void Put(unsigned char* out, std::uint32_t value, int size) const {
    for (int k = 0; k < size; ++k) {
      const int shift = little_ ? 8 * k : 8 * (size - 1 - k);
      out[k] = static_cast<unsigned char>(value >> shift);
    }
  }

 private:
  const unsigned char* Data() const { return reinterpret_cast<const unsigned char*>(bytes_.constData()); }
  std::uint32_t U16(qsizetype at) const {
    const auto* d = Data();
    return little_ ? d[at] | (d[at + 1] << 8) : (d[at] << 8) | d[at + 1];
  }
  std::uint32_t U32(qsizetype at) const {
    return little_ ? U16(at) | (U16(at + 2) << 16) : (U16(at) << 16) | U16(at + 2);
  }

  QByteArray& bytes_;
  bool little_ = false;
  bool sound_ = false;
  std::vector<TEntry> entries_;
};

constexpr std::uint32_t kTiffWidth = 256;
constexpr std::uint32_t kTiffHeight = 257;
constexpr std::uint32_t kTiffBits = 258;
constexpr std::uint32_t kTiffCompression = 259;
constexpr std::uint32_t kTiffStripOffsets = 273;
constexpr std::uint32_t kTiffSamples = 277;
constexpr std::uint32_t kTiffRowsPerStrip = 278;
constexpr std::uint32_t kTiffStripByteCounts = 279;
constexpr std::uint32_t kTiffPlanar = 284;
constexpr std::uint32_t kTiffTileWidth = 322;
constexpr std::uint32_t kTiffTileHeight = 323;
constexpr std::uint32_t kTiffTileOffsets = 324;
constexpr std::uint32_t kTiffTileByteCounts = 325;

// The toolkit's TIFF reader refuses uncompressed tiles of colour. Such a file is given to it as one
// strip a plane: the tiles' rows are put together after the file's own bytes, and a new first
// directory, the old one without its tile entries and with three strip entries, points at them. Everything
// the old entries point to stays where it was. False when the file is not of that kind.
bool StripsFromUncompressedTiles(QByteArray& bytes) {
  const CTiffDirectory dir(bytes);
  if (!dir.IsSound() || dir.Single(kTiffCompression) != 1 || dir.Single(kTiffPlanar) > 2) return false;
  const std::uint32_t width = dir.Single(kTiffWidth);
  const std::uint32_t height = dir.Single(kTiffHeight);
  const std::uint32_t tileWidth = dir.Single(kTiffTileWidth);
  const std::uint32_t tileHeight = dir.Single(kTiffTileHeight);
  const std::uint32_t samples = std::max<std::uint32_t>(1, dir.Single(kTiffSamples));
  const CTiffDirectory::TEntry* bitsEntry = dir.Find(kTiffBits);
  const CTiffDirectory::TEntry* offsets = dir.Find(kTiffTileOffsets);
  std::uint32_t bits = 1;
  if (bitsEntry != nullptr && !dir.Value(*bitsEntry, 0, bits)) return false;
  if (width == 0 || height == 0 || tileWidth == 0 || tileHeight == 0 || offsets == nullptr || bits == 0 ||
      bits > 32 || samples > 16 || width > 65535 || height > 65535) {
    return false;
  }
  // Samples stored apart make a plane each, with tiles of their own.
  const std::uint32_t planes = dir.Single(kTiffPlanar) == 2 ? samples : 1;
  const std::uint64_t pixelBits = std::uint64_t{bits} * samples / planes;
  const std::uint64_t rowBytes = (width * pixelBits + 7) / 8;
  const std::uint64_t tileRowBytes = (tileWidth * pixelBits + 7) / 8;
  // Tiles are a multiple of 16 pixels wide, so each starts on a byte.
  if ((tileWidth * pixelBits) % 8 != 0) return false;
  const std::uint32_t across = (width + tileWidth - 1) / tileWidth;
  const std::uint32_t down = (height + tileHeight - 1) / tileHeight;
  if (offsets->count < std::uint64_t{across} * down * planes) return false;
  const std::uint64_t stripBytes = rowBytes * height;
  // The toolkit's own images stay below 2 GB: so do the file and its strip together.
  constexpr std::uint64_t kMostBytes = std::uint64_t{1} << 30;
  if (std::uint64_t(bytes.size()) > kMostBytes || stripBytes * planes > kMostBytes) return false;
  QByteArray strip(static_cast<qsizetype>(stripBytes * planes), '\0');
  for (std::uint32_t plane = 0; plane < planes; ++plane) {
    char* into = strip.data() + plane * stripBytes;
    for (std::uint32_t ty = 0; ty < down; ++ty) {
      for (std::uint32_t tx = 0; tx < across; ++tx) {
        std::uint32_t from = 0;
        if (!dir.Value(*offsets, (plane * down + ty) * across + tx, from)) return false;
        const std::uint64_t left = tx * tileRowBytes;
        const std::uint64_t copy = std::min(tileRowBytes, rowBytes - left);
        for (std::uint32_t y = 0; y < tileHeight && ty * tileHeight + y < height; ++y) {
          const std::uint64_t source = from + std::uint64_t{y} * tileRowBytes;
          if (source + copy > std::uint64_t(bytes.size())) return false;
          std::memcpy(into + (ty * tileHeight + y) * rowBytes + left, bytes.constData() + source, copy);
        }
      }
    }
  }
  // The new directory: the old entries but the tile ones, the strip ones in tag order.
  std::vector<std::pair<std::uint32_t, std::array<unsigned char, 12>>> sorted;
  // A strip entry of LONG values: the value itself, or where `count` of them are.
  const auto add = [&](std::uint32_t tag, std::uint32_t count, std::uint32_t value) {
    std::array<unsigned char, 12> entry{};
    dir.Put(entry.data(), tag, 2);
    dir.Put(entry.data() + 2, 4, 2);
    dir.Put(entry.data() + 4, count, 4);
    dir.Put(entry.data() + 8, value, 4);
    sorted.emplace_back(tag, entry);
  };
  for (const CTiffDirectory::TEntry& entry : dir.Entries()) {
    if (entry.tag >= kTiffTileWidth && entry.tag <= kTiffTileByteCounts) continue;
    if (entry.tag == kTiffStripOffsets || entry.tag == kTiffRowsPerStrip || entry.tag == kTiffStripByteCounts)
      continue;
    std::array<unsigned char, 12> raw{};
    std::memcpy(raw.data(), bytes.constData() + entry.at, 12);
    sorted.emplace_back(entry.tag, raw);
  }
  const auto stripAt = static_cast<std::uint32_t>(bytes.size());
  bytes.append(strip);
  if (bytes.size() % 2 != 0) bytes.append('\0');
  add(kTiffRowsPerStrip, 1, height);
  if (planes == 1) {
    add(kTiffStripOffsets, 1, stripAt);
    add(kTiffStripByteCounts, 1, static_cast<std::uint32_t>(stripBytes));
  } else {
    // The planes' offsets, then their sizes.
    add(kTiffStripOffsets, planes, static_cast<std::uint32_t>(bytes.size()));
    add(kTiffStripByteCounts, planes, static_cast<std::uint32_t>(bytes.size() + qsizetype{planes} * 4));
    unsigned char value[4] = {};
    for (std::uint32_t plane = 0; plane < planes; ++plane) {
      dir.Put(value, static_cast<std::uint32_t>(stripAt + plane * stripBytes), 4);
      bytes.append(reinterpret_cast<const char*>(value), 4);
    }
    for (std::uint32_t plane = 0; plane < planes; ++plane) {
      dir.Put(value, static_cast<std::uint32_t>(stripBytes), 4);
      bytes.append(reinterpret_cast<const char*>(value), 4);
    }
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const auto directoryAt = static_cast<std::uint32_t>(bytes.size());
  unsigned char number[4] = {};
  dir.Put(number, static_cast<std::uint32_t>(sorted.size()), 2);
  bytes.append(reinterpret_cast<const char*>(number), 2);
  for (const auto& entry : sorted) bytes.append(reinterpret_cast<const char*>(entry.second.data()), 12);
  bytes.append(4, '\0');
  dir.Put(reinterpret_cast<unsigned char*>(bytes.data()) + 4, directoryAt, 4);
  return true;
}

// The toolkit's TIFF reader also refuses a tiled file in which one tile holds more bytes than the
// whole picture, although the tiles beyond the picture's edges are only padding. Such a file is read
// with its stated size raised to whole tiles, which names the same tiles, and the padding is cut off
// again. `size` is the real size; false when the file is not a tiled TIFF that can be raised.
bool RaiseTiledTiff(QByteArray& bytes, QSize& size) {
  CTiffDirectory dir(bytes);
  if (!dir.IsSound()) return false;
  const CTiffDirectory::TEntry* widthEntry = dir.Find(kTiffWidth);
  const CTiffDirectory::TEntry* heightEntry = dir.Find(kTiffHeight);
  const std::uint32_t width = dir.Single(kTiffWidth);
  const std::uint32_t height = dir.Single(kTiffHeight);
  const std::uint32_t tileWidth = dir.Single(kTiffTileWidth);
  const std::uint32_t tileHeight = dir.Single(kTiffTileHeight);
  if (width == 0 || height == 0 || tileWidth == 0 || tileHeight == 0) return false;
  if (width % tileWidth == 0 && height % tileHeight == 0) return false;
  const std::uint32_t wholeWidth = (width + tileWidth - 1) / tileWidth * tileWidth;
  const std::uint32_t wholeHeight = (height + tileHeight - 1) / tileHeight * tileHeight;
  if (wholeWidth > 0xFFFF || wholeHeight > 0xFFFF) return false;
  dir.SetSingle(*widthEntry, wholeWidth);
  dir.SetSingle(*heightEntry, wholeHeight);
  size = QSize(static_cast<int>(width), static_cast<int>(height));
  return true;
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
    // Two layouts of TIFF that the toolkit refuses are given to it in a form it reads.
    QFile file(QString::fromStdU16String(path));
    if (format != "tiff" || !file.open(QIODevice::ReadOnly)) return PictureDecodeResult::Unreadable;
    QByteArray bytes = file.readAll();
    QSize real;
    const bool stripped = StripsFromUncompressedTiles(bytes);
    if (!stripped && !RaiseTiledTiff(bytes, real)) return PictureDecodeResult::Unreadable;
    QBuffer buffer(&bytes);
    QImageReader rescued(&buffer, "tiff");
    rescued.setDecideFormatFromContent(false);
    rescued.setAutoTransform(stripped);
    rescued.setAllocationLimit(static_cast<int>(megabytes + 16));
    if (!rescued.read(&image)) return PictureDecodeResult::Unreadable;
    if (!stripped) {
      if (image.width() < real.width() || image.height() < real.height())
        return PictureDecodeResult::Unreadable;
      image = Transformed(image.copy(QRect(QPoint(0, 0), real)), rescued.transformation());
    }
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
