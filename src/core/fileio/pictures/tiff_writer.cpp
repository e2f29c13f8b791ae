/*
 * Builds a one-strip TIFF file from front to back: header, an eleven-entry directory, the values
 * too long for an entry, then the rows. The three public writers each supply a format record and a
 * row converter to one shared template, which works out the offsets before it opens the file, so
 * nothing written has to be patched later. The directory, the extra values and the strip must
 * follow one another in exactly the order those offsets assume.
 */
#include "core/fileio/pictures/tiff_writer.h"

#include <limits>
#include <vector>

#include "core/fileio/pictures/picture_file.h"
#include "core/fileio/pictures/pixel_rows.h"

namespace zenk {

namespace {

constexpr std::uint16_t kShort = 3;
constexpr std::uint16_t kLong = 4;
constexpr std::uint16_t kRational = 5;
// The 8-byte header, the 2-byte entry count, 11 entries of 12 bytes and the 4-byte link to the
// next directory: 8 + 2 + 132 + 4 = 146. Another entry would move this by 12 and change the count
// that is written.
constexpr std::uint32_t kDirectoryEnd = 146;

struct TTiffFormat {
  std::uint32_t photometric;
  std::uint32_t samples;
  std::uint32_t bits;
  std::int64_t rowBytes;
};

template <class Plane, class Convert>
bool WriteTiff(Plane& plane, int dpi, const std::u16string& path, const TProgressCallback& progress,
               const TTiffFormat& format, Convert&& convert) {
  const std::int32_t width = plane.GetWidth();
  const std::int32_t height = plane.GetHeight();
  if (width < 1 || height < 1) return false;
  const std::int64_t stripBytes = format.rowBytes * height;
  // Offsets and sizes are 32-bit in the file. The strip begins at byte 162 for grey and 168 for
  // RGB, so a margin of 200 keeps its end in range as well.
  if (stripBytes > std::numeric_limits<std::uint32_t>::max() - 200) return false;
  const bool rgb = format.samples == 3;
  // Extra values follow the directory: the three sample sizes of RGB, then the two resolutions.
  const std::uint32_t xResolutionAt = rgb ? kDirectoryEnd + 6 : kDirectoryEnd;
  const std::uint32_t yResolutionAt = xResolutionAt + 8;
  const std::uint32_t stripAt = yResolutionAt + 8;
  CFileSeek file;
  if (!file.OpenWrite(path)) return false;
  file.Write("II", 2);
  file.WriteValue(42, 2);
  file.WriteValue(8, 4);
  file.WriteValue(11, 2);
  // The entries in ascending order of their tags, as the format requires.
  WriteTiffEntry(file, 256, kLong, 1, static_cast<std::uint32_t>(width));
  WriteTiffEntry(file, 257, kLong, 1, static_cast<std::uint32_t>(height));
  // Three SHORTs take 6 bytes and the value field holds 4, so RGB stores the offset 146 here,
  // while a single sample size fits in place.
  WriteTiffEntry(file, 258, kShort, rgb ? 3 : 1, rgb ? kDirectoryEnd : format.bits);
  WriteTiffEntry(file, 259, kShort, 1, 1);
  WriteTiffEntry(file, 262, kShort, 1, format.photometric);
  WriteTiffEntry(file, 273, kLong, 1, stripAt);
  WriteTiffEntry(file, 277, kShort, 1, format.samples);
  WriteTiffEntry(file, 279, kLong, 1, static_cast<std::uint32_t>(stripBytes));
  WriteTiffEntry(file, 282, kRational, 1, xResolutionAt);
  WriteTiffEntry(file, 283, kRational, 1, yResolutionAt);
  WriteTiffEntry(file, 296, kShort, 1, 2);
  file.WriteValue(0, 4);
  if (rgb) {
    for (int i = 0; i < 3; ++i) file.WriteValue(8, 2);
  }
  for (int i = 0; i < 2; ++i) {
    file.WriteValue(static_cast<std::uint32_t>(dpi), 4);
    file.WriteValue(1, 4);
  }
  std::vector<std::uint8_t> row(static_cast<std::size_t>(format.rowBytes));
  for (std::int32_t y = 0; y < height && !file.IsWriteFailed(); ++y) {
    convert(plane, y, row.data());
    file.Write(row.data(), format.rowBytes);
    ReportProgressRatio(progress, y, height);
  }
  return file.Close();
}

}  // namespace

void WriteTiffEntry(CFileSeek& file, std::uint16_t tag, std::uint16_t type, std::uint32_t count,
                    std::uint32_t value) {
  std::uint8_t entry[12];
  PutU16LE(entry, tag);
  PutU16LE(entry + 2, type);
  PutU32LE(entry + 4, count);
  PutU32LE(entry + 8, value);
  file.Write(entry, sizeof entry);
}

bool WriteTiff24(CImageTile32& plane, int dpi, const std::u16string& path,
                 const TProgressCallback& progress) {
  return WriteTiff(
      plane, dpi, path, progress, {2, 3, 8, std::int64_t{plane.GetWidth()} * 3},
      [](CImageTile32& p, std::int32_t y, std::uint8_t* out) { ReadRowOnWhite(p, y, out, TRowOrder::Rgb); });
}

bool WriteTiff8(CImageTile8& plane, int dpi, const std::u16string& path, const TProgressCallback& progress) {
  return WriteTiff(plane, dpi, path, progress, {0, 1, 8, std::int64_t{plane.GetWidth()}},
                   [](CImageTile8& p, std::int32_t y, std::uint8_t* out) { ReadRowInk(p, y, out); });
}

bool WriteTiff1(CImageTile1& plane, int dpi, const std::u16string& path, const TProgressCallback& progress) {
  // Rows are padded to whole bytes: a width of 9 gives (9 + 7) / 8 = 2.
  return WriteTiff(plane, dpi, path, progress, {0, 1, 1, (std::int64_t{plane.GetWidth()} + 7) / 8},
                   [](CImageTile1& p, std::int32_t y, std::uint8_t* out) { ReadRowMsbFirst(p, y, out); });
}

}  // namespace zenk
