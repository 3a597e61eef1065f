#include "core/progress.h"

#include <gtest/gtest.h>

#include <vector>

namespace wb {
namespace {

TEST(ProgressText, DoneOfTotal) {
  EXPECT_EQ(progressText("Flip series", 3, 64), "Flip series: 3 of 64");
}

// Steps at given times: nothing shows in the first 200 ms, then at most one text every
// 100 ms; the show's "stop" makes this and every later step answer false.
TEST(LongWork, ShowsAfterTheQuietTimeAtMostEveryIntervalAndStopsWhenAsked) {
  int64_t now = 1000;
  std::vector<std::string> shown;
  size_t stopAfter = 3;  // the third text shown asks to stop
  LongWork work(
      "Sweep",
      [&](const std::string& t) {
        shown.push_back(t);
        return shown.size() < stopAfter;
      },
      [&] { return now; });
  struct Step {
    int64_t at;  // ms since the start
    bool goOn;
  } steps[] = {{0, true},   {199, true}, {200, true},  {250, true},
               {299, true}, {300, true}, {420, false}, {900, false}};
  int64_t done = 0;
  for (const Step& s : steps) {
    now = 1000 + s.at;
    EXPECT_EQ(work.step(++done, 8), s.goOn) << s.at;
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Sweep: 3 of 8", "Sweep: 6 of 8", "Sweep: 7 of 8"}));
  EXPECT_TRUE(work.stopped());
  EXPECT_TRUE(work.shown());
}

TEST(LongWork, ShortWorkShowsNothingAndWorkWithoutAWindowRunsOn) {
  int64_t now = 0;
  int calls = 0;
  LongWork quick(
      "Quick", [&](const std::string&) { return ++calls, false; }, [&] { return now; });
  for (now = 0; now < 200; now += 50) EXPECT_TRUE(quick.step(now, 200));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(quick.shown());

  LongWork headless("Headless", {}, [&] { return now; });
  now = 100000;
  EXPECT_TRUE(headless.step(1, 2));
  EXPECT_FALSE(headless.stopped());
}

}  // namespace
}  // namespace wb
