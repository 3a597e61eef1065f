#pragma once
#include <cstdint>
#include <functional>

namespace wb {

// The threads a parallel loop may use: the processor's hardware threads (at least 1).
int workerThreads();

// Runs task(i) once for every i in [0, count), on up to `threads` threads counting the
// caller, which hands the indexes out in increasing order; returns when all are done.
// Tasks must write disjoint results: the outcome is then the same for any number of
// threads. With one thread (or one task) everything runs on the caller.
void parallelTasks(int32_t count, int threads, const std::function<void(int32_t)>& task);

// The same, telling each task which of the threads runs it (0 = the caller, below
// `threads`), for work arrays kept one per thread.
void parallelTasksOn(int32_t count, int threads,
                     const std::function<void(int32_t task, int worker)>& task);

}  // namespace wb
