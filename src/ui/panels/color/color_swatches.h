#pragma once
// The small colour pictures of the colour window: the fore colour over the back colour, and the
// transparent-colour swatch, each marked by a double red frame while it is the one painting.
#include <cstdint>

namespace zenk {

class CImage32;

/// The back colour as a `square` x `square` block at (size - square) on both axes, the fore colour
/// as one at (0, 0); the fore block gets the double red frame when `foreActive`, else a faint outline.
void DrawColorSwatches(CImage32& image, std::uint32_t fore, std::uint32_t back, std::int32_t size,
                       std::int32_t square, bool foreActive);
/// A checkerboard inside a margin of `margin` pixels with a grey outline; the double red frame around
/// the whole image when `active`.
void DrawTransparentSwatch(CImage32& image, std::int32_t margin, bool active);
/// Two one-pixel red frames: the image's edge and one pixel inside it.
void DrawDoubleFrame(CImage32& image);

}  // namespace zenk
