#pragma once
// The developer profiler: 18 slots that add up the milliseconds spent in chosen stages (stroke
// segments, layer refresh, view render, ...), read by the developer log.
#include <array>
#include <cstdint>

namespace zenk {

inline constexpr int kPerfTimerCount = 18;
/// The view's stages use slots 4 to 10.
inline constexpr int kFirstViewPerfTimer = 4;
inline constexpr int kLastViewPerfTimer = 10;

struct TPerfTimers {
  std::array<std::uint32_t, kPerfTimerCount> start{};
  std::array<std::uint32_t, kPerfTimerCount> total{};
};

/// The process-wide table (user-interface thread only).
TPerfTimers& GetPerfTimers();
/// Records the start of slot `i`; slots outside 0..17 are ignored.
void StartPerfTimer(TPerfTimers& timers, int i);
/// Adds the time since the start of slot `i` to its total.
void StopPerfTimer(TPerfTimers& timers, int i);
/// Accumulated milliseconds of slot `i` of the process-wide table; 0 outside 0..17.
std::uint32_t GetPerfTimer(int i);
/// Zeroes the view's slots of the process-wide table.
void ResetViewPerfTimers();

/// Times one stage: starts slot `i` now and stops it at the end of scope.
class CPerfScope {
 public:
  explicit CPerfScope(int i, TPerfTimers& timers = GetPerfTimers()) : timers_(timers), slot_(i) {
    StartPerfTimer(timers_, slot_);
  }
  ~CPerfScope() { StopPerfTimer(timers_, slot_); }
  CPerfScope(const CPerfScope&) = delete;
  CPerfScope& operator=(const CPerfScope&) = delete;

 private:
  TPerfTimers& timers_;
  int slot_;
};

}  // namespace zenk
