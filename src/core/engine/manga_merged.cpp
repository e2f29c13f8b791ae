/*
 * Keeps a composite of the whole document in 128-pixel tiles, with one flag per tile telling
 * whether it is current. Invalidating only clears flags; RenderNext then composes one stale tile
 * per call and rebuilds the mipmap levels over it. Resize replaces the flags along with the plane,
 * since both share the tile grid.
 */
#include "core/engine/manga_merged.h"

#include <algorithm>

#include "core/engine/manga_engine.h"

namespace zenk {

CMangaEngineMerged::CMangaEngineMerged(CMangaEngine* engine) : engine_(engine) {
  mipmap_.SetSource(&cache_);
}

void CMangaEngineMerged::InvalidateAll() {
  changed_.Union(NRECT(0, 0, engine_->GetWidth(), engine_->GetHeight()));
  InvalidateAllTiles();
}

// The changed area grows even while the cache is disabled; only the flags are skipped then.
void CMangaEngineMerged::InvalidateRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  changed_.Union(NRECT(x, y, w, h));
  InvalidateTiles(x, y, w, h);
}

void CMangaEngineMerged::InvalidateAllTiles() {
  std::fill(valid_.begin(), valid_.end(), false);
}

void CMangaEngineMerged::InvalidateTiles(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  if (!IsEnabled()) return;
  NRECT r(x, y, w, h);
  r.AlignToGrid2(128, 128);
  r.Divide(128);
  const std::int32_t tilesX = GetTilesX();
  for (std::int32_t ty = std::max(r.y, 0); ty < std::min(r.y + r.h, GetTilesY()); ++ty) {
    for (std::int32_t tx = std::max(r.x, 0); tx < std::min(r.x + r.w, tilesX); ++tx)
      valid_[tx + ty * tilesX] = false;
  }
}

bool CMangaEngineMerged::IsComplete() const {
  return IsEnabled() && std::all_of(valid_.begin(), valid_.end(), [](bool v) { return v; });
}

void CMangaEngineMerged::RenderTile(std::int32_t column, std::int32_t row) {
  const std::int64_t bit = column + std::int64_t{row} * GetTilesX();
  if (bit < 0 || bit >= static_cast<std::int64_t>(valid_.size())) return;
  valid_[bit] = true;
  TMangaMergeOption option;
  option.backColor = 0;
  option.drawDraft = 1;
  option.noVectorAA = 1;
  CImage32 image(128, 128);
  engine_->GetRaster().ComposeTile(image, option, column, row);
  // Freed first, so a tile that composes to nothing but zeros keeps no storage.
  cache_.FreeTile(column, row);
  bool any = false;
  for (std::int32_t y = 0; y < 128 && !any; ++y) {
    const std::uint32_t* p = image.PixelAt(0, y);
    any = std::any_of(p, p + 128, [](std::uint32_t v) { return v != 0; });
  }
  if (any) {
    if (CImage32* tile = cache_.GetTileCreate(column, row)) tile->CopyFrom(image);
  }
  // Needed for an empty tile too, or the levels would still show its old pixels.
  mipmap_.BuildPart(128 * column, 128 * row, 128, 128);
}

// False means a tile was rendered, even the last stale one, so completion shows on the next call.
// The percentage is that tile's place in row order: index 30 of 120 gives 25, and it drops back
// when an earlier tile goes stale.
bool CMangaEngineMerged::RenderNext(std::int32_t& percent) {
  percent = 100;
  if (!IsEnabled()) return true;
  const auto stale = std::find(valid_.begin(), valid_.end(), false);
  if (stale == valid_.end()) return true;
  const auto i = static_cast<std::int32_t>(stale - valid_.begin());
  RenderTile(i % GetTilesX(), i / GetTilesX());
  percent = static_cast<std::int32_t>(static_cast<double>(i) / valid_.size() * 100);
  return false;
}

void CMangaEngineMerged::Resize(std::int32_t width, std::int32_t height) {
  cache_.Resize(width, height);
  mipmap_.SetSource(&cache_);
  mipmap_.ResizeLevels();
  valid_.assign(static_cast<std::size_t>(cache_.GetTilesX()) * cache_.GetTilesY(), false);
}

}  // namespace zenk
