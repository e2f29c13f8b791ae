#pragma once
// The program's drawn icons as colour images with their own alpha: the 26 tool icons (24 x 24), the
// curve-guide handles (20 x 20) and the material-handle icons (30 x 30). Each is an SVG drawing of
// resources/icons, rendered at its design size. (The snap window draws its own icons.)
#include <array>
#include <cstdint>
#include <string_view>

#include "core/raster/pixel/image32.h"

namespace zenk {

inline constexpr std::int32_t kToolIconSide = 24;
inline constexpr std::int32_t kCurveIconSide = 20;
inline constexpr std::int32_t kMaterialIconSide = 30;

/// The curve guide's handles: close, rotate, up-down, mirror.
inline constexpr std::array<std::string_view, 4> kCurveIcons = {"curve/close", "curve/rotate", "curve/updown",
                                                                "curve/mirror"};
/// The material item's handles: rotate, up, down, delete, properties.
inline constexpr std::array<std::string_view, 5> kMaterialIcons = {
    "material/rot", "material/up", "material/down", "material/delete", "material/prop"};

/// Which ground an icon is drawn for: on a dark one its ink and its light parts change places.
enum class IconGround : std::uint8_t { Light, Dark };

/// The ground that suits a background colour (0xAARRGGBB).
IconGround IconGroundFor(std::uint32_t background);

/// Renders the drawing `name` ("tools/brush", "curve/close") into `image` at `side` x `side`, in
/// straight alpha. False, with a transparent image of that size, when there is no such drawing.
bool LoadIconImage(std::string_view name, std::int32_t side, CImage32& image,
                   IconGround ground = IconGround::Light);

}  // namespace zenk
