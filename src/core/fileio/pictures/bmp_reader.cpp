#include "core/fileio/pictures/bmp_reader.h"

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
  std::int32_t height = 0;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = 0;
  std::int32_t xPelsPerMetre = 0;
  std::uint32_t coloursUsed = 0;
  bool topDown = false;
};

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
  return h.type == MakeWord16('B', 'M');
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
  if (h.headerSize != kInfoHeaderBytes || h.bitCount != bitCount || h.compression != 0) return false;
  // A negative height is a file of top-down rows.
  if (h.height < 0 && h.height != std::numeric_limits<std::int32_t>::min()) {
    h.height = -h.height;
    h.topDown = true;
  }
  if (!IsPictureSizeSound(h.width, h.height)) return false;
  std::uint32_t colours = 0;
  if (defaultColours > 0) {
    colours = h.coloursUsed == 0 ? defaultColours : h.coloursUsed;
    if (colours > 256) return false;
  }
  if (h.dataOffset != kFileHeaderBytes + kInfoHeaderBytes + std::int64_t{colours} * 4) return false;
  rows.rowBytes = (std::int64_t{h.width} * bitCount + 7) / 8;
  const std::int64_t stride = (rows.rowBytes + 3) / 4 * 4;
  if (h.dataOffset + stride * h.height > size) return false;
  rows.palette.assign(256, 0xFF000000u);
  for (std::uint32_t i = 0; i < colours; ++i) {
    std::uint8_t entry[4];
    if (!file.Read(entry, 4)) return false;
    rows.palette[i] =
        0xFF000000u | (std::uint32_t{entry[2]} << 16) | (std::uint32_t{entry[1]} << 8) | entry[0];
  }
  return true;
}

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
    convert(result, h.topDown ? j : h.height - 1 - j, row.data(), rows.palette);
    ReportProgressRatio(progress, j, h.height);
  }
  if (!image.Assign(result)) return false;
  dpi = PpmToDpi(h.xPelsPerMetre);
  return true;
}

}  // namespace

bool ProbeBmpFile(const std::u16string& path, int& bpp, bool& compressed, bool& coloured) {
  CFileSeek file;
  std::int64_t size = 0;
  TBmpHeaders h;
  if (!OpenPictureFile(path, file, size) || !ReadHeaders(file, h)) return false;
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
    coloured = n != 2 || !((seen[0] == 0 && seen[1] == 0xFFFFFFu) || (seen[0] == 0xFFFFFFu && seen[1] == 0));
  }
  if (bpp == 8) {
    const std::uint32_t n = h.coloursUsed == 0 ? 256 : h.coloursUsed;
    if (n > 256) return false;
    for (std::uint32_t i = 0; i < n; ++i) {
      std::uint8_t entry[4];
      if (!file.Read(entry, 4)) return false;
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
          ReverseBitOrder(byte);
          if (invert) byte = static_cast<std::uint8_t>(~byte);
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
