/*
 * Turns a tile plane into BMP bytes and streams them to disk. The three entry points differ only
 * in a TBmpFormat and a row converter, which they pass to one shared template; it works out the
 * sizes, writes header and palette, then converts and writes one row at a time. Planes with no
 * pixels or too many bytes are refused before the file is opened, and success is known only from
 * the final Close.
 */
#include "core/fileio/pictures/bmp_writer.h"

#include <cstring>
#include <limits>
#include <vector>

#include "core/base/bit_ops.h"
#include "core/base/file_seek.h"
#include "core/fileio/pictures/picture_file.h"
#include "core/fileio/pictures/pixel_rows.h"
#include "core/raster/geom/units.h"

namespace zenk {

namespace {

// What differs between the members: bit count, palette, the image-size and colour fields, and how a
// plane row becomes file bytes.
struct TBmpFormat {
  int bitCount;
  std::vector<std::uint8_t> palette;
  bool storesImageSize;
  // Goes into both the colours-used and the important-colours field; 0 for 24 bits, which have no
  // palette.
  std::uint32_t colours;
};

// `convert` gets the plane, a row counted from the top and a buffer of `rowBytes`, and has to fill
// in that row's pixels.
template <class Plane, class Convert>
bool WriteBmp(Plane& plane, const std::u16string& path, int dpi, const TProgressCallback& progress,
              const TBmpFormat& format, Convert&& convert) {
  const std::int32_t width = plane.GetWidth();
  const std::int32_t height = plane.GetHeight();
  if (width < 1 || height < 1) return false;
  int rowBytes = 0;
  int padBits = 0;
  // BMP rows end on a 4-byte boundary: 3 pixels of 24 bits are 9 bytes but take 12 in the file.
  GetDibRowBytes1(width * format.bitCount, rowBytes, padBits);
  const auto paletteBytes = static_cast<std::int64_t>(format.palette.size());
  // The 14-byte file header and the 40-byte info header make 54, so pixels start at 54 for 24
  // bits, 62 for 1 bit and 1078 for 8 bits.
  const std::int64_t dataOffset = 54 + paletteBytes;
  const std::int64_t fileSize = dataOffset + std::int64_t{height} * rowBytes;
  // The header's size field has 32 bits; the sum is made in 64 so that a larger file is noticed
  // here instead of wrapping.
  if (fileSize > std::numeric_limits<std::uint32_t>::max()) return false;
  CFileSeek file;
  if (!file.OpenWrite(path)) return false;
  std::uint8_t header[54] = {'B', 'M'};
  PutU32LE(header + 2, static_cast<std::uint32_t>(fileSize));
  PutU32LE(header + 10, static_cast<std::uint32_t>(dataOffset));
  PutU32LE(header + 14, 40);
  PutU32LE(header + 18, static_cast<std::uint32_t>(width));
  // A positive height declares bottom-up rows, so the loop below has to begin with plane row
  // height - 1.
  PutU32LE(header + 22, static_cast<std::uint32_t>(height));
  PutU16LE(header + 26, 1);
  PutU16LE(header + 28, static_cast<std::uint16_t>(format.bitCount));
  PutU32LE(header + 34,
           format.storesImageSize ? static_cast<std::uint32_t>(std::int64_t{height} * rowBytes) : 0);
  const auto ppm = static_cast<std::uint32_t>(DpiToPpm(dpi));
  PutU32LE(header + 38, ppm);
  PutU32LE(header + 42, ppm);
  PutU32LE(header + 46, format.colours);
  PutU32LE(header + 50, format.colours);
  file.Write(header, sizeof header);
  if (paletteBytes > 0) file.Write(format.palette.data(), paletteBytes);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes), 0);
  for (std::int32_t j = 0; j < height && !file.IsWriteFailed(); ++j) {
    convert(plane, height - 1 - j, row.data());
    file.Write(row.data(), rowBytes);
    ReportProgressRatio(progress, j, height);
  }
  return file.Close();
}

// Entry i holds i as blue, green and red and leaves the reserved fourth byte 0: entry 200 sets
// bytes 800 to 802 to 200.
std::vector<std::uint8_t> GreyRamp() {
  std::vector<std::uint8_t> palette(1024, 0);
  for (int i = 0; i < 256; ++i) std::memset(&palette[static_cast<std::size_t>(i) * 4], i, 3);
  return palette;
}

}  // namespace

bool WriteBmp24(CImageTile32& plane, const std::u16string& path, int dpi, const TProgressCallback& progress) {
  return WriteBmp(
      plane, path, dpi, progress, {24, {}, true, 0},
      [](CImageTile32& p, std::int32_t y, std::uint8_t* out) { ReadRowOnWhite(p, y, out, TRowOrder::Bgr); });
}

bool WriteBmp8(CImageTile8& plane, const std::u16string& path, int dpi, const TProgressCallback& progress) {
  return WriteBmp(plane, path, dpi, progress, {8, GreyRamp(), true, 256},
                  [](CImageTile8& p, std::int32_t y, std::uint8_t* out) { ReadRowInverted(p, y, out); });
}

bool WriteBmp1(CImageTile1& plane, const std::u16string& path, int dpi, const TProgressCallback& progress) {
  const std::vector<std::uint8_t> palette = {0, 0, 0, 0, 255, 255, 255, 0};
  return WriteBmp(plane, path, dpi, progress, {1, palette, false, 2},
                  [](CImageTile1& p, std::int32_t y, std::uint8_t* out) {
                    // Bit 0 selects the black entry, so ink is written as 0.
                    ReadRowMsbFirst(p, y, out);
                    // Ten pixels take 2 bytes. The six spare bits of the last one are flipped too,
                    // which does not show because they lie past the width.
                    const std::int32_t bytes = (p.GetWidth() + 7) / 8;
                    for (std::int32_t i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(~out[i]);
                  });
}

}  // namespace zenk
