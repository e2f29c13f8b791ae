/*
 * Draws lines and frames by handing the end points to the shared line walks, with a lambda that
 * blends each reported pixel into the image. The walks clip to the image rectangle first and
 * return false when the line misses it.
 */
#include "core/raster/draw/line_draw.h"

#include "core/base/saturate.h"
#include "core/raster/draw/line_walk.h"
#include "core/raster/pixel/image32.h"

namespace zenk {

bool DrawLine32(CImage32& image, double x0, double y0, double x1, double y1, std::uint32_t color,
                std::uint8_t opacity) {
  return WalkLine(x0, y0, x1, y1, image.GetRect(),
                  [&](std::int32_t x, std::int32_t y) { PlotOver32(image, x, y, color, opacity); });
}

bool DrawRectFrame32(CImage32& image, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                     std::uint32_t color, std::uint8_t opacity) {
  // Both ends are plotted, so the far side is w - 1 away: w = 10 runs from x to x + 9.
  const double c = w - 1 <= 0 ? 1 : w - 1;
  const double l = h - 1 <= 0 ? 1 : h - 1;
  DrawLine32(image, x, y, x + c, y, color, opacity);
  DrawLine32(image, x, y + l, x + c, y + l, color, opacity);
  // With h above 2 the sides stay one row inside, so that the corners are not blended twice at
  // partial opacity.
  DrawLine32(image, x, y + 1, x, y + l - 1, color, opacity);
  return DrawLine32(image, x + c, y + 1, x + c, y + l - 1, color, opacity);
}

bool DrawBorder32(CImage32& image, std::uint32_t color, std::uint8_t opacity) {
  return DrawRectOutline32(image, 0, 0, image.GetWidth(), image.GetHeight(), color, opacity);
}

bool DrawLineAA32(CImage32& image, double x0, double y0, int opacity0, double x1, double y1, int opacity1,
                  std::uint32_t color) {
  return WalkLineAA(x0, y0, opacity0, x1, y1, opacity1, image.GetRect(),
                    [&](std::int32_t x, std::int32_t y, std::int32_t alpha) {
                      // Clamped before the cast, which alone would turn 256 into 0.
                      PlotOver32(image, x, y, color, static_cast<std::uint8_t>(ClampByte(alpha)));
                    });
}

bool DrawLineAA32i(CImage32& image, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                   std::uint32_t color, std::uint8_t opacity) {
  return DrawLineAA32(image, x0, y0, opacity, x1, y1, opacity, color);
}

}  // namespace zenk
