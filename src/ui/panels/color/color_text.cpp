/*
 * Converts between 32-bit colours and the texts shown in labels or exchanged through the
 * clipboard; alpha is ignored on the way out and left zero on the way in.
 */
#include "ui/panels/color/color_text.h"

#include "core/base/number_text.h"
#include "core/base/text_convert.h"

namespace zenk {

std::u16string ColorToHexText(std::uint32_t color) {
  return Utf8ToWide(UIntToHexText(color & 0x00ffffffu, 6));
}

std::u16string DensityText(std::uint32_t color) {
  const std::int32_t r = (color >> 16) & 0xff;
  const std::int32_t g = (color >> 8) & 0xff;
  const std::int32_t b = color & 0xff;
  if (r != g || g != b) return {};
  // Integer division rounds down: level 128 gives 127 * 100 / 255 = 49, and only black reaches
  // 100.
  return u"[ " + IntToWide((255 - (r + g + b) / 3) * 100 / 255) + u" % ]";
}

std::optional<TPastedColor> ParseColorText(const std::u16string& text) {
  std::u16string digits;
  if (text.size() == 7) {
    digits = text.substr(1);
  } else if (text.size() == 6) {
    digits = text;
  } else {
    return std::nullopt;
  }
  std::string narrow;
  for (const char16_t c : digits) {
    // Checked before narrowing, since the cast would turn U+0141 into 0x41, an "A", and accept it
    // as a digit.
    if (c > 0x7f) return std::nullopt;
    narrow.push_back(static_cast<char>(c));
  }
  if (!IsHexText(narrow)) return std::nullopt;
  return TPastedColor{static_cast<std::uint32_t>(HexTextToInt(narrow)) & 0x00ffffffu, u"#" + digits};
}

}  // namespace zenk
