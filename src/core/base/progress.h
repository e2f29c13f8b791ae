#pragma once
// How long operations report progress: they call a callback with a progress record, through one shared
// throttle that lets a report pass at most every 100 ms, whichever operation sends it. The callback
// (the progress window's, later) answers non-zero to go on and 0 to ask the loop to stop; an empty
// callback means no reporting.
#include <atomic>
#include <cstdint>
#include <functional>

namespace zenk {

enum class ProgressKind : std::int32_t { Percent = 0, Count = 1 };

struct TProgressInfo {
  ProgressKind kind = ProgressKind::Percent;
  double percent = 0.0;      // 0..100, with `Percent`
  std::int32_t current = 0;  // with `Count`
  std::int32_t total = 0;
};

using TProgressCallback = std::function<int(TProgressInfo)>;

/// Shortest time between two reports that pass.
inline constexpr std::uint32_t kProgressIntervalMs = 100;

/// The throttle: a report passes when at least the interval has gone by since the last one that
/// passed. Times are compared by unsigned difference, so the clock's wrap does no harm. Reports come
/// from the user-interface thread; the atomic only keeps a stray report from a worker harmless.
class CProgressThrottle {
 public:
  bool Pass(std::uint32_t now);

 private:
  std::atomic<std::uint32_t> last_{0};
};

/// Reports `i` of `n` as a percentage. 1 without calling when the callback is empty, `n` is 0 or the
/// shared throttle holds the report back; else the callback's answer.
int ReportProgressRatio(const TProgressCallback& callback, std::int64_t i, std::int64_t n);
/// Reports a percentage, with the same rules.
int ReportProgressPercent(const TProgressCallback& callback, double percent);
/// Reports step `i` of `n` as counts (`n` may be 0), with the same rules.
int ReportProgressCount(const TProgressCallback& callback, std::int32_t i, std::int32_t n);

}  // namespace zenk
