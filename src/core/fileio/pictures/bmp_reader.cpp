/*
 * Reads BMP pictures by two routes and can tell why one was refused. The strict route, ReadRows,
 * takes uncompressed files of one given depth whose header, palette and pixels follow each other
 * without gaps; it reads row by row and leaves the conversion to a lambda for each target. The
 * lenient route, ReadBmpAnyToImage32, loads the whole file and copes with bit masks, run lengths
 * and files cut short. Both decode into a local image and assign it at the end, so a failure
 * before that leaves the caller's image alone. ProbeBmpFile and BmpRefusal decode no pixels.
 */
#include "core/fileio/pictures/bmp_reader.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/base/bit_ops.h"
#include "core/fileio/pictures/picture_file.h"
#include "core/fileio/pictures/picture_limits.h"
#include "core/raster/colour/colour_space.h"
#include "core/raster/geom/units.h"
#include "core/raster/pixel/luma.h"

namespace zenk {

namespace {

// The mean of red, green and blue.
std::uint32_t GreyOf(std::uint32_t colour) {
  return (((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF)) / 3;
}

constexpr std::int64_t kFileHeaderBytes = 14;
constexpr std::int64_t kInfoHeaderBytes = 40;

struct TBmpHeaders {
  std::uint16_t type = 0;
  std::uint32_t dataOffset = 0;
  std::uint32_t headerSize = 0;
  std::int32_t width = 0;
  // Negative for top-down rows as read; OpenBmp makes it positive.
  std::int32_t height = 0;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = 0;
  std::int32_t xPelsPerMetre = 0;
  // Zero stands for the full palette of the bit depth.
  std::uint32_t coloursUsed = 0;
  // Set by OpenBmp and not by ReadHeaders, so it stays false where only the headers are read.
  bool topDown = false;
};

// On success with a known header size the file stands just behind the header, where a palette
// begins; the palette loops in OpenBmp and ProbeBmpFile rely on that. An unknown size also returns
// true, with nothing skipped, so callers must ask IsKnownInfoHeader as well.
bool ReadHeaders(CFileSeek& file, TBmpHeaders& h) {
  std::uint8_t b[kFileHeaderBytes + kInfoHeaderBytes];
  if (!file.Read(b, sizeof b)) return false;
  h.type = GetU16LE(b);
  h.dataOffset = GetU32LE(b + 10);
  h.headerSize = GetU32LE(b + 14);
  h.width = static_cast<std::int32_t>(GetU32LE(b + 18));
  h.height = static_cast<std::int32_t>(GetU32LE(b + 22));
  h.bitCount = GetU16LE(b + 28);
  h.compression = GetU32LE(b + 30);
  h.xPelsPerMetre = static_cast<std::int32_t>(GetU32LE(b + 38));
  h.coloursUsed = GetU32LE(b + 46);
  if (h.type != MakeWord16('B', 'M')) return false;
  // The later header forms (with colour masks, colour space and profile fields) begin as the plain one
  // does; the palette follows the whole header.
  if (h.headerSize != kInfoHeaderBytes && h.headerSize != 52 && h.headerSize != 56 && h.headerSize != 108 &&
      h.headerSize != 124) {
    return true;
  }
  // The first 40 header bytes are already read: a 124-byte header leaves 84 to skip, which brings
  // the file to byte 138.
  return file.Skip(static_cast<std::int64_t>(h.headerSize) - kInfoHeaderBytes);
}

// The same sizes are listed in ReadHeaders, and the two lists must change together: a size added
// only here would have its palette read from the middle of the header.
bool IsKnownInfoHeader(const TBmpHeaders& h) {
  return h.headerSize == kInfoHeaderBytes || h.headerSize == 52 || h.headerSize == 56 ||
         h.headerSize == 108 || h.headerSize == 124;
}

// One member of the reader family: its bit count, default palette size and the conversion of one file
// row into a target row.
struct TBmpRows {
  std::vector<std::uint32_t> palette;  // 256 entries, 0xFFRRGGBB; entries the file lacks are black
  std::int64_t rowBytes = 0;
};

// Opens the file and checks that it has the form the readers know; the palette is read, the file is
// left at the first pixel row.
bool OpenBmp(const std::u16string& path, int bitCount, std::uint32_t defaultColours, CFileSeek& file,
             TBmpHeaders& h, TBmpRows& rows) {
  std::int64_t size = 0;
  if (!OpenPictureFile(path, file, size) || !ReadHeaders(file, h)) return false;
  if (!IsKnownInfoHeader(h) || h.bitCount != bitCount || h.compression != 0) return false;
  // A negative height is a file of top-down rows.
  if (h.height < 0 && h.height != std::numeric_limits<std::int32_t>::min()) {
    // The smallest 32-bit integer is kept out because negating it would overflow; it reaches the
    // size check still negative.
    h.height = -h.height;
    h.topDown = true;
  }
  if (!IsPictureSizeSound(h.width, h.height)) return false;
  std::uint32_t colours = 0;
  // A default of 0 means a depth without a palette, as for 24 bits. The file's colour count is
  // then ignored, and a palette stored all the same fails the offset check below.
  if (defaultColours > 0) {
    colours = h.coloursUsed == 0 ? defaultColours : h.coloursUsed;
    if (colours > 256) return false;
  }
  // Pixels must begin right behind the palette, which lets the rows be read on without a seek. An
  // 8-bit file with a 40-byte header and 256 colours must say 14 + 40 + 1024 = 1078.
  if (h.dataOffset != kFileHeaderBytes + h.headerSize + std::int64_t{colours} * 4) return false;
  rows.rowBytes = (std::int64_t{h.width} * bitCount + 7) / 8;
  // File rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes and a stride of 16.
  const std::int64_t stride = (rows.rowBytes + 3) / 4 * 4;
  // A file lacking part of its pixels is refused here, before any image is allocated.
  if (h.dataOffset + stride * h.height > size) return false;
  // With 256 entries whatever the file holds, a pixel byte can index the palette unchecked.
  rows.palette.assign(256, 0xFF000000u);
  for (std::uint32_t i = 0; i < colours; ++i) {
    std::uint8_t entry[4];
    if (!file.Read(entry, 4)) return false;
    // Entries are stored blue, green, red; the fourth byte is ignored and the colour made opaque.
    rows.palette[i] =
        0xFF000000u | (std::uint32_t{entry[2]} << 16) | (std::uint32_t{entry[1]} << 8) | entry[0];
  }
  return true;
}

// The converter gets the target image, the target row, the padded file row and the palette. It is
// called once for each row, in file order.
template <class Image, class Convert>
bool ReadRows(const std::u16string& path, int bitCount, std::uint32_t defaultColours, Image& image, int& dpi,
              const TProgressCallback& progress, Convert&& convert) {
  CFileSeek file;
  TBmpHeaders h;
  TBmpRows rows;
  if (!OpenBmp(path, bitCount, defaultColours, file, h, rows)) return false;
  Image result;
  if (!result.Resize(h.width, h.height)) return false;
  const std::int64_t stride = (rows.rowBytes + 3) / 4 * 4;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(stride));
  for (std::int32_t j = 0; j < h.height; ++j) {
    if (!file.Read(row.data(), stride)) return false;
    // Files normally start with the bottom row: of 4 rows, the first one read goes to y = 3.
    convert(result, h.topDown ? j : h.height - 1 - j, row.data(), rows.palette);
    ReportProgressRatio(progress, j, h.height);
  }
  if (!image.Assign(result)) return false;
  // Set last, so a refused file leaves the caller's resolution as it was.
  dpi = PpmToDpi(h.xPelsPerMetre);
  return true;
}

}  // namespace

// Meant for a file that a reader has already refused: a picture with nothing wrong also ends at
// Unreadable. The tests run from the most basic damage to the more particular forms, and the first
// that fits decides.
PictureProblem BmpRefusal(const std::u16string& path) {
  CFileSeek file;
  std::int64_t size = 0;
  TBmpHeaders h;
  if (!OpenPictureFile(path, file, size)) return PictureProblem::Unreadable;
  std::uint8_t start[kFileHeaderBytes + 4] = {};
  // These 18 bytes reach just past the header size field, so a file too short for ReadHeaders can
  // still be told apart from one that is no BMP.
  const bool headed = file.Read(start, sizeof start) && GetU16LE(start) == MakeWord16('B', 'M');
  // A BMP's headers that end past the end of the file: cut short.
  if (headed && std::int64_t{kFileHeaderBytes} + GetU32LE(start + kFileHeaderBytes) > size &&
      GetU32LE(start + kFileHeaderBytes) <= 124) {
    // A 40-byte file that announces a 40-byte header needs 54 bytes and lands here. Sizes above
    // 124 are left out, since a nonsense value would otherwise pass for a file cut short.
    return PictureProblem::Incomplete;
  }
  // ReadHeaders reads from the file's start, and the test above has moved the position.
  file.Rewind();
  if (!ReadHeaders(file, h) || !IsKnownInfoHeader(h)) return PictureProblem::Unreadable;
  constexpr std::uint32_t kJpeg = 4;
  constexpr std::uint32_t kPng = 5;
  if (h.compression == kJpeg) return PictureProblem::JpegInBmp;
  if (h.compression == kPng) return PictureProblem::PngInBmp;
  if (h.bitCount == 64) return PictureProblem::Bmp64;
  // Whole headers, but the file ends before its pixels begin (inside the palette, say): cut short.
  if (std::int64_t{h.dataOffset} >= size) return PictureProblem::Incomplete;
  return PictureProblem::Unreadable;
}

// The depth and the compression flag are filled in as soon as the headers are known, even when the
// answer is then false. The colour flag is set only for an accepted depth, and stays false at 24
// bits because the pixels are not looked at.
bool ProbeBmpFile(const std::u16string& path, int& bpp, bool& compressed, bool& coloured) {
  CFileSeek file;
  std::int64_t size = 0;
  TBmpHeaders h;
  if (!OpenPictureFile(path, file, size) || !ReadHeaders(file, h) || !IsKnownInfoHeader(h)) return false;
  bpp = h.bitCount;
  compressed = h.compression != 0;
  if (bpp != 1 && bpp != 8 && bpp != 24) return false;
  if (compressed) return false;
  coloured = false;
  if (bpp == 1) {
    // Anything but one black and one white entry is a two-colour picture, not a page of ink.
    const std::uint32_t n = h.coloursUsed == 0 ? 2 : h.coloursUsed;
    if (n > 2) return false;
    std::uint32_t seen[2] = {0, 0};
    for (std::uint32_t i = 0; i < n; ++i) {
      std::uint8_t entry[4];
      if (!file.Read(entry, 4)) return false;
      seen[i] = (std::uint32_t{entry[2]} << 16) | (std::uint32_t{entry[1]} << 8) | entry[0];
    }
    // Black and white may come in either order, but must be exact: a white of 0xFFFFFE makes the
    // picture coloured, and so does a palette of one entry.
    coloured = n != 2 || !((seen[0] == 0 && seen[1] == 0xFFFFFFu) || (seen[0] == 0xFFFFFFu && seen[1] == 0));
  }
  if (bpp == 8) {
    const std::uint32_t n = h.coloursUsed == 0 ? 256 : h.coloursUsed;
    if (n > 256) return false;
    for (std::uint32_t i = 0; i < n; ++i) {
      std::uint8_t entry[4];
      if (!file.Read(entry, 4)) return false;
      // One entry with unequal parts is enough, whether or not a pixel uses it.
      if (entry[2] != entry[1] || entry[1] != entry[0]) coloured = true;
    }
  }
  return true;
}

bool ReadBmpToImage1(CImage1& image, const std::u16string& path, int& dpi,
                     const TProgressCallback& progress) {
  return ReadRows(
      path, 1, 2, image, dpi, progress,
      [](CImage1& out, std::int32_t y, const std::uint8_t* row, const std::vector<std::uint32_t>& palette) {
        // The darker entry is ink, whichever index it has.
        const bool invert = ColorLuma(palette[0]) < ColorLuma(palette[1]);
        const std::int32_t width = out.GetWidth();
        for (std::int32_t x = 0; x < width; x += 8) {
          std::uint8_t byte = row[x / 8];
          // The file keeps the leftmost pixel in the highest bit and the image in the lowest, so
          // 0x80 becomes 0x01.
          ReverseBitOrder(byte);
          // A set bit means ink in the image, but selects entry 1 in the file. When entry 0 is the
          // darker one the bits are flipped; with equal lumas they stay, and entry 1 is the ink.
          if (invert) byte = static_cast<std::uint8_t>(~byte);
          // The tail is masked after the flip, which would otherwise turn zero padding into ink:
          // at width 10 the second byte has two real pixels.
          out.SetByte(x, y, MaskRowTail(byte, x, width));
        }
      });
}

bool ReadBmpToImage8(CImage8& image, const std::u16string& path, int& dpi,
                     const TProgressCallback& progress) {
  return ReadRows(
      path, 8, 256, image, dpi, progress,
      [](CImage8& out, std::int32_t y, const std::uint8_t* row, const std::vector<std::uint32_t>& palette) {
        std::uint8_t* p = out.PixelAt(0, y);
        for (std::int32_t x = 0; x < out.GetWidth(); ++x) {
          // The 8-bit image counts ink and not light, so white becomes 0 and black 255.
          p[x] = static_cast<std::uint8_t>(255 - GreyOf(palette[row[x]]));
        }
      });
}

bool ReadBmp8ToImage32(CImage32& image, const std::u16string& path, int& dpi,
                       const TProgressCallback& progress) {
  return ReadRows(
      path, 8, 256, image, dpi, progress,
      [](CImage32& out, std::int32_t y, const std::uint8_t* row, const std::vector<std::uint32_t>& palette) {
        std::uint32_t* p = out.PixelAt(0, y);
        for (std::int32_t x = 0; x < out.GetWidth(); ++x) p[x] = palette[row[x]];
      });
}

bool ReadBmp24ToImage32(CImage32& image, const std::u16string& path, int& dpi,
                        const TProgressCallback& progress) {
  return ReadRows(
      path, 24, 0, image, dpi, progress,
      [](CImage32& out, std::int32_t y, const std::uint8_t* row, const std::vector<std::uint32_t>&) {
        std::uint32_t* p = out.PixelAt(0, y);
        for (std::int32_t x = 0; x < out.GetWidth(); ++x) {
          const std::uint8_t* s = row + std::int64_t{x} * 3;
          p[x] = 0xFF000000u | (std::uint32_t{s[2]} << 16) | (std::uint32_t{s[1]} << 8) | s[0];
        }
      });
}

}  // namespace zenk

