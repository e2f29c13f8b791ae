// Reading the merged picture and asking the document what it holds.
#include <algorithm>
#include <cstring>

#include "core/base/parallel.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/raster/blend/blend_pixel.h"
#include "core/raster/tile/tile_blit.h"
#include "core/vector/manga_vector.h"

namespace zenk {
namespace {

// Rows are composed and cached in bands of this many: band b holds rows 64b to 64b + 63.
constexpr std::int32_t kRowBatch = 64;

using TPixelBlend = void (*)(std::uint32_t&, std::uint32_t, std::uint32_t);

// Blend mode -> per-pixel operator; "through" has none.
constexpr TPixelBlend kModeBlends[] = {
    nullptr,
    BlendNormalAlpha32,
    BlendMultiplyAlpha32,
    BlendAddAlpha32,
    BlendInverseAlpha32,
    BlendOverlayAlpha32,
    BlendScreenAlpha32,
    BlendLightenAlpha32,
    BlendDarkenAlpha32,
    BlendDifferenceAlpha32,
    BlendDodgeAlpha32,
    BlendBurnAlpha32,
};

// Gives the colour pickers an opaque answer even where they started from a transparent background.
std::uint32_t OverWhite(std::uint32_t color) {
  std::uint32_t white = 0xFFFFFFFFu;
  BlendNormal32(white, color, 255);
  return white;
}

// Compares all 32 bits, so black or white with any alpha but 255 does not match.
bool IsBlackOrWhite(std::uint32_t color) {
  return color == 0xFF000000u || color == 0xFFFFFFFFu;
}

}  // namespace

std::uint32_t CMangaEngine::BlendPixelByMode(std::int32_t mode, std::uint32_t destination,
                                             std::uint32_t source, std::uint8_t opacity) {
  // A mode outside the table, or the empty slot of "through", leaves the destination as it was.
  if (mode < 0 || mode >= static_cast<std::int32_t>(std::size(kModeBlends)) || kModeBlends[mode] == nullptr) {
    return destination;
  }
  kModeBlends[mode](destination, source, opacity);
  return destination;
}

// Blends one pixel from the bottom layer up without the compositor. Only 32-bit, 8-bit and 1-bit
// layers contribute, and clipping is not consulted, so the result can differ from PickMergedColor,
// which composes a real row.
std::uint32_t CMangaEngine::GetMergedColorAt(std::int32_t x, std::int32_t y) const {
  std::uint32_t r = GetCheckerBG() ? 0u : GetBackgroundArgb();
  if (static_cast<std::uint32_t>(x) >= static_cast<std::uint32_t>(GetWidth()) ||
      static_cast<std::uint32_t>(y) >= static_cast<std::uint32_t>(GetHeight())) {
    // Off the canvas the bare background is returned, which is 0 with the checkerboard on; it is
    // not laid over white.
    return r;
  }
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) {
    const CMangaLayer& layer = *layers_.GetItem(i);
    const std::uint32_t a = layer.GetAlpha();
    if (!IsLayerShown(i) || layer.GetMasking() || a == 0) continue;
    if (animation_.IsEnabled() && !animation_.IsInCurrentFrame(i)) continue;
    const std::int32_t lx = x - layer.GetOffsetX();
    const std::int32_t ly = y - layer.GetOffsetY();
    if (layer.Is32bpp()) {
      const std::uint32_t p = layer.GetTile32().GetPixel(lx, ly);
      // Pixel alpha and layer opacity multiply: 128 and 128 give 128 * 128 / 255 = 64.
      const std::uint32_t o = (p >> 24) * a / 255;
      // The pixel's alpha is in the opacity already; the operator gets it opaque, or it would count twice.
      if (o > 0) r = BlendPixelByMode(layer.GetBlendMode(), r, p | 0xFF000000u, static_cast<std::uint8_t>(o));
    } else if (layer.Is8bpp()) {
      const std::uint32_t o = layer.GetTile8().GetPixel(lx, ly) * a / 255;
      if (o > 0)
        r = BlendPixelByMode(layer.GetBlendMode(), r, layer.GetColor(), static_cast<std::uint8_t>(o));
    } else if (layer.Is1bpp()) {
      if (layer.GetTile1().GetPixel(lx, ly) != 0) {
        r = BlendPixelByMode(layer.GetBlendMode(), r, layer.GetColor(), static_cast<std::uint8_t>(a));
      }
    }
  }
  return OverWhite(r);
}

