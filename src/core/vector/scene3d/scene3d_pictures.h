#pragma once
// The small pictures of the 3D scene editor, drawn from character maps: the three 24 x 20 tool
// pictures (select, move, rotate) with a transparent ground, and the x, y and z letters that mark the
// axes of the active object, on the key colour the renderer skips.
#include <cstdint>

#include "core/raster/pixel/image32.h"

namespace zenk {

inline constexpr std::int32_t kToolPictureWidth = 24;
inline constexpr std::int32_t kToolPictureHeight = 20;
/// The ground of the axis markers, which the renderer leaves out.
inline constexpr std::uint32_t kAxisMarkerKey = 0xff0000ff;

/// Tool 0 select, 1 move, 2 rotate; any other number gives tool 0.
void DrawToolPicture(CImage32& image, std::int32_t tool);
/// Axis 0 x, 1 y, 2 z; any other number gives axis 0.
void DrawAxisMarker(CImage32& image, std::int32_t axis);

}  // namespace zenk
