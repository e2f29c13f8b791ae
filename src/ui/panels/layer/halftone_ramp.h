#pragma once
// The strip that shows what a layer's halftone screen makes of every grey: a ramp from white to black,
// drawn through the screen when the layer has one.
#include <cstdint>

namespace zenk {

class CImage32;
class CMangaLayer;

/// Fills the rectangle (x, y, w, h) of `image` with a ramp from white at its left to black at its
/// right; with a screen, each pixel becomes black where the screen inks its grey, else white.
void DrawHalftoneRamp(CImage32& image, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                      const CMangaLayer& layer);

}  // namespace zenk
