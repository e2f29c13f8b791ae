#pragma once
// The part of a walk over the layer list that every compositor shares: where a layer draws (the walk's
// target, its blending folder's buffer or its clip group's buffer), with which op, at what folded
// visibility and opacity, and the close of a clip group. The walks differ only in what they draw and at
// which scale; the per-slot folder and clip buffers take the walk target's size.
#include <cstdint>

#include "core/raster/pixel/image32.h"

namespace zenk {

class CMangaEngine;
class CMangaLayer;

enum class LayerPlacementKind : std::int32_t { Plain = 0, Clipped = 1, Mask = 2, GroupBase = 3 };

struct TLayerPlacement {
  /// The walk's target, or the buffer of the nearest enclosing folder with a blend mode of its own.
  CImage32* target = nullptr;
  /// Where the layer's content goes: the target or its clip group's buffer.
  CImage32* destination = nullptr;
  CImage32* clipBuffer = nullptr;
  LayerPlacementKind kind = LayerPlacementKind::Plain;
  /// Folded through the pass-through folders above the layer.
  bool visible = false;
  std::int32_t alpha = 0;
  /// The op of the placement: the layer's blend op, its clipping op, 22/23 for masks, 28 for a base.
  std::int32_t op = 0;
};

/// False when the layer is never drawn (a clipping or mask layer with no base below it in its folder).
/// Otherwise clears, on their first use in this pass, the folder buffer and (for a group base) the clip
/// buffer of the slot, sized like `walkTarget`, and fills `out`. Call MarkGroupBuffersDirty(slot) first.
/// With `clearClipBuffer` false a group base's clip buffer is left for the caller, who sizes it with
/// `FitGroupBuffer` and clears it or lays the base onto it as it clears it.
bool PlaceLayer(CMangaEngine& engine, std::int32_t index, int slot, CImage32& walkTarget,
                TLayerPlacement& out, bool clearClipBuffer = true);

/// Sizes a folder or clip buffer like `like`, keeping its pixels when the size holds.
void FitGroupBuffer(CImage32& buffer, const CImage32& like);
/// Sizes a folder or clip buffer like `like` and clears it.
void ClearGroupBuffer(CImage32& buffer, const CImage32& like);

/// When layer `index` ends a clip group, blends the group's buffer onto the placement's target with the
/// base's blend op at full opacity: the whole buffer, or with `usedOnly` only the part the base's clip
/// rectangle of the slot holds.
void CloseClipGroup(CMangaEngine& engine, std::int32_t index, int slot, const TLayerPlacement& placement,
                    bool usedOnly = false);

}  // namespace zenk
