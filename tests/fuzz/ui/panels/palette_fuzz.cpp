// The palette files ("palette/<slot>.xml") on hostile content. The reader has no Qt in it, so the
// target builds it alone, without the windows.
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_file.h"
#include "ui/panels/color/palette_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = frelin_fuzz::ScratchPath("palette.xml");
  frelin_fuzz::WriteScratch(path, data, size);
  zenk::TPaletteList list;
  if (zenk::ReadPaletteXml(frelin_fuzz::Wide(path), list)) {
    zenk::WritePaletteXml(frelin_fuzz::Wide(path), list);
  }
  return 0;
}
