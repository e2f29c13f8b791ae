/*
 * Runs counting jobs through RunWorkers and checks that each index is handled once, also with
 * nested calls, a throwing job and several calling threads. The counters are read right after the
 * call, so the tests rely on RunWorkers returning only when its jobs are done.
 */
#include "core/base/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zenk {
namespace {

TEST(RunWorkers, RunsEveryJobExactlyOnceWhateverTheThreadCount) {
  for (int threads : {1, 2, 3, 8, 0}) {
    SCOPED_TRACE(threads);
    std::vector<std::atomic<int>> runs(1000);
    RunWorkers(
        static_cast<int>(runs.size()), [&](int i) { runs[i].fetch_add(1); }, threads);
    // A 0 here would be a skipped job and a 2 a repeated one.
    for (auto& r : runs) ASSERT_EQ(r.load(), 1);
  }
}

TEST(RunWorkers, NestedCallsFinishWithoutDeadlock) {
  std::atomic<int> total{0};
  RunWorkers(
      8,
      [&](int) {
        // Outer jobs wait for inner ones, which would hang if waiting threads used up the pool; 8
        // times 8 gives 64.
        RunWorkers(
            8, [&](int) { total.fetch_add(1); }, 4);
      },
      4);
  EXPECT_EQ(total.load(), 64);
}

TEST(RunWorkers, RethrowsAJobsExceptionAfterTheOthersFinish) {
  std::atomic<int> done{0};
  EXPECT_THROW(RunWorkers(
                   50,
                   [&](int i) {
                     if (i == 7) throw std::runtime_error("job failed");
                     done.fetch_add(1);
                   },
                   4),
               std::runtime_error);
  // Job 7 throws before it counts, and the other 49 still run.
  EXPECT_EQ(done.load(), 49);
}

TEST(RunWorkers, CallersOnSeveralThreadsShareThePool) {
  std::atomic<int> total{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < 4; ++c)
    callers.emplace_back([&] {
      for (int k = 0; k < 20; ++k)
        RunWorkers(
            16, [&](int) { total.fetch_add(1); }, 3);
    });
  for (auto& t : callers) t.join();
  EXPECT_EQ(total.load(), 4 * 20 * 16);
}

}  // namespace
}  // namespace zenk
