#pragma once
// The depth-generic blends the region edits are built from: an 8-bit mask (a selection, a band) drawn
// onto a plane of any depth as coverage, a plane drawn onto another of its depth, and the three ways
// a selection cuts a plane: keep the selected part, remove it, or put a cut-out back.
#include <cstdint>

#include "core/raster/blend/blend_op.h"
#include "core/raster/tile/tile_plane.h"

namespace zenk {

/// The mask drawn at (dx, dy) as coverage with the op; `color` is what 32-bit ops 6 and 28 paint and
/// the value of 8-bit op 17.
void BlendMask(CImageTile32& plane, std::int32_t dx, std::int32_t dy, const CImageTile8& mask, BlendOp op,
               std::uint32_t color = 0);
void BlendMask(CImageTile8& plane, std::int32_t dx, std::int32_t dy, const CImageTile8& mask, BlendOp op,
               std::uint8_t value = 0);
void BlendMask(CImageTile1& plane, std::int32_t dx, std::int32_t dy, const CImageTile8& mask, BlendOp op);

/// Another plane of the same depth drawn at (dx, dy): 32-bit with op 0 (copy) or 28 (normal), 8- and
/// 1-bit with op 0 or 2 (OR).
void BlendPlane(CImageTile32& plane, std::int32_t dx, std::int32_t dy, const CImageTile32& source,
                BlendOp op);
void BlendPlane(CImageTile8& plane, std::int32_t dx, std::int32_t dy, const CImageTile8& source, BlendOp op);
void BlendPlane(CImageTile1& plane, std::int32_t dx, std::int32_t dy, const CImageTile1& source, BlendOp op);

/// The codes by depth: keep only the selected part, remove it, lay a cut-out over the plane.
template <class Plane>
constexpr BlendOp KeepSelectedOp() {
  return Plane::kIs32 ? BlendOp::EraseOutside : BlendOp::SubtractOutside;
}
template <class Plane>
constexpr BlendOp RemoveSelectedOp() {
  return Plane::kIs32 ? BlendOp::Erase : BlendOp::Subtract;
}
template <class Plane>
constexpr BlendOp CombineOp() {
  return Plane::kIs32 ? BlendOp::NormalAlpha : BlendOp::Or;
}

}  // namespace zenk
