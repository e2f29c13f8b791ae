#pragma once
// The pixels of the raster and text layers of a document being read: every layer's tiles decoded and
// every pixel chunk checked against its checksum in one batch on the workers. A raster layer on the tile
// grid (`MakesLevels`) is made ready in the same batch: the bulk of its levels in the jobs that decode
// its tiles, each right after the tiles it reads while they are in the core's cache, and the rest of
// its derived images (`EndRefreshAll`) by its last job, while the other layers go on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/packer.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/native/tile_chunk.h"

namespace zenk {

class CPixelBatch {
 public:
  CPixelBatch();
  ~CPixelBatch();
  CPixelBatch(const CPixelBatch&) = delete;
  CPixelBatch& operator=(const CPixelBatch&) = delete;

  /// Takes the layer's pixel chunk; false for a missing chunk. A chunk stored compressed is inflated,
  /// checked and decoded at once (false when it is refused).
  bool Add(CMangaLayer& layer, const CPackerDecode& chunks, const std::string& name);
  /// Checks every chunk whole, then decodes every tile and checks every checksum. False when the tile
  /// reader refuses a chunk, a block does not decompress, a tile cannot be had or a checksum is wrong;
  /// the layers' planes then hold what they hold, for the caller to drop.
  bool Decode();
  /// Whether `Decode` makes the layer ready. Its halftone and thumbnail sizes must be set before.
  static bool MakesLevels(const CMangaLayer& layer);
  /// Whether `Decode` made the layer ready: its levels, edge effect, thumbnails and halftone.
  bool IsLayerReady(const CMangaLayer& layer) const;

 private:
  struct TLayerPixels;
  std::vector<std::unique_ptr<TLayerPixels>> layers_;
};

}  // namespace zenk
