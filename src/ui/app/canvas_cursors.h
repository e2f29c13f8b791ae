#pragma once
// The document window's cursors: each cursor code as the program's own drawing, rendered sharp at the
// screen's scale with its hot spot, or as the desktop's cursor where the table names one.
#include <QCursor>

#include "core/edit/input/input_codes.h"

namespace zenk {

/// The cursor of `code` for a screen of `devicePixelRatio`; drawings are made once and kept.
const QCursor& CanvasCursor(CursorCode code, qreal devicePixelRatio);

}  // namespace zenk
