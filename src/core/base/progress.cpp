/*
 * Passes progress to a callback at a limited rate. The report functions fill in the info and go
 * through Send, which drops a report when the shared throttle let another pass too recently,
 * whichever operation sent it.
 */
#include "core/base/progress.h"

#include "core/base/clock.h"

namespace zenk {
namespace {

// The one time stamp shared by every operation.
CProgressThrottle g_throttle;

int Send(const TProgressCallback& callback, const TProgressInfo& info) {
  // A dropped report answers 1, as does a missing callback. The last report of an operation can be
  // dropped too.
  if (!g_throttle.Pass(GetTimeMs())) return 1;
  return callback(info);
}

}  // namespace

bool CProgressThrottle::Pass(std::uint32_t now) {
  if (ElapsedMs(last_.load(std::memory_order_relaxed), now) < kProgressIntervalMs) return false;
  last_.store(now, std::memory_order_relaxed);
  return true;
}

int ReportProgressRatio(const TProgressCallback& callback, std::int64_t i, std::int64_t n) {
  // Zero `n` is caught before the division; 3 of 4 gives 75.0.
  if (!callback || n == 0) return 1;
  TProgressInfo info;
  info.kind = ProgressKind::Percent;
  info.percent = static_cast<double>(i) / static_cast<double>(n) * 100.0;
  return Send(callback, info);
}

int ReportProgressPercent(const TProgressCallback& callback, double percent) {
  if (!callback) return 1;
  TProgressInfo info;
  info.kind = ProgressKind::Percent;
  info.percent = percent;
  return Send(callback, info);
}

int ReportProgressCount(const TProgressCallback& callback, std::int32_t i, std::int32_t n) {
  if (!callback) return 1;
  TProgressInfo info;
  info.kind = ProgressKind::Count;
  info.current = i;
  info.total = n;
  return Send(callback, info);
}

}  // namespace zenk
