/*
 * Builds the picture of a canvas area from square tiles, rendering those it does not hold and
 * copying the rest. `Compose` lays a tile grid over the area and asks `Lookup` for each cell. In
 * the threaded path the lookups first fill `jobs_`, then `ComposeQueued` renders and copies them;
 * in the other path each tile is looked up, rendered and copied before the next. Slots are shared
 * by successive paints and ranked by a use counter.
 */
#include "core/view/scroll_cache.h"

#include <algorithm>

#include "core/base/number_text.h"
#include "core/base/parallel.h"
#include "core/view/manga_view.h"
#include "core/view/view_draw.h"

namespace zenk {

void TScrollCacheSlot::Empty() {
  // The image and the keys must go together: `IsEmpty` looks at the image, while `InvalidateRect`
  // recognises an unused slot by its key.
  image.reset();
  stamp = 0;
  keyX = keyY = kEmptyKey;
  keyScale = kEmptyScale;
}

void CMangaViewSC::SetCapacity(std::int32_t n) {
  useCounter_ = 0;
  // An unchanged capacity keeps the slot block and only empties it. A changed one replaces the
  // block, so slot pointers from `Lookup` or in `jobs_` must not be used afterwards.
  if (n == GetCapacity()) {
    Clear();
    return;
  }
  slots_.clear();
  slots_.resize(static_cast<std::size_t>(std::max(n, 0)));
  for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].index = static_cast<std::int32_t>(i);
}

void CMangaViewSC::Clear() {
  useCounter_ = 0;
  for (TScrollCacheSlot& slot : slots_) slot.Empty();
}

void CMangaViewSC::InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  for (TScrollCacheSlot& slot : slots_) {
    if (slot.keyX == TScrollCacheSlot::kEmptyKey) continue;
    // Slots may hold tiles of different scales, so the grid is worked out for each: at scale 0.5 a
    // tile spans 512 canvas units. Testing the corner is enough because `Compose` places tile
    // corners on multiples of that step.
    const auto step = static_cast<std::int32_t>(kTileSize / slot.keyScale);
    NRECT r(x, y, w, h);
    r.AlignToGrid2(step, step);
    if (r.Contains(slot.keyX, slot.keyY)) slot.Empty();
  }
}

TScrollCacheSlot* CMangaViewSC::Lookup(const NRECT& rect, std::int32_t level, double scale, bool& hit,
                                       bool queue, std::int32_t column, std::int32_t row) {
  hit = false;
  TScrollCacheStack job;
  job.rect = rect;
  job.level = level;
  job.scale = scale;
  job.column = column;
  job.row = row;
  // Without a slot block the tile is still queued, to be rendered straight into the composed image.
  if (slots_.empty()) {
    if (queue) jobs_.push_back(job);
    return nullptr;
  }
  for (TScrollCacheSlot& slot : slots_) {
    // The scale must match exactly. The level is not compared, so the scale has to identify it.
    if (!slot.IsEmpty() && slot.keyX == rect.x && slot.keyY == rect.y && slot.keyScale == scale) {
      hit = true;
      if (queue) {
        job.slot = &slot;
        job.hit = true;
        job.renderDirect = false;
        jobs_.push_back(job);
      }
      slot.stamp = ++useCounter_;
      ++slot.hits;
      return &slot;
    }
  }
  TScrollCacheSlot* empty = nullptr;
  TScrollCacheSlot* victim = nullptr;
  for (TScrollCacheSlot& slot : slots_) {
    if (slot.IsEmpty()) {
      empty = &slot;
      break;
    }
    // Only an unqueued lookup may take the least recently used slot, as its caller copies each
    // tile before asking for the next. Earlier jobs of a queued paint still point at their slots,
    // and eviction would replace the image under them.
    if (!queue && (victim == nullptr || slot.stamp < victim->stamp)) victim = &slot;
  }
  TScrollCacheSlot* chosen = empty != nullptr ? empty : victim;
  if (chosen == nullptr) {
    if (queue) jobs_.push_back(job);
    return nullptr;
  }
  // The slot gets its key before its pixels exist. The caller must render into the image, since
  // the next lookup of this tile counts as a hit.
  chosen->image = std::make_unique<CImage32>(kTileSize, kTileSize);
  chosen->keyX = rect.x;
  chosen->keyY = rect.y;
  chosen->keyScale = scale;
  chosen->stamp = ++useCounter_;
  chosen->hits = 0;
  if (queue) {
    job.slot = chosen;
    job.renderDirect = false;
    jobs_.push_back(job);
  }
  return chosen;
}

