#pragma once
// What a failed write says: the cause the system gave, in the catalogue's words, and where to go next.
#include <string>

namespace zenk {

/// The cause for a system error number of a failed write ("" when the number names none we know),
/// followed by the advice to save elsewhere.
std::u16string SaveFailureCause(int error);

}  // namespace zenk
