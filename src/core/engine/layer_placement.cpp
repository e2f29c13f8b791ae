/*
 * Routes each layer of a compositing walk to a buffer, and merges a finished clip group back.
 * PlaceLayer starts from the walk's target, lets a blending folder replace it, then sends a
 * group's base, clipped and mask layers to the clip buffer instead. CloseClipGroup later blends
 * that buffer onto the target PlaceLayer recorded, so it needs the same slot and the filled
 * placement.
 */
#include "core/engine/layer_placement.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

namespace zenk {
namespace {

constexpr std::int32_t kOpMaskErase = 22;
constexpr std::int32_t kOpMaskKeep = 23;
constexpr std::int32_t kOpNormalUnion = 28;

}  // namespace

void FitGroupBuffer(CImage32& buffer, const CImage32& like) {
  if (buffer.GetWidth() != like.GetWidth() || buffer.GetHeight() != like.GetHeight()) {
    buffer.Resize(like.GetWidth(), like.GetHeight());
  }
}

void ClearGroupBuffer(CImage32& buffer, const CImage32& like) {
  FitGroupBuffer(buffer, like);
  buffer.Fill(0);
}

bool PlaceLayer(CMangaEngine& engine, std::int32_t index, int slot, CImage32& walkTarget,
                TLayerPlacement& out, bool clearClipBuffer) {
  CMangaLayer& layer = *engine.GetLayerAt(index);
  out = TLayerPlacement{};
  out.visible = layer.IsVisible();
  out.alpha = layer.GetAlpha();

  out.clipBuffer = engine.GetClipBuffer(index, slot);
  if (out.clipBuffer == nullptr && !layer.IsClipBase()) return false;

  out.target = &walkTarget;
  if (CMangaLayer* folder = engine.FindBlendingFolder(index, out.visible, out.alpha)) {
    out.target = folder->GetFolderBuffer(slot);
    if (folder->IsFolderBufferDirty(slot)) {
      // The flag drops with the clear, so later layers of the same folder add to the buffer
      // instead of wiping what earlier ones drew.
      ClearGroupBuffer(*out.target, walkTarget);
      folder->SetFolderBufferDirty(false, slot);
    }
  }

  out.destination = out.target;
  // Tested before masking and clipping, so a base that starts a group opens its buffer whatever
  // its other flags say.
  if (layer.IsClipBase() && engine.IsClipGroupBase(index) && out.clipBuffer != nullptr) {
    if (clearClipBuffer) ClearGroupBuffer(*out.clipBuffer, walkTarget);
    *layer.GetClipRect(slot) = NRECT();
    out.kind = LayerPlacementKind::GroupBase;
    out.op = kOpNormalUnion;
    out.destination = out.clipBuffer;
  } else if (layer.GetMasking()) {
    out.kind = LayerPlacementKind::Mask;
    out.op = layer.GetMaskingType() == 1 ? kOpMaskKeep : kOpMaskErase;
    out.destination = out.clipBuffer;
  } else if (layer.GetClipping()) {
    out.kind = LayerPlacementKind::Clipped;
    out.op = layer.GetBlendOpAlpha();
    out.destination = out.clipBuffer;
  } else {
    out.op = layer.GetBlendOp();
  }
  return true;
}

void CloseClipGroup(CMangaEngine& engine, std::int32_t index, int slot, const TLayerPlacement& placement,
                    bool usedOnly) {
  const std::int32_t baseIndex = engine.GetClipBase(index);
  if (baseIndex < 0 || placement.target == nullptr) return;
  CMangaLayer& base = *engine.GetLayerAt(baseIndex);
  TBltOp32 merge;
  merge.op = base.GetBlendOp();
  merge.opacity = 255;
  merge.workerSlot = slot;
  const CImage32& buffer = *base.GetClipBuffer(slot);
  if (!usedOnly) {
    placement.target->BltImage(merge, 0, 0, buffer);
    return;
  }
  NRECT used;
  // Clipping to the buffer keeps the blit inside it; an empty rectangle, as PlaceLayer leaves it
  // when nothing is drawn, blends nothing.
  NRECT::Intersect(used, *base.GetClipRect(slot), NRECT(0, 0, buffer.GetWidth(), buffer.GetHeight()));
  if (used.w > 0 && used.h > 0)
    placement.target->BltRect(merge, used.x, used.y, buffer, used.x, used.y, used.w, used.h);
}

}  // namespace zenk
