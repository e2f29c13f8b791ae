#pragma once
// The program's millisecond clock: a steady tick that wraps after 2^32 ms, compared by unsigned
// difference. It stamps key events, stroke points and timings and seeds the random generator.
#include <cstdint>

namespace zenk {

std::uint32_t GetTimeMs();

}  // namespace zenk
