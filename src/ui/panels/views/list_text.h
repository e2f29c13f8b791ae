#pragma once
// Text on the drawn panels (layer, object, 3D, brush and pattern lists, the brush control): the
// font's coverage is drawn apart and the colour laid through it, so that text looks the same on every
// ground. Text is cut at the image's right edge.
#include <cstdint>
#include <string_view>

namespace zenk {

class CImage32;
class CTextRender;

/// Draws `text` in `font`, whose cell is `height` pixels high, with its top left at (x, y).
void DrawListText(CImage32& image, CTextRender& font, std::u16string_view text, std::int32_t x,
                  std::int32_t y, std::int32_t height, std::uint32_t color = 0xff000000u);

/// The same in a smoothed font of the default face made for this one text.
void DrawListText(CImage32& image, std::u16string_view text, std::int32_t x, std::int32_t y,
                  std::int32_t height, bool bold, std::uint32_t color = 0xff000000u);

}  // namespace zenk
