#pragma once
#include <cstdint>
#include <optional>

namespace wb {

// The one place the program reads the current time. Without a fixed value it answers
// the real time; a fixed value makes everything seeded from it repeat run after run.
struct Clock {
  std::optional<int64_t> fixedSeconds;  // the answer of seconds() when set

  // Current time in whole seconds since the epoch, or the fixed value.
  int64_t seconds() const;
  void fix(int64_t s) { fixedSeconds = s; }
  void release() { fixedSeconds.reset(); }
};

}  // namespace wb
