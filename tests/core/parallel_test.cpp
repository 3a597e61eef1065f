#include "core/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace wb {

// Every task runs exactly once whatever the thread count, on a worker index below it;
// a loop started inside a task runs whole on that task's thread.
TEST(ParallelTasks, EveryTaskOnceOnAValidWorker) {
  for (int threads : {1, 2, 3, 16}) {
    for (int32_t count : {0, 1, 7, 1000}) {
      std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
      std::atomic<bool> badWorker{false};
      parallelTasksOn(count, threads, [&](int32_t i, int worker) {
        if (worker < 0 || worker >= threads) badWorker = true;
        runs[static_cast<size_t>(i)]++;
        std::atomic<int> inner{0};
        parallelTasks(5, threads, [&](int32_t) { inner++; });
        if (inner != 5) badWorker = true;
      });
      for (int32_t i = 0; i < count; i++)
        ASSERT_EQ(runs[static_cast<size_t>(i)], 1) << threads << " threads, task " << i;
      EXPECT_FALSE(badWorker) << threads << " threads, " << count << " tasks";
    }
  }
  EXPECT_GE(workerThreads(), 1);
}

}  // namespace wb
