/*
 * Reads and writes JPEG through libjpeg-turbo, from files or memory. Decoding runs in two guarded
 * stages: the first reads the header, orientation and output size, then Decode checks that size
 * and allocates, and the second fills the pixels, which are finally turned upright. Encoding
 * installs a destination and then runs one guarded function over the rows. Codec errors jump out
 * of the library into the guarded function, so buffers with destructors are owned by the callers
 * and handed in as raw pointers.
 */
#include "core/fileio/pictures/jpeg_codec.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
// After jpeglib.h: the codes of its messages.
#include <jerror.h>

#include "core/base/file_seek.h"
#include "core/fileio/pictures/memory_message.h"
#include "core/fileio/pictures/orientation.h"
#include "core/fileio/pictures/picture_limits.h"

namespace zenk {

namespace {

// The codec reports errors by a long jump back into the guarded function that made the call; those
// functions hold nothing with a destructor.
struct TJpegError {
  // Must stay the first member: the codec hands back a pointer to this manager, and the handlers
  // cast it to the whole TJpegError.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  bool endedEarly;  // the data ended before the picture did; the codec filled the rest in grey
};

// The library expects its error exit never to return; coming back would let it carry on with
// broken state.
[[noreturn]] void OnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<TJpegError*>(info->err)->jump, 1);
}
// Replaces the library's default, which prints the message to stderr.
void OnJpegMessage(j_common_ptr) {}
// Negative levels are warnings, after which the codec goes on decoding. Only the one for data that
// ran out is remembered; the others are ignored.
void OnJpegTrace(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
    reinterpret_cast<TJpegError*>(info->err)->endedEarly = true;
}

constexpr int kExifMarker = JPEG_APP0 + 1;

// The orientation tag (1 to 8) of an Exif block, 1 when it has none.
int ExifOrientation(const jpeg_decompress_struct& info) {
  for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
    const std::uint8_t* d = marker->data;
    const std::size_t n = marker->data_length;
    // 14 bytes are the 6-byte Exif signature and the 8-byte TIFF header after it. Other data can
    // use the same marker, so a block that does not match is skipped and the search goes on.
    if (marker->marker != kExifMarker || n < 14 || std::memcmp(d, "Exif\0\0", 6) != 0) continue;
    const std::uint8_t* tiff = d + 6;
    const std::size_t size = n - 6;
    // Exif starts with "MM" for big-endian numbers or "II" for little-endian ones.
    const bool big = tiff[0] == 'M';
    if (!big && tiff[0] != 'I') continue;
    // Puts together 2 or 4 bytes in the block's byte order: 01 12 read as big-endian and 12 01
    // read as little-endian both give 0x0112.
    const auto number = [&](std::size_t at, int bytes) -> std::uint32_t {
      std::uint32_t value = 0;
      for (int i = 0; i < bytes; ++i)
        value |= std::uint32_t{tiff[at + i]} << (big ? 8 * (bytes - 1 - i) : 8 * i);
      return value;
    };
    const std::uint32_t first = number(4, 4);
    if (first + 2 > size) continue;
    const std::uint32_t count = number(first, 2);
    for (std::uint32_t i = 0; i < count; ++i) {
      // A directory is a 2-byte count followed by 12-byte entries: tag, type, count and value.
      const std::size_t at = first + 2 + std::size_t{i} * 12;
      if (at + 12 > size) break;
      // Tag 0x0112 is the orientation and type 3 a 16-bit number, which fills the first two of the
      // four value bytes in either byte order.
      if (number(at, 2) == 0x0112 && number(at + 2, 2) == 3) {
        const std::uint32_t value = number(at + 8, 2);
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
      }
    }
  }
  return 1;
}

// Turns the decoded picture upright by its orientation tag.
bool TurnUpright(CImage32& image, int orientation) {
  if (orientation <= 1) return true;
  const std::int32_t w = image.GetWidth();
  const std::int32_t h = image.GetHeight();
  // Orientations 5 to 8 include a quarter turn or a transposition, so width and height change
  // places.
  const bool swaps = orientation >= 5;
  CImage32 turned;
  if (!turned.Resize(swaps ? h : w, swaps ? w : h)) return false;
  for (std::int32_t y = 0; y < h; ++y) {
    const std::uint32_t* row = image.PixelAt(0, y);
    for (std::int32_t x = 0; x < w; ++x) {
      // Each stored pixel is sent to its upright place. With orientation 6 and a stored 4 x 3
      // picture, pixel (0, 0) lands at (2, 0) of a 3 x 4 one.
      const auto [tx, ty] = UprightPosition(orientation, w, h, x, y);
      *turned.PixelAt(tx, ty) = row[x];
    }
  }
  return image.Assign(turned);
}

