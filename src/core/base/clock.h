#pragma once
// The program's millisecond clock: time stamps of keys, stroke points, timers and progress.
#include <cstdint>

namespace zenk {

/// Milliseconds of a steady clock that never goes back; wraps after about 49.7 days, so compare two
/// stamps by their unsigned difference.
std::uint32_t GetTimeMs();

/// Milliseconds from `earlier` to `later`, correct across one wrap of the clock.
constexpr std::uint32_t ElapsedMs(std::uint32_t earlier, std::uint32_t later) {
  return later - earlier;
}

}  // namespace zenk
