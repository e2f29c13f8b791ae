#pragma once
// The cursors the core may ask the desktop to show over the whole program.
#include <cstdint>

namespace zenk {

enum class CursorKind : std::int32_t { Default = 0, Wait = 1 };

}  // namespace zenk
