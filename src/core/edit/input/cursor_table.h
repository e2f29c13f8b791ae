#pragma once
// What the document window shows for each cursor code: one of the program's cursor drawings, by its
// resource name ("BRUSH" is "resources/cursors/brush.svg", 32 x 32, with its hot spot), or a cursor
// of the desktop.
#include <cstdint>
#include <string_view>

#include "core/edit/input/input_codes.h"

namespace zenk {

enum class SystemCursor : std::int32_t { None = 0, Arrow = 1, NotAllowed = 2, Busy = 3, TextBeam = 4 };

struct TCursorShape {
  CursorCode code;
  /// The drawing's resource name; empty for a desktop cursor.
  std::string_view drawing;
  std::int32_t hotX;
  std::int32_t hotY;
  SystemCursor system;
};

/// The row of `code`; the arrow for a code without one.
const TCursorShape& FindCursorShape(CursorCode code);

}  // namespace zenk
