#include "core/fileio/pictures/tiff_reader.h"

#include <cmath>
#include <vector>

#include "core/base/bit_ops.h"
#include "core/fileio/pictures/picture_file.h"
#include "core/fileio/pictures/picture_limits.h"

namespace zenk {

namespace {

enum TiffTag : std::uint16_t {
  kImageWidth = 256,
  kImageLength = 257,
  kBitsPerSample = 258,
  kCompression = 259,
  kPhotometric = 262,
  kStripOffsets = 273,
  kSamplesPerPixel = 277,
  kXResolution = 282,
  kYResolution = 283,
  kPlanarConfiguration = 284,
  kResolutionUnit = 296,
};

enum TiffType : std::uint16_t { kShort = 3, kLong = 4 };

enum Photometric : std::uint32_t { kWhiteIsZero = 0, kBlackIsZero = 1, kRgb = 2 };

constexpr std::uint32_t kCentimetreUnit = 3;

struct TTiffDirectory {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t compression = 1;
  std::uint32_t photometric = 0;
  std::uint32_t samples = 0;
  std::uint32_t bits = 0;
  std::uint32_t planar = 1;
  std::uint32_t unit = 2;
  bool hasSamples = false;
  bool hasBits = false;
  std::uint32_t bitsCount = 0;
  std::uint32_t bitsOffset = 0;
  bool hasStrip = false;
  std::uint32_t stripCount = 0;
  std::uint32_t stripOffset = 0;
  std::vector<std::uint32_t> resolutionOffsets;  // in the order of their entries; the last one wins
};

std::uint32_t EntryValue(std::uint16_t type, std::uint32_t field) {
  return type == kShort ? field & 0xFFFF : field;
}

bool ReadDirectory(CFileSeek& file, std::int64_t size, TTiffDirectory& dir) {
  const std::uint16_t count = ReadU16LE(file);
  if (file.IsReadFailed() || 10 + std::int64_t{count} * 12 > size) return false;
  for (int i = 0; i < count; ++i) {
    const std::uint16_t tag = ReadU16LE(file);
    const std::uint16_t type = ReadU16LE(file);
    const std::uint32_t n = ReadU32LE(file);
    const std::uint32_t field = ReadU32LE(file);
    const std::uint32_t value = EntryValue(type, field);
    switch (tag) {
      case kImageWidth:
        dir.width = value;
        break;
      case kImageLength:
        dir.height = value;
        break;
      case kBitsPerSample:
        dir.hasBits = true;
        dir.bitsCount = n;
        if (n == 1) dir.bits = value;
        dir.bitsOffset = field;
        break;
      case kCompression:
        dir.compression = value;
        break;
      case kPhotometric:
        dir.photometric = value;
        break;
      case kStripOffsets:
        dir.hasStrip = true;
        dir.stripCount = n;
        dir.stripOffset = value;
        break;
      case kSamplesPerPixel:
        dir.hasSamples = true;
        dir.samples = value;
        break;
      case kXResolution:
      case kYResolution:
        dir.resolutionOffsets.push_back(field);
        break;
      case kPlanarConfiguration:
        dir.planar = value;
        break;
      case kResolutionUnit:
        dir.unit = value;
        break;
      default:
        break;
    }
  }
  return !file.IsReadFailed();
}

// Jumps to an absolute offset of the file.
bool SeekTo(CFileSeek& file, std::int64_t size, std::int64_t offset, std::int64_t need) {
  return offset >= 0 && offset + need <= size && file.Rewind() && (offset == 0 || file.Skip(offset));
}

// 24 for three 8-bit samples, else 8 or 1 for one grey sample, 0 for what this reader does not take.
int ClassifyDepth(CFileSeek& file, std::int64_t size, const TTiffDirectory& dir) {
  if (dir.bitsCount == 3) {
    if (!SeekTo(file, size, dir.bitsOffset, 6)) return 0;
    const std::uint16_t r = ReadU16LE(file);
    const std::uint16_t g = ReadU16LE(file);
    const std::uint16_t b = ReadU16LE(file);
    const bool rgb =
        r == 8 && g == 8 && b == 8 && dir.photometric == kRgb && (!dir.hasSamples || dir.samples == 3);
    return !file.IsReadFailed() && rgb ? 24 : 0;
  }
  if (!dir.hasSamples || !dir.hasBits || dir.samples != 1) return 0;
  if (dir.photometric != kWhiteIsZero && dir.photometric != kBlackIsZero) return 0;
  return dir.bits == 1 ? 1 : dir.bits == 8 ? 8 : 0;
}

bool ReadResolution(CFileSeek& file, std::int64_t size, const TTiffDirectory& dir, int& dpi) {
  for (const std::uint32_t offset : dir.resolutionOffsets) {
    if (!SeekTo(file, size, offset, 8)) return false;
    const std::uint32_t numerator = ReadU32LE(file);
    const std::uint32_t denominator = ReadU32LE(file);
    if (file.IsReadFailed()) return false;
    if (denominator == 0) continue;
    const double value = static_cast<double>(numerator) / denominator;
    dpi = static_cast<int>(dir.unit == kCentimetreUnit ? std::lround(value * 2.54) : numerator / denominator);
  }
  return true;
}

template <class Image, class Convert>
bool ReadStrip(CFileSeek& file, std::int32_t width, std::int32_t height, std::int64_t rowBytes, Image& target,
               const TProgressCallback& progress, Convert&& convert) {
  Image result;
  if (!result.Resize(width, height)) return false;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
  for (std::int32_t y = 0; y < height; ++y) {
    if (!file.Read(row.data(), rowBytes)) return false;
    convert(result, y, row.data());
    ReportProgressRatio(progress, y, height);
  }
  return target.Assign(result);
}

}  // namespace

bool ReadTiffFile(CImage32* image32, CImage8* image8, CImage1* image1, int& dpi, int& bpp,
                  const std::u16string& path, const TProgressCallback& progress) {
  CFileSeek file;
  std::int64_t size = 0;
  if (!OpenPictureFile(path, file, size)) return false;
  std::uint8_t order[2] = {};
  file.Read(order, 2);
  const std::uint16_t version = ReadU16LE(file);
  const std::uint32_t first = ReadU32LE(file);
  if (file.IsReadFailed() || order[0] != 'I' || order[1] != 'I' || version != 42 || first != 8) return false;
  TTiffDirectory dir;
  if (!ReadDirectory(file, size, dir)) return false;
  if (dir.compression != 1 || !dir.hasStrip || dir.stripCount != 1 || dir.planar != 1) return false;
  if (!IsPictureSizeSound(dir.width, dir.height)) return false;
  const int depth = ClassifyDepth(file, size, dir);
  if (depth == 0) return false;
  int fileDpi = dpi;
  if (!ReadResolution(file, size, dir, fileDpi)) return false;
  const auto width = static_cast<std::int32_t>(dir.width);
  const auto height = static_cast<std::int32_t>(dir.height);
  const std::int64_t rowBytes = depth == 1 ? (std::int64_t{width} + 7) / 8 : std::int64_t{width} * depth / 8;
  if (!SeekTo(file, size, dir.stripOffset, rowBytes * height)) return false;
  const bool blackIsZero = dir.photometric == kBlackIsZero;
  bool ok = false;
  if (depth == 1 && image1 != nullptr) {
    ok = ReadStrip(file, width, height, rowBytes, *image1, progress,
                   [&](CImage1& image, std::int32_t y, const std::uint8_t* row) {
                     for (std::int32_t x = 0; x < width; x += 8) {
                       std::uint8_t byte = row[x / 8];
                       if (blackIsZero) byte = static_cast<std::uint8_t>(~byte);
                       ReverseBitOrder(byte);
                       image.SetByte(x, y, MaskRowTail(byte, x, width));
                     }
                   });
  } else if (depth == 8 && image8 != nullptr) {
    ok = ReadStrip(file, width, height, rowBytes, *image8, progress,
                   [&](CImage8& image, std::int32_t y, const std::uint8_t* row) {
                     std::uint8_t* out = image.PixelAt(0, y);
                     for (std::int32_t x = 0; x < width; ++x)
                       out[x] = blackIsZero ? static_cast<std::uint8_t>(255 - row[x]) : row[x];
                   });
  } else if (depth == 24 && image32 != nullptr) {
    ok = ReadStrip(file, width, height, rowBytes, *image32, progress,
                   [&](CImage32& image, std::int32_t y, const std::uint8_t* row) {
                     std::uint32_t* out = image.PixelAt(0, y);
                     for (std::int32_t x = 0; x < width; ++x) {
                       const std::uint8_t* p = row + std::int64_t{x} * 3;
                       out[x] = 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
                     }
                   });
  }
  if (!ok) return false;
  dpi = fileDpi;
  bpp = depth;
  return true;
}

}  // namespace zenk