// jpeg_std_error fills in the whole manager, so it has to run before the three handlers are
// replaced.
void InstallErrors(TJpegError& error) {
  jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  error.manager.output_message = OnJpegMessage;
  error.manager.emit_message = OnJpegTrace;
}

// Owns the codec's decompression state together with its error manager. Callers have to check
// IsCreated before they use Info.
class CJpegDecompress {
 public:
  CJpegDecompress() {
    InstallErrors(error_);
    info_.err = &error_.manager;
    // Creating the codec object can itself fail, so it runs guarded, and the error manager must
    // already be in place.
    created_ = Create(info_, error_);
  }
  ~CJpegDecompress() {
    if (created_) jpeg_destroy_decompress(&info_);
  }
  // A copy would keep `info_.err` pointing at the error manager of the first object, and both
  // would release the same codec memory.
  CJpegDecompress(const CJpegDecompress&) = delete;
  CJpegDecompress& operator=(const CJpegDecompress&) = delete;

  jpeg_decompress_struct& Info() { return info_; }
  TJpegError& Error() { return error_; }
  bool IsCreated() const { return created_; }

 private:
  static bool Create(jpeg_decompress_struct& info, TJpegError& error) {
    // setjmp gives 0 when called directly and 1 when OnJpegError jumps back to it, so the error
    // path starts at this return.
    if (setjmp(error.jump)) return false;
    jpeg_create_decompress(&info);
    return true;
  }

  jpeg_decompress_struct info_ = {};
  TJpegError error_ = {};
  bool created_ = false;
};

// The saved markers live until the decompression finishes: the orientation is read here.
bool GuardedStart(jpeg_decompress_struct& info, TJpegError& error, int& orientation) {
  if (setjmp(error.jump)) return false;
  // Must come before the header is read, because the codec drops application markers it was not
  // told to keep. 0xFFFF keeps a block of any length a marker can have.
  jpeg_save_markers(&info, kExifMarker, 0xFFFF);
  jpeg_read_header(&info, TRUE);
  orientation = ExifOrientation(info);
  // The codec turns YCCK into CMYK but neither of them into RGB, so such files come out as CMYK
  // and GuardedDecompress does the rest.
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  info.dct_method = JDCT_ISLOW;
  // Fills in output_width and output_height without starting the decompression, so Decode can
  // check and allocate first.
  jpeg_calc_output_dimensions(&info);
  return true;
}

