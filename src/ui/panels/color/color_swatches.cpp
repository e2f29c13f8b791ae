/*
 * Paints the two small colour pictures into an image the caller supplies and has already filled.
 * Both mark the active colour through DoubleRedFrame, so the marks look the same.
 */
#include "ui/panels/color/color_swatches.h"

#include "core/raster/draw/line_draw.h"
#include "core/raster/pixel/image32.h"

namespace zenk {
namespace {

constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::uint32_t kRed = 0xffff0000u;
constexpr std::uint8_t kHalf = 128;

// The inner frame loses a pixel on each side: a 25 x 25 frame at (0, 0) holds one of 23 x 23 at
// (1, 1).
void DoubleRedFrame(CImage32& image, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  DrawRectFrame32(image, x, y, w, h, kRed, 255);
  DrawRectFrame32(image, x + 1, y + 1, w - 2, h - 2, kRed, 255);
}

}  // namespace

void DrawColorSwatches(CImage32& image, std::uint32_t fore, std::uint32_t back, std::int32_t size,
                       std::int32_t square, bool foreActive) {
  // With size 35 and square 25 the offset is 10, so the blocks share pixels 10 to 24 on both axes.
  // The fore block is painted second to lie on top.
  const std::int32_t offset = size - square;
  image.FillRect(offset, offset, square, square, back | 0xff000000u);
  DrawRectFrame32(image, offset, offset, square, square, kBlack, kHalf);
  image.FillRect(0, 0, square, square, fore | 0xff000000u);
  if (foreActive) {
    DoubleRedFrame(image, 0, 0, square, square);
  } else {
    DrawRectFrame32(image, 0, 0, square, square, kBlack, kHalf);
  }
}

// A margin of 2 on a 35 x 25 image leaves 31 x 21 for the checkerboard, just clear of the
// two-pixel red frame.
void DrawTransparentSwatch(CImage32& image, std::int32_t margin, bool active) {
  const std::int32_t w = image.GetWidth() - 2 * margin;
  const std::int32_t h = image.GetHeight() - 2 * margin;
  image.FillCheckerRect(margin, margin, w, h, 0xffffffffu, 0xffe0e0e0u, 8, margin, margin);
  DrawRectFrame32(image, margin, margin, w, h, 0xff808080u, 255);
  if (active) DrawDoubleFrame(image);
}

void DrawDoubleFrame(CImage32& image) {
  DoubleRedFrame(image, 0, 0, image.GetWidth(), image.GetHeight());
}

}  // namespace zenk
