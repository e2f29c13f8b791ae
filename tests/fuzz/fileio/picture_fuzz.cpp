// The picture readers (PNG, BMP, TIFF, JPEG) on the same bytes: none may crash, hang or allocate
// without bound.
#include <cstdint>
#include <string>

#include "core/fileio/pictures/bmp_reader.h"
#include "core/fileio/pictures/jpeg_codec.h"
#include "core/fileio/pictures/png_decoder.h"
#include "core/fileio/pictures/tiff_reader.h"
#include "fuzz/support/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string narrow = frelin_fuzz::ScratchPath("picture");
  static const std::u16string path = frelin_fuzz::Wide(narrow);
  frelin_fuzz::WriteScratch(narrow, data, size);
  // The readers share these images, so a later one may receive an image that an earlier one has
  // already sized and filled.
  zenk::CImage32 colour;
  zenk::CImage8 grey;
  zenk::CImage1 bits;
  int dpi = 0, bpp = 0;
  bool compressed = false, coloured = false;
  {
    // The block ends the decoder's life before the other readers open the same path.
    zenk::CPngDecoder decoder;
    if (decoder.Open(path)) zenk::ReadPngToImage32(decoder, &colour, nullptr);
  }
  // The probe's answer does not choose a reader: each BMP reader also gets files of depths it was
  // not written for.
  zenk::ProbeBmpFile(path, bpp, compressed, coloured);
  zenk::ReadBmpToImage1(bits, path, dpi, nullptr);
  zenk::ReadBmpToImage8(grey, path, dpi, nullptr);
  zenk::ReadBmp8ToImage32(colour, path, dpi, nullptr);
  zenk::ReadBmp24ToImage32(colour, path, dpi, nullptr);
  zenk::ReadTiffFile(&colour, &grey, &bits, dpi, bpp, path, nullptr);
  // JPEG is decoded from the input bytes directly, without the scratch file.
  zenk::DecodeJpegFromMemory(colour, data, static_cast<std::int64_t>(size));
  return 0;
}
