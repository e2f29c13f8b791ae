/*
 * Decodes a PNG file in two stages. Open checks the file, reads its header and sets the libpng
 * transformations that bring samples to 8 bits; a pixel reader then pulls the rows through
 * ReadRows and converts them. libpng consumes the file as it goes, so a decoder serves one file
 * and one pixel reader. The readers fill a local image and assign it to the caller's only after
 * the last row, so a damaged file leaves the caller's image as it was.
 */
#include "core/fileio/pictures/png_decoder.h"

#include <png.h>

#include <sys/types.h>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include "core/fileio/pictures/picture_limits.h"

namespace zenk {

namespace {

// libpng reports errors by a long jump. Each call that may fail runs in one of these small functions,
// whose frames hold nothing with a destructor, so the jump skips no clean-up.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) {
  // libpng requires that an error handler does not return. The jump target is valid only while the
  // guarded function that set it is still running.
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// Reads the chunks before the image data. setjmp gives 0 on the direct call and 1 when OnPngError
// jumps back, which becomes the false result.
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

// Runs all the interlace passes itself, so `rows` must point to every row of the picture.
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

// Filled in two steps: GuardedHeader takes the file's own values, then GuardedSetup adds the
// channels left after the transformations. A file without a usable resolution keeps the 600 dpi.
struct THeader {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int colorType = 0;
  int interlace = 0;
  int channels = 0;  // delivered
  int dpi = 600;
};

// The samples a pixel of the file holds before any transformation.
int FileChannels(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return 4;
    default:
      return 1;
  }
}

// Deflate packs at most 1032 bytes into one, so a file shorter than its rows at that ratio cannot
// hold the picture its header claims; it is refused before the picture is allocated.
bool CanHoldRows(const THeader& h, std::int64_t fileBytes) {
  // The added byte is the filter type before each row. A 100 x 100 RGB file at 8 bits needs 301
  // bytes a row, 30100 in all, so a file of 25 bytes (limit 29896) is refused and one of 26 (limit
  // 30928) passes.
  const std::int64_t rowBytes =
      (static_cast<std::int64_t>(h.width) * FileChannels(h.colorType) * h.depth + 7) / 8 + 1;
  return rowBytes * static_cast<std::int64_t>(h.height) <= fileBytes * 1032 + 4096;
}

bool GuardedHeader(png_structp png, png_infop info, THeader& h) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_get_IHDR(png, info, &h.width, &h.height, &h.depth, &h.colorType, &h.interlace, nullptr, nullptr);
  png_uint_32 x = 0;
  png_uint_32 y = 0;
  int unit = 0;
  // Only the horizontal density counts, and only when its unit is the metre: 11811 pixels per
  // metre give 299.9994, rounded to 300 dpi.
  if (png_get_pHYs(png, info, &x, &y, &unit) != 0 && unit == PNG_RESOLUTION_METER && x > 0) {
    h.dpi = static_cast<int>((static_cast<double>(x) * 0.0254) + 0.5);
  }
  return true;
}

// The transformations must be requested before png_read_update_info, and the channels asked for
// after it, since a transparency chunk adds one: grey becomes 2 channels, RGB 4.
bool GuardedSetup(png_structp png, png_infop info, THeader& h) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_strip_16(png);
  // Gives each 1, 2 or 4-bit sample a byte of its own without scaling, as palette indexes need.
  // Grey levels are scaled by the next step, so a 4-bit 7 becomes 119.
  png_set_packing(png);
  if (h.colorType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
  // Palette alphas and colour keys become an alpha channel; a palette file is then delivered as RGBA.
  if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) png_set_tRNS_to_alpha(png);
  if (h.interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  png_read_update_info(png, info);
  h.channels = png_get_channels(png, info);
  return true;
}