void CMangaEngine::RenderMergedPreview(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                       std::int32_t tw, std::int32_t th, CImage32& target) const {
  target.Resize(tw, th);
  for (std::int32_t i = 0; i < th; ++i) {
    for (std::int32_t j = 0; j < tw; ++j) {
      // Takes the nearest source pixel: with w = 1000 and tw = 200, column 3 reads x + 15. The
      // product is formed in 64 bits, as j * w could overflow 32.
      target.SetPixel(j, i,
                      GetMergedColorAt(x + static_cast<std::int32_t>(std::int64_t{j} * w / tw),
                                       y + static_cast<std::int32_t>(std::int64_t{i} * h / th)));
    }
  }
}

std::uint32_t CMangaEngine::PickMergedColor(std::int32_t x, std::int32_t y, bool forceBlack,
                                            bool skipDrafts) {
  TMangaMergeOption option;
  option.backColor = GetCheckerBG() ? 0u : GetBackgroundArgb();
  option.halftoneAsGray = 1;
  option.forceBlack = forceBlack ? 1 : 0;
  option.drawDraft = skipDrafts ? 0 : 1;
  // An image one row high makes the band number passed to Compose equal to the row y, while
  // GetMergedRow passes y / 64 with an image 64 rows high.
  CImage32 row(GetWidth(), 1);
  GetRaster().Compose(row, option, y, 0);
  return OverWhite(row.GetPixel(x, 0));
}

std::uint32_t CMangaEngine::GetMergedPixel(std::int32_t x, std::int32_t y) {
  TMangaMergeOption option;
  option.mono = 1;
  option.halftoneAsGray = 1;
  CImage32 row(GetWidth(), 1);
  GetRaster().Compose(row, option, y, 0);
  // Returned as composed, without the step over white that PickMergedColor takes.
  return row.GetPixel(x, 0);
}

// The pointer leads into the row cache, so it holds only until FreeRowBuffers is called or the
// cache is rebuilt. Null means a row off the canvas, or a marked selection asked for when there is
// none.
const std::uint32_t* CMangaEngine::GetMergedRow(std::int32_t y, bool markSelection) {
  if (y < 0 || y >= GetHeight()) return nullptr;
  // A changed canvas height throws away every cached row.
  if (rowCache_.size() != static_cast<std::size_t>(GetHeight())) rowCache_.assign(GetHeight(), {});
  // An empty vector means not composed yet. A cached row comes back as it was stored;
  // markSelection counts only when the band is composed.
  if (!rowCache_[y].empty()) return rowCache_[y].data();
  if (markSelection && GetActiveSelect() == nullptr) return nullptr;
  // Row 130 lies in band 2, so rows 128 to 191 are composed together and the next requests in that
  // band come from the cache.
  const std::int32_t band = y / kRowBatch;
  CImage32 rows(GetWidth(), kRowBatch);
  TMangaMergeOption option;
  option.halftoneAsGray = 1;
  option.backColor = 0;
  GetRaster().Compose(rows, option, band, 0);
  StoreMergedBand(rows, band, markSelection);
  return rowCache_[y].data();
}

void CMangaEngine::StoreMergedBand(CImage32& rows, std::int32_t band, bool markSelection) {
  const std::int32_t top = band * kRowBatch;
  if (markSelection) {
    // The mask's row buffer is shared, so the tint is drawn on this thread.
    TBltOp32 tint;
    tint.op = OpCode(BlendOp::TintGrey);
    // Drawn into the image before the copy below, so the tint becomes part of the cached rows.
    // Callers must have checked that a selection exists, as it is dereferenced here.
    DrawLayerTile8Rect(tint, rows, 0, 0, GetActiveSelect()->GetMask(), 0, top, GetWidth(), kRowBatch);
  }
  // The last band may run past the canvas: at height 150, band 2 starts at 128 and stores just 22
  // rows.
  for (std::int32_t r = 0; r < kRowBatch && top + r < GetHeight(); ++r) {
    auto& cached = rowCache_[static_cast<std::size_t>(top) + static_cast<std::size_t>(r)];
    cached.resize(GetWidth());
    std::memcpy(cached.data(), rows.PixelAt(0, r), sizeof(std::uint32_t) * GetWidth());
  }
}