namespace zenk {

namespace {

// A mask's lowest set bit and its width; a sample scales from that width to 8 bits.
struct TMask {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t most = 0;  // the largest sample

  explicit TMask(std::uint32_t m = 0) : mask(m) {
    // An absent mask must leave here, for the search below would find no set bit to stop at. A
    // mask of 0x03E0 gives shift 5 and a largest sample of 31.
    if (mask == 0) return;
    while (((mask >> shift) & 1u) == 0) ++shift;
    most = mask >> shift;
  }
  // Half the largest sample is added so that the division rounds to nearest: for a 5-bit mask, 16
  // gives (16 * 255 + 15) / 31 = 132 and 31 gives 255. The product is 64-bit because a wide mask
  // would overflow 32 bits.
  std::uint32_t Level(std::uint32_t value) const {
    if (most == 0) return 0;
    return static_cast<std::uint32_t>((std::uint64_t{(value & mask) >> shift} * 255 + most / 2) / most);
  }
};

}  // namespace

// Returns true also for a picture with missing pixels and reports that through the incomplete
// flag, which may be null.
bool ReadBmpAnyToImage32(CImage32& image, const std::u16string& path, int& dpi,
                         const TProgressCallback& progress, bool* incomplete) {
  // Cleared before anything can fail, so a refused file is not reported as incomplete too.
  if (incomplete != nullptr) *incomplete = false;
  CFileSeek file;
  std::int64_t size = 0;
  // 26 bytes cover the file header and the smallest info header, which bounds the fixed reads that
  // follow.
  if (!OpenPictureFile(path, file, size) || size < kFileHeaderBytes + 12) return false;
  std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
  if (!file.Read(data.data(), size)) return false;
  const std::uint8_t* b = data.data();
  if (GetU16LE(b) != MakeWord16('B', 'M')) return false;
  const std::uint32_t dataOffset = GetU32LE(b + 10);
  const std::uint32_t headerSize = GetU32LE(b + 14);
  // With the header known to lie inside the data, the field reads below need only compare against
  // the header size.
  if (headerSize < 12 || kFileHeaderBytes + std::int64_t{headerSize} > size) return false;
  const std::uint8_t* info = b + kFileHeaderBytes;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t bitCount = 0;
  std::uint32_t compression = 0;
  std::uint32_t coloursUsed = 0;
  std::int32_t perMetre = 0;
  int paletteEntryBytes = 4;
  if (headerSize == 12) {
    // The oldest header: 16-bit sides and three-byte palette entries.
    width = GetU16LE(info + 4);
    height = static_cast<std::int16_t>(GetU16LE(info + 6));
    bitCount = GetU16LE(info + 10);
    paletteEntryBytes = 3;
  } else {
    // The bit count ends at byte 16, so a shorter header cannot give one. Later fields are read
    // only when the header reaches them and otherwise keep zero: no compression, a full palette,
    // no resolution.
    if (headerSize < 16) return false;
    width = static_cast<std::int32_t>(GetU32LE(info + 4));
    height = static_cast<std::int32_t>(GetU32LE(info + 8));
    bitCount = GetU16LE(info + 14);
    if (headerSize >= 20) compression = GetU32LE(info + 16);
    if (headerSize >= 28) perMetre = static_cast<std::int32_t>(GetU32LE(info + 24));
    if (headerSize >= 36) coloursUsed = GetU32LE(info + 32);
  }
  const bool topDown = height < 0;
  // The sides are held in 64 bits, so even the smallest 32-bit height can be negated.
  if (topDown) height = -height;
  if (!IsPictureSizeSound(width, height)) return false;

  constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
  // The first byte after the header, where the palette begins or, for a short header with bit
  // fields, the masks.
  std::int64_t at = kFileHeaderBytes + headerSize;
  TMask red, green, blue, alpha;
  if (compression == kBitFields || compression == kAlphaBitFields) {
    if (bitCount != 16 && bitCount != 32) return false;
    // A 40-byte header keeps its masks after it; the longer ones inside.
    const int masks = compression == kAlphaBitFields ? 4 : 3;
    std::int64_t maskAt = at;
    if (headerSize >= 52) {
      // Inside a longer header the masks still follow the first 40 bytes, so they are found at
      // byte 54 either way.
      maskAt = kFileHeaderBytes + 40;
    } else {
      at += masks * 4;
    }
    if (maskAt + masks * 4 > size) return false;
    red = TMask(GetU32LE(b + maskAt));
    green = TMask(GetU32LE(b + maskAt + 4));
    blue = TMask(GetU32LE(b + maskAt + 8));
    // Without a fourth mask alpha stays zero, which the pixel loop takes as opaque.
    if (masks == 4 || headerSize >= 56) alpha = TMask(GetU32LE(b + maskAt + 12));
  } else if (compression == kRgb && bitCount == 16) {
    // Plain 16-bit pixels hold five bits for each colour, and the top bit is unused.
    red = TMask(0x7C00);
    green = TMask(0x03E0);
    blue = TMask(0x001F);
  } else if (compression == kRgb && bitCount == 32) {
    red = TMask(0xFF0000);
    green = TMask(0xFF00);
    blue = TMask(0xFF);
    // A V4 or V5 header says where its alpha is even without bit fields.
    if (headerSize >= 56) alpha = TMask(GetU32LE(info + 52));
  } else if (compression == kRle8 ? bitCount != 8
             : compression == kRle4
                 ? bitCount != 4
                 : compression != kRgb ||
                       (bitCount != 1 && bitCount != 2 && bitCount != 4 && bitCount != 8 && bitCount != 24)) {
    // Run lengths need their own depth, 8 or 4 bits, and other files reaching this test must be
    // uncompressed with 1, 2, 4, 8 or 24 bits. The loops below count on it: there, a depth that is
    // neither palette nor 24 bits is 16 or 32.
    return false;
  }

  std::vector<std::uint32_t> palette(256, 0xFF000000u);
  if (bitCount <= 8) {
    // A count of zero, or one beyond what the depth can index, means the full palette: 16 entries
    // at 4 bits.
    std::uint32_t colours = coloursUsed == 0 || coloursUsed > (1u << bitCount) ? 1u << bitCount : coloursUsed;
    // A palette may not run into the pixels.
    if (dataOffset > at) colours = std::min<std::uint32_t>(colours, (dataOffset - at) / paletteEntryBytes);
    // With the palette at byte 54 and the pixels at 86, eight four-byte entries fit; indices above
    // them stay black.
    if (at + std::int64_t{colours} * paletteEntryBytes > size) return false;
    for (std::uint32_t i = 0; i < colours; ++i) {
      const std::uint8_t* e = b + at + std::int64_t{i} * paletteEntryBytes;
      palette[i] = 0xFF000000u | (std::uint32_t{e[2]} << 16) | (std::uint32_t{e[1]} << 8) | e[0];
    }
  }
  // Past this test at least one pixel byte is available.
  if (dataOffset >= size) return false;

  CImage32 result;
  if (!result.Resize(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height))) return false;
  const auto rowOf = [&](std::int64_t j) { return static_cast<std::int32_t>(topDown ? j : height - 1 - j); };
  const std::uint8_t* pixels = b + dataOffset;
  const std::int64_t available = size - dataOffset;
  if (compression == kRle8 || compression == kRle4) {
    // Pixels that the runs skip take the first palette entry.
    result.Fill(palette[0]);
    std::int64_t x = 0;
    std::int64_t j = 0;
    std::int64_t i = 0;
    // A pixel outside the picture is dropped but still moves x on. A run never wraps into the next
    // row; only the end-of-line and offset codes change j.
    const auto put = [&](std::uint32_t index) {
      if (x < width && j < height) result.PixelAt(0, rowOf(j))[x] = palette[index & 0xFF];
      ++x;
    };
    bool ended = false;
    // Codes come in pairs of bytes, so a single byte left over ends the loop.
    while (i + 1 < available && j < height) {
      const std::uint32_t count = pixels[i];
      const std::uint32_t value = pixels[i + 1];
      i += 2;
      // A run repeats one value. With 4 bits it alternates between two, high half first: a count
      // of 5 with 0x3A gives 3, A, 3, A, 3.
      if (count > 0) {
        for (std::uint32_t k = 0; k < count; ++k)
          put(compression == kRle8 ? value : (k % 2 == 0 ? value >> 4 : value & 0x0F));
      } else if (value == 0) {
        ReportProgressRatio(progress, static_cast<std::int32_t>(j), static_cast<std::int32_t>(height));
        x = 0;
        ++j;
      } else if (value == 1) {
        // The end code may come early; the remaining pixels keep the first palette entry, and the
        // picture still counts as whole.
        ended = true;
        break;
      } else if (value == 2) {
        if (i + 1 >= available) break;
        // The offsets go right and onward in file order, which is upward in a bottom-up picture.
        x += pixels[i];
        j += pixels[i + 1];
        i += 2;
      } else {
        // Literal pixels, padded to an even number of bytes.
        const std::int64_t bytes = compression == kRle8 ? value : (value + 1) / 2;
        // The check leaves out the padding byte, so a last run that lacks it is still taken.
        if (i + bytes > available) break;
        for (std::uint32_t k = 0; k < value; ++k) {
          const std::uint8_t byte = pixels[i + (compression == kRle8 ? k : k / 2)];
          put(compression == kRle8 ? byte : (k % 2 == 0 ? byte >> 4 : byte & 0x0F));
        }
        // Five 4-bit pixels fill 3 bytes, and the position moves on by 4.
        i += (bytes + 1) / 2 * 2;
      }
    }
    // Filling every row is as good as an end code; a stream that stops before either counts as cut
    // short.
    if (incomplete != nullptr) *incomplete = !ended && j < height;
  } else {
    // Rounds the row up to whole 32-bit words: 10 pixels of 4 bits are 40 bits and take 8 bytes.
    const std::int64_t stride = (width * bitCount + 31) / 32 * 4;
    // A file cut short keeps the rows it has; the rest stay transparent.
    // Cut before its first whole row, it opens empty and says so, as any other cut file does.
    const std::int64_t rows = std::min<std::int64_t>(height, available / stride);
    // Only whole rows count. In a bottom-up picture of 100 rows with 40 present, y = 99 to 60 are
    // filled and the top 60 stay clear.
    if (incomplete != nullptr) *incomplete = rows < height;
    if (rows < height) result.Clear();
    for (std::int64_t j = 0; j < rows; ++j) {
      const std::uint8_t* row = pixels + stride * j;
      std::uint32_t* out = result.PixelAt(0, rowOf(j));
      for (std::int64_t x = 0; x < width; ++x) {
        if (bitCount <= 8) {
          const std::int64_t bit = x * bitCount;
          // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
          // 0.
          const std::uint32_t index = (row[bit / 8] >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
          out[x] = palette[index];
        } else if (bitCount == 24) {
          const std::uint8_t* s = row + x * 3;
          out[x] = 0xFF000000u | (std::uint32_t{s[2]} << 16) | (std::uint32_t{s[1]} << 8) | s[0];
        } else {
          const std::uint32_t v = bitCount == 16 ? GetU16LE(row + x * 2) : GetU32LE(row + x * 4);
          // An alpha mask is followed even if it makes every pixel transparent; without one the
          // pixel is opaque.
          const std::uint32_t a = alpha.mask != 0 ? alpha.Level(v) : 255;
          out[x] = (a << 24) | (red.Level(v) << 16) | (green.Level(v) << 8) | blue.Level(v);
        }
      }
      ReportProgressRatio(progress, static_cast<std::int32_t>(j), static_cast<std::int32_t>(height));
    }
  }
  if (!image.Assign(result)) return false;
  dpi = PpmToDpi(perMetre);
  return true;
}

}  // namespace zenk
