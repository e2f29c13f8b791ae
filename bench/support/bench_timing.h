#pragma once
// Timing and the result line of the benchmark groups. A line reads: name, ratio (higher is better), bar,
// verdict ("ok" when the ratio reaches the bar, else "short"), figures.
#include <functional>
#include <string>

namespace zenk {

/// The best time in seconds of `repeats` runs of `work`, each after an untimed `reset`.
double BestSeconds(const std::function<void()>& reset, const std::function<void()>& work, int repeats);
double BestSeconds(const std::function<void()>& work, int repeats = 1);

/// Prints one result line and flushes it; `ratioWidth` is the width of the ratio, the bar's one less.
void PrintBenchLine(const char* name, double ratio, double bar, const std::string& figures,
                    int ratioWidth = 5);

}  // namespace zenk
