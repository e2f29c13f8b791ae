#include "core/fileio/pictures/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "core/base/file_seek.h"
#include "core/fileio/pictures/memory_message.h"
#include "core/fileio/pictures/picture_limits.h"

namespace zenk {

namespace {

// The codec reports errors by a long jump back into the guarded function that made the call; those
// functions hold nothing with a destructor.
struct TJpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<TJpegError*>(info->err)->jump, 1);
}
void OnJpegMessage(j_common_ptr) {}
void OnJpegTrace(j_common_ptr, int) {}

void InstallErrors(TJpegError& error) {
  jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  error.manager.output_message = OnJpegMessage;
  error.manager.emit_message = OnJpegTrace;
}

class CJpegDecompress {
 public:
  CJpegDecompress() {
    InstallErrors(error_);
    info_.err = &error_.manager;
    created_ = Create(info_, error_);
  }
  ~CJpegDecompress() {
    if (created_) jpeg_destroy_decompress(&info_);
  }
  CJpegDecompress(const CJpegDecompress&) = delete;
  CJpegDecompress& operator=(const CJpegDecompress&) = delete;

  jpeg_decompress_struct& Info() { return info_; }
  TJpegError& Error() { return error_; }
  bool IsCreated() const { return created_; }

 private:
  static bool Create(jpeg_decompress_struct& info, TJpegError& error) {
    if (setjmp(error.jump)) return false;
    jpeg_create_decompress(&info);
    return true;
  }

  jpeg_decompress_struct info_ = {};
  TJpegError error_ = {};
  bool created_ = false;
};

bool GuardedStart(jpeg_decompress_struct& info, TJpegError& error) {
  if (setjmp(error.jump)) return false;
  jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  info.dct_method = JDCT_ISLOW;
  jpeg_calc_output_dimensions(&info);
  return true;
}

bool GuardedDecompress(jpeg_decompress_struct& info, TJpegError& error, std::uint32_t* pixels,
                       std::uint8_t* cmykRow) {
  if (setjmp(error.jump)) return false;
  jpeg_start_decompress(&info);
  const JDIMENSION width = info.output_width;
  while (info.output_scanline < info.output_height) {
    std::uint32_t* out = pixels + static_cast<std::size_t>(info.output_scanline) * width;
    JSAMPROW row = cmykRow != nullptr ? cmykRow : reinterpret_cast<JSAMPROW>(out);
    jpeg_read_scanlines(&info, &row, 1);
    if (cmykRow != nullptr) {
      // Inks are stored inverted (255 = no ink), so the product of ink and key gives the colour.
      const bool inverted = info.saw_Adobe_marker;
      for (JDIMENSION x = 0; x < width; ++x) {
        const std::uint8_t* p = cmykRow + static_cast<std::size_t>(x) * 4;
        std::uint32_t c = p[0], m = p[1], y = p[2], k = p[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        out[x] = 0xFF000000u | ((c * k / 255) << 16) | ((m * k / 255) << 8) | (y * k / 255);
      }
    }
  }
  jpeg_finish_decompress(&info);
  return true;
}

// Huffman coding spends at least one bit on every 8 x 8 block of every component, and no component is
// subsampled by more than 4 in either direction, so a source shorter than that floor cannot hold the
// picture its header claims: it is refused before the picture's size is allocated. Arithmetic coding
// has no such floor.
bool CanHoldPicture(const jpeg_decompress_struct& info, std::int64_t sourceBytes) {
  if (info.arith_code) return true;
  const std::int64_t blocks = ((static_cast<std::int64_t>(info.image_width) + 31) / 32) *
                              ((static_cast<std::int64_t>(info.image_height) + 31) / 32);
  return blocks <= sourceBytes * 8;
}

// Decodes from the source that `attach` installs, `sourceBytes` long.
template <class Attach>
bool Decode(CImage32& image, std::int64_t sourceBytes, Attach&& attach) {
  CJpegDecompress decoder;
  if (!decoder.IsCreated()) return false;
  attach(decoder.Info());
  if (!GuardedStart(decoder.Info(), decoder.Error())) return false;
  const auto width = static_cast<std::int64_t>(decoder.Info().output_width);
  const auto height = static_cast<std::int64_t>(decoder.Info().output_height);
  if (!IsPictureSizeSound(width, height) || !CanHoldPicture(decoder.Info(), sourceBytes)) return false;
  CImage32 result;
  if (!result.Resize(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height))) {
    ShowMemoryMessage(width, height);
    return false;
  }
  std::vector<std::uint8_t> cmykRow;
  if (decoder.Info().out_color_space == JCS_CMYK) cmykRow.resize(static_cast<std::size_t>(width) * 4);
  if (!GuardedDecompress(decoder.Info(), decoder.Error(), result.GetPixels(),
                         cmykRow.empty() ? nullptr : cmykRow.data())) {
    return false;
  }
  result.ApplyPixelOp(1, 0xFF000000u);
  return image.Assign(result);
}