void CMangaViewSC::Compose(CImage32& composed, const NRECT& area, std::int32_t level, double scale,
                           bool multiThread) {
  // Two extra tiles cover the remainder and the part cut off at the start: a width of 1000 gives 5
  // columns, 1280 pixels, enough even when the first tile begins 255 pixels off the image.
  const std::int32_t columns = composed.GetWidth() / kTileSize + 2;
  const std::int32_t rows = composed.GetHeight() / kTileSize + 2;
  const std::int32_t tiles = columns * rows;
  const auto step = static_cast<std::int32_t>(kTileSize / scale);
  const std::int32_t gx = area.x / step * step;
  const std::int32_t gy = area.y / step * step;
  // The grid starts at or before a non-negative area origin, so the offset is zero or negative. At
  // scale 0.5 and `area.x` 700, the step is 512, `gx` is 512 and `offX` is -94.
  const auto offX = static_cast<std::int32_t>(scale * (gx - area.x));
  const auto offY = static_cast<std::int32_t>(scale * (gy - area.y));
  std::int32_t hits = 0;
  jobs_.clear();
  CMangaViewDraw& draw = *view_->GetDraw();
  if (multiThread) {
    for (std::int32_t i = 0; i < tiles; ++i) {
      const std::int32_t c = i % columns;
      const std::int32_t r = i / columns;
      bool hit = false;
      Lookup(NRECT(gx + c * step, gy + r * step, step, step), level, scale, hit, true, c, r);
      if (hit) ++hits;
    }
    ComposeQueued(composed, offX, offY);
  } else {
    CImage32 temporary;
    for (std::int32_t r = 0; r < rows; ++r) {
      for (std::int32_t c = 0; c < columns; ++c) {
        const NRECT rect(gx + c * step, gy + r * step, step, step);
        bool hit = false;
        TScrollCacheSlot* slot = Lookup(rect, level, scale, hit, false, c, r);
        CImage32* tile = slot != nullptr ? slot->image.get() : &temporary;
        if (hit) {
          ++hits;
        } else {
          // Without a slot block (no capacity yet) the tile is rendered and not kept.
          tile->Resize(kTileSize, kTileSize);
          draw.RenderRect(*tile, true, rect, level, scale, true, -1, 0);
        }
        composed.CopyImage(c * kTileSize + offX, r * kTileSize + offY, *tile);
      }
    }
  }
  hitPercent_ = tiles > 0 ? hits * 100 / tiles : 0;
}

void CMangaViewSC::ComposeQueued(CImage32& composed, std::int32_t offX, std::int32_t offY) {
  std::vector<const TScrollCacheStack*> batch;
  // The tile workers read the transform's corners; they are refreshed once, before any starts.
  CMangaViewFloating& floating = *view_->GetFloating();
  if (floating.IsActive() && floating.IsAffineMode()) floating.UpdateCorners();
  // Jobs are taken twelve at a time, so 30 make batches of 12, 12 and 6, less the direct ones.
  // `batch` points into `jobs_`, which must not grow meanwhile.
  for (std::size_t first = 0; first < jobs_.size(); first += kBatchSize) {
    batch.clear();
    const std::size_t last = std::min(jobs_.size(), first + kBatchSize);
    for (std::size_t j = first; j < last; ++j) {
      if (!jobs_[j].renderDirect) batch.push_back(&jobs_[j]);
    }
    RunWorkers(static_cast<int>(batch.size()), [&](int k) {
      const TScrollCacheStack& job = *batch[k];
      TBandJob band;
      // A hit stays in the batch with its rendering skipped, because the copy loop below still has
      // to place it.
      band.skip = job.hit;
      band.index = k;
      band.view = view_;
      band.image = job.slot->image.get();
      band.rect = job.rect;
      band.level = job.level;
      band.scale = job.scale;
      band.skipVector = true;
      band.noRowOffset = true;
      CMangaViewDraw::BandWorker(band);
    });
    for (const TScrollCacheStack* job : batch) {
      composed.CopyImage(job->column * kTileSize + offX, job->row * kTileSize + offY, *job->slot->image);
    }
  }
  // Direct tiles share one temporary image, so they run one after another, each copied out before
  // the next overwrites it.
  CImage32 temporary(kTileSize, kTileSize);
  for (const TScrollCacheStack& job : jobs_) {
    if (!job.renderDirect) continue;
    view_->GetDraw()->RenderRect(temporary, true, job.rect, job.level, job.scale, true, 0, 0);
    composed.CopyImage(job.column * kTileSize + offX, job.row * kTileSize + offY, temporary);
  }
}

std::int64_t CMangaViewSC::GetMemoryUsage(std::int32_t& used, std::int32_t& capacity) const {
  std::int64_t bytes = 0;
  used = 0;
  for (const TScrollCacheSlot& slot : slots_) {
    if (slot.IsEmpty()) continue;
    bytes += slot.image->GetByteSize();
    ++used;
  }
  capacity = GetCapacity();
  return bytes;
}

std::u16string CMangaViewSC::GetUsageLine() const {
  std::int32_t used = 0;
  std::int32_t capacity = 0;
  const std::int32_t megabytes = GetMemoryUsageMiB(used, capacity);
  // The percentage is that of the last `Compose`; `Clear` leaves it standing, while the memory and
  // slot counts are taken now.
  return u"SC: " + IntToWide(hitPercent_) + u" % , " + IntToWide(megabytes) + u" [MB] , " + IntToWide(used) +
         u"/" + IntToWide(capacity) + u" [units]";
}

std::int64_t CMangaViewSC::GetMemoryUsage() const {
  std::int32_t used = 0;
  std::int32_t capacity = 0;
  return GetMemoryUsage(used, capacity);
}

}  // namespace zenk
