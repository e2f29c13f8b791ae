/*
 * Keeps a selection mask and the data derived from it in step. A canvas or image-size change runs
 * in a fixed order: the mask is sized and refilled, the mipmap levels are sized to it, levels and
 * thumbnail are rendered, and the outline is built last. Edits made through GetMask are not
 * noticed here, so the code that makes them must ask for the matching refresh and call
 * MarkChanged.
 */
#include "core/engine/manga_select.h"

#include "core/base/clock.h"
#include "core/engine/layer_thumbnail.h"
#include "core/engine/plane_transform.h"
#include "core/raster/geom/rect.h"

namespace zenk {
namespace {

// Sizes the mask to w x h, which empties it; when it held tiles, `restore` then draws the old mask
// (handed over as a copy) back in.
template <class Restore>
void ResizeKeeping(CImageTile8& mask, std::int32_t w, std::int32_t h, Restore restore) {
  if (!mask.HasAnyTile()) {
    mask.Resize(w, h);
    return;
  }
  // Resize empties the mask, so the old tiles must be copied out first.
  CImageTile8 saved;
  saved.CopyFrom(mask);
  mask.Resize(w, h);
  restore(saved);
}

}  // namespace

CMangaSelect::CMangaSelect() {
  mipmap_.SetSource(&mask_);
}

CMangaSelect::~CMangaSelect() = default;

void CMangaSelect::Resize(std::int32_t w, std::int32_t h) {
  mask_.Resize(w, h);
  // The reduced levels follow the mask, or a zoomed-out view and the filter preview read an empty mask.
  mipmap_.ResizeLevels();
}

void CMangaSelect::Clear() {
  mask_.FreeTiles();
  mipmap_.FreeLevelTiles();
  ants_.Clear();
  shapeKind_ = static_cast<std::int32_t>(SelectShape::Empty);
}

void CMangaSelect::ChangeCanvas(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  // With x = 10, the old column 10 becomes column 0.
  ResizeKeeping(mask_, w, h, [&](const CImageTile8& saved) { mask_.CopyPlane(-x, -y, saved); });
  mipmap_.ResizeLevels();
  RefreshAll();
  ants_.Clear();
  ants_.Build(mask_);
}

void CMangaSelect::ResizeScaled(std::int32_t w, std::int32_t h, const TProgressCallback& progress) {
  ResizeKeeping(mask_, w, h, [&](const CImageTile8& saved) {
    ScalePlane8(mask_, saved, saved.GetUsedBounds(), 1, progress);
  });
  // The levels must match the new mask before RefreshAll builds them.
  mipmap_.ResizeLevels();
  RefreshAll();
  ants_.Clear();
  ants_.Build(mask_);
}

void CMangaSelect::ResizeThumbnail() {
  NRECT fit;
  FitRectToAspect(50, 50, mask_.GetWidth(), mask_.GetHeight(), fit);
  // A very narrow mask could round to a side of 0, so each side is at least 1.
  thumbnail_.Resize(fit.w > 0 ? fit.w : 1, fit.h > 0 ? fit.h : 1);
}

void CMangaSelect::ClearThumbnail() {
  thumbnail_.Fill(0);
}

void CMangaSelect::RenderThumbnail(const NRECT* rect) {
  const NRECT whole(0, 0, mask_.GetWidth(), mask_.GetHeight());
  const NRECT& r = rect != nullptr ? *rect : whole;
  ResampleRectFromTile8(thumbnail_, mask_, r.x, r.y, r.w, r.h, 1, {});
}

void CMangaSelect::RefreshAll() {
  mipmap_.BuildLevels();
  RenderThumbnail(nullptr);
}

void CMangaSelect::RefreshRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  NRECT r(x, y, w, h);
  r.AlignToGrid(128);
  mipmap_.BuildPart(r.x, r.y, r.w, r.h);
  RenderThumbnail(&r);
}

void CMangaSelect::RebuildRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  mipmap_.FreeLevelTiles();
  ClearThumbnail();
  RefreshRect(x, y, w, h);
}

void CMangaSelect::ClearDerived() {
  mipmap_.FreeLevelTiles();
  ClearThumbnail();
}

void CMangaSelect::FillDerived() {
  // 255 is the fully selected value, written without reading the mask, so the mask must really be
  // full.
  mipmap_.FillLevels(255);
  thumbnail_.Fill(255);
}

void CMangaSelect::MarkChanged() {
  changed_ = 1;
  changeTime_ = GetTimeMs();
}

std::int64_t CMangaSelect::GetMemorySize() const {
  return mask_.GetTileBytes() + mipmap_.GetLevelBytes();
}

}  // namespace zenk