class CJpegCompress {
 public:
  CJpegCompress() {
    InstallErrors(error_);
    info_.err = &error_.manager;
    created_ = Create(info_, error_);
  }
  ~CJpegCompress() {
    if (created_) jpeg_destroy_compress(&info_);
  }
  CJpegCompress(const CJpegCompress&) = delete;
  CJpegCompress& operator=(const CJpegCompress&) = delete;

  jpeg_compress_struct& Info() { return info_; }
  TJpegError& Error() { return error_; }
  bool IsCreated() const { return created_; }

 private:
  static bool Create(jpeg_compress_struct& info, TJpegError& error) {
    if (setjmp(error.jump)) return false;
    jpeg_create_compress(&info);
    return true;
  }

  jpeg_compress_struct info_ = {};
  TJpegError error_ = {};
  bool created_ = false;
};

bool GuardedCompress(jpeg_compress_struct& info, TJpegError& error, const std::uint32_t* pixels,
                     JDIMENSION width, JDIMENSION height, int quality) {
  if (setjmp(error.jump)) return false;
  info.image_width = width;
  info.image_height = height;
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.dct_method = JDCT_ISLOW;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < height) {
    // The codec only reads the rows it is given.
    auto row = reinterpret_cast<JSAMPROW>(
        const_cast<std::uint32_t*>(pixels + std::size_t{info.next_scanline} * width));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

bool GuardedMemoryDest(jpeg_compress_struct& info, TJpegError& error, unsigned char** buffer,
                       unsigned long* size) {
  if (setjmp(error.jump)) return false;
  jpeg_mem_dest(&info, buffer, size);
  return true;
}

}  // namespace

bool LoadJpegFile(CImage32& image, const std::u16string& path) {
  CFileSeek file;
  if (!file.OpenRead(path) || ::fseeko(file.GetFile(), 0, SEEK_END) != 0) return false;
  const std::int64_t bytes = ::ftello(file.GetFile());
  if (bytes <= 0 || ::fseeko(file.GetFile(), 0, SEEK_SET) != 0) return false;
  return Decode(image, bytes, [&](jpeg_decompress_struct& info) { jpeg_stdio_src(&info, file.GetFile()); });
}

bool DecodeJpegFromMemory(CImage32& image, const std::uint8_t* data, std::int64_t size) {
  if (data == nullptr || size <= 0) return false;
  return Decode(image, size, [&](jpeg_decompress_struct& info) {
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  });
}

bool SaveJpegFile(const CImage32* image, const std::u16string& path, std::uint8_t quality) {
  if (image == nullptr) return false;
  CFileSeek file;
  if (!file.OpenWrite(path)) return false;
  CJpegCompress encoder;
  if (!encoder.IsCreated()) return false;
  jpeg_stdio_dest(&encoder.Info(), file.GetFile());
  if (!GuardedCompress(encoder.Info(), encoder.Error(), image->GetPixels(),
                       static_cast<JDIMENSION>(image->GetWidth()),
                       static_cast<JDIMENSION>(image->GetHeight()), quality)) {
    return false;
  }
  if (std::ferror(file.GetFile()) != 0) return false;
  return file.Close();
}

bool EncodeJpegToMemory(const CImage32& image, std::uint8_t quality, std::uint8_t*& data,
                        std::int64_t& size) {
  CJpegCompress encoder;
  if (!encoder.IsCreated()) return false;
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  bool ok = GuardedMemoryDest(encoder.Info(), encoder.Error(), &buffer, &length) &&
            GuardedCompress(encoder.Info(), encoder.Error(), image.GetPixels(),
                            static_cast<JDIMENSION>(image.GetWidth()),
                            static_cast<JDIMENSION>(image.GetHeight()), quality);
  if (!ok) {
    std::free(buffer);  // NOLINT(cppcoreguidelines-owning-memory): the codec's memory destination mallocs it
    return false;
  }
  data = buffer;
  size = static_cast<std::int64_t>(length);
  return true;
}

}  // namespace zenk