// Fills the cache ahead of GetMergedRow, several bands in parallel. It does nothing if row y is
// cached already, even when its neighbours are missing.
void CMangaEngine::PrepareMergedRows(std::int32_t y, std::int32_t spread, bool markSelection) {
  if (y < 0 || y >= GetHeight()) return;
  if (rowCache_.size() != static_cast<std::size_t>(GetHeight())) rowCache_.assign(GetHeight(), {});
  if (!rowCache_[y].empty()) return;
  if (markSelection && GetActiveSelect() == nullptr) return;
  const std::int32_t bands = (GetHeight() + kRowBatch - 1) / kRowBatch;
  const std::int32_t band = y / kRowBatch;
  // Each job passes its number to Compose as the last argument, so the number of jobs is capped at
  // kWorkerSlots.
  const std::size_t workers =
      static_cast<std::size_t>(std::clamp(GetProcessorCount(), 1, CMangaLayer::kWorkerSlots));
  // The missing bands nearest to the asked one first, as many as there are workers.
  std::vector<std::int32_t> missing;
  // Searches outward: for band 5 and spread 2 the order is 5, 4, 6, 3, 7, until there is one band
  // per worker.
  for (std::int32_t d = 0; d <= spread && missing.size() < workers; ++d) {
    for (const std::int32_t b : {band - d, band + d}) {
      if (b < 0 || b >= bands || missing.size() >= workers) continue;
      // The first row stands for the whole band, because StoreMergedBand fills all its rows
      // together.
      if (!rowCache_[static_cast<std::size_t>(b) * kRowBatch].empty()) continue;
      // At distance 0 both candidates are the same band; the search keeps it from being composed
      // twice.
      if (std::find(missing.begin(), missing.end(), b) == missing.end()) missing.push_back(b);
    }
  }
  std::vector<CImage32> images(missing.size());
  TMangaMergeOption option;
  option.halftoneAsGray = 1;
  option.backColor = 0;
  const auto count = static_cast<int>(missing.size());
  // Each job writes only to its own image. The shared cache is filled afterwards, one band at a
  // time, on the calling thread.
  RunWorkers(
      count,
      [&](int j) {
        images[j].Resize(GetWidth(), kRowBatch);
        GetRaster().Compose(images[j], option, missing[j], 0, j);
      },
      count);
  for (std::size_t j = 0; j < missing.size(); ++j) StoreMergedBand(images[j], missing[j], markSelection);
}

void CMangaEngine::FreeRowBuffers() {
  rowCache_.clear();
  // clear() alone would keep the capacity; this asks for the outer array's memory back as well.
  rowCache_.shrink_to_fit();
}

namespace {

// Takes canvas coordinates and moves them into the layer's own. Text needs a second shift by its
// text offset, and kinds without a case, such as folders, have no ink.
bool HasInkAt(const CMangaLayer& layer, std::int32_t x, std::int32_t y) {
  const std::int32_t lx = x - layer.GetOffsetX();
  const std::int32_t ly = y - layer.GetOffsetY();
  switch (layer.GetKind()) {
    case LayerKind::Bit32:
      return (layer.GetTile32().GetPixel(lx, ly) >> 24) != 0;
    case LayerKind::Bit8:
      return layer.GetTile8().GetPixel(lx, ly) != 0;
    case LayerKind::Bit1:
      return layer.GetTile1().GetPixel(lx, ly) != 0;
    case LayerKind::Text:
      return (layer.GetTile32().GetPixel(lx - layer.GetTextOffsetX(), ly - layer.GetTextOffsetY()) >> 24) !=
             0;
    case LayerKind::Vector:
      return layer.HasVectorInkAt(lx, ly);
    default:
      return false;
  }
}

}  // namespace

