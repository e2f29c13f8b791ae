/*
 * A lazily started thread walks the list of running scripts every 20 ms and calls Watch on each.
 * WatchScript and UnwatchScript edit that list under the mutex the thread holds while it looks, so
 * after UnwatchScript the thread has no pointer to the script left. A script must be unwatched
 * before it is destroyed.
 */
#include "core/brush/script/script_watchdog.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/brush/script/brush_script.h"

namespace zenk {

namespace {

constexpr auto kPeriod = std::chrono::milliseconds(20);

class CWatchdog {
 public:
  ~CWatchdog() {
    {
      const std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Add(CBrushScript& script) {
    {
      const std::lock_guard lock(mutex_);
      calls_.push_back(&script);
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }

  void Remove(CBrushScript& script) {
    const std::lock_guard lock(mutex_);
    calls_.erase(std::remove(calls_.begin(), calls_.end(), &script), calls_.end());
  }

 private:
  // Watch runs with the mutex held, so it must not call Add or Remove, which would deadlock.
  void Run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
      // An empty list sleeps without a timeout until Add or the destructor notifies.
      if (calls_.empty()) {
        wake_.wait(lock);
        continue;
      }
      // Under the lock: a call cannot end, nor its state close, while it is looked at.
      for (CBrushScript* script : calls_) script->Watch();
      wake_.wait_for(lock, kPeriod);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<CBrushScript*> calls_;
  bool quit_ = false;
  std::thread thread_;
};

CWatchdog& Watchdog() {
  static CWatchdog watchdog;
  return watchdog;
}

}  // namespace

void WatchScript(CBrushScript& script) {
  Watchdog().Add(script);
}

void UnwatchScript(CBrushScript& script) {
  Watchdog().Remove(script);
}

}  // namespace zenk
