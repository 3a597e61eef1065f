#include "core/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace wb {

namespace {

// Helper threads that sleep between parallel loops, so that a loop costs a wake-up
// rather than a thread start. One loop runs at a time; a loop started from inside a
// task, or while another runs, runs on its caller alone.
class WorkerPool {
 public:
  explicit WorkerPool(int helpers) {
    for (int h = 0; h < helpers; h++) threads_.emplace_back([this, h] { serve(h); });
  }
  ~WorkerPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  int helpers() const { return static_cast<int>(threads_.size()); }

  // False when the pool is busy (the caller then runs the loop itself).
  bool run(int32_t count, int helpers, const std::function<void(int32_t, int)>& task) {
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock() || busy_ || inTask_) return false;
    busy_ = true;
    task_ = &task;
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    wanted_ = std::min(helpers, this->helpers());
    running_ = wanted_;
    generation_++;
    lock.unlock();
    wake_.notify_all();
    work(0);
    lock.lock();
    done_.wait(lock, [this] { return running_ == 0; });
    busy_ = false;
    task_ = nullptr;
    return true;
  }

 private:
  void work(int worker) {
    inTask_ = true;
    for (int32_t i = next_.fetch_add(1, std::memory_order_relaxed); i < count_;
         i = next_.fetch_add(1, std::memory_order_relaxed))
      (*task_)(i, worker);
    inTask_ = false;
  }
  void serve(int index) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
      wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
      if (quit_) return;
      seen = generation_;
      if (index >= wanted_) continue;
      lock.unlock();
      work(index + 1);
      lock.lock();
      if (--running_ == 0) done_.notify_one();
    }
  }

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int32_t, int)>* task_ = nullptr;
  int32_t count_ = 0;
  std::atomic<int32_t> next_{0};
  int wanted_ = 0, running_ = 0;
  uint64_t generation_ = 0;
  bool busy_ = false, quit_ = false;
  static thread_local bool inTask_;
};

thread_local bool WorkerPool::inTask_ = false;

WorkerPool& pool() {
  static WorkerPool workers(workerThreads() - 1);
  return workers;
}

}  // namespace

// The processors this process may run on (a container or taskset may allow fewer than
// the machine has).
int workerThreads() {
  static const int n = [] {
    int count = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
      count = std::min(count, CPU_COUNT(&allowed));
    return std::max(1, count);
  }();
  return n;
}

void parallelTasksOn(int32_t count, int threads, const std::function<void(int32_t, int)>& task) {
  threads = std::clamp(threads, 1, std::max(1, count));
  if (threads > 1 && pool().run(count, threads - 1, task)) return;
  for (int32_t i = 0; i < count; i++) task(i, 0);
}

void parallelTasks(int32_t count, int threads, const std::function<void(int32_t)>& task) {
  parallelTasksOn(count, threads, [&task](int32_t i, int) { task(i); });
}

}  // namespace wb