// `pixels` must hold output_width x output_height values. `cmykRow` is one row of 4 bytes a pixel,
// or null when the codec delivers BGRA.
bool GuardedDecompress(jpeg_decompress_struct& info, TJpegError& error, std::uint32_t* pixels,
                       std::uint8_t* cmykRow) {
  if (setjmp(error.jump)) return false;
  jpeg_start_decompress(&info);
  const JDIMENSION width = info.output_width;
  while (info.output_scanline < info.output_height) {
    // Worked out before the read, because reading a row moves output_scanline on.
    std::uint32_t* out = pixels + static_cast<std::size_t>(info.output_scanline) * width;
    // BGRA rows are decoded straight into the image; CMYK rows need the detour through the buffer.
    JSAMPROW row = cmykRow != nullptr ? cmykRow : reinterpret_cast<JSAMPROW>(out);
    jpeg_read_scanlines(&info, &row, 1);
    if (cmykRow != nullptr) {
      // Inks are stored inverted (255 = no ink), so the product of ink and key gives the colour.
      const bool inverted = info.saw_Adobe_marker;
      for (JDIMENSION x = 0; x < width; ++x) {
        const std::uint8_t* p = cmykRow + static_cast<std::size_t>(x) * 4;
        std::uint32_t c = p[0], m = p[1], y = p[2], k = p[3];
        // Plain inks are brought to the inverted form first. A stored cyan of 200 with a key of
        // 128 then gives red 200 * 128 / 255 = 100.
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
  // One block covers at most 32 x 32 pixels, 8 x 4 each way. A picture of 3200 x 3200 has at least
  // 100 x 100 blocks, so its source needs 10000 bits, or 1250 bytes.
  const std::int64_t blocks = ((static_cast<std::int64_t>(info.image_width) + 31) / 32) *
                              ((static_cast<std::int64_t>(info.image_height) + 31) / 32);
  return blocks <= sourceBytes * 8;
}

// Decodes from the source that `attach` installs, `sourceBytes` long.
template <class Attach>
bool Decode(CImage32& image, std::int64_t sourceBytes, TJpegFacts* facts, Attach&& attach) {
  // Its destructor releases the codec's memory on every return below.
  CJpegDecompress decoder;
  if (!decoder.IsCreated()) return false;
  attach(decoder.Info());
  int orientation = 1;
  // A file that ends before its first scan is refused; `facts` says that it ended early.
  const auto failed = [&] {
    // Kept even on failure, so the caller can tell a file cut short from a damaged one.
    if (facts != nullptr) facts->incomplete = decoder.Error().endedEarly;
    return false;
  };
  if (!GuardedStart(decoder.Info(), decoder.Error(), orientation)) return failed();
  const auto width = static_cast<std::int64_t>(decoder.Info().output_width);
  const auto height = static_cast<std::int64_t>(decoder.Info().output_height);
  if (!IsPictureSizeSound(width, height) || !CanHoldPicture(decoder.Info(), sourceBytes)) return false;
  // Decoding goes into a separate image; `image` is replaced only in the last line, so a failed
  // decode leaves it alone.
  CImage32 result;
  if (!result.Resize(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height))) {
    ShowMemoryMessage(width, height);
    return false;
  }
  std::vector<std::uint8_t> cmykRow;
  // Left empty for BGRA output, which becomes the null pointer that GuardedDecompress goes by.
  if (decoder.Info().out_color_space == JCS_CMYK) cmykRow.resize(static_cast<std::size_t>(width) * 4);
  if (!GuardedDecompress(decoder.Info(), decoder.Error(), result.GetPixels(),
                         cmykRow.empty() ? nullptr : cmykRow.data())) {
    return failed();
  }
  result.ApplyPixelOp(1, 0xFF000000u);
  if (!TurnUpright(result, orientation)) return false;
  if (facts != nullptr) {
    // Can be true on success too: the codec only warns when the data runs out and still completes
    // the rows.
    facts->incomplete = decoder.Error().endedEarly;
    const jpeg_decompress_struct& info = decoder.Info();
    facts->dpi = 0;
    // Unit 1 is dots per inch. Unit 0 gives just the pixel's proportions, so `dpi` stays 0.
    if (info.saw_JFIF_marker && info.X_density > 0 && info.density_unit == 1) facts->dpi = info.X_density;
    if (info.saw_JFIF_marker && info.X_density > 0 && info.density_unit == 2) {
      // Unit 2 is dots per centimetre: 118 * 2.54 = 299.72, rounded to 300.
      facts->dpi = static_cast<int>(std::lround(info.X_density * 2.54));
    }
  }
  return image.Assign(result);
}

// The encoder's counterpart of CJpegDecompress, with the same rules: check IsCreated first, and
// never copy it, since the codec state points at the error manager beside it.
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

// The destination has to be installed before this is called. `pixels` holds `width` x `height`
// values without gaps between rows.
bool GuardedCompress(jpeg_compress_struct& info, TJpegError& error, const std::uint32_t* pixels,
                     JDIMENSION width, JDIMENSION height, int quality, int dpi) {
  if (setjmp(error.jump)) return false;
  info.image_width = width;
  info.image_height = height;
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRA;
  // The defaults depend on the input colour space, so that is set first. They also reset quality,
  // density and DCT method, so those are set afterwards.
  jpeg_set_defaults(&info);
  // TRUE keeps the quantisation values within 8 bits, as baseline JPEG requires.
  jpeg_set_quality(&info, quality, TRUE);
  // The density fields have 16 bits; a value outside the range leaves the defaults, which name no
  // unit.
  if (dpi > 0 && dpi <= 0xFFFF) {
    info.write_JFIF_header = TRUE;
    info.density_unit = 1;  // dots per inch
    info.X_density = static_cast<UINT16>(dpi);
    info.Y_density = static_cast<UINT16>(dpi);
  }
  info.dct_method = JDCT_ISLOW;
  // TRUE writes all the tables, so that the result can be decoded by itself.
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < height) {
    // The codec only reads the rows it is given.
    auto row = reinterpret_cast<JSAMPROW>(
        const_cast<std::uint32_t*>(pixels + std::size_t{info.next_scanline} * width));
    jpeg_write_scanlines(&info, &row, 1);
  }
  // Writes out what is still buffered and the end marker; without it the picture is not complete.
  jpeg_finish_compress(&info);
  return true;
}

// The codec stores the final address and length through `buffer` and `size` when compression
// finishes, so both variables must outlive GuardedCompress.
bool GuardedMemoryDest(jpeg_compress_struct& info, TJpegError& error, unsigned char** buffer,
                       unsigned long* size) {
  if (setjmp(error.jump)) return false;
  jpeg_mem_dest(&info, buffer, size);
  return true;
}

}  // namespace

