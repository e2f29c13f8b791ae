/*
 * Checks how often progress reports get through to a callback and how elapsed times are added up.
 * Reports of all kinds pass one throttle shared by the process, so the test sleeps a little over
 * 100 ms wherever it expects a report to arrive. The timers also sit in a shared table, apart from
 * the local one used first.
 */
#include "core/base/progress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "core/base/clock.h"
#include "core/base/perf_timers.h"

namespace {

TEST(Progress, ThrottlePassesOnceEveryHundredMillisecondsAcrossTheWrap) {
  zenk::CProgressThrottle throttle;
  EXPECT_TRUE(throttle.Pass(1000));
  EXPECT_FALSE(throttle.Pass(1050));  // 50 ms later
  EXPECT_TRUE(throttle.Pass(1120));   // 120 ms after the first
  // The interval runs from the last call that passed, not the last one refused: 1219 - 1120 is 99,
  // and 1220 is just enough.
  EXPECT_FALSE(throttle.Pass(1219));
  EXPECT_TRUE(throttle.Pass(1220));

  zenk::CProgressThrottle wrapping;
  EXPECT_TRUE(wrapping.Pass(0xFFFFFFF0u));
  // Unsigned subtraction handles the wrap: 0x40 - 0xFFFFFFF0 gives 0x50, which is 80.
  EXPECT_FALSE(wrapping.Pass(0x40u));  // 80 ms later, past the wrap
  EXPECT_TRUE(wrapping.Pass(0x60u));   // 112 ms later
}

TEST(Progress, ReportsReachTheCallbackThroughTheSharedThrottle) {
  std::vector<zenk::TProgressInfo> seen;
  const zenk::TProgressCallback callback = [&](zenk::TProgressInfo info) {
    seen.push_back(info);
    // Reports that are not delivered return 1, so a 7 proves that the callback's own answer was
    // handed back.
    return 7;
  };
  EXPECT_EQ(zenk::ReportProgressRatio(nullptr, 1, 2), 1);
  EXPECT_EQ(zenk::ReportProgressRatio(callback, 1, 0), 1);
  EXPECT_TRUE(seen.empty());

  std::this_thread::sleep_for(std::chrono::milliseconds(110));
  EXPECT_EQ(zenk::ReportProgressRatio(callback, 1, 4), 7);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, zenk::ProgressKind::Percent);
  EXPECT_EQ(seen[0].percent, 25.0);

  // Straight after, any kind of report is held back.
  EXPECT_EQ(zenk::ReportProgressCount(callback, 3, 9), 1);
  EXPECT_EQ(seen.size(), 1u);

  std::this_thread::sleep_for(std::chrono::milliseconds(110));
  // A count may have a total of 0, whereas a ratio with that total is not reported.
  EXPECT_EQ(zenk::ReportProgressCount(callback, 3, 0), 7);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].kind, zenk::ProgressKind::Count);
  EXPECT_EQ(seen[1].current, 3);
  EXPECT_EQ(seen[1].total, 0);

  std::this_thread::sleep_for(std::chrono::milliseconds(110));
  EXPECT_EQ(zenk::ReportProgressPercent([](zenk::TProgressInfo) { return 0; }, 50.0), 0);  // stop asked
}

TEST(PerfTimers, AccumulateAndReset) {
  zenk::TPerfTimers timers;
  // Setting the start back avoids a sleep; the upper bound below would catch a wrong unit or a
  // wrapped difference.
  timers.start[2] = zenk::GetTimeMs() - 30;  // as if started 30 ms ago
  zenk::StopPerfTimer(timers, 2);
  EXPECT_GE(timers.total[2], 30u);
  EXPECT_LT(timers.total[2], 5000u);
  zenk::StartPerfTimer(timers, 18);  // outside the table: ignored
  zenk::StopPerfTimer(timers, -1);

  zenk::GetPerfTimers().total[5] = 12;
  zenk::GetPerfTimers().total[11] = 13;
  EXPECT_EQ(zenk::GetPerfTimer(5), 12u);
  zenk::ResetViewPerfTimers();
  EXPECT_EQ(zenk::GetPerfTimer(5), 0u);
  // The view reset clears entry 5 but leaves entry 11 alone.
  EXPECT_EQ(zenk::GetPerfTimer(11), 13u);
  EXPECT_EQ(zenk::GetPerfTimer(40), 0u);
}

}  // namespace
