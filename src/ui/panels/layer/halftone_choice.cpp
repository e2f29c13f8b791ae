/*
 * Translates halftone type codes to list positions and back, and reads the ruling from its text.
 */
#include "ui/panels/layer/halftone_choice.h"

#include <QString>

#include <string>

#include "core/base/number_text.h"
#include "platform/qt_text.h"

namespace zenk {

int HalftoneTypeIndex(std::int32_t type) {
  return type == 3 ? 2 : type == 2 ? 1 : 0;
}

std::int32_t ChosenHalftoneTypeOf(bool applied, int typeIndex) {
  if (!applied) return 0;
  switch (typeIndex) {
    case 1:
      return 2;
    case 2:
      return 3;
    // Index 0 and the -1 of a list without a selection both mean dot.
    default:
      return 1;
  }
}

std::optional<std::int32_t> ChosenHalftoneLinesOf(const QString& text) {
  const std::string utf8 = ToUtf8(text);
  if (utf8.empty()) return std::nullopt;
  try {
    return StringToInt(utf8);
  } catch (...) {
    // Whatever the parser throws becomes an empty result here.
    return std::nullopt;
  }
}

}  // namespace zenk
