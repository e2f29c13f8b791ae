#pragma once
// One thread that runs, one after another, the work that the interface thread must not wait for (a
// brush script's queries and preview), and hands each result back through the poster the window gives,
// which runs it on the interface thread. A job waiting under a key is replaced by a newer one of the
// same key: only the latest question is answered.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace zenk {

class CBackgroundQueue {
 public:
  using Task = std::function<void()>;
  /// Runs its argument on the interface thread, later.
  using Poster = std::function<void(Task)>;

  explicit CBackgroundQueue(Poster post);
  /// Drops the jobs not begun and waits for the one running.
  ~CBackgroundQueue();
  CBackgroundQueue(const CBackgroundQueue&) = delete;
  CBackgroundQueue& operator=(const CBackgroundQueue&) = delete;

  /// Runs `work` on the queue's thread, then posts `done`.
  void Post(const std::string& key, Task work, Task done);
  /// Work is waiting or running, or a result is on its way.
  bool IsBusy() const;

 private:
  struct TJob {
    std::string key;
    Task work;
    Task done;
  };
  void Run();

  Poster post_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<TJob> jobs_;
  std::int32_t unanswered_ = 0;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace zenk
