/*
 * Paints a plain gradient and then, for a layer with a screen, reads each pixel back and replaces
 * it with pure black or white.
 */
#include "ui/panels/layer/halftone_ramp.h"

#include "core/engine/manga_layer.h"
#include "core/raster/draw/gradient.h"
#include "core/raster/pixel/image32.h"

namespace zenk {

void DrawHalftoneRamp(CImage32& image, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                      const CMangaLayer& layer) {
  DrawGradient32Simple(image, NRECT(x, y, w, h), x, y, 0xFFFFFFFFu, x + w, h, 0xFF000000u, 0, 0, 0);
  if (layer.GetHalftoneType() == 0) return;
  const CHalftoneData& screen = layer.GetHalftoneData();
  for (std::int32_t j = y; j < y + h; ++j) {
    for (std::int32_t i = x; i < x + w; ++i) {
      const std::uint32_t* pixel = image.PixelAt(i, j);
      if (!pixel) continue;
      // The screen is asked by amount of ink, so the grey is inverted: white 255 gives level 0 and
      // black 0 gives 255.
      const std::int32_t level = 255 - static_cast<std::int32_t>(*pixel & 0xFF);
      image.SetPixel(i, j, screen.IsDot(i, j, level) ? 0xFF000000u : 0xFFFFFFFFu);
    }
  }
}

}  // namespace zenk
