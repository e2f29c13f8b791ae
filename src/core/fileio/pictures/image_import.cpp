/*
 * Loads a picture file as one 32-bit image, sending each extension to its own decoder. TIFF files
 * go first to the program's reader, whose grey or 1-bit result is spread into colour here, and to
 * libtiff when that reader declines or the picture is not stored upright. BMP files go through the
 * host's codec, which asks a callback for the pixel memory once it knows the size.
 */
#include "core/fileio/pictures/image_import.h"

#include "core/fileio/pictures/jpeg_codec.h"
#include "core/fileio/pictures/memory_message.h"
#include "core/fileio/pictures/picture_limits.h"
#include "core/fileio/pictures/png_decoder.h"
#include "core/fileio/pictures/tiff_decoder.h"
#include "core/fileio/pictures/tiff_reader.h"
#include "core/fileio/psd/psd_merged.h"
#include "core/host/picture_decoder.h"

namespace zenk {

namespace {

// A 1- or 8-bit TIFF shown as the grey it prints as; the layouts our reader does not take through
// libtiff.
bool ReadTiffAsColour(CImage32& image, const std::u16string& path, int& dpi) {
  CImage8 grey;
  CImage1 bits;
  int bpp = 0;
  CImage32 colour;
  // A mirrored or turned file is stood upright by libtiff's reading.
  const std::uint32_t orientation = InspectTiffFile(path).orientation;
  // 0 and values above 8 are no valid orientation and count as upright. For 2 to 8 the test below
  // skips our reader altogether.
  const bool upright = orientation <= 1 || orientation > 8;
  if (!upright || !ReadTiffFile(&colour, &grey, &bits, dpi, bpp, path, nullptr)) {
    TTiffPicture seen;
    if (DecodeTiffPicture(path, image, seen) != PictureProblem::None) return false;
    // The caller's resolution stays when the file gives none.
    const int fileDpi = InspectTiffFile(path).dpi;
    if (fileDpi > 0) dpi = fileDpi;
    return true;
  }
  // `bpp` tells which of the three images was filled: 24 means `colour`, 8 means `grey`, anything
  // else `bits`.
  if (bpp == 24) return image.Assign(colour);
  const std::int32_t width = bpp == 8 ? grey.GetWidth() : bits.GetWidth();
  const std::int32_t height = bpp == 8 ? grey.GetHeight() : bits.GetHeight();
  if (!colour.Resize(width, height)) return false;
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint32_t* out = colour.PixelAt(0, y);
    for (std::int32_t x = 0; x < width; ++x) {
      // Ink is the reverse of light: 8-bit ink 200 becomes 55, so the pixel is 0xFF373737, and a
      // set bit becomes black.
      const std::uint32_t v = bpp == 8 ? 255u - grey.GetPixel(x, y) : (bits.GetPixel(x, y) ? 0u : 255u);
      out[x] = 0xFF000000u | (v << 16) | (v << 8) | v;
    }
  }
  return image.Assign(colour);
}

}  // namespace

// Decodes into `result`, so `image` is touched only by the last step, after the checks have
// passed.
PictureProblem LoadHostPicture(CImage32& image, const std::u16string& path, std::string_view format,
                               TDecodedPicture& seen) {
  CImage32 result;
  std::int64_t wanted = 0;
  bool noMemory = false;
  const auto outcome = HostPictureDecoder().Decode(
      path, format, kMaxPictureSide,
      [&](std::int32_t width, std::int32_t height) -> std::uint32_t* {
        // Stays 0 when the codec never asks for memory, which is reported below as unreadable.
        wanted = std::int64_t{width} * height;
        if (!IsPictureSizeSound(width, height) || !result.Resize(width, height)) {
          ShowMemoryMessage(width, height);
          noMemory = true;
          return nullptr;
        }
        return result.GetPixels();
      },
      seen);
  // Tested before the outcome: returning null from the callback makes the codec stop, and its own
  // result could not tell why.
  if (noMemory) return PictureProblem::NoMemory;
  if (outcome == PictureDecodeResult::Incomplete) return PictureProblem::Incomplete;
  if (outcome != PictureDecodeResult::Decoded || wanted == 0) return PictureProblem::Unreadable;
  // Without alpha in the file the top byte of a pixel means nothing, so it is set to opaque.
  if (!seen.alpha) result.ApplyPixelOp(1, 0xFF000000u);
  return image.Assign(result) ? PictureProblem::None : PictureProblem::NoMemory;
}

bool LoadBmpFile(CImage32& image, const std::u16string& path) {
  TDecodedPicture seen;
  return LoadHostPicture(image, path, "bmp", seen) == PictureProblem::None;
}

// The extension must match exactly, full stop and lower case included; an unknown one gives false.
// `dpi` is set to 600 before anything is opened, and only the PNG and TIFF branches can replace
// it.
bool LoadImageFile(CImage32& image, const std::u16string& path, const std::u16string& ext, int& dpi) {
  dpi = 600;
  if (ext == u".bmp") return LoadBmpFile(image, path);
  if (ext == u".jpg" || ext == u".jpeg") return LoadJpegFile(image, path);
  if (ext == u".png") {
    CPngDecoder decoder;
    if (!decoder.Open(path)) return false;
    dpi = decoder.GetDpi();
    return ReadPngToImage32(decoder, &image, nullptr);
  }
  if (ext == u".psd") return ReadPsdMerged32(path, image);
  if (ext == u".tif" || ext == u".tiff") return ReadTiffAsColour(image, path, dpi);
  return false;
}

}  // namespace zenk
