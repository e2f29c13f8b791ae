#pragma once
// Reads the native documents (the pair ".frl" + ".frlbin", or the packed ".frp"). A reader distrusts
// its file: a cut or damaged file, halves of two different saves, or values outside the format's
// limits are refused with a reason, and a document is handed out only when all of it was read.
#include <cstdint>
#include <memory>
#include <string>

#include "core/fileio/native/document_format.h"
#include "core/raster/pixel/image32.h"
#include "core/vector/vector_prop.h"

namespace zenk {

class CMangaAlign;
class CMangaEngine;
class CMangaSystem;

/// Opens a document into a new engine bound to `align` and `system`, which the window takes over; null
/// on failure, with the reason in `result`. A pair whose save was cut between its two renames opens as
/// the new document, and its ".frl" is completed.
std::unique_ptr<CMangaEngine> LoadFrpDocument(const std::u16string& path, CMangaAlign* align,
                                              CMangaSystem* system, TDocLoadResult& result);

/// With `info.IsImport()` the file's layers are added above `target`'s own, with new ids, and the first
/// of them becomes active; without it `target` becomes the file's document. Either way `target` is
/// untouched on failure. Its undo history is the caller's.
bool LoadFrpDocument(const std::u16string& path, CMangaEngine& target, const TMangaLoadInfo& info,
                     TDocLoadResult& result);

/// The summary that the open dialog and the project window show, from the XML alone.
struct TDocumentInfo {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t dpi = 0;
  std::int32_t layerCount = 0;
  std::int32_t comicCount = 0;
  /// The frame of the first comic guide; the defaults without one.
  TMangaComicTemplate comic;
};
bool LoadFrpDocumentInfo(const std::u16string& path, TDocumentInfo& info);

/// The thumbnail saved with the document; false when it has none or it cannot be read. Reads the XML
/// and the thumbnail's chunk, not the layers.
bool LoadFrpThumbnail(const std::u16string& path, CImage32& thumbnail);

}  // namespace zenk
