/*
 * Composes the layer stack in horizontal bands and gathers them into images, sparse tile planes or
 * an ink plane. Compose does one band: it walks the layers in list order, lets PlaceLayer choose
 * destination, opacity and operation, draws, closes clip groups and adds the page overlays last.
 * ComposeBands and MergeToTile32 run several Compose calls at once, each with its own worker slot.
 * ComposeBands hands finished bands over on the calling thread, while MergeToTile32 lets workers
 * write into tiles made beforehand. The Merge functions refuse to start while the engine is busy.
 */
#include "core/engine/manga_compositor.h"

#include <algorithm>
#include <vector>

#include "core/base/parallel.h"
#include "core/engine/engine_busy.h"
#include "core/engine/layer_placement.h"
#include "core/engine/manga_engine.h"
#include "core/raster/pixel/luma.h"
#include "core/raster/tile/tile_blit.h"

namespace zenk {
namespace {

// Two rows of 128-pixel tiles. Band i covers tile rows 2i and 2i + 1, so workers on different
// bands never touch the same tile; band 3 holds pixel rows 768 to 1023 and tile rows 6 and 7.
constexpr std::int32_t kBandRows = 256;
constexpr std::int32_t kOpOr = 2;
constexpr std::int32_t kOpNormalUnion = 28;
constexpr std::int32_t kOpInk = 20;

// Draws the band into the plane at (0, top) with op 2 (the plane is empty there) and frees what stayed
// transparent, so the merged plane stays sparse.
void OrBandIntoPlane(CImageTile32& plane, const CImage32& band, std::int32_t top) {
  TBltOp32 orOp;
  orOp.op = kOpOr;
  BlitImage32ToTile32(orOp, plane, 0, top, band);
  plane.FreeEmptyTilesInRect(0, top, plane.GetWidth(), band.GetHeight());
}

// The 8-bit counterpart of OrBandIntoPlane. It may create and free tiles, so it is called from the
// calling thread and not from the workers.
void InkBandIntoPlane(CImageTile8& plane, const CImage32& band, std::int32_t top) {
  TBltOp8 ink;
  ink.op = kOpInk;
  BlitImage32ToTile8(ink, plane, 0, top, band);
  plane.FreeEmptyTilesInRect(0, top, plane.GetWidth(), band.GetHeight());
}

// ORs band `index` into the existing tiles of its two tile rows and marks the tiles that hold no alpha.
void OrBandIntoTiles(CImageTile32& plane, const CImage32& band, std::int32_t index,
                     std::vector<std::uint8_t>& transparent) {
  const std::int32_t tilesX = plane.GetTilesX();
  for (std::int32_t half = 0; half < 2; ++half) {
    const std::int32_t ty = 2 * index + half;
    // The last band may cover one tile row or none.
    if (ty >= plane.GetTilesY()) break;
    for (std::int32_t tx = 0; tx < tilesX; ++tx) {
      CImage32* tile = plane.GetTile(tx, ty);
      if (tile == nullptr) continue;
      const std::int32_t x0 = tx * 128;
      // Clips to the plane's edge and leaves the padding of edge tiles alone: at width 300, tile 2
      // takes 300 - 256 = 44 columns.
      const std::int32_t n = std::min(128, plane.GetWidth() - x0);
      const std::int32_t rows = std::min(128, plane.GetHeight() - ty * 128);
      std::uint32_t alpha = 0;
      for (std::int32_t r = 0; r < rows; ++r) {
        const std::uint32_t* src = band.PixelAt(x0, half * 128 + r);
        std::uint32_t* dst = tile->PixelAt(0, r);
        for (std::int32_t k = 0; k < n; ++k) {
          dst[k] |= src[k];
          // Gathered from the result and not from the band, so a tile that already held visible
          // pixels is not marked for freeing.
          alpha |= dst[k];
        }
      }
      // Only the alpha bytes decide whether a 32-bit tile is empty.
      transparent[half * tilesX + tx] = (alpha >> 24) == 0 ? 1 : 0;
    }
  }
}

// Objects are drawn in band coordinates onto a clear image of the destination's size, which is then
// blended like any layer: the layer offset does not move them.
void DrawVectorLayer(const CMangaLayer& layer, const TMangaMergeOption& option, CImage32& destination,
                     TBltOp32& op, std::int32_t dx, std::int32_t dy) {
  // Leaves before a full-size image is allocated for nothing.
  if (!layer.HasVisibleVector()) return;
  CImage32 objects;
  objects.Resize(destination.GetWidth(), destination.GetHeight());
  objects.Fill(0);
  TVectorDrawParam param;
  InitVectorDrawParam(param);
  param.originX = dx;
  param.originY = dy;
  // Anti-aliased output is the final picture; without it guides and 3D scenes are drawn as on screen.
  param.final = option.noVectorAA == 0;
  param.skipText = option.skipText != 0;
  layer.DrawVectors(objects, param);
  destination.BltImage(op, 0, 0, objects);
}

}  // namespace

bool DrawLayerTile32(TBltOp32& op, CImage32& image, std::int32_t x, std::int32_t y,
                     const CImageTile32& plane) {
  return BltToImage32(op, image, x, y, plane);
}

bool DrawLayerTile8(TBltOp32& op, CImage32& image, std::int32_t x, std::int32_t y, const CImageTile8& plane) {
  return BltToImage32(op, image, x, y, plane);
}

bool DrawLayerTile1Rect(TBltOp32& op, CImage32& image, std::int32_t dstX, std::int32_t dstY,
                        const CImageTile1& plane, std::int32_t srcX, std::int32_t srcY, std::int32_t w,
                        std::int32_t h) {
  return BltToImage32Rect(op, image, dstX, dstY, plane, srcX, srcY, w, h);
}

bool DrawLayerTile8Rect(TBltOp32& op, CImage32& image, std::int32_t dstX, std::int32_t dstY,
                        const CImageTile8& plane, std::int32_t srcX, std::int32_t srcY, std::int32_t w,
                        std::int32_t h) {
  return BltToImage32Rect(op, image, dstX, dstY, plane, srcX, srcY, w, h);
}

bool DrawLayerTile1(TBltOp32& op, CImage32& image, std::int32_t x, std::int32_t y, const CImageTile1& plane) {
  return DrawLayerTile1Rect(op, image, x, y, plane, 0, 0, plane.GetWidth(), plane.GetHeight());
}

void CMangaEngineRaster::Compose(CImage32& band, const TMangaMergeOption& option, std::int32_t bandIndex,
                                 std::int32_t dx, int slot) {
  CMangaEngine& engine = *engine_;
  // Moves document rows into the band: band 2 of height 256 gives -512, so document row 512 lands
  // on row 0. The height comes from the image, which lets ComposeTile count in rows of 128.
  const std::int32_t dy = -bandIndex * band.GetHeight();
  band.Fill(option.backColor);
  // The slot's buffers are reused from band to band. A folder's buffer is blended below only once
  // it is no longer marked dirty.
  engine.MarkGroupBuffersDirty(slot);
  const std::int32_t count = engine.GetLayers().GetCount();
  // Children precede their folder, so the folder's buffer is complete by the time its own index is
  // reached.
  for (std::int32_t i = 0; i < count; ++i) {
    CMangaLayer& layer = *engine.GetLayerAt(i);
    TLayerPlacement place;
    if (!PlaceLayer(engine, i, slot, band, place)) continue;
    bool visible = place.visible;
    // Folders are exempt from this filter, so the chosen folder and those inside it can still
    // blend the buffers their children were drawn into.
    if (option.folderId != -1 && !layer.IsFolder() && !engine.IsInFolder(i, option.folderId)) visible = false;

    std::int32_t x = dx + layer.GetOffsetX();
    std::int32_t y = dy + layer.GetOffsetY();
    if (layer.IsText()) {
      x += layer.GetTextOffsetX();
      y += layer.GetTextOffsetY();
    }
    std::uint32_t color = layer.GetColor();
    if (option.mono) color = GetMonoColor(color);
    // Comes after the mono step, so forceBlack wins when both are set.
    if (option.forceBlack) color = 0xFF000000u;

    LayerKind kind = layer.GetKind();
    // A halftoned 8-bit layer is drawn from its 1-bit tiles unless gray output is asked for. Only
    // this local kind changes, not the layer.
    if (kind == LayerKind::Bit8 && layer.GetHalftoneType() != 0 && !option.halftoneAsGray)
      kind = LayerKind::Bit1;
    bool drawOk = !engine.IsLayerDraft(i) || option.drawDraft != 0;
    // The frame filter applies to whole-page output only. A folder merge ignores it, which is how
    // the onion skin can render a folder that belongs to another frame.
    if (option.folderId == -1 && engine.GetAnimation().IsEnabled() &&
        !engine.GetAnimation().IsInCurrentFrame(i)) {
      visible = false;
    } else if (option.folderId != -1 && option.rasterOnly) {
      if (!layer.IsRaster() && !layer.IsFolder()) visible = false;
      // A raster-only folder merge takes draft layers too, whatever drawDraft says.
      drawOk = true;
    }

    TBltOp32 op;
    op.workerSlot = slot;
    op.opacity = static_cast<std::uint8_t>(place.alpha);
    op.color = color;
    op.op = place.op;
    CImage32* destination = place.destination;

    if (visible && drawOk && destination != nullptr) {
      if (layer.IsColorRaster() && !(layer.IsText() && option.skipText)) {
        // Mip level 0 is preferred when the layer has one; otherwise the layer's own 32-bit tiles
        // are drawn.
        const CImageTile32* level = layer.GetMipLevel(0);
        DrawLayerTile32(op, *destination, x, y, level != nullptr ? *level : layer.GetTile32());
      }
      if (kind == LayerKind::Bit8) DrawLayerTile8(op, *destination, x, y, layer.GetTile8());
      if (kind == LayerKind::Bit1) DrawLayerTile1(op, *destination, x, y, layer.GetTile1());
      if (kind == LayerKind::Vector) DrawVectorLayer(layer, option, *destination, op, dx, dy);
      // Material items lie in document pixels, whatever the layer's offset.
      if (layer.GetOverlay().HasItems())
        DrawLayerTile32(op, *destination, dx, dy, layer.GetOverlay().GetImage());
      // The buffer is already in band coordinates, so neither dx, dy nor the layer offset is added
      // again.
      if (kind == LayerKind::Folder && !layer.IsFolderBufferDirty(slot)) {
        destination->BltImage(op, 0, 0, *layer.GetFolderBuffer(slot));
      }
    }
    // Reached for layers that were not drawn as well, so closing a group does not hang on its last
    // layer being visible.
    CloseClipGroup(engine, i, slot, place);
  }
  // Runs after the whole stack, so page numbers lie on top of every layer.
  ComposePageOverlays(band, option, dx, dy, slot);
}

void CMangaEngineRaster::ComposePageOverlays(CImage32& band, const TMangaMergeOption& option, std::int32_t dx,
                                             std::int32_t dy, int slot) {
  // Page numbers belong to the page, not to a folder: merges and copies of a folder leave them out.
  if (option.folderId != -1) return;
  const CMangaEngineOverlay& overlay = engine_->GetOverlay();
  for (std::int32_t k = 0; k < overlay.GetCount(); ++k) {
    const COverlayImage& image = *overlay.GetAt(k);
    TBltOp32 op;
    op.op = kOpNormalUnion;
    op.workerSlot = slot;
    // Overlay positions are document pixels, shifted into the band like the layers.
    BltToImage32(op, band, image.GetX() + dx, image.GetY() + dy, image.GetTile());
  }
}

void CMangaEngineRaster::ComposeTile(CImage32& image, const TMangaMergeOption& option, std::int32_t column,
                                     std::int32_t row) {
  // Compose takes its row step from the image height, so only a 128-pixel square maps to one tile.
  // Any other size leaves the image untouched.
  if (image.GetWidth() != 128 || image.GetHeight() != 128) return;
  // Column 2 and row 3 give dx = -256 and dy = -384, which puts document pixel (256, 384) at (0,
  // 0).
  Compose(image, option, row, -128 * column);
}

template <class Take>
void CMangaEngineRaster::ComposeBands(std::int32_t width, const TMangaMergeOption& option, std::int32_t count,
                                      const std::function<bool(std::int32_t)>& wanted, Take take) {
  // Capped at kWorkerSlots because each worker needs a slot of its own in the layers' buffers.
  const int workers = std::clamp(GetProcessorCount(), 1, CMangaLayer::kWorkerSlots);
  std::vector<CImage32> bands(workers);
  for (CImage32& band : bands) band.Resize(width, kBandRows);
  std::vector<std::int32_t> batch;
  // Ten bands with four workers run as batches of 4, 4 and 2. A batch ends before the next one
  // starts, so the band images can be reused.
  for (std::int32_t first = 0; first < count; first += static_cast<std::int32_t>(batch.size())) {
    batch.clear();
    for (std::int32_t i = first; i < count && static_cast<int>(batch.size()) < workers; ++i)
      batch.push_back(i);
    // Worker j composes with slot j: buffers and row buffers are its own, and no tile is created.
    RunWorkers(
        static_cast<int>(batch.size()),
        [&](int j) {
          // An unwanted band keeps the pixels of an earlier batch, so `take` must check its flag
          // before using the image.
          if (wanted(batch[j])) Compose(bands[j], option, batch[j], 0, j);
        },
        static_cast<int>(batch.size()));
    // Runs on the calling thread in ascending band order, so `take` may create and free tiles.
    for (std::size_t j = 0; j < batch.size(); ++j) take(batch[j], bands[j], wanted(batch[j]));
  }
}

bool CMangaEngineRaster::MergeToImage32(CImage32& target, const TMangaMergeOption& option,
                                        const TProgressCallback& progress) {
  if (IsEngineBusy()) return false;
  const CEngineBusyGuard busy;
  // Rounded down, with one more band composed for the remainder: height 600 gives 2, and bands 0
  // to 2 cover rows 0 to 767. Progress then ends at bands out of bands.
  const std::int32_t bands = target.GetHeight() / kBandRows;
  ComposeBands(
      target.GetWidth(), option, bands + 1, [](std::int32_t) { return true; },
      [&](std::int32_t i, const CImage32& band, bool) {
        target.CopyImage(0, kBandRows * i, band);
        ReportProgressCount(progress, i, bands);
      });
  return true;
}

bool CMangaEngineRaster::MergeToTile32(CImageTile32& target, const TMangaMergeOption& option,
                                       std::int32_t firstRow, std::int32_t rowCount,
                                       const TProgressCallback& progress) {
  if (IsEngineBusy()) return false;
  const CEngineBusyGuard busy;
  const std::int32_t bands = target.GetHeight() / kBandRows;
  const std::int32_t tilesX = target.GetTilesX();
  const auto wanted = [&](std::int32_t i) {
    const std::int32_t top = kBandRows * i;
    // For firstRow 300 and rowCount 100 only band 1, rows 256 to 511, is taken. The height test
    // drops the extra band when the height is an exact multiple of 256.
    return top + kBandRows >= firstRow && top < firstRow + rowCount && top < target.GetHeight();
  };
  // Workers never create or delete tiles: the tiles of every wanted band exist before they start, each
  // worker ORs its band into its own two tile rows and notes the tiles that stayed transparent, and the
  // calling thread frees those afterwards.
  for (std::int32_t i = 0; i <= bands; ++i) {
    if (!wanted(i)) continue;
    // The limit keeps the last band from asking for a tile row below the plane.
    for (std::int32_t ty = 2 * i; ty < std::min(2 * i + 2, target.GetTilesY()); ++ty) {
      for (std::int32_t tx = 0; tx < tilesX; ++tx) target.GetTileCreate(tx, ty);
    }
  }
  const int workers = std::clamp(GetProcessorCount(), 1, CMangaLayer::kWorkerSlots);
  std::vector<CImage32> images(workers);
  for (CImage32& image : images) image.Resize(target.GetWidth(), kBandRows);
  // One list per worker, sized for the two tile rows of a band, so the marks need no locking.
  std::vector<std::vector<std::uint8_t>> transparent(workers, std::vector<std::uint8_t>(2 * tilesX));
  for (std::int32_t first = 0; first <= bands; first += workers) {
    const std::int32_t count = std::min<std::int32_t>(workers, bands + 1 - first);
    RunWorkers(
        count,
        [&](int j) {
          const std::int32_t i = first + j;
          // Must come before the early return: marks left from the previous batch would otherwise
          // free tiles of a band that was not composed.
          std::fill(transparent[j].begin(), transparent[j].end(), 0);
          if (!wanted(i)) return;
          Compose(images[j], option, i, 0, j);
          OrBandIntoTiles(target, images[j], i, transparent[j]);
        },
        count);
    for (std::int32_t j = 0; j < count; ++j) {
      const std::int32_t i = first + j;
      ReportProgressCount(progress, i, bands);
      for (std::int32_t k = 0; k < 2 * tilesX; ++k) {
        // Turns the mark back into a tile: with 10 tiles across, k = 13 is column 3 of row 2i + 1.
        if (transparent[j][k]) target.FreeTile(k % tilesX, 2 * i + k / tilesX);
      }
    }
  }
  return true;
}

bool CMangaEngineRaster::MergeToTile8(CImageTile8& target, const TMangaMergeOption& option,
                                      std::int32_t firstRow, std::int32_t rowCount,
                                      const TProgressCallback& progress) {
  if (IsEngineBusy()) return false;
  const CEngineBusyGuard busy;
  const std::int32_t bands = target.GetHeight() / kBandRows;
  const auto wanted = [&](std::int32_t i) {
    const std::int32_t top = kBandRows * i;
    return top + kBandRows >= firstRow && top < firstRow + rowCount;
  };
  ComposeBands(target.GetWidth(), option, bands + 1, wanted,
               [&](std::int32_t i, const CImage32& band, bool want) {
                 // Skipped bands are reported too, so the progress count runs through to the end.
                 ReportProgressCount(progress, i, bands);
                 if (want) InkBandIntoPlane(target, band, kBandRows * i);
               });
  return true;
}

// Neither checks nor sets the busy state, and reports no progress; that is left to the callers.
// The target should hold no pixels yet, since OR would mix old and new bits.
void CMangaEngineRaster::ComposeToTile32(CImageTile32& target, const TMangaMergeOption& option) {
  ComposeBands(
      target.GetWidth(), option, target.GetHeight() / kBandRows + 1, [](std::int32_t) { return true; },
      [&](std::int32_t i, const CImage32& band, bool) { OrBandIntoPlane(target, band, kBandRows * i); });
}

void CMangaEngineRaster::RenderLayerToTile32(CImageTile32& target, std::int32_t index) {
  CMangaEngine& engine = *engine_;
  // The target takes the document's size before the index is checked, so it is resized even when
  // no such layer exists.
  target.Resize(engine.GetWidth(), engine.GetHeight());
  const CMangaLayer* layer = engine.GetLayerAt(index);
  if (layer == nullptr) return;
  if (layer->IsFolder()) {
    TMangaMergeOption option;
    // A fully transparent background lets bands without content leave no tiles behind.
    option.backColor = 0;
    option.folderId = layer->GetId();
    ComposeToTile32(target, option);
    return;
  }
  // A layer that is neither a folder nor a raster adds nothing to the target.
  if (!layer->IsRaster()) return;
  // Drawn through a document-sized band at a time, so every depth takes the same road as a merge.
  CImage32 band(target.GetWidth(), kBandRows);
  for (std::int32_t i = 0; i <= target.GetHeight() / kBandRows; ++i) {
    band.Fill(0);
    TBltOp32 op;
    // The band was just cleared, so OR acts as a plain copy of the layer's pixels.
    op.op = layer->Is32bpp() ? kOpOr : layer->Is8bpp() ? kOpNormalUnion : kOpOr;
    const std::int32_t x = layer->GetOffsetX();
    // Shifts the layer up by the rows of the earlier bands, as dy does in Compose.
    const std::int32_t y = layer->GetOffsetY() - kBandRows * i;
    if (layer->Is32bpp()) DrawLayerTile32(op, band, x, y, layer->GetTile32());
    if (layer->Is8bpp()) DrawLayerTile8(op, band, x, y, layer->GetTile8());
    if (layer->Is1bpp()) DrawLayerTile1(op, band, x, y, layer->GetTile1());
    OrBandIntoPlane(target, band, kBandRows * i);
  }
}

// Like the folder case of RenderLayerToTile32, but vector layers are left out and drafts are
// included. For a missing layer or one that is not a folder it returns before the resize, so the
// target keeps its content.
void CMangaEngineRaster::RenderFolderRasterToTile32(CImageTile32& target, std::int32_t index) {
  const CMangaLayer* layer = engine_->GetLayerAt(index);
  if (layer == nullptr || !layer->IsFolder()) return;
  TMangaMergeOption option;
  option.backColor = 0;
  option.folderId = layer->GetId();
  option.rasterOnly = 1;
  target.Resize(engine_->GetWidth(), engine_->GetHeight());
  ComposeToTile32(target, option);
}

std::uint32_t GetMonoColor(std::uint32_t color) {
  // A luma of 128 already counts as white and 127 as black. The result is opaque whatever alpha
  // the colour had.
  return ColorLuma(color) >= 128 ? 0xFFFFFFFFu : 0xFF000000u;
}

}  // namespace zenk
