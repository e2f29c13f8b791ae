#pragma once
// Applying the free transform set up on the canvas (move, turn and scale; four-corner perspective; or
// a mesh) to the active layer, or to every layer of the active folder, from the view's floating
// content. The layer first gets back the pixels lifted from it, so that the one undo step records the
// layer as it was; the transformed pixels are then drawn by the texture mappers, from the mipmap level
// that suits the scale.
#include <cstdint>

namespace zenk {

class CEditContext;

/// `filter`: 0 nearest neighbour, 1 bilinear, 2 bicubic; line art is always drawn by its nearest bits.
/// Returns 0x123, or 0 when the layer is hidden or locked or the transform is the identity.
std::uint32_t EditLayerTransform(CEditContext* event, std::int32_t filter);

}  // namespace zenk
