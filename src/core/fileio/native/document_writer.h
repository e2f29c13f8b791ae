#pragma once
// Writes a document in the native formats: the pair of an XML file ".frl" and its chunk file ".frlbin",
// or the single packed file ".frp". Both hold the same XML (root "Frelin") and the same chunks; the
// layout is described in docs/file-format.md.
//
// A save that fails returns false and leaves the old files, the document and its revision as they were.
// The pair is written as two temporary files that are both synced before either is renamed; the chunk
// file goes first and carries a copy of the XML, so a save cut between the two renames still opens as
// the new document.
#include <cstdint>
#include <string>

#include "core/raster/pixel/image32.h"

namespace zenk {

class CMangaEngine;

struct TDocSaveOption {
  /// Seconds since 1970 (UTC) at the save; the first save also makes it the creation time.
  std::int64_t now = 0;
  /// The page fitted into 256 x 256, rendered by the caller; null or empty writes none.
  const CImage32* thumbnail = nullptr;
};

/// ".frp" by extension (case ignored) writes the packed file, anything else the pair.
bool SaveNativeDocument(CMangaEngine& engine, const std::u16string& path, const TDocSaveOption& option);
bool SaveFrlDocument(CMangaEngine& engine, const std::u16string& path, const TDocSaveOption& option);
bool SaveFrpDocument(CMangaEngine& engine, const std::u16string& path, const TDocSaveOption& option);

/// The ".frlbin" beside a ".frl": the same path with "bin" added.
std::u16string BinaryPathOf(const std::u16string& xmlPath);
bool IsPackedDocumentPath(const std::u16string& path);

}  // namespace zenk
