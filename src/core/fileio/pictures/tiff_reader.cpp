/*
 * Reads TIFF files at the level of their bytes, in two independent ways. InspectTiffFile walks the
 * first directory of a file in either byte order and gathers orientation, resolution and signs
 * that the file was cut short, without decoding pixels. ReadTiffFile decodes one narrow layout
 * itself: little-endian, uncompressed, a single strip, with 1-bit or 8-bit grey or 24-bit RGB. It
 * collects the directory first, follows the offsets found there afterwards, and returns false for
 * everything else. Both go through SeekTo, which checks each range against the file size.
 */
#include "core/fileio/pictures/tiff_reader.h"

#include <algorithm>
#include <cmath>
#include <iterator>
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

// The directory entries as ReadDirectory finds them. The initial values of compression, planar and
// unit stand where the file has no such entry; the `has` flags tell a missing entry from one that
// holds 0.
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
  // Meaningful when there are several values: three 16-bit numbers take 6 bytes, do not fit the
  // 4-byte field and lie at this offset.
  std::uint32_t bitsOffset = 0;
  bool hasStrip = false;
  std::uint32_t stripCount = 0;
  std::uint32_t stripOffset = 0;
  std::vector<std::uint32_t> resolutionOffsets;  // in the order of their entries; the last one wins
};

// A single short fills the first two bytes of the field, which are the low half in little-endian
// order. The other two are padding and may hold anything: 0xABCD0008 gives 8.
std::uint32_t EntryValue(std::uint16_t type, std::uint32_t field) {
  return type == kShort ? field & 0xFFFF : field;
}

// Reads on from the current position, so the file must stand at the entry count, right behind the
// 8-byte header.
bool ReadDirectory(CFileSeek& file, std::int64_t size, TTiffDirectory& dir) {
  const std::uint16_t count = ReadU16LE(file);
  // 8 bytes of header, 2 of count and 12 per entry must fit: 15 entries need a file of at least
  // 190 bytes.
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
        // This is the strip's own offset only when there is one strip; with more, it is the offset
        // of a list. ReadTiffFile therefore insists on a stripCount of 1.
        dir.stripOffset = value;
        break;
      case kSamplesPerPixel:
        dir.hasSamples = true;
        dir.samples = value;
        break;
      case kXResolution:
      case kYResolution:
        // Only the offset is kept, because seeking to the fraction now would lose the place in the
        // entry table.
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
  // The skip counts from the start of the file, hence the rewind first. A range that reaches past
  // the end fails before the position moves.
  return offset >= 0 && offset + need <= size && file.Rewind() && (offset == 0 || file.Skip(offset));
}

