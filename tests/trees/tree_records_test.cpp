#include "trees/tree_records.h"

#include <gtest/gtest.h>

#include <memory>

namespace wb {
namespace {

// A record list built from (number, velTR) pairs in the given order.
std::unique_ptr<TreeStore> listOf(std::initializer_list<std::pair<uint32_t, int32_t>> nodes) {
  auto s = std::make_unique<TreeStore>();
  int32_t i = 0;
  for (auto [number, vel] : nodes) {
    s->tRR[i].ikTR = i;
    s->tRR[i].nomTR = nodeNumber(number);
    s->tRR[i].velTR = vel;
    i++;
  }
  s->kTRt = i;
  return s;
}

struct Refs {
  int32_t up, down0, down1;
  bool operator==(const Refs&) const = default;
};
Refs refsOf(const TreeStore& s, int32_t k) { return {s.tRR[k].Up, s.tRR[k].Down0, s.tRR[k].Down1}; }

TEST(RebuildReferences, BreadthFirstListLinksBothWays) {
  // 1: column 3; 2: NO leaf; 3: column 5; 6: YES leaf; 7: NO leaf.
  auto s = listOf({{1, 3}, {2, -10000}, {3, 5}, {6, 10000}, {7, -10000}});
  rebuildReferences(*s);
  EXPECT_EQ(refsOf(*s, 0), (Refs{kNoRecord, 1, 2}));
  EXPECT_EQ(refsOf(*s, 1), (Refs{0, kNoRecord, kNoRecord}));
  EXPECT_EQ(refsOf(*s, 2), (Refs{0, 3, 4}));
  EXPECT_EQ(refsOf(*s, 3), (Refs{2, kNoRecord, kNoRecord}));
  EXPECT_EQ(refsOf(*s, 4), (Refs{2, kNoRecord, kNoRecord}));
}

TEST(RebuildReferences, ParentStandingAfterItsChildIsNotFound) {
  // Node 3 stands before its parent 1 and its child 6 before it.
  auto s = listOf({{6, 10000}, {3, 5}, {1, 3}, {2, -10000}, {9, 1}});
  s->tRR[0].Up = 4;  // stale reference from an earlier list
  rebuildReferences(*s);
  EXPECT_EQ(refsOf(*s, 0), (Refs{kNoRecord, kNoRecord, kNoRecord}));
  EXPECT_EQ(refsOf(*s, 1), (Refs{kNoRecord, kNoRecord, kNoRecord}));
  EXPECT_EQ(refsOf(*s, 2), (Refs{kNoRecord, 3, kNoRecord}));
  EXPECT_EQ(refsOf(*s, 3), (Refs{2, kNoRecord, kNoRecord}));
  // Number 9 points nowhere: its parent 4 is not in the list.
  EXPECT_EQ(refsOf(*s, 4), (Refs{kNoRecord, kNoRecord, kNoRecord}));
}

TEST(RebuildReferences, OnlyRecordsBelowKTRtTakePart) {
  auto s = listOf({{1, 3}, {2, -10000}, {3, 10000}});
  s->kTRt = 2;
  rebuildReferences(*s);
  EXPECT_EQ(refsOf(*s, 0), (Refs{kNoRecord, 1, kNoRecord}));
  EXPECT_EQ(s->tRR[2].Up, kNoRecord);  // never rebuilt, keeps its default
  for (int32_t count : {-5, 5000}) {
    s->kTRt = count;
    rebuildReferences(*s);  // clipped to 0..NBRANC, no access outside tRR
  }
  EXPECT_EQ(s->tRR[2].Up, 0);
}

TEST(FindRecord, FirstMatchWithinKTRt) {
  auto s = listOf({{5, 1}, {7, 2}, {5, 3}, {9, 4}});
  s->tRR[3].nomTR = {9, 1, 0, 0};
  EXPECT_EQ(findRecord(*s, nodeNumber(5)), 0);
  EXPECT_EQ(findRecord(*s, nodeNumber(9)), kNoRecord);  // differs above element 0
  EXPECT_EQ(findRecordLow(*s, 9), 3);                   // the display lookup ignores it
  s->kTRt = 3;
  EXPECT_EQ(findRecordLow(*s, 9), kNoRecord);
  s->kTRt = -1;
  EXPECT_EQ(findRecordLow(*s, 5), kNoRecord);
}

TEST(RecordPath, LiteralsFromTheNodeUpToTheRoot) {
  auto s = listOf({{1, 3}, {2, -10000}, {3, 5}, {6, 10000}, {7, -10000}});
  rebuildReferences(*s);
  recordPath(*s, 3);  // node 6: NO child of 3 (column 5), which is the YES child of 1
  ASSERT_EQ(s->dlput, 2);
  EXPECT_EQ(s->puti[0], -5);
  EXPECT_EQ(s->puti[1], 3);
  recordPath(*s, 4);
  ASSERT_EQ(s->dlput, 2);
  EXPECT_EQ(s->puti[0], 5);
  recordPath(*s, 0);
  EXPECT_EQ(s->dlput, 0);
  for (int32_t k : {-1, NBRANC, INT32_MAX}) {
    recordPath(*s, k);
    EXPECT_EQ(s->dlput, 0) << k;
  }
}

TEST(RecordPath, BrokenReferencesStopTheWalk) {
  auto s = listOf({{1, 3}, {3, 5}});
  s->tRR[1].Up = 1;  // a cycle
  recordPath(*s, 1);
  EXPECT_EQ(s->dlput, kPathMax);
  s->tRR[1].Up = 5000;  // outside the list
  recordPath(*s, 1);
  EXPECT_EQ(s->dlput, 0);
}

TEST(SlotPath, LiteralsOfHeapSlots) {
  TreeStore s;
  s.tree[0] = 3;
  s.tree[2] = -5;  // the absolute value is taken
  s.tree[5] = 7;
  slotPath(s, 5);  // NO child of slot 2, the YES child of slot 0
  ASSERT_EQ(s.dlput, 2);
  EXPECT_EQ(s.puti[0], -5);
  EXPECT_EQ(s.puti[1], 3);
  slotPath(s, 12);  // YES child of 5
  ASSERT_EQ(s.dlput, 3);
  EXPECT_EQ(s.puti[0], 7);
  slotPath(s, 0);
  EXPECT_EQ(s.dlput, 0);
  slotPath(s, -3);
  EXPECT_EQ(s.dlput, 0);
  // Slots past the tree read as 0; the walk still reaches the root within 128 steps.
  slotPath(s, 5000);
  EXPECT_GT(s.dlput, 0);
  EXPECT_LE(s.dlput, kPathMax);
  slotPath(s, INT32_MAX);
  EXPECT_EQ(s.dlput, 31);
}

TEST(ChartPoints, StopAtAThousand) {
  auto s = std::make_unique<TreeStore>();
  for (int i = 0; i < kChartPoints; i++) ASSERT_TRUE(s->addChartPoint(i, 1, 2));
  EXPECT_FALSE(s->addChartPoint(5, 5, 5));
  EXPECT_EQ(s->pointCount, kChartPoints);
  EXPECT_EQ(s->pointsRight[kChartPoints - 1], kChartPoints - 1);
}

}  // namespace
}  // namespace wb
