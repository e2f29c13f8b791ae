/*
 * Builds thickness by drawing the same one-pixel line several times, shifted by whole pixels along
 * one axis.
 */
#include "core/vector/thick_lines.h"

#include "core/raster/draw/line_draw.h"
#include "core/raster/pixel/image32.h"

namespace zenk {

namespace {

// The range `from`..`to` is inclusive, so -1..0 draws two copies and -1..1 three. `vertical`
// shifts in x, otherwise in y.
void Shifted(CImage32& image, double x1, double y1, double x2, double y2, std::uint32_t color,
             std::uint8_t value, bool vertical, int from, int to) {
  for (int d = from; d <= to; ++d) {
    const double dx = vertical ? d : 0, dy = vertical ? 0 : d;
    DrawLine32(image, x1 + dx, y1 + dy, x2 + dx, y2 + dy, color, value);
  }
}

}  // namespace

// The copies differ in y only, so this thickens a line that runs mainly across; an upright one
// would merely grow longer.
void DrawLineH2(CImage32& image, double x1, double y1, double x2, double y2, std::uint32_t color,
                std::uint8_t value) {
  Shifted(image, x1, y1, x2, y2, color, value, false, -1, 0);
}

void DrawLineH3(CImage32& image, double x1, double y1, double x2, double y2, std::uint32_t color,
                std::uint8_t value) {
  Shifted(image, x1, y1, x2, y2, color, value, false, -1, 1);
}

// The counterpart for lines that run mainly up and down, as the copies differ in x only.
void DrawLineV2(CImage32& image, double x1, double y1, double x2, double y2, std::uint32_t color,
                std::uint8_t value) {
  Shifted(image, x1, y1, x2, y2, color, value, true, -1, 0);
}

void DrawLineV3(CImage32& image, double x1, double y1, double x2, double y2, std::uint32_t color,
                std::uint8_t value) {
  Shifted(image, x1, y1, x2, y2, color, value, true, -1, 1);
}

}  // namespace zenk
