#pragma once
// Runs work of ours on the calling thread alone, for the lines that compare one thread with one thread.
#include <functional>

#include "core/base/parallel.h"

namespace zenk {

/// `work` inside a one-job batch: the program's fork-join helper then runs every nested batch on the
/// calling thread, so the code measured is the code the program runs, on one thread.
inline void OnOneThread(const std::function<void()>& work) {
  RunWorkers(
      1, [&](int) { work(); }, 1);
}

}  // namespace zenk
