/*
 * A set fixed value wins, so the system clock goes unread.
 */
#include "core/clock.h"

#include <ctime>

namespace wb {

int64_t Clock::seconds() const {
  if (fixedSeconds) return *fixedSeconds;
  return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace wb