bool CMangaEngine::PickLayersAt(std::int32_t x, std::int32_t y, bool skipDrafts,
                                std::vector<std::int32_t>& out) const {
  if (static_cast<std::uint32_t>(x) >= static_cast<std::uint32_t>(GetWidth()) ||
      static_cast<std::uint32_t>(y) >= static_cast<std::uint32_t>(GetHeight())) {
    return false;
  }
  // Goes from the top down, so the first entry is the uppermost layer. Indices are appended to out
  // without clearing it, and the result only tells whether it holds anything, so it should come in
  // empty.
  for (std::int32_t q = layers_.GetCount() - 1; q >= 0; --q) {
    const CMangaLayer& layer = *layers_.GetItem(q);
    if (!IsLayerShown(q) || (skipDrafts && layer.GetDraft()) || layer.GetMasking() || layer.GetAlpha() == 0)
      continue;
    bool found = true;
    const std::int32_t base = GetClipBaseIndex(q, found);
    // A clipped layer shows only where its base does, so the base must be visible and have ink at
    // the same point.
    if (base != -1 && !(layers_.GetItem(base)->IsVisible() && HasInkAt(*layers_.GetItem(base), x, y)))
      continue;
    // Drops a clipping layer that has no base; a layer that does not clip also gets -1 but with
    // found still true.
    if (!found) continue;
    // A material image over the layer is picked where it is opaque.
    std::int32_t item = -1;
    if (layer.GetOverlay().HasItems() && (layer.GetOverlay().PickImagePixel(x, y, item) >> 24) != 0) {
      out.push_back(q);
    } else if (HasInkAt(layer, x, y)) {
      out.push_back(q);
    }
  }
  return !out.empty();
}

// Looks for the nearest layer below with the same parent that can serve as a base. The -1 has two
// meanings, told apart by found: true for a layer that needs no base, false for one that clips but
// has none.
std::int32_t CMangaEngine::GetClipBaseIndex(std::int32_t index, bool& found) const {
  const CMangaLayer* layer = layers_.GetItem(index);
  found = true;
  if (layer == nullptr || !layer->GetClipping()) return -1;
  for (std::int32_t i = index - 1; i >= 0; --i) {
    const CMangaLayer* below = layers_.GetItem(i);
    if (below->GetParentId() == layer->GetParentId() && below->IsClipBase()) return i;
  }
  found = false;
  return -1;
}

std::int32_t CMangaEngine::CountVisibleVectors() const {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) {
    const CMangaLayer& layer = *layers_.GetItem(i);
    // Tests the layer's own visibility, not that of the folders around it.
    if (!layer.IsVector() || !layer.IsVisible()) continue;
    const CMangaVectors& objects = layer.GetVectors();
    for (std::int32_t k = 0; k < objects.GetCount(); ++k) {
      if (objects.GetItem(k)->GetProp().visible) ++count;
    }
  }
  return count;
}

// Answers 32 as soon as one visible layer needs colour, otherwise 8, even if all of them are
// 1-bit.
std::int32_t CMangaEngine::GetRequiredBpp() const {
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) {
    const CMangaLayer& layer = *layers_.GetItem(i);
    if (!layer.IsVisible()) continue;
    if (layer.Is32bpp()) return 32;
    if ((layer.Is1bpp() || layer.Is8bpp()) && !IsBlackOrWhite(layer.GetColor())) return 32;
    if (layer.IsVector()) {
      const CMangaVectors& objects = layer.GetVectors();
      for (std::int32_t k = 0; k < objects.GetCount(); ++k) {
        const TMangaVectorProp& prop = objects.GetItem(k)->GetProp();
        // The alpha is filled in because IsBlackOrWhite compares it too; without it, a black
        // stored as 0 would count as a colour. An image object asks for 32 whatever its colour.
        if (prop.visible && (prop.kind == VectorKind::Image || !IsBlackOrWhite(prop.color | 0xFF000000u)))
          return 32;
      }
    }
  }
  return 8;
}

}  // namespace zenk
