/*
 * Checks that Clock gives the system time until a value is fixed and again after release, with
 * zero and negative values counting as fixed.
 */
#include "core/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace wb {
namespace {

TEST(Clock, AnswersTheFixedValueOrElseTheRealTime) {
  Clock clock;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  EXPECT_GE(clock.seconds(), now);
  EXPECT_LE(clock.seconds(), now + 5);
  for (int64_t fixed : {0LL, 42LL, -7LL, 4102444800LL}) {
    clock.fix(fixed);
    EXPECT_EQ(clock.seconds(), fixed);
  }
  clock.release();
  EXPECT_GE(clock.seconds(), now);
}

}  // namespace
}  // namespace wb
