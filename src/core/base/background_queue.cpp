/*
 * Post queues jobs under the mutex, and Run takes them from the front on a thread that the first
 * Post starts. The work runs unlocked and its answer leaves through the poster.
 */
#include "core/base/background_queue.h"

#include <algorithm>
#include <utility>

namespace zenk {

CBackgroundQueue::CBackgroundQueue(Poster post) : post_(std::move(post)) {}

CBackgroundQueue::~CBackgroundQueue() {
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  // Not joinable when nothing was ever posted.
  if (thread_.joinable()) thread_.join();
}

void CBackgroundQueue::Post(const std::string& key, Task work, Task done) {
  {
    const std::lock_guard lock(mutex_);
    const auto stale =
        std::remove_if(jobs_.begin(), jobs_.end(), [&](const TJob& job) { return job.key == key; });
    // A replaced job never gets an answer, so it leaves the count here.
    unanswered_ -= static_cast<std::int32_t>(jobs_.end() - stale);
    jobs_.erase(stale, jobs_.end());
    jobs_.push_back({key, std::move(work), std::move(done)});
    ++unanswered_;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

bool CBackgroundQueue::IsBusy() const {
  const std::lock_guard lock(mutex_);
  return unanswered_ > 0;
}

void CBackgroundQueue::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
    if (quit_) return;
    TJob job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked so that Post and IsBusy need not wait for the work.
    lock.unlock();
    job.work();
    // The answer counts as on its way until the interface thread has run it.
    post_([this, done = std::move(job.done)] {
      {
        // Released before done runs, so done may itself call Post or IsBusy without deadlock.
        const std::lock_guard answered(mutex_);
        --unanswered_;
      }
      if (done) done();
    });
    lock.lock();
  }
}

}  // namespace zenk
