#pragma once
// The codes of a message box: which icon it shows, which buttons it offers and what the user chose.
// Callers compare results by these numbers, so they keep them.
#include <cstdint>

namespace zenk {

enum class MsgIcon : std::int32_t { None = 0, Information = 1, Warning = 2, Question = 3 };
enum class MsgButtons : std::int32_t { Ok = 0, OkCancel = 1, YesNo = 2, YesNoCancel = 3, RetryCancel = 4 };
/// `None` is what a box closed without a button (or one that could not be shown) gives.
enum class MsgResult : std::int32_t { None = 0, Ok = 1, Cancel = 2, Yes = 3, No = 4, Retry = 5 };

}  // namespace zenk
