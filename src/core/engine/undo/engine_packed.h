#pragma once
// A packed snapshot of a document (every layer and the active selection) or of a run of its layers.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/engine/undo/layer_packed.h"
#include "core/engine/undo/tile_packer.h"

namespace zenk {

class CMangaEngine;

class CMangaEnginePacked {
 public:
  CMangaEnginePacked();
  ~CMangaEnginePacked();
  CMangaEnginePacked(const CMangaEnginePacked&) = delete;
  CMangaEnginePacked& operator=(const CMangaEnginePacked&) = delete;

  void Pack(const CMangaEngine& engine);
  /// Layers a..b only, no selection.
  void PackRange(const CMangaEngine& engine, std::int32_t first, std::int32_t last);
  /// Restores a whole-document snapshot. The document's name, creation time and revision belong to its
  /// file, not to its content, and are left as they are.
  void Unpack(CMangaEngine& engine) const;
  /// Restores snapshot i into layer first + i.
  void UnpackRange(CMangaEngine& engine, std::int32_t first) const;
  void Clear();
  std::int64_t GetMemorySize() const;
  std::int32_t GetCount() const { return count_; }

 private:
  std::unique_ptr<CMangaEngine> structure_;
  std::vector<std::unique_ptr<CMangaLayerPacked>> layers_;
  TilePackMode mode_ = TilePackMode::Snappy;
  std::int32_t count_ = 0;
  std::int32_t activeIndex_ = 0;
  std::unique_ptr<CTilePacker8> selection_;
  std::int32_t selectionWidth_ = 0;
  std::int32_t selectionHeight_ = 0;
  std::int32_t selectionShape_ = 0;
};

}  // namespace zenk
