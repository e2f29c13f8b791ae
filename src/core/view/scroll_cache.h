#pragma once
// The screen-tile cache of a view: composed tiles of 256 x 256 pixels, keyed by the canvas position of
// their top-left corner and the mip level scale, so that a pan or a repeated paint copies tiles instead
// of walking the layers again. Tiles never hold vector layers. Whoever changes what a tile shows drops
// it through InvalidateRect or Clear.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/raster/geom/rect.h"
#include "core/raster/pixel/image32.h"

namespace zenk {

class CMangaView;

struct TScrollCacheSlot {
  static constexpr std::int32_t kEmptyKey = -999;
  static constexpr double kEmptyScale = 0.99;

  std::int32_t stamp = 0;
  std::int32_t hits = 0;
  std::int32_t index = 0;
  std::int32_t keyX = kEmptyKey;
  std::int32_t keyY = kEmptyKey;
  double keyScale = kEmptyScale;
  std::unique_ptr<CImage32> image;

  bool IsEmpty() const { return image == nullptr; }
  void Empty();
};

/// One tile of a paint through the cache.
struct TScrollCacheStack {
  TScrollCacheSlot* slot = nullptr;
  NRECT rect;
  std::int32_t level = 0;
  double scale = 1.0;
  std::int32_t column = 0;
  std::int32_t row = 0;
  bool hit = false;
  /// No slot could be given: rendered into a temporary image and not kept.
  bool renderDirect = true;
};

class CMangaViewSC {
 public:
  static constexpr std::int32_t kTileSize = 256;
  static constexpr std::int32_t kBatchSize = 12;

  explicit CMangaViewSC(CMangaView* view) : view_(view) {}

  /// Empties every slot; a new capacity gives a new set of empty slots.
  void SetCapacity(std::int32_t n);
  std::int32_t GetCapacity() const { return static_cast<std::int32_t>(slots_.size()); }
  void Clear();
  /// Drops every tile whose grid cell lies in the canvas rectangle widened to that tile grid.
  void InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
  /// Finds the slot of one tile, or gives it one. A queued lookup records a job of this paint and never
  /// evicts: with no empty slot left it returns null and the job renders without being kept.
  TScrollCacheSlot* Lookup(const NRECT& rect, std::int32_t level, double scale, bool& hit, bool queue,
                           std::int32_t column, std::int32_t row);
  /// Fills the composed image (already sized) with the canvas rectangle `area` at the level.
  void Compose(CImage32& composed, const NRECT& area, std::int32_t level, double scale, bool multiThread);

  std::int64_t GetMemoryUsage() const;
  std::int64_t GetMemoryUsage(std::int32_t& used, std::int32_t& capacity) const;
  std::int32_t GetMemoryUsageMiB(std::int32_t& used, std::int32_t& capacity) const {
    return static_cast<std::int32_t>(GetMemoryUsage(used, capacity) / 1048576);
  }
  std::int32_t GetHitPercent() const { return hitPercent_; }
  /// The developer log's line: "SC: " hit percent " % , " megabytes " [MB] , " used "/" capacity " [units]".
  std::u16string GetUsageLine() const;
  /// The tile jobs of the last paint through the cache.
  const std::vector<TScrollCacheStack>& GetJobs() const { return jobs_; }

 private:
  void ComposeQueued(CImage32& composed, std::int32_t offX, std::int32_t offY);

  CMangaView* view_;
  std::vector<TScrollCacheSlot> slots_;
  std::int32_t useCounter_ = 0;
  std::int32_t hitPercent_ = 0;
  std::vector<TScrollCacheStack> jobs_;
};

}  // namespace zenk
