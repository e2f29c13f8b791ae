#pragma once
// The colour window's texts: the values of the fore colour as its labels show them, and the colour
// text exchanged through the clipboard (six hexadecimal digits, with or without a leading character).
#include <cstdint>
#include <optional>
#include <string>

namespace zenk {

/// "RRGGBB" in upper case: orange 0xffff8000 gives "FF8000".
std::u16string ColorToHexText(std::uint32_t color);
/// "[ 49 % ]" for a grey (255 - the level) x 100 / 255; empty for a colour that is not a grey.
std::u16string DensityText(std::uint32_t color);

/// A colour read from clipboard text, with the text as the menu shows it ("#" and the six digits as
/// they were typed).
struct TPastedColor {
  std::uint32_t rgb = 0;  // 0x00RRGGBB
  std::u16string text;
};
/// Seven characters lose their first whatever it is; six are taken as they are; the six must all be
/// hexadecimal digits. Nothing for any other text.
std::optional<TPastedColor> ParseColorText(const std::u16string& text);

}  // namespace zenk
