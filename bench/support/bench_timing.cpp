/*
 * Times work by its fastest run on a monotonic clock and prints each result as one line of aligned
 * columns.
 */
#include "support/bench_timing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace zenk {

double BestSeconds(const std::function<void()>& reset, const std::function<void()>& work, int repeats) {
  // Stays the result when repeats is zero or less.
  double best = 1e30;
  for (int i = 0; i < repeats; ++i) {
    reset();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count());
  }
  return best;
}

double BestSeconds(const std::function<void()>& work, int repeats) {
  return BestSeconds([] {}, work, repeats);
}

void PrintBenchLine(const char* name, double ratio, double bar, const std::string& figures, int ratioWidth) {
  // Each star takes its width from the arguments: a ratioWidth of 5 prints the ratio as %5.2f and
  // the bar as %4.2f.
  std::printf("%-19s %*.2f  bar %*.2f  %-5s  %s\n", name, ratioWidth, ratio, ratioWidth - 1, bar,
              ratio >= bar ? "ok" : "short", figures.c_str());
  std::fflush(stdout);
}

}  // namespace zenk
