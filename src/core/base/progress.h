#pragma once
// The progress contract of long operations: a callback that a loop calls with a progress record, behind
// one process-wide 100 ms throttle. A callback returns non-zero to go on and 0 to ask the loop to stop;
// a null callback means no reporting. Reports come only from the interface thread.
#include <cstdint>

namespace zenk {

enum class ProgressKind : std::int32_t { Percent = 0, Count = 1 };

struct TProgressInfo {
  ProgressKind kind = ProgressKind::Percent;
  double percent = 0.0;
  std::int32_t current = 0;
  std::int32_t total = 0;
};

using TProgressCallback = int (*)(TProgressInfo info);

/// Step i of n as a percentage; 1 without calling when null, throttled or n is 0.
int ReportProgressRatio(TProgressCallback callback, std::int64_t i, std::int64_t n);
/// 1 without calling when null or throttled.
int ReportProgressPercent(TProgressCallback callback, double percent);
/// Step i of n as a count; 1 without calling when null or throttled.
int ReportProgressCount(TProgressCallback callback, std::int32_t i, std::int32_t n);

}  // namespace zenk
