#pragma once
// The merged-image cache: the changed area that tells the navigator its thumbnail is stale, and a tile
// cache of the composited document (off in ordinary use; the benchmark window turns it on).
#include <cstdint>
#include <vector>

#include "core/raster/geom/rect.h"
#include "core/raster/tile/mipmap.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

class CMangaEngine;

class CMangaEngineMerged {
 public:
  explicit CMangaEngineMerged(CMangaEngine* engine);

  bool IsEnabled() const { return enabled_ != 0; }
  void SetEnabled(bool enabled) { enabled_ = enabled ? 1 : 0; }
  /// The area changed since its users last emptied it.
  NRECT& GetChangedRect() { return changed_; }
  void InvalidateAll();
  void InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  void InvalidateAllTiles();
  void InvalidateTiles(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  /// Every tile holds the current composite (never while disabled).
  bool IsComplete() const;
  void RenderTile(std::int32_t column, std::int32_t row);
  /// Renders the first stale tile; true when none was left. `percent` tells how far the cache is.
  bool RenderNext(std::int32_t& percent);
  void Resize(std::int32_t width, std::int32_t height);
  std::int32_t GetTilesX() const { return cache_.GetTilesX(); }
  std::int32_t GetTilesY() const { return cache_.GetTilesY(); }
  CMangaMipmap32& GetMipmap() { return mipmap_; }
  const CImageTile32& GetCache() const { return cache_; }
  std::int64_t GetMemorySize() const { return cache_.GetTileBytes() + mipmap_.GetLevelBytes(); }

 private:
  CMangaEngine* engine_;
  NRECT changed_;
  std::uint8_t enabled_ = 0;
  CImageTile32 cache_;
  CMangaMipmap32 mipmap_;
  std::vector<bool> valid_;
};

}  // namespace zenk
