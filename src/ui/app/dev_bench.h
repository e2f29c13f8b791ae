#pragma once
// The developer menu's benchmark: on a headless document it times strokes replayed through the input
// dispatcher and drawn along a point list, hard-edged circles, and whole repaints of the view without
// and with the merged-image cache. One line a measurement.
#include <functional>
#include <string>
#include <vector>

namespace zenk {

struct TBenchLine {
  std::string name;
  double milliseconds = 0.0;
  /// What the run left: it drew, or the view showed pixels; false reports a run that measured nothing.
  bool valid = false;
};

/// Runs every measurement in turn; `report` gets each line as it is done (it may pump events).
std::vector<TBenchLine> RunDeveloperBenchmark(const std::function<void(const TBenchLine&)>& report = {});

/// "name: 12.34 ms", or "name: failed".
std::string FormatBenchLine(const TBenchLine& line);

}  // namespace zenk
