#include "core/fileio/pictures/png_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "core/fileio/pictures/picture_limits.h"

namespace zenk {

namespace {

// libpng reports errors by a long jump. Each call that may fail runs in one of these small functions,
// whose frames hold nothing with a destructor, so the jump skips no clean-up.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

bool GuardedReadInfo(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  return true;
}

bool GuardedReadRows(png_structp png, png_bytepp rows, png_uint_32 count) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_rows(png, rows, nullptr, count);
  return true;
}

bool GuardedReadImage(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

bool GuardedReadEnd(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_end(png, info);
  return true;
}

bool GuardedSetup(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height, int& colorType,
                  int& interlace) {
  if (setjmp(png_jmpbuf(png))) return false;
  int depth = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
  png_set_strip_16(png);
  png_set_packing(png);
  if (colorType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
  if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return true;
}

// Hands the decoded rows to `convert` (y, row bytes), row by row for plain files; an interlaced file
// needs all its rows at once.
template <class Convert>
bool ReadRows(CPngDecoder& decoder, std::size_t rowBytes, Convert&& convert) {
  png_structp png = decoder.GetPngStruct();
  const std::uint32_t height = decoder.GetHeight();
  if (decoder.GetInterlace() != PNG_INTERLACE_NONE) {
    std::vector<png_byte> block(rowBytes * height);
    std::vector<png_bytep> rows(height);
    for (std::uint32_t y = 0; y < height; ++y) rows[y] = block.data() + rowBytes * y;
    if (!GuardedReadImage(png, rows.data())) return false;
    for (std::uint32_t y = 0; y < height; ++y) convert(y, rows[y]);
  } else {
    std::vector<png_byte> row(rowBytes);
    png_bytep rowPointer = row.data();
    for (std::uint32_t y = 0; y < height; ++y) {
      if (!GuardedReadRows(png, &rowPointer, 1)) return false;
      convert(y, row.data());
    }
  }
  decoder.MarkPixelsRead();
  return true;
}

}  // namespace

CPngDecoder::~CPngDecoder() {
  if (png_ != nullptr) {
    // The end of the file is read only after complete pixels; a damaged file has nothing left to read.
    if (pixelsRead_) GuardedReadEnd(png_, info_);
    png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
  }
}

bool CPngDecoder::Open(const std::u16string& path) {
  if (png_ != nullptr || !file_.OpenRead(path)) return false;
  png_byte signature[8] = {};
  if (!file_.Read(signature, 8) || png_sig_cmp(signature, 0, 8) != 0) return false;
  file_.Rewind();
  png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png_ == nullptr) return false;
  info_ = png_create_info_struct(png_);
  if (info_ == nullptr) return false;
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  png_set_crc_action(png_, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
  png_set_option(png_, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
#endif
  png_set_user_limits(png_, kMaxPictureSide, kMaxPictureSide);
  png_init_io(png_, file_.GetFile());
  if (!GuardedReadInfo(png_, info_)) return false;
  return ReadHeader();
}

bool CPngDecoder::ReadHeader() {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  if (!GuardedSetup(png_, info_, width, height, colorType_, interlace_)) return false;
  width_ = width;
  height_ = height;
  dpi_ = 600;
  switch (colorType_) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      bpp_ = 8;
      break;
    case PNG_COLOR_TYPE_RGB:
      bpp_ = 24;
      break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB_ALPHA:
      bpp_ = 32;
      break;
    default:
      return false;
  }
  return IsPictureSizeSound(static_cast<std::int64_t>(width_), static_cast<std::int64_t>(height_));
}

bool ReadPngToImage32(CPngDecoder& decoder, CImage32* image, const TProgressCallback& progress) {
  if (decoder.GetPngStruct() == nullptr || decoder.GetPngInfo() == nullptr || image == nullptr) return false;
  const auto width = static_cast<std::int32_t>(decoder.GetWidth());
  const auto height = static_cast<std::int32_t>(decoder.GetHeight());
  CImage32 result;
  if (!result.Resize(width, height)) return false;
  const int bpp = decoder.GetBpp();
  const int colorType = decoder.GetColorType();
  std::uint32_t table[256];
  if (bpp == 8) {
    png_colorp palette = nullptr;
    int entries = 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
      png_get_PLTE(decoder.GetPngStruct(), decoder.GetPngInfo(), &palette, &entries);
    }
    for (int i = 0; i < 256; ++i) {
      if (colorType == PNG_COLOR_TYPE_GRAY) {
        table[i] = 0xFF000000u | (std::uint32_t(i) << 16) | (std::uint32_t(i) << 8) | std::uint32_t(i);
      } else if (i < entries) {
        table[i] = 0xFF000000u | (std::uint32_t{palette[i].red} << 16) |
                   (std::uint32_t{palette[i].green} << 8) | palette[i].blue;
      } else {
        table[i] = 0xFF000000u;
      }
    }
  }
  const std::size_t samples = bpp == 8 ? 1 : colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : bpp / 8;
  const bool ok =
      ReadRows(decoder, samples * static_cast<std::size_t>(width), [&](std::uint32_t y, const png_byte* row) {
        std::uint32_t* out = result.PixelAt(0, static_cast<std::int32_t>(y));
        for (std::int32_t x = 0; x < width; ++x) {
          const png_byte* p = row + samples * static_cast<std::size_t>(x);
          std::uint32_t pixel = 0;
          if (bpp == 8) {
            pixel = table[p[0]];
          } else if (samples == 3) {
            pixel = 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
          } else if (samples == 4) {
            pixel =
                (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
          } else {
            pixel =
                (std::uint32_t{p[1]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[0]} << 8) | p[0];
          }
          out[x] = pixel;
        }
        ReportProgressRatio(progress, y, height);
      });
  return ok && image->Assign(result);
}

bool ReadPngToImage8(CPngDecoder& decoder, CImage8* image, const TProgressCallback& progress) {
  if (decoder.GetPngStruct() == nullptr || decoder.GetPngInfo() == nullptr || image == nullptr ||
      decoder.GetBpp() != 8 || decoder.GetColorType() != PNG_COLOR_TYPE_GRAY) {
    return false;
  }
  const auto width = static_cast<std::int32_t>(decoder.GetWidth());
  const auto height = static_cast<std::int32_t>(decoder.GetHeight());
  CImage8 result;
  if (!result.Resize(width, height)) return false;
  const bool ok =
      ReadRows(decoder, static_cast<std::size_t>(width), [&](std::uint32_t y, const png_byte* row) {
        std::uint8_t* out = result.PixelAt(0, static_cast<std::int32_t>(y));
        for (std::int32_t x = 0; x < width; ++x) out[x] = static_cast<std::uint8_t>(255 - row[x]);
        ReportProgressRatio(progress, y, height);
      });
  return ok && image->Assign(result);
}

}  // namespace zenk