// 24 for three 8-bit samples, else 8 or 1 for one grey sample, 0 for what this reader does not take.
int ClassifyDepth(CFileSeek& file, std::int64_t size, const TTiffDirectory& dir) {
  // Three bit counts suggest RGB. A missing samples entry is accepted here, as the three counts
  // already tell the number, while the grey case below needs both entries.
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

// Leaves dpi as it came when there is no resolution entry or the denominators are 0. An offset
// outside the file fails the whole read.
bool ReadResolution(CFileSeek& file, std::int64_t size, const TTiffDirectory& dir, int& dpi) {
  for (const std::uint32_t offset : dir.resolutionOffsets) {
    if (!SeekTo(file, size, offset, 8)) return false;
    const std::uint32_t numerator = ReadU32LE(file);
    const std::uint32_t denominator = ReadU32LE(file);
    if (file.IsReadFailed()) return false;
    if (denominator == 0) continue;
    const double value = static_cast<double>(numerator) / denominator;
    // Per centimetre the value is converted and rounded, so 118 gives 299.72 and then 300.
    // Otherwise the integer division drops the fraction: 2999 / 10 gives 299.
    dpi = static_cast<int>(dir.unit == kCentimetreUnit ? std::lround(value * 2.54) : numerator / denominator);
  }
  return true;
}

// Reads the rows in order from the current position, which must be the start of the strip. They go
// into a local image that is assigned to the target after the last row, so a file that fails
// midway does not leave half a picture in the target.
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

// A reader of either byte order over the whole file, for the inspection of files of any layout.
class CTiffBytes {
 public:
  // Keeps a reference, so the file must outlive this object.
  CTiffBytes(CFileSeek& file, std::int64_t size) : file_(file), size_(size) {}
  void SetBigEndian(bool big) { big_ = big; }
  std::int64_t Size() const { return size_; }
  // Each call seeks from the start of the file, so ranges may be read in any order. False when the
  // range does not lie wholly inside the file.
  bool At(std::int64_t offset, std::uint8_t* out, std::int64_t n) {
    return SeekTo(file_, size_, offset, n) && file_.Read(out, n);
  }
  // Takes 1 to 4 bytes. The bytes 01 02 are 258 in big-endian order and 513 in little-endian.
  std::uint32_t Number(const std::uint8_t* at, int bytes) const {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      const int shift = big_ ? 8 * (bytes - 1 - i) : 8 * i;
      value |= std::uint32_t{at[i]} << shift;
    }
    return value;
  }

 private:
  CFileSeek& file_;
  std::int64_t size_;
  bool big_ = false;
};

// Bytes per value of a TIFF field type, 0 for a type not listed. EntryNumbers refuses the widths 0
// and 8.
int TypeBytes(std::uint16_t type) {
  switch (type) {
    case 1:
    case 2:
    case 6:
    case 7:
      return 1;
    case 3:
    case 8:
      return 2;
    case 4:
    case 9:
    case 11:
      return 4;
    case 5:
    case 10:
    case 12:
      return 8;
    default:
      return 0;
  }
}

struct TTiffEntry {
  std::uint16_t tag = 0;
  std::uint16_t type = 0;
  std::uint32_t count = 0;
  // Kept as raw bytes, since they are either the values themselves or an offset to them, and
  // either way depend on the byte order.
  std::uint8_t field[4] = {};
};

// The values of an integer entry (at most `limit` of them); empty when they cannot be read.
std::vector<std::uint32_t> EntryNumbers(CTiffBytes& bytes, const TTiffEntry& entry, std::uint32_t limit) {
  const int width = TypeBytes(entry.type);
  if (width != 1 && width != 2 && width != 4) return {};
  const std::uint32_t n = std::min(entry.count, limit);
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(n) * width);
  // The full count decides where the values lie, not the limited one. Four shorts take 8 bytes and
  // so lie elsewhere, even when the limit is 1 and only 2 bytes are wanted.
  if (std::int64_t{entry.count} * width <= 4) {
    std::copy(entry.field, entry.field + raw.size(), raw.begin());
  } else if (!bytes.At(bytes.Number(entry.field, 4), raw.data(), static_cast<std::int64_t>(raw.size()))) {
    return {};
  }
  std::vector<std::uint32_t> values(n);
  for (std::uint32_t i = 0; i < n; ++i) values[i] = bytes.Number(raw.data() + std::size_t{i} * width, width);
  return values;
}

}  // namespace

