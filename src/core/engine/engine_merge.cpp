// Merging a layer down, merging a folder into one layer, and link groups.
#include <algorithm>
#include <map>

#include "core/engine/manga_engine.h"
#include "core/raster/blend/row_blit.h"
#include "core/raster/tile/tile_blit.h"

namespace zenk {
namespace {

constexpr std::int32_t kOpOr = 2;
constexpr std::int32_t kOpValue = 17;
constexpr std::int32_t kOpMaskErase = 22;
constexpr std::int32_t kOpMaskKeep = 23;
constexpr std::int32_t kOpNormalUnion = 28;

// A's operation onto B, chosen as the compositor chooses it.
std::int32_t MergeOpOf(const CMangaLayer& a) {
  if (a.GetMasking()) return a.GetMaskingType() != 0 ? kOpMaskKeep : kOpMaskErase;
  if (a.GetClipping()) return a.GetBlendOpAlpha();
  return a.GetBlendOp();
}

// A 1-bit plane onto an 8-bit plane at (dx, dy), clipped against both, row by row through the planes'
// row buffers; rows without ink are skipped (the callers' ops leave them unchanged).
void BltTile1ToTile8(const TBltOp8& op, CImageTile8& grey, std::int32_t dx, std::int32_t dy,
                     const CImageTile1& lines) {
  const std::int32_t x0 = std::max(0, dx);
  const std::int32_t x1 = std::min(grey.GetWidth(), dx + lines.GetWidth());
  const std::int32_t y0 = std::max(0, dy);
  const std::int32_t y1 = std::min(grey.GetHeight(), dy + lines.GetHeight());
  if (x0 >= x1) return;
  for (std::int32_t y = y0; y < y1; ++y) {
    const std::int32_t sy = y - dy;
    if (!lines.RowHasData(x0 - dx, sy, x1 - x0)) continue;
    const std::uint8_t* src = lines.ReadRowInto(lines.GetRowBuffer(), x0 - dx, sy, x1 - x0);
    std::uint8_t* dst = grey.ReadRow(x0, y, x1 - x0);
    if (src == nullptr || dst == nullptr) continue;
    BltRow1To8(op, src, x0 - dx, dst, x0, x1 - x0);
    grey.WriteRow(x0, y, x1 - x0);
  }
}

}  // namespace

bool CMangaEngine::CanMergeDown() const {
  const std::int32_t a = layers_.GetActiveIndex();
  const CMangaLayer* upper = layers_.GetItem(a);
  const CMangaLayer* lower = layers_.GetItem(a - 1);
  if (upper == nullptr || lower == nullptr) return false;
  if (upper->GetParentId() != lower->GetParentId() || upper->IsLocked() || lower->IsLocked()) return false;
  if (!upper->IsRaster() || !lower->IsRaster()) return false;
  // Line art merges onto any raster kind, grey onto grey or colour, colour onto colour only.
  if (upper->GetType() > lower->GetType()) return false;
  if (!lower->Is32bpp() && upper->GetBlendMode() != lower->GetBlendMode()) return false;
  const bool clipsOrMasks = upper->GetClipping() || upper->GetMasking();
  if (!upper->Is32bpp() && clipsOrMasks && !lower->Is32bpp()) return false;
  if (upper->Is32bpp() && clipsOrMasks && !IsClipGroupBase(a - 1)) return false;
  return true;
}

namespace {

// The upper layer's material items go on above the lower layer's, whatever the two depths.
void AppendOverlayItems(CMangaLayer& lower, const CMangaLayer& upper) {
  const CMangaLayerOverlay& from = upper.GetOverlay();
  if (!from.HasItems()) return;
  CMangaLayerOverlay& to = lower.GetOverlay();
  for (int i = 0; i < from.GetItems().GetCount(); ++i) {
    const CMangaLayerOverlayData& item = *from.GetItems().GetItem(i);
    if (item.IsImage()) {
      to.AddImageFromPlane(item.GetImage(), item.GetProp(), false);
    } else {
      to.AddFrame(-1, item.GetProp(), item.IsFrameRect(), false);
    }
  }
  to.Compose();
}

}  // namespace

void CMangaEngine::MergeDown(std::int32_t index) {
  CMangaLayer* upper = layers_.GetItem(index);
  CMangaLayer* lower = layers_.GetItem(index - 1);
  if (upper == nullptr || lower == nullptr) return;
  const std::int32_t dx = upper->GetOffsetX() - lower->GetOffsetX();
  const std::int32_t dy = upper->GetOffsetY() - lower->GetOffsetY();
  TBltOp32 blend;
  blend.op = MergeOpOf(*upper);
  blend.opacity = upper->GetAlpha();
  if (upper->Is32bpp()) {
    // The edge effect goes with the pixels unless the lower layer draws one of its own.
    const bool effect = upper->HasEdgeEffect() && !lower->HasEdgeEffect();
    const CImageTile32& pixels = effect ? upper->GetEdgeEffectPlane() : upper->GetTile32();
    if (upper->GetOverlay().HasItems()) {
      // The material items are drawn into the pixels first, so that they take the layer's blend mode
      // and opacity as they did on the canvas.
      CImageTile32 withItems;
      withItems.CopyFrom(pixels);
      TBltOp32 items;
      items.op = kOpNormalUnion;
      BlitTile32(items, withItems, -upper->GetOffsetX(), -upper->GetOffsetY(),
                 upper->GetOverlay().GetImage());
      BlitTile32(blend, lower->GetTile32(), dx, dy, withItems);
    } else {
      BlitTile32(blend, lower->GetTile32(), dx, dy, pixels);
    }
  } else if (lower->Is32bpp()) {
    CImageTile32 colored;
    colored.Resize(upper->GetWidth(), upper->GetHeight());
    TBltOp32 paint;
    paint.op = kOpNormalUnion;
    paint.color = upper->GetColor();
    if (upper->Is8bpp()) {
      BltToTile32(paint, colored, 0, 0, upper->GetTile8());
    } else {
      BltToTile32(paint, colored, 0, 0, upper->GetTile1());
    }
    BlitTile32(blend, lower->GetTile32(), dx, dy, colored);
  } else if (upper->Is8bpp()) {
    TBltOp8 value;
    value.op = kOpValue;
    value.opacity = upper->GetAlpha();
    value.value = 255;
    lower->GetTile8().BltPlane(value, dx, dy, upper->GetTile8());
  } else if (lower->Is1bpp()) {
    TBltOp8 orOp;
    orOp.op = kOpOr;
    lower->GetTile1().BltPlane(orOp, dx, dy, upper->GetTile1());
  } else {
    TBltOp8 orOp;
    orOp.op = kOpOr;
    BltTile1ToTile8(orOp, lower->GetTile8(), dx, dy, upper->GetTile1());
  }
  if (!upper->Is32bpp()) AppendOverlayItems(*lower, *upper);
  lower->RefreshAll();
  layers_.Delete(index);
  if (layers_.GetCount() > 0) SetActiveLayer(index - 1);
  MarkModified();
}

bool CMangaEngine::CanMergeFolder() const {
  if (layers_.GetCount() >= kMaxLayers) return false;
  const CMangaLayer* active = GetActiveLayer();
  return active != nullptr && active->IsFolder() && !GetFolderMembers(layers_.GetActiveIndex()).empty();
}

void CMangaEngine::MergeFolder() {
  const std::int32_t f = layers_.GetActiveIndex();
  CMangaLayer* folder = layers_.GetItem(f);
  if (folder == nullptr || !folder->IsFolder()) return;
  const std::u16string name = folder->GetName();
  const std::int32_t parent = folder->GetParentId();
  const std::int32_t mode = folder->GetBlendMode();
  const bool visible = folder->IsVisible();
  const bool draft = folder->GetDraft();
  // The merge shows what the folder holds, however the folder or the folders around it are shown: the
  // folder is rendered visible and no draft, without its ancestors (whose opacity the new layer meets
  // again where it stands); members that are hidden or drafts themselves still drop out.
  folder->SetVisible(true);
  folder->SetDraft(false);
  folder->SetParentId(-1);
  CImageTile32 merged;
  GetRaster().RenderLayerToTile32(merged, f);
  folder->SetVisible(visible);
  folder->SetDraft(draft);
  folder->SetParentId(parent);

  CMangaLayer* layer = AddLayer32(nullptr, false);
  if (layer == nullptr) return;
  const std::int32_t id = layer->GetId();
  layer->GetTile32().CopyFrom(merged);
  layer->RefreshAll();
  layer->ResizeThumbnail();
  layer->SetParentId(parent);
  layer->SetBlendMode(mode);
  layer->SetVisible(visible);
  layer->SetDraft(draft);
  SetActiveLayer(f);
  DeleteLayer(f);
  SetActiveLayerById(id);
  layer->SetName(name);
  if (layer->GetBlendMode() == static_cast<std::int32_t>(BlendMode::Through)) {
    layer->SetBlendMode(static_cast<std::int32_t>(BlendMode::Normal));
  }
}

bool CMangaEngine::CanLink(std::int32_t index) const {
  const CMangaLayer* active = GetActiveLayer();
  const CMangaLayer* other = layers_.GetItem(index);
  if (active == nullptr || other == nullptr) return false;
  if (active->IsFolder() && active->GetGroup() == -1) return false;
  if (other->IsFolder() && other->GetGroup() == -1) return false;
  return true;
}

void CMangaEngine::ToggleLink(std::int32_t index) {
  CMangaLayer* active = GetActiveLayer();
  CMangaLayer* other = layers_.GetItem(index);
  if (other == nullptr || other == active || !CanLink(index)) return;
  const std::int32_t g = active->GetGroup();
  if (g == -1) {
    std::int32_t highest = -1;
    for (std::int32_t i = 0; i < layers_.GetCount(); ++i)
      highest = std::max(highest, layers_.GetItem(i)->GetGroup());
    const std::int32_t group = std::max(highest + 1, 0);
    active->SetGroup(group);
    other->SetGroup(group);
  } else {
    other->SetGroup(other->GetGroup() == g ? -1 : g);
  }
  // A group of one is no group.
  std::map<std::int32_t, std::int32_t> members;
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) ++members[layers_.GetItem(i)->GetGroup()];
  for (std::int32_t i = 0; i < layers_.GetCount(); ++i) {
    CMangaLayer* layer = layers_.GetItem(i);
    if (layer->GetGroup() != -1 && members[layer->GetGroup()] <= 1) layer->SetGroup(-1);
  }
}

}  // namespace zenk
