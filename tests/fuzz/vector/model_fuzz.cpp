// The 3D model readers (".obj" with FRELIN_MODEL_OBJ, ".mqo" otherwise) on hostile text: a face they
// accept names only vertices that exist, and the import into a scene's list survives what they accept.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/vector/scene3d/model_import.h"
#include "fuzz/support/fuzz_file.h"

#ifdef FRELIN_MODEL_OBJ
#define MODEL_PARSE zenk::ParseObjModel
#define MODEL_NAME "model.obj"
#else
#define MODEL_PARSE zenk::ParseMqoModel
#define MODEL_NAME "model.mqo"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  zenk::CVertices3D vertices;
  zenk::CMesh3D faces;
  if (!MODEL_PARSE(text, vertices, faces)) return 0;
  for (std::int32_t i = 0; i < faces.GetCount(); ++i) {
    const zenk::CFace3D& face = *faces.GetFace(i);
    if (face.count != 3 && face.count != 4) std::abort();
    for (std::int32_t k = 0; k < face.count; ++k) {
      if (vertices.GetVertex(face.index[k]) == nullptr) std::abort();
    }
  }
  static const std::string path = frelin_fuzz::ScratchPath(MODEL_NAME);
  frelin_fuzz::WriteScratch(path, data, size);
  zenk::CObjects3DList list;
  zenk::AddModelFromFile(list, frelin_fuzz::Wide(path), 0x808080u);
  return 0;
}