// `parsed` is set only after all entries have been walked. The returns before that leave it alone,
// though two of them can already mark the file as truncated.
TTiffSummary InspectTiffFile(const std::u16string& path) {
  TTiffSummary summary;
  CFileSeek file;
  std::int64_t size = 0;
  if (!OpenPictureFile(path, file, size)) return summary;
  CTiffBytes bytes(file, size);
  std::uint8_t head[8] = {};
  if (!bytes.At(0, head, 8)) return summary;
  // The byte order has to be settled before the version and the directory offset are read, as
  // Number depends on it.
  if (head[0] == 'M' && head[1] == 'M') {
    bytes.SetBigEndian(true);
  } else if (head[0] != 'I' || head[1] != 'I') {
    return summary;
  }
  if (bytes.Number(head + 2, 2) != 42) return summary;
  const std::uint32_t first = bytes.Number(head + 4, 4);
  std::uint8_t countBytes[2] = {};
  if (!bytes.At(first, countBytes, 2)) {
    // Writers that put the directory after the pixels leave it out of a file cut short.
    summary.truncated = first >= 8 && std::int64_t{first} + 2 > size;
    return summary;
  }
  const std::uint32_t count = bytes.Number(countBytes, 2);
  std::vector<std::uint8_t> table(std::size_t{count} * 12);
  if (!bytes.At(std::int64_t{first} + 2, table.data(), static_cast<std::int64_t>(table.size()))) {
    summary.truncated = true;
    return summary;
  }
  // Bounds the memory that a count in the file can ask for: at most 65536 values per list, and so
  // as many parts in the comparison with the file size at the end.
  constexpr std::uint32_t kMostParts = 1u << 16;
  std::vector<std::uint32_t> offsets;
  std::vector<std::uint32_t> lengths;
  double resolution = 0;
  std::uint32_t unit = 2;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t* at = table.data() + std::size_t{i} * 12;
    TTiffEntry entry;
    entry.tag = static_cast<std::uint16_t>(bytes.Number(at, 2));
    entry.type = static_cast<std::uint16_t>(bytes.Number(at + 2, 2));
    entry.count = bytes.Number(at + 4, 4);
    std::copy(at + 8, at + 12, entry.field);
    // The values of a tag that decoding reads, where they do not fit the entry, lie elsewhere; past the
    // end of the file libtiff drops such a tag without a word (a colour map: the palette picture would
    // open grey), so the file is cut short.
    constexpr std::uint16_t kDecodingTags[] = {258, 273, 279, 320, 324, 325, 338, 339, 347, 532};
    constexpr std::uint8_t kTypeBytes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    // Widened to 64 bits because a 32-bit count times 8 can exceed 32 bits. A type beyond the
    // table counts as 0 bytes and so does not mark the file as truncated.
    const std::uint64_t valueBytes =
        std::uint64_t{entry.type < std::size(kTypeBytes) ? kTypeBytes[entry.type] : 0u} * entry.count;
    if (valueBytes > 4 &&
        std::find(std::begin(kDecodingTags), std::end(kDecodingTags), entry.tag) != std::end(kDecodingTags)) {
      if (bytes.Number(entry.field, 4) + valueBytes > static_cast<std::uint64_t>(size))
        summary.truncated = true;
    }
    // Gives 0 when the value cannot be read. It runs only in the cases that call it, so other
    // entries cost no extra reading.
    const auto firstValue = [&] {
      const std::vector<std::uint32_t> values = EntryNumbers(bytes, entry, 1);
      return values.empty() ? 0u : values[0];
    };
    switch (entry.tag) {
      case 274:  // Orientation
        summary.orientation = firstValue();
        break;
      case kResolutionUnit:
        unit = firstValue();
        break;
      case kStripOffsets:
      case 324:  // TileOffsets
        offsets = EntryNumbers(bytes, entry, kMostParts);
        break;
      case 279:  // StripByteCounts
      case 325:  // TileByteCounts
        lengths = EntryNumbers(bytes, entry, kMostParts);
        break;
      case kXResolution: {
        std::uint8_t rational[8] = {};
        // A fraction is two 32-bit numbers, 8 bytes, so the field holds its offset. Other types
        // and a denominator of 0 leave the resolution as it was.
        if (entry.type == 5 && bytes.At(bytes.Number(entry.field, 4), rational, 8)) {
          const std::uint32_t denominator = bytes.Number(rational + 4, 4);
          if (denominator != 0) resolution = static_cast<double>(bytes.Number(rational, 4)) / denominator;
        }
        break;
      }
      default:
        break;
    }
  }
  summary.parsed = true;
  // The lists may differ in length, so only complete pairs are compared. The sum is made in 64
  // bits, where offset and length cannot wrap around.
  for (std::size_t i = 0; i < offsets.size() && i < lengths.size(); ++i) {
    if (std::int64_t{offsets[i]} + lengths[i] > size) summary.truncated = true;
  }
  // Unit 1 means that the numbers give only a pixel aspect and no physical size, so they set no
  // dpi. At 118.11 per centimetre the result is 299.9994, rounded to 300.
  if (resolution >= 1 && unit != 1) {
    summary.dpi = static_cast<int>(std::lround(unit == kCentimetreUnit ? resolution * 2.54 : resolution));
  }
  return summary;
}

