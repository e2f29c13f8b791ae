#pragma once
// What the document targets do with a native file once it stands on disk: every way the program reads
// one (open, import into an open document, the summary, the thumbnail).
#include <string>

#include "core/engine/manga_engine.h"
#include "core/fileio/native/document_reader.h"

namespace frelin_fuzz {

inline void ReadDocumentEveryWay(const std::u16string& path) {
  zenk::TDocLoadResult result;
  auto engine = zenk::LoadFrpDocument(path, nullptr, nullptr, result);
  zenk::CMangaEngine target(nullptr, nullptr);
  target.NewCanvas(16, 16, zenk::LayerKind::Bit8);
  zenk::LoadFrpDocument(path, target, zenk::TMangaLoadInfo(true), result);
  zenk::TDocumentInfo info;
  zenk::LoadFrpDocumentInfo(path, info);
  zenk::CImage32 thumbnail;
  zenk::LoadFrpThumbnail(path, thumbnail);
}

}  // namespace frelin_fuzz
