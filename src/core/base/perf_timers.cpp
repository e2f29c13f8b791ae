/*
 * Adds up elapsed milliseconds per slot: starting stores a time stamp, and stopping adds the time
 * since then to the slot's total.
 */
#include "core/base/perf_timers.h"

#include "core/base/clock.h"

namespace zenk {
namespace {

bool IsSlot(int i) {
  return i >= 0 && i < kPerfTimerCount;
}

}  // namespace

TPerfTimers& GetPerfTimers() {
  static TPerfTimers timers;
  return timers;
}

void StartPerfTimer(TPerfTimers& timers, int i) {
  if (IsSlot(i)) timers.start[static_cast<std::size_t>(i)] = GetTimeMs();
}

// The start stamp stays in place, so a second stop without a new start counts the same span again.
void StopPerfTimer(TPerfTimers& timers, int i) {
  if (!IsSlot(i)) return;
  const auto slot = static_cast<std::size_t>(i);
  timers.total[slot] += ElapsedMs(timers.start[slot], GetTimeMs());
}

std::uint32_t GetPerfTimer(int i) {
  return IsSlot(i) ? GetPerfTimers().total[static_cast<std::size_t>(i)] : 0;
}

void ResetViewPerfTimers() {
  for (int i = kFirstViewPerfTimer; i <= kLastViewPerfTimer; ++i)
    GetPerfTimers().total[static_cast<std::size_t>(i)] = 0;
}

}  // namespace zenk
