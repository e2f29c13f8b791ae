// Every picture reader on the same bytes: none may crash, hang or allocate without bound. The readers
// take paths, so each input goes through one temporary file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/engine/manga_engine.h"
#include "core/fileio/pictures/bmp_reader.h"
#include "core/fileio/pictures/jpeg_codec.h"
#include "core/fileio/pictures/png_decoder.h"
#include "core/fileio/pictures/tiff_reader.h"
#include "core/fileio/psd/psd_layered.h"
#include "core/fileio/psd/psd_merged.h"

namespace {

const std::u16string& InputPath() {
  static const std::u16string path = [] {
    const std::string narrow = "/tmp/frelin-picture-fuzz-" + std::to_string(::getpid());
    return std::u16string(narrow.begin(), narrow.end());
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string& path = InputPath();
  const std::string narrow(path.begin(), path.end());
  if (FILE* file = std::fopen(narrow.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  zenk::CImage32 colour;
  zenk::CImage8 grey;
  zenk::CImage1 bits;
  int dpi = 0, bpp = 0, w = 0, h = 0;
  bool compressed = false, coloured = false;
  {
    zenk::CPngDecoder decoder;
    if (decoder.Open(path)) zenk::ReadPngToImage32(decoder, &colour, nullptr);
  }
  zenk::ProbeBmpFile(path, bpp, compressed, coloured);
  zenk::ReadBmpToImage1(bits, path, dpi, nullptr);
  zenk::ReadBmpToImage8(grey, path, dpi, nullptr);
  zenk::ReadBmp8ToImage32(colour, path, dpi, nullptr);
  zenk::ReadBmp24ToImage32(colour, path, dpi, nullptr);
  zenk::ReadTiffFile(&colour, &grey, &bits, dpi, bpp, path, nullptr);
  zenk::DecodeJpegFromMemory(colour, data, static_cast<std::int64_t>(size));
  zenk::ReadPsdMerged32(path, colour);
  zenk::ReadPsdMerged8(path, &grey, &bits);
  zenk::LoadPsdPreview(path, colour, w, h, zenk::DecodeJpegFromMemory);
  zenk::CMangaEngine engine(nullptr, nullptr);
  zenk::ReadPsdLayered(path, engine, true, false, nullptr);
  return 0;
}
