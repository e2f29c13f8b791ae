#pragma once
// A packed snapshot of one layer: a copy of everything but its pixels, and the tiles of the plane of
// its kind as a tile stream.
#include <cstdint>
#include <memory>

#include "core/engine/manga_layer.h"
#include "core/engine/undo/tile_packer.h"

namespace zenk {

class CMangaEngine;

class CMangaLayerPacked {
 public:
  CMangaLayerPacked() = default;
  ~CMangaLayerPacked();
  CMangaLayerPacked(const CMangaLayerPacked&) = delete;
  CMangaLayerPacked& operator=(const CMangaLayerPacked&) = delete;

  /// Snapshots `layer`; the copy is bound to `engine`.
  void Pack(const CMangaLayer& layer, CMangaEngine* engine);
  /// Makes `target` the layer that was packed, rebuilding its derived data. Nothing when empty.
  void Unpack(CMangaLayer& target, CMangaEngine* engine) const;
  /// Puts the packed layer back in place of `target`, the same layer as it is now. Its lock and
  /// protect-alpha flags stay as they are: the artist sets them without a step, so no step takes them.
  void UnpackOnto(CMangaLayer& target, CMangaEngine* engine) const;
  void Clear();
  bool IsEmpty() const { return copy_ == nullptr; }
  std::int64_t GetMemorySize() const;

 private:
  std::unique_ptr<CMangaLayer> copy_;
  TilePackMode mode_ = TilePackMode::Snappy;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::unique_ptr<CTilePacker32> packer32_;
  std::unique_ptr<CTilePacker8> packer8_;
  std::unique_ptr<CTilePacker1> packer1_;
};

}  // namespace zenk
