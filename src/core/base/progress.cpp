#include "core/base/progress.h"

#include <atomic>

#include "core/base/clock.h"

namespace zenk {
namespace {

constexpr std::uint32_t kThrottleMs = 100;

// The time of the last report that got through, shared by every operation.
std::atomic<std::uint32_t> lastReport{0};

bool Throttled() {
  const std::uint32_t now = GetTimeMs();
  if (now - lastReport.load(std::memory_order_relaxed) < kThrottleMs) return true;
  lastReport.store(now, std::memory_order_relaxed);
  return false;
}

}  // namespace

int ReportProgressRatio(TProgressCallback callback, std::int64_t i, std::int64_t n) {
  if (callback == nullptr || n == 0 || Throttled()) return 1;
  TProgressInfo info;
  info.percent = static_cast<double>(i) / static_cast<double>(n) * 100.0;
  return callback(info);
}

int ReportProgressPercent(TProgressCallback callback, double percent) {
  if (callback == nullptr || Throttled()) return 1;
  TProgressInfo info;
  info.percent = percent;
  return callback(info);
}

int ReportProgressCount(TProgressCallback callback, std::int32_t i, std::int32_t n) {
  if (callback == nullptr || Throttled()) return 1;
  TProgressInfo info;
  info.kind = ProgressKind::Count;
  info.current = i;
  info.total = n;
  return callback(info);
}

}  // namespace zenk