bool LoadJpegFile(CImage32& image, const std::u16string& path, TJpegFacts* facts) {
  CFileSeek file;
  // The length is needed for the CanHoldPicture test. Afterwards the position goes back to the
  // start, because the codec reads from wherever the stream stands.
  if (!file.OpenRead(path) || ::fseeko(file.GetFile(), 0, SEEK_END) != 0) return false;
  const std::int64_t bytes = ::ftello(file.GetFile());
  if (bytes <= 0 || ::fseeko(file.GetFile(), 0, SEEK_SET) != 0) return false;
  return Decode(image, bytes, facts,
                [&](jpeg_decompress_struct& info) { jpeg_stdio_src(&info, file.GetFile()); });
}

bool DecodeJpegFromMemory(CImage32& image, const std::uint8_t* data, std::int64_t size) {
  if (data == nullptr || size <= 0) return false;
  return Decode(image, size, nullptr, [&](jpeg_decompress_struct& info) {
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  });
}

bool SaveJpegFile(const CImage32* image, const std::u16string& path, std::uint8_t quality, int dpi) {
  if (image == nullptr) return false;
  CFileSeek file;
  if (!file.OpenWrite(path)) return false;
  // Declared after `file`, so the codec state that refers to the stream is destroyed before the
  // stream's owner.
  CJpegCompress encoder;
  if (!encoder.IsCreated()) return false;
  jpeg_stdio_dest(&encoder.Info(), file.GetFile());
  if (!GuardedCompress(encoder.Info(), encoder.Error(), image->GetPixels(),
                       static_cast<JDIMENSION>(image->GetWidth()),
                       static_cast<JDIMENSION>(image->GetHeight()), quality, dpi)) {
    return false;
  }
  // A write error stays marked in the stream; it is tested before Close so that a damaged file
  // does not take the old one's place.
  if (std::ferror(file.GetFile()) != 0) return false;
  return file.Close();
}

// Passes a dpi of 0, so the block carries no resolution. `data` and `size` are set only on
// success.
bool EncodeJpegToMemory(const CImage32& image, std::uint8_t quality, std::uint8_t*& data,
                        std::int64_t& size) {
  CJpegCompress encoder;
  if (!encoder.IsCreated()) return false;
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  bool ok = GuardedMemoryDest(encoder.Info(), encoder.Error(), &buffer, &length) &&
            GuardedCompress(encoder.Info(), encoder.Error(), image.GetPixels(),
                            static_cast<JDIMENSION>(image.GetWidth()),
                            static_cast<JDIMENSION>(image.GetHeight()), quality, 0);
  if (!ok) {
    std::free(buffer);  // NOLINT(cppcoreguidelines-owning-memory): the codec's memory destination mallocs it
    return false;
  }
  // From here the caller owns the block; destroying the encoder does not free it.
  data = buffer;
  size = static_cast<std::int64_t>(length);
  return true;
}

}  // namespace zenk
