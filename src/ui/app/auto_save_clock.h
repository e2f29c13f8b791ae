#pragma once
// The millisecond clock of autosave and the pointer times it compares.
#include <cstdint>

namespace zenk {

std::uint32_t AutoSaveClock();

}  // namespace zenk
