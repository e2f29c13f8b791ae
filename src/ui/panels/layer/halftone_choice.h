#pragma once
// What the halftone controls of the layer dialogs (an apply box, a type list and a ruling box) stand
// for. Type codes: 0 none, 1 dot, 2 row line, 3 column line; the list shows dot, row line, column line.
#include <cstdint>
#include <optional>

class QString;

namespace zenk {

/// The type list's index for a layer's halftone type (dot for none).
int HalftoneTypeIndex(std::int32_t type);

/// The halftone type the controls choose: 0 unless applied.
std::int32_t ChosenHalftoneTypeOf(bool applied, int typeIndex);

/// The ruling typed in the line box; none when the text is no whole number.
std::optional<std::int32_t> ChosenHalftoneLinesOf(const QString& text);

}  // namespace zenk
