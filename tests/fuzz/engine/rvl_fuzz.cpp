// The standalone vector file (".rvl") on hostile content: what the reader accepts is put on a vector
// layer of a small document and drawn, as opening it in the program does.
#include <cstdint>
#include <string>

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/vector/vector_xml.h"
#include "fuzz/support/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = frelin_fuzz::ScratchPath("objects.rvl");
  frelin_fuzz::WriteScratch(path, data, size);
  zenk::CMangaEngine engine(nullptr, nullptr);
  engine.NewCanvas(64, 48, zenk::LayerKind::Bit8);
  zenk::CMangaLayer& layer = *engine.AddVectorLayer(nullptr, false);
  if (zenk::LoadVectorFile(layer.GetVectors(), &engine, frelin_fuzz::Wide(path), nullptr, nullptr)) {
    layer.RefreshAll();
  }
  return 0;
}
