// The project file (".frps") on hostile content. Its folder holds one real page, "1.frp", so that a
// page named by the file is found and its summary and thumbnail are read; what loads is walked in
// book order and written back.
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_writer.h"
#include "core/project/manga_project_view.h"
#include "fuzz/support/fuzz_file.h"

namespace {

std::string MakeFolder() {
  const std::string folder = frelin_fuzz::ScratchPath("project");
  ::mkdir(folder.c_str(), 0700);
  zenk::CMangaEngine page(nullptr, nullptr);
  page.NewCanvas(40, 56, zenk::LayerKind::Bit8);
  page.SetDpi(150);
  zenk::CImage32 thumbnail;
  thumbnail.Resize(20, 28);
  zenk::TDocSaveOption option;
  option.thumbnail = &thumbnail;
  zenk::SaveFrpDocument(page, frelin_fuzz::Wide(folder + "/1.frp"), option);
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = MakeFolder();
  static const std::string path = folder + "/book.frps";
  frelin_fuzz::WriteScratch(path, data, size);
  zenk::CMangaProjectView project;
  bool missing = false;
  if (!project.LoadFile(frelin_fuzz::Wide(path), missing)) return 0;
  project.GetRowCount();
  for (std::int32_t i = 0; i < project.GetPageCount(); ++i) {
    project.GetPartner(i);
    project.IsLeftPage(i);
    project.IsSpread(i);
    project.IsCovered(i);
  }
  project.SetProjectPath(frelin_fuzz::Wide(folder + "/back.frps"));
  project.SaveFile();
  return 0;
}
