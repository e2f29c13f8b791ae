/*
 * Writes a tile plane to a PNG file by handing the encoder a callback that fetches one row at a
 * time. The four public functions differ in the colour type, the bit depth and the row converter
 * they pass to one shared template, which opens the file, runs the encoder and closes the file.
 * The converter must fill a row in the layout that the colour and bits promise.
 */
#include "core/fileio/pictures/png_writer.h"

#include <cstdio>

#include "core/base/file_seek.h"
#include "core/fileio/pictures/pixel_rows.h"
#include "core/fileio/pictures/png_encoder.h"

namespace zenk {

namespace {

template <class Plane, class Convert>
bool WritePng(const std::u16string& path, Plane& plane, const TProgressCallback& progress, PngColour colour,
              int bits, int dpi, Convert&& convert) {
  const TPngLayout layout{plane.GetWidth(), plane.GetHeight(), colour, bits, dpi};
  // Checked before the file is opened, so an empty plane does not touch the path.
  if (layout.width < 1 || layout.height < 1) return false;
  CFileSeek file;
  if (!file.OpenWrite(path)) return false;
  const bool written = WritePngStream(
      file.GetFile(), layout, [&](std::int32_t y, std::uint8_t* row) { convert(plane, y, row); }, progress);
  // The encoder writes through the stream, so a full disk shows only in the stream's state.
  if (!written || std::ferror(file.GetFile()) != 0) return false;
  // The result of closing is the result of the whole write, so an error that shows only here is
  // still reported.
  return file.Close();
}

}  // namespace

bool WritePngGray8(const std::u16string& path, CImageTile8& plane, const TProgressCallback& progress,
                   int dpi) {
  return WritePng(path, plane, progress, PngColour::Grey, 8, dpi, ReadRowInverted);
}

bool WritePngGray1(const std::u16string& path, CImageTile1& plane, const TProgressCallback& progress,
                   int dpi) {
  return WritePng(path, plane, progress, PngColour::Grey, 1, dpi, ReadRowGrey1);
}

bool WritePngRgb32(const std::u16string& path, CImageTile32& plane, const TProgressCallback& progress,
                   int dpi) {
  return WritePng(path, plane, progress, PngColour::Rgb, 8, dpi, ReadRowRgb);
}

bool WritePngRgba32(const std::u16string& path, CImageTile32& plane, const TProgressCallback& progress,
                    int dpi) {
  return WritePng(path, plane, progress, PngColour::Rgba, 8, dpi, ReadRowRgba);
}

}  // namespace zenk
