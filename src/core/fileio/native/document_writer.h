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
#include <vector>

#include "core/raster/pixel/image32.h"

namespace zenk {

class CFileReplace;
class CMangaEngine;
class CMangaLayer;

/// Each layer's tile chunk, in layer order (empty for kinds without pixels).
using TLayerTiles = std::vector<std::vector<std::uint8_t>>;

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

/// Whether the layer's pixels are stored in a tile chunk (the raster kinds and text).
bool HasTileChunk(const CMangaLayer& layer);
/// The layer's tile chunk as the writers store it, after freeing its empty tiles.
std::vector<std::uint8_t> EncodeLayerTiles(CMangaLayer& layer);
/// Writes and syncs the packed form from tiles encoded beforehand into a file the caller commits. The
/// document's revision and creation time stay as they are: autosave writes this way.
bool WritePackedDocument(const CMangaEngine& engine, const TLayerTiles& tiles, const TDocSaveOption& option,
                         CFileReplace& file);

/// The ".frlbin" beside a ".frl": the same path with "bin" added.
std::u16string BinaryPathOf(const std::u16string& xmlPath);
bool IsPackedDocumentPath(const std::u16string& path);

}  // namespace zenk
