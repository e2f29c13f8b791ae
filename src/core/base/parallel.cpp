/*
 * Runs numbered jobs on the calling thread and a set of kept helper threads. RunWorkers puts a
 * batch on its own stack and either works through it alone or hands it to the pool, where the
 * caller and the woken helpers draw indices from one counter. The caller leaves only when all jobs
 * are finished and no helper still holds the batch, and then rethrows the first stored exception.
 */
#include "core/base/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zenk {
namespace {

thread_local bool tInsideJob = false;

// One batch of jobs handed to the pool. Jobs are taken by index from a shared counter, so a slow job
// does not hold up a band of others.
struct Batch {
  const std::function<void(int)>* job = nullptr;
  int count = 0;
  std::atomic<int> next{0};
  std::atomic<int> finished{0};
  std::mutex errorMutex;
  std::exception_ptr error;

  void Work() {
    // The old value is restored rather than cleared, because a nested batch on this thread must
    // leave the flag set for the outer job.
    const bool outer = tInsideJob;
    tInsideJob = true;
    for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
      try {
        (*job)(i);
      } catch (...) {
        std::lock_guard lock(errorMutex);
        if (!error) error = std::current_exception();
      }
      // Counted after an exception as well; otherwise Run would wait forever.
      finished.fetch_add(1, std::memory_order_acq_rel);
    }
    tInsideJob = outer;
  }
};

class WorkerPool {
 public:
  static WorkerPool& Instance() {
    static WorkerPool pool;
    return pool;
  }

  void Run(Batch& batch, int helpers) {
    std::unique_lock runLock(runMutex_);  // one batch at a time; callers on other threads queue here
    EnsureThreads(helpers);
    {
      std::lock_guard lock(mutex_);
      batch_ = &batch;
      wanted_ = helpers;
      // A new number tells each helper that this batch is one it has not seen, so it joins a batch
      // at most once.
      ++generation_;
    }
    wake_.notify_all();
    batch.Work();
    std::unique_lock lock(mutex_);
    // Finished jobs alone are not enough: a helper may still be reading the counter to find no job
    // left, and the batch disappears when RunWorkers returns.
    done_.wait(lock, [&] { return batch.finished.load() == batch.count && active_ == 0; });
    batch_ = nullptr;
  }

  ~WorkerPool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
  }

 private:
  void EnsureThreads(int helpers) {
    while (static_cast<int>(threads_.size()) < helpers) {
      const int index = static_cast<int>(threads_.size());
      threads_.emplace_back([this, index] { Loop(index); });
    }
  }

  void Loop(int index) {
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
      // Helpers with an index of `wanted_` or more sleep on: with `wanted_` 2, only threads 0 and
      // 1 join, however many exist.
      wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && index < wanted_); });
      if (stopping_) return;
      seen = generation_;
      Batch* batch = batch_;
      if (batch == nullptr) continue;  // woke after the caller had already finished the batch alone
      ++active_;
      lock.unlock();
      batch->Work();
      lock.lock();
      --active_;
      done_.notify_all();
    }
  }

  std::mutex runMutex_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::thread> threads_;
  Batch* batch_ = nullptr;
  int wanted_ = 0;
  int active_ = 0;
  std::uint64_t generation_ = 0;
  bool stopping_ = false;
};

}  // namespace

int GetProcessorCount() {
  const unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : static_cast<int>(count);
}

void RunWorkers(int count, const std::function<void(int)>& job, int threads) {
  if (count <= 0) return;
  if (threads <= 0) threads = GetProcessorCount();
  // No more threads than jobs: 3 jobs on 8 processors use 3 threads, the caller and 2 helpers.
  threads = std::min(threads, count);
  Batch batch;
  batch.job = &job;
  batch.count = count;
  if (threads == 1 || tInsideJob) {
    batch.Work();
  } else {
    WorkerPool::Instance().Run(batch, threads - 1);
  }
  if (batch.error) std::rethrow_exception(batch.error);
}

}  // namespace zenk
