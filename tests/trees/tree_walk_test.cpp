/*
 * Checks what a walk over a tree of heap-numbered records leaves behind. The RecordWalk tests
 * first prepare a TreeStore, by converting a treein list or filling tRR by hand, then read the
 * results from the store, the TreeStats and rootNom. The last test skips the walk and hands chart
 * points straight to walkChart.
 */
#include "trees/tree_walk.h"

#include <gtest/gtest.h>

#include "support/leaf_marks.h"
#include "table_fixture.h"
#include "trees/node_numbers.h"
#include "trees/tree_view.h"

namespace wb {
namespace {

using wb::testing::N;
using wb::testing::Y;

// The example tree "4" converted into heap-numbered records.
std::unique_ptr<TreeStore> fourRecords() {
  auto s = std::make_unique<TreeStore>();
  loadExampleTree(*s, ExampleTree::Four);
  treeinToRecords(*s, 6);
  return s;
}

TEST(RecordWalk, RenumbersARecordListBreadthFirstFromTheRoot) {
  auto s = fourRecords();
  const BitTable dt = tableOf({"0000", "1111"});
  TreeStats stats;
  WalkSettings w;
  int32_t rootNom = 7;
  recordWalk(*s, dt, stats, w, rootNom);
  EXPECT_EQ(rootNom, 1);
  EXPECT_TRUE(w.viewRecords);
  EXPECT_EQ(s->kTR, 8);
  EXPECT_EQ(s->kTRt, 9);
  // Up holds record indexes, not node numbers: the parent of record i is (i - 1) / 2, so record 8
  // (heap number 9) hangs under record 3 (heap number 4).
  const int32_t up[] = {kNoRecord, 0, 0, 1, 1, 2, 2, 3, 3};
  const int16_t lev[] = {0, 1, 1, 2, 2, 2, 2, 3, 3};
  for (int i = 0; i < 9; i++) {
    EXPECT_EQ(s->tRR[i].nomTR, nodeNumber(static_cast<uint32_t>(i + 1))) << i;
    EXPECT_EQ(s->tRR[i].ikTR, i);
    EXPECT_EQ(s->tRR[i].Up, up[i]) << i;
    EXPECT_EQ(s->tRR[i].iLev, lev[i]) << i;
  }
  // velTR stays as the list held it.
  EXPECT_EQ(s->tRR[3].velTR, 4);
  EXPECT_EQ(s->tRR[8].velTR, N);
  // Records 0 to 3 occur as parents in up[] and 4 to 8 do not, hence 4 and 5; 3 is the deepest
  // level in lev[].
  EXPECT_EQ(stats.N100, 4);
  EXPECT_EQ(stats.Nddd, 5);
  EXPECT_EQ(stats.iLm, 3);
}

TEST(RecordWalk, LeavesCountTheRowsReachingThemRightAndWrong) {
  // Tree "1": column 1 = 0 reaches the YES leaf, column 1 = 1 the NO leaf.
  const BitTable dt = tableOf({"10", "00", "01", "11", "10"});
  struct Case {
    int32_t kTRmax;
    int32_t Nprav, NNprav, Neizv, kTRt;
  };
  // The YES leaf gets rows 10, 00 and 10: two right, one wrong. The NO leaf gets 01 and 11: one
  // right, one wrong. With kTRmax 1 the walk ends before the NO leaf, so its two rows move to
  // Neizv; the three counts still add up to five.
  const Case cases[] = {
      {25, 3, 2, 0, 3},  // both leaves
      {1, 2, 1, 2, 2},   // only the YES leaf
      {0, 0, 0, 5, 1},   // only the root
  };
  for (const Case& c : cases) {
    auto s = storeWithTreein({{0, 1}, {1, Y}, {2, N}});
    treeinToRecords(*s, 6);
    TreeStats stats;
    WalkSettings w;
    w.kTRmax = c.kTRmax;
    int32_t rootNom = 1;
    recordWalk(*s, dt, stats, w, rootNom);
    EXPECT_EQ(stats.Nprav, c.Nprav) << "kTRmax " << c.kTRmax;
    EXPECT_EQ(stats.NNprav, c.NNprav) << "kTRmax " << c.kTRmax;
    EXPECT_EQ(stats.Neizv, c.Neizv) << "kTRmax " << c.kTRmax;
    EXPECT_EQ(s->kTRt, c.kTRt) << "kTRmax " << c.kTRmax;
  }
}

TEST(RecordWalk, ChartTakesEveryKTstrobthRecord) {
  struct Case {
    int32_t kTstrob, points;
  };
  // Nine records, kTR = 0..8.
  const Case cases[] = {{8, 2}, {4, 3}, {1, 9}, {0, 9}, {-3, 9}, {100, 1}};
  // A step of 8 takes records 0 and 8, a step of 100 only record 0; zero and negative steps act
  // like 1.
  for (const Case& c : cases) {
    auto s = fourRecords();
    s->pointCount = 17;  // reset by the walk
    TreeStats stats;
    WalkSettings w;
    w.kTstrob = c.kTstrob;
    int32_t rootNom = 1;
    recordWalk(*s, tableOf({"0000"}), stats, w, rootNom);
    EXPECT_EQ(s->pointCount, c.points) << "kTstrob " << c.kTstrob;
  }
}

TEST(RecordWalk, MissingNodesEndTheirBranchAndTheWalkStaysInTheSlots) {
  // Only the root is known; the records after it hold no node (velTR 0).
  auto s = std::make_unique<TreeStore>();
  s->tRR[0].velTR = 2;
  s->kTRt = 1;
  TreeStats stats;
  WalkSettings w;
  int32_t rootNom = 1;
  recordWalk(*s, tableOf({"000"}), stats, w, rootNom);
  // The root's two empty children are counted, but nothing below them.
  EXPECT_EQ(s->kTRt, 3);

  // Every record an inner node: the walk stops at the last slot, whatever kTRmax says.
  for (auto& rec : s->tRR) rec.velTR = 1;
  w.kTRmax = 5000;
  recordWalk(*s, tableOf({"000"}), stats, w, rootNom);
  EXPECT_EQ(s->kTR, NBRANC - 1);
  EXPECT_EQ(s->kTRt, NBRANC);
  EXPECT_EQ(s->pointCount, 128);  // records 0, 8, ..., 1016
}

TEST(WalkChart, SeriesArePercentOfTheRows) {
  auto s = std::make_unique<TreeStore>();
  s->addChartPoint(1, 2, 5);
  s->addChartPoint(4, 3, 1);
  // Fractions are cut, not rounded: 3 of 8 rows is 37.5 and becomes 37.
  const auto series = walkChart(*s, 8);
  EXPECT_EQ(series[0].values, (std::vector<double>{12, 50}));
  EXPECT_EQ(series[1].values, (std::vector<double>{25, 37}));
  EXPECT_EQ(series[2].values, (std::vector<double>{62, 12}));
  EXPECT_EQ(series[0].kind, ChartSeries::Kind::Line);
  EXPECT_EQ(series[0].colors.front(), colors::green);
  EXPECT_EQ(series[2].colors.front(), colors::red);
  // Zero rows give a zero for both points instead of a division by zero.
  EXPECT_TRUE(walkChart(*s, 0)[0].values == (std::vector<double>{0, 0}));
}

}  // namespace
}  // namespace wb
