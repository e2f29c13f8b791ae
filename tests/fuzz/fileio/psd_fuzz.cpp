// The PSD readers on hostile files: the merged picture in both depths, the thumbnail resource and the
// layered import into a document.
#include <cstdint>
#include <string>

#include "core/engine/manga_engine.h"
#include "core/fileio/pictures/jpeg_codec.h"
#include "core/fileio/psd/psd_layered.h"
#include "core/fileio/psd/psd_merged.h"
#include "fuzz/support/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string narrow = frelin_fuzz::ScratchPath("picture.psd");
  static const std::u16string path = frelin_fuzz::Wide(narrow);
  frelin_fuzz::WriteScratch(narrow, data, size);
  zenk::CImage32 colour;
  zenk::CImage8 grey;
  zenk::CImage1 bits;
  int w = 0, h = 0;
  zenk::ReadPsdMerged32(path, colour);
  zenk::ReadPsdMerged8(path, &grey, &bits);
  zenk::LoadPsdPreview(path, colour, w, h, zenk::DecodeJpegFromMemory);
  zenk::CMangaEngine engine(nullptr, nullptr);
  zenk::ReadPsdLayered(path, engine, true, false, nullptr);
  return 0;
}
