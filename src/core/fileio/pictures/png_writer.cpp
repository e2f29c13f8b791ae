#include "core/fileio/pictures/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <vector>

#include "core/base/file_seek.h"
#include "core/fileio/pictures/pixel_rows.h"

namespace zenk {

namespace {

// As in the decoder: every libpng call that may jump runs in a frame without destructors.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

bool GuardedWriteHeader(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height, int colorType,
                        int channels) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, width, height, 8, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color_8 significant = {};
  significant.red = significant.green = significant.blue = 8;
  significant.gray = 8;
  if (channels == 4) significant.alpha = 8;
  png_set_sBIT(png, info, &significant);
  png_write_info(png, info);
  png_set_packing(png);
  return true;
}

bool GuardedWriteRow(png_structp png, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_row(png, row);
  return true;
}

bool GuardedWriteEnd(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_end(png, info);
  return true;
}

// Owns the libpng write structures for one file.
class CPngWrite {
 public:
  CPngWrite() {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
  }
  ~CPngWrite() {
    if (png_ != nullptr) png_destroy_write_struct(&png_, info_ != nullptr ? &info_ : nullptr);
  }
  CPngWrite(const CPngWrite&) = delete;
  CPngWrite& operator=(const CPngWrite&) = delete;

  png_structp Png() const { return png_; }
  png_infop Info() const { return info_; }
  bool IsReady() const { return png_ != nullptr && info_ != nullptr; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

template <class Plane, class Convert>
bool WritePng(const std::u16string& path, Plane& plane, const TProgressCallback& progress, int colorType,
              int channels, Convert&& convert) {
  const std::int32_t width = plane.GetWidth();
  const std::int32_t height = plane.GetHeight();
  if (width < 1 || height < 1) return false;
  CFileSeek file;
  if (!file.OpenWrite(path)) return false;
  CPngWrite writer;
  if (!writer.IsReady()) return false;
  png_init_io(writer.Png(), file.GetFile());
  if (!GuardedWriteHeader(writer.Png(), writer.Info(), static_cast<png_uint_32>(width),
                          static_cast<png_uint_32>(height), colorType, channels)) {
    return false;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(channels));
  for (std::int32_t y = 0; y < height; ++y) {
    convert(plane, y, row.data());
    if (!GuardedWriteRow(writer.Png(), row.data())) return false;
    ReportProgressRatio(progress, y, height);
  }
  if (!GuardedWriteEnd(writer.Png(), writer.Info())) return false;
  // libpng writes through the stream, so a full disk shows only in the stream's state.
  if (std::ferror(file.GetFile()) != 0) return false;
  return file.Close();
}

}  // namespace

bool WritePngGray8(const std::u16string& path, CImageTile8& plane, const TProgressCallback& progress) {
  return WritePng(path, plane, progress, PNG_COLOR_TYPE_GRAY, 1, ReadRowInverted);
}

bool WritePngGray1(const std::u16string& path, CImageTile1& plane, const TProgressCallback& progress) {
  return WritePng(path, plane, progress, PNG_COLOR_TYPE_GRAY, 1, ReadRowGrey1);
}

bool WritePngRgb32(const std::u16string& path, CImageTile32& plane, const TProgressCallback& progress) {
  return WritePng(path, plane, progress, PNG_COLOR_TYPE_RGB, 3, ReadRowRgb);
}

bool WritePngRgba32(const std::u16string& path, CImageTile32& plane, const TProgressCallback& progress) {
  return WritePng(path, plane, progress, PNG_COLOR_TYPE_RGB_ALPHA, 4, ReadRowRgba);
}

}  // namespace zenk