PictureProblem TiffRefusal(const TTiffSummary& summary) {
  return summary.truncated ? PictureProblem::Incomplete : PictureProblem::Unreadable;
}

// The image pointers say which depths the caller accepts; a null one refuses that depth. dpi comes
// in as the value to keep when the file names none, and dpi and bpp are written only on success.
bool ReadTiffFile(CImage32* image32, CImage8* image8, CImage1* image1, int& dpi, int& bpp,
                  const std::u16string& path, const TProgressCallback& progress) {
  CFileSeek file;
  std::int64_t size = 0;
  if (!OpenPictureFile(path, file, size)) return false;
  std::uint8_t order[2] = {};
  file.Read(order, 2);
  const std::uint16_t version = ReadU16LE(file);
  const std::uint32_t first = ReadU32LE(file);
  // The directory must start at 8 because ReadDirectory does not seek: these reads have just
  // consumed the 8 header bytes.
  if (file.IsReadFailed() || order[0] != 'I' || order[1] != 'I' || version != 42 || first != 8) return false;
  TTiffDirectory dir;
  if (!ReadDirectory(file, size, dir)) return false;
  if (dir.compression != 1 || !dir.hasStrip || dir.stripCount != 1 || dir.planar != 1) return false;
  // Has to come before the sizes are narrowed to signed 32-bit numbers and multiplied below.
  if (!IsPictureSizeSound(dir.width, dir.height)) return false;
  const int depth = ClassifyDepth(file, size, dir);
  if (depth == 0) return false;
  int fileDpi = dpi;
  if (!ReadResolution(file, size, dir, fileDpi)) return false;
  const auto width = static_cast<std::int32_t>(dir.width);
  const auto height = static_cast<std::int32_t>(dir.height);
  // Rows start on whole bytes: a width of 10 takes 2 bytes at 1 bit and 30 bytes at 24 bits.
  const std::int64_t rowBytes = depth == 1 ? (std::int64_t{width} + 7) / 8 : std::int64_t{width} * depth / 8;
  // ClassifyDepth and ReadResolution move the file position, so the seek to the pixels comes after
  // them. It also makes sure that the whole strip lies inside the file.
  if (!SeekTo(file, size, dir.stripOffset, rowBytes * height)) return false;
  // The grey images hold ink, with 0 for white. White-is-zero samples already match that;
  // black-is-zero ones are inverted, so 255 becomes 0.
  const bool blackIsZero = dir.photometric == kBlackIsZero;
  bool ok = false;
  if (depth == 1 && image1 != nullptr) {
    ok = ReadStrip(file, width, height, rowBytes, *image1, progress,
                   [&](CImage1& image, std::int32_t y, const std::uint8_t* row) {
                     for (std::int32_t x = 0; x < width; x += 8) {
                       std::uint8_t byte = row[x / 8];
                       if (blackIsZero) byte = static_cast<std::uint8_t>(~byte);
                       ReverseBitOrder(byte);
                       // Inverting turns zero padding bits behind the last pixel into ones, so the
                       // tail is masked after it. At width 10 the second byte holds 2 pixels and 6
                       // bits of padding.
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
                       // The file has no alpha, so each pixel is made opaque: the bytes 1, 2, 3
                       // become 0xFF010203.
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
