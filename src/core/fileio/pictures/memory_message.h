#pragma once
// The warning that a picture does not fit in memory, with the size it would take.
#include <cstdint>

namespace zenk {

/// "Not enough memory", a blank line and width x height x 4 in whole MiB, through the host's messages.
void ShowMemoryMessage(std::int64_t width, std::int64_t height);

}  // namespace zenk
