#pragma once
// One-pixel and anti-aliased lines and rectangle frames into a colour image. Every pixel goes through
// the image's bounds-checked plot, so nothing is written outside the image.
#include <cstdint>

namespace zenk {

class CImage32;

/// A one-pixel line; false when it misses the image. The start pixel is the end plus 0.5 on the major
/// axis, the count comes from the truncated ends.
bool DrawLine32(CImage32& image, double x0, double y0, double x1, double y1, std::uint32_t color,
                std::uint8_t opacity);
inline bool DrawClippedLine32(CImage32& image, double x0, double y0, double x1, double y1,
                              std::uint32_t color, std::uint8_t opacity) {
  return DrawLine32(image, x0, y0, x1, y1, color, opacity);
}
/// The four sides of w x h at (x, y); sizes of 1 or 2 give a frame two pixels wide or high.
bool DrawRectFrame32(CImage32& image, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                     std::uint32_t color, std::uint8_t opacity);
inline bool DrawRectOutline32(CImage32& image, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                              std::uint32_t color, std::uint8_t opacity) {
  return DrawRectFrame32(image, x, y, w, h, color, opacity);
}
/// The outermost ring of pixels.
bool DrawBorder32(CImage32& image, std::uint32_t color, std::uint8_t opacity);
/// Two pixels a step in 16.16 fixed point, the opacity ramping from the start to the end.
bool DrawLineAA32(CImage32& image, double x0, double y0, int opacity0, double x1, double y1, int opacity1,
                  std::uint32_t color);
bool DrawLineAA32i(CImage32& image, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                   std::uint32_t color, std::uint8_t opacity);

}  // namespace zenk
