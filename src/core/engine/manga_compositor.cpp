#include "core/engine/manga_compositor.h"

#include <algorithm>

#include "core/engine/engine_busy.h"
#include "core/engine/manga_engine.h"
#include "core/raster/pixel/luma.h"
#include "core/raster/tile/tile_blit.h"

namespace zenk {
namespace {

constexpr std::int32_t kBandRows = 256;
constexpr std::int32_t kOpOr = 2;
constexpr std::int32_t kOpMaskErase = 22;
constexpr std::int32_t kOpMaskKeep = 23;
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

void InkBandIntoPlane(CImageTile8& plane, const CImage32& band, std::int32_t top) {
  TBltOp8 ink;
  ink.op = kOpInk;
  BlitImage32ToTile8(ink, plane, 0, top, band);
  plane.FreeEmptyTilesInRect(0, top, plane.GetWidth(), band.GetHeight());
}

// Prepares a folder or clip buffer for this pass: band-sized and cleared.
void ClearBuffer(CImage32& buffer, const CImage32& band) {
  if (buffer.GetWidth() != band.GetWidth() || buffer.GetHeight() != band.GetHeight()) {
    buffer.Resize(band.GetWidth(), band.GetHeight());
  }
  buffer.Fill(0);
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

bool DrawLayerTile1(TBltOp32& op, CImage32& image, std::int32_t x, std::int32_t y, const CImageTile1& plane) {
  return DrawLayerTile1Rect(op, image, x, y, plane, 0, 0, plane.GetWidth(), plane.GetHeight());
}

void CMangaEngineRaster::Compose(CImage32& band, const TMangaMergeOption& option, std::int32_t bandIndex,
                                 std::int32_t dx) {
  CMangaEngine& engine = *engine_;
  const std::int32_t dy = -bandIndex * band.GetHeight();
  band.Fill(option.backColor);
  engine.MarkGroupBuffersDirty(-1);
  const std::int32_t count = engine.GetLayers().GetCount();
  for (std::int32_t i = 0; i < count; ++i) {
    CMangaLayer& layer = *engine.GetLayerAt(i);
    bool visible = layer.IsVisible();
    std::int32_t alpha = layer.GetAlpha();
    if (option.folderId != -1 && !layer.IsFolder() && !engine.IsInFolder(i, option.folderId)) visible = false;

    const std::int32_t baseIndex = engine.GetClipBufferIndex(i);
    CImage32* clipBuffer = baseIndex >= 0 ? engine.GetLayerAt(baseIndex)->GetClipBuffer(0) : nullptr;
    if (clipBuffer == nullptr && !layer.IsClipBase()) continue;

    CImage32* target = &band;
    if (CMangaLayer* folder = engine.FindBlendingFolder(i, visible, alpha)) {
      target = folder->GetFolderBuffer(0);
      if (folder->IsFolderBufferDirty(0)) {
        ClearBuffer(*target, band);
        folder->SetFolderBufferDirty(false, 0);
      }
    }
    bool groupBase = false;
    if (layer.IsClipBase() && engine.IsClipGroupBase(i) && clipBuffer != nullptr) {
      ClearBuffer(*clipBuffer, band);
      groupBase = true;
    }

    std::int32_t x = dx + layer.GetOffsetX();
    std::int32_t y = dy + layer.GetOffsetY();
    if (layer.IsText()) {
      x += layer.GetTextOffsetX();
      y += layer.GetTextOffsetY();
    }
    std::uint32_t color = layer.GetColor();
    if (option.mono) color = GetMonoColor(color);
    if (option.forceBlack) color = 0xFF000000u;
    const auto opacity = static_cast<std::uint8_t>(alpha);

    LayerKind kind = layer.GetKind();
    if (kind == LayerKind::Bit8 && layer.GetHalftoneType() != 0 && !option.halftoneAsGray)
      kind = LayerKind::Bit1;
    bool drawOk = !engine.IsLayerDraft(i) || option.drawDraft != 0;
    if (option.folderId != -1 && option.rasterOnly) {
      if (!layer.IsRaster() && !layer.IsFolder()) visible = false;
      drawOk = true;
    }

    TBltOp32 op;
    op.opacity = opacity;
    op.color = color;
    CImage32* destination = target;
    if (groupBase) {
      op.op = kOpNormalUnion;
      destination = clipBuffer;
    } else if (layer.GetMasking()) {
      op.op = layer.GetMaskingType() == 1 ? kOpMaskKeep : kOpMaskErase;
      destination = clipBuffer;
    } else if (layer.GetClipping()) {
      op.op = layer.GetBlendOpAlpha();
      destination = clipBuffer;
    } else {
      op.op = layer.GetBlendOp();
    }

    if (visible && drawOk && destination != nullptr) {
      if (layer.IsColorRaster() && !(layer.IsText() && option.skipText)) {
        DrawLayerTile32(op, *destination, x, y, layer.GetTile32());
      }
      if (kind == LayerKind::Bit8) DrawLayerTile8(op, *destination, x, y, layer.GetTile8());
      if (kind == LayerKind::Bit1) DrawLayerTile1(op, *destination, x, y, layer.GetTile1());
      if (kind == LayerKind::Folder && !layer.IsFolderBufferDirty(0)) {
        op.dirty.Clear();
        destination->BltImage(op, 0, 0, *layer.GetFolderBuffer(0));
      }
    }

    const std::int32_t groupEnd = engine.GetClipBase(i);
    if (groupEnd >= 0) {
      CMangaLayer& base = *engine.GetLayerAt(groupEnd);
      TBltOp32 merge;
      merge.op = base.GetBlendOp();
      merge.opacity = 255;
      target->BltImage(merge, 0, 0, *base.GetClipBuffer(0));
    }
  }
}

void CMangaEngineRaster::ComposeTile(CImage32& image, const TMangaMergeOption& option, std::int32_t column,
                                     std::int32_t row) {
  if (image.GetWidth() != 128 || image.GetHeight() != 128) return;
  Compose(image, option, row, -128 * column);
}

bool CMangaEngineRaster::MergeToImage32(CImage32& target, const TMangaMergeOption& option,
                                        const ProgressCallback& progress) {
  if (IsEngineBusy()) return false;
  const CEngineBusyGuard busy;
  CImage32 band(target.GetWidth(), kBandRows);
  const std::int32_t bands = target.GetHeight() / kBandRows;
  for (std::int32_t i = 0; i <= bands; ++i) {
    Compose(band, option, i, 0);
    target.CopyImage(0, kBandRows * i, band);
    ReportProgressCount(progress, i, bands);
  }
  return true;
}

bool CMangaEngineRaster::MergeToTile32(CImageTile32& target, const TMangaMergeOption& option,
                                       std::int32_t firstRow, std::int32_t rowCount,
                                       const ProgressCallback& progress) {
  if (IsEngineBusy()) return false;
  const CEngineBusyGuard busy;
  CImage32 band(target.GetWidth(), kBandRows);
  const std::int32_t bands = target.GetHeight() / kBandRows;
  for (std::int32_t i = 0; i <= bands; ++i) {
    ReportProgressCount(progress, i, bands);
    const std::int32_t top = kBandRows * i;
    if (top + kBandRows < firstRow || top >= firstRow + rowCount) continue;
    Compose(band, option, i, 0);
    OrBandIntoPlane(target, band, top);
  }
  return true;
}

bool CMangaEngineRaster::MergeToTile8(CImageTile8& target, const TMangaMergeOption& option,
                                      std::int32_t firstRow, std::int32_t rowCount,
                                      const ProgressCallback& progress) {
  if (IsEngineBusy()) return false;
  const CEngineBusyGuard busy;
  CImage32 band(target.GetWidth(), kBandRows);
  const std::int32_t bands = target.GetHeight() / kBandRows;
  for (std::int32_t i = 0; i <= bands; ++i) {
    ReportProgressCount(progress, i, bands);
    const std::int32_t top = kBandRows * i;
    if (top + kBandRows < firstRow || top >= firstRow + rowCount) continue;
    Compose(band, option, i, 0);
    InkBandIntoPlane(target, band, top);
  }
  return true;
}

void CMangaEngineRaster::ComposeToTile32(CImageTile32& target, const TMangaMergeOption& option) {
  CImage32 band(target.GetWidth(), kBandRows);
  const std::int32_t bands = target.GetHeight() / kBandRows;
  for (std::int32_t i = 0; i <= bands; ++i) {
    Compose(band, option, i, 0);
    OrBandIntoPlane(target, band, kBandRows * i);
  }
}

bool CMangaEngineRaster::ComposeBandToTile32(CImageTile32& target, std::int32_t bandIndex,
                                             const TMangaMergeOption& option) {
  target.Resize(engine_->GetWidth(), kBandRows);
  if (engine_->GetHeight() < bandIndex * kBandRows) return false;
  CImage32 band(target.GetWidth(), kBandRows);
  Compose(band, option, bandIndex, 0);
  OrBandIntoPlane(target, band, 0);
  return true;
}

void CMangaEngineRaster::RenderLayerToTile32(CImageTile32& target, std::int32_t index) {
  CMangaEngine& engine = *engine_;
  target.Resize(engine.GetWidth(), engine.GetHeight());
  const CMangaLayer* layer = engine.GetLayerAt(index);
  if (layer == nullptr) return;
  if (layer->IsFolder()) {
    TMangaMergeOption option;
    option.backColor = 0;
    option.folderId = layer->GetId();
    ComposeToTile32(target, option);
    return;
  }
  if (!layer->IsRaster()) return;
  // Drawn through a document-sized band at a time, so every depth takes the same road as a merge.
  CImage32 band(target.GetWidth(), kBandRows);
  for (std::int32_t i = 0; i <= target.GetHeight() / kBandRows; ++i) {
    band.Fill(0);
    TBltOp32 op;
    op.op = layer->Is32bpp() ? kOpOr : layer->Is8bpp() ? kOpNormalUnion : kOpOr;
    const std::int32_t x = layer->GetOffsetX();
    const std::int32_t y = layer->GetOffsetY() - kBandRows * i;
    if (layer->Is32bpp()) DrawLayerTile32(op, band, x, y, layer->GetTile32());
    if (layer->Is8bpp()) DrawLayerTile8(op, band, x, y, layer->GetTile8());
    if (layer->Is1bpp()) DrawLayerTile1(op, band, x, y, layer->GetTile1());
    OrBandIntoPlane(target, band, kBandRows * i);
  }
}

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
  return ColorLuma(color) >= 128 ? 0xFFFFFFFFu : 0xFF000000u;
}

}  // namespace zenk
