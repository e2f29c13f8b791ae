#pragma once
// Reads PNG files through libpng. `Open` checks the signature and reads the header; one of the pixel
// readers then delivers the picture as a colour image or, for grey files, as 8-bit ink. libpng's
// errors end the call with false and never leave the decoder half destroyed.
//
// Every colour type and depth is read, interlaced too; 16-bit samples are cut to 8. A transparency
// chunk (palette alphas or a grey or RGB colour key) becomes the picture's alpha. The resolution is
// the physical one of a pHYs chunk in pixels per metre, 600 dpi when the file has none.
#include <cstdint>
#include <string>

#include "core/base/file_seek.h"
#include "core/base/progress.h"
#include "core/raster/pixel/image32.h"
#include "core/raster/pixel/image8.h"

struct png_struct_def;
struct png_info_def;

namespace zenk {

class CPngDecoder {
 public:
  CPngDecoder() = default;
  ~CPngDecoder();
  CPngDecoder(const CPngDecoder&) = delete;
  CPngDecoder& operator=(const CPngDecoder&) = delete;

  /// False for a file that cannot be opened, has no PNG signature or a damaged header.
  bool Open(const std::u16string& path);

  int GetDpi() const { return dpi_; }
  /// Bits per pixel delivered: 8 (grey or palette index), 24 (RGB) or 32 (with alpha).
  int GetBpp() const { return bpp_; }
  int GetColorType() const { return colorType_; }
  /// The header's bits per sample: 1, 2, 4, 8 or 16.
  int GetBitDepth() const { return bitDepth_; }
  /// The file carries transparency: an alpha channel or a transparency chunk.
  bool HasTransparency() const { return bpp_ == 32; }
  std::uint32_t GetWidth() const { return width_; }
  std::uint32_t GetHeight() const { return height_; }
  int GetInterlace() const { return interlace_; }
  png_struct_def* GetPngStruct() const { return png_; }
  png_info_def* GetPngInfo() const { return info_; }

  /// After `Open` or a pixel reader failed: whether it was because the file ends before its picture.
  bool EndedEarly() const;

  /// Called by the pixel readers once every row was read, so that the destructor finishes the file.
  void MarkPixelsRead() { pixelsRead_ = true; }
  int GetChannels() const { return channels_; }

 private:
  bool ReadHeader();

  CFileSeek file_;
  png_struct_def* png_ = nullptr;
  png_info_def* info_ = nullptr;
  int dpi_ = 0;
  int bpp_ = 0;
  std::uint32_t width_ = 0;
  std::uint32_t height_ = 0;
  int colorType_ = 0;
  int bitDepth_ = 0;
  int channels_ = 0;  // samples a delivered pixel holds
  int interlace_ = 0;
  std::int64_t fileBytes_ = 0;
  bool pixelsRead_ = false;
};

/// The picture as 0xAARRGGBB pixels; palette files through their palette, opaque.
bool ReadPngToImage32(CPngDecoder& decoder, CImage32* image, const TProgressCallback& progress);
/// An 8-bit grey file as ink: 255 - grey.
bool ReadPngToImage8(CPngDecoder& decoder, CImage8* image, const TProgressCallback& progress);

}  // namespace zenk