// Hands the decoded rows to `convert` (y, row bytes), row by row for plain files; an interlaced file
// needs all its rows at once.
template <class Convert>
bool ReadRows(CPngDecoder& decoder, std::size_t rowBytes, Convert&& convert) {
  // `rowBytes` must equal the size of a row after GuardedSetup, because libpng writes whole rows
  // into these buffers without knowing their length.
  png_structp png = decoder.GetPngStruct();
  const std::uint32_t height = decoder.GetHeight();
  if (decoder.GetInterlace() != PNG_INTERLACE_NONE) {
    std::vector<png_byte> block(rowBytes * height);
    std::vector<png_bytep> rows(height);
    for (std::uint32_t y = 0; y < height; ++y) rows[y] = block.data() + rowBytes * y;
    if (!GuardedReadImage(png, rows.data())) return false;
    for (std::uint32_t y = 0; y < height; ++y) convert(y, rows[y]);
  } else {
    // One buffer serves all rows, so `convert` must be done with a row when it returns.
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
  // `file_` is a member and outlives this body, so libpng can still read from it here.
  if (png_ != nullptr) {
    // The end of the file is read only after complete pixels; a damaged file has nothing left to read.
    if (pixelsRead_) GuardedReadEnd(png_, info_);
    png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
  }
}

bool CPngDecoder::Open(const std::u16string& path) {
  // Once the libpng structure exists, the decoder cannot be opened again, even if that attempt
  // failed. The failures below leave what was created to the destructor.
  if (png_ != nullptr || !file_.OpenRead(path)) return false;
  png_byte signature[8] = {};
  if (!file_.Read(signature, 8) || png_sig_cmp(signature, 0, 8) != 0) return false;
  // libpng is not told that the signature was read, so it expects to find it again at the start.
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
  // The size feeds the check in CanHoldRows. The position must be back at the start before libpng
  // reads.
  fileBytes_ = ::fseeko(file_.GetFile(), 0, SEEK_END) == 0 ? ::ftello(file_.GetFile()) : 0;
  if (fileBytes_ <= 0 || ::fseeko(file_.GetFile(), 0, SEEK_SET) != 0) return false;
  png_init_io(png_, file_.GetFile());
  if (!GuardedReadInfo(png_, info_)) return false;
  return ReadHeader();
}

bool CPngDecoder::EndedEarly() const {
  // libpng reads the file through stdio, which marks the end when a read comes short.
  return file_.GetFile() != nullptr && std::feof(file_.GetFile()) != 0;
}

bool CPngDecoder::ReadHeader() {
  THeader h;
  if (!GuardedHeader(png_, info_, h)) return false;
  // The sides are checked first, which also keeps the products in CanHoldRows within 64 bits.
  if (!IsPictureSizeSound(h.width, h.height) || !CanHoldRows(h, fileBytes_)) return false;
  if (!GuardedSetup(png_, info_, h)) return false;
  width_ = h.width;
  height_ = h.height;
  colorType_ = h.colorType;
  bitDepth_ = h.depth;
  interlace_ = h.interlace;
  channels_ = h.channels;
  dpi_ = h.dpi;
  // Two channels count as 32 bits although such a row holds two bytes a pixel, so step through
  // rows by GetChannels, not by GetBpp.
  switch (channels_) {
    case 1:
      bpp_ = 8;
      break;
    case 3:
      bpp_ = 24;
      break;
    case 2:
    case 4:
      bpp_ = 32;
      break;
    default:
      return false;
  }
  return true;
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
    // All 256 byte values get an entry, so an index past the palette's end gives opaque black
    // instead of reading beyond the palette.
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
  const auto samples = static_cast<std::size_t>(decoder.GetChannels());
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
            // Grey with alpha: grey 0x80 and alpha 0x40 give 0x40808080.
            pixel =
                (std::uint32_t{p[1]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[0]} << 8) | p[0];
          }
          out[x] = pixel;
        }
        ReportProgressRatio(progress, y, height);
      });
  // Assign runs only if every row was read.
  return ok && image->Assign(result);
}

// A palette file can also have one channel, but its bytes are indexes and not grey levels, hence
// the test of the colour type. Grey with a colour key has two channels by now and is refused too.
bool ReadPngToImage8(CPngDecoder& decoder, CImage8* image, const TProgressCallback& progress) {
  if (decoder.GetPngStruct() == nullptr || decoder.GetPngInfo() == nullptr || image == nullptr ||
      decoder.GetChannels() != 1 || decoder.GetColorType() != PNG_COLOR_TYPE_GRAY) {
    return false;
  }
  const auto width = static_cast<std::int32_t>(decoder.GetWidth());
  const auto height = static_cast<std::int32_t>(decoder.GetHeight());
  CImage8 result;
  if (!result.Resize(width, height)) return false;
  const bool ok =
      ReadRows(decoder, static_cast<std::size_t>(width), [&](std::uint32_t y, const png_byte* row) {
        std::uint8_t* out = result.PixelAt(0, static_cast<std::int32_t>(y));
        // White paper, 255, becomes ink 0, and black becomes 255.
        for (std::int32_t x = 0; x < width; ++x) out[x] = static_cast<std::uint8_t>(255 - row[x]);
        ReportProgressRatio(progress, y, height);
      });
  return ok && image->Assign(result);
}

}  // namespace zenk
