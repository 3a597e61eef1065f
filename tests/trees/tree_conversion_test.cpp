#include "trees/tree_conversion.h"

#include <gtest/gtest.h>

#include <random>

#include "support/leaf_marks.h"
#include "support/work_dir.h"
#include "table_fixture.h"
#include "trees/node_numbers.h"
#include "trees/tree_files.h"

namespace wb {
namespace {

using wb::testing::N;
using wb::testing::Y;

// Four rows whose class is column 1 XOR column 2.
BitTable xorTable() { return tableOf({"011", "101", "110", "000"}); }

struct ClassifyCase {
  const char* name;
  std::initializer_list<std::pair<int, int16_t>> treein;
  int32_t D0;
};

TEST(ClassifyRows, CountsRowsWhoseAnswerDiffersFromTheClass) {
  const ClassifyCase cases[] = {
      {"single NO leaf answers 0: the class-1 rows differ", {{0, N}}, 2},
      {"single YES leaf answers 1: the class-0 rows differ", {{0, Y}}, 2},
      {"the xor tree answers every row right",
       {{0, 1}, {1, 2}, {2, 2}, {3, N}, {4, Y}, {5, Y}, {6, N}},
       0},
      {"column 1 alone is right on half the rows", {{0, 1}, {1, N}, {2, Y}}, 2},
      {"a pending node answers 0", {{0, node::kPending}, {1, Y}, {2, Y}}, 2},
      {"a column past RAZz answers 0", {{0, 5}, {1, Y}, {2, Y}}, 2},
      {"an empty tree tests column 0 until it leaves the slots", {}, 2},
  };
  const BitTable dt = xorTable();
  for (const ClassifyCase& c : cases) {
    auto s = storeWithTreein(c.treein);
    TreeStats stats;
    classifyRows(*s, dt, stats);
    EXPECT_EQ(stats.D0, c.D0) << c.name;
    EXPECT_EQ(stats.D1, dt.nra - c.D0) << c.name;
  }
}

TEST(ClassifyRows, AWalkBelowTheLastSlotAnswersZero) {
  // A chain of YES branches testing column 1 leaves the 1024 slots after 10 steps.
  auto s = std::make_unique<TreeStore>();
  for (int h = 0; h < NBRANC; h = 2 * h + 2) s->treein[h] = 1;
  const BitTable dt = tableOf({"11", "01"});
  EXPECT_EQ(treeinAnswer(*s, dt, 0), 0);
  EXPECT_EQ(treeinAnswer(*s, dt, 1), 0);
}

TEST(CopyTreeToTreein, CopiesFromRootNomAndPrunesBelowLeavesAndEmptySlots) {
  auto s = std::make_unique<TreeStore>();
  // Slot 1 is a leaf with stale nodes below it; slot 4 is empty with a node below it.
  const int16_t tree[] = {3, Y, 7, 5, 9, 0, N, 0, 0, 4, 8};
  for (int h = 0; h < 11; h++) s->tree[h] = tree[h];
  copyTreeToTreein(*s, 0);
  const int16_t want[] = {3, Y, 7, 0, 0, 0, N, 0, 0, 0, 0};
  for (int h = 0; h < 11; h++) EXPECT_EQ(s->treein[h], want[h]) << "slot " << h;

  copyTreeToTreein(*s, 2);  // slot i takes tree[i + 2]
  EXPECT_EQ(s->treein[0], 7);
  EXPECT_EQ(s->treein[1], 5);
  EXPECT_EQ(s->treein[2], 9);
  s->tree[NBRANC - 1] = 6;
  copyTreeToTreein(*s, NBRANC - 1);  // only slot 0 reads inside the array
  EXPECT_EQ(s->treein[0], 6);
  EXPECT_EQ(s->treein[1], 0);
  copyTreeToTreein(*s, -1);  // slot 0 reads before the array
  EXPECT_EQ(s->treein[0], 0);
}

TEST(TreeinToRecords, ThreeNodesBecomeThreeRecordsLinkedToTheRoot) {
  auto s = storeWithTreein({{0, 5}, {1, Y}, {2, N}});
  s->tRR[0].Up = 7;  // stale
  s->tRR[1].nomTR = {9, 8, 7, 6};
  s->kTRt = 42;
  EXPECT_EQ(treeinToRecords(*s, 6), 3);
  EXPECT_EQ(s->kTR, 3);
  EXPECT_EQ(s->kTRt, 42);  // the conversion leaves the count alone
  const int32_t vel[] = {5, Y, N};
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(s->tRR[i].ikTR, i);
    EXPECT_EQ(s->tRR[i].nomTR[0], static_cast<uint32_t>(i));
    EXPECT_EQ(s->tRR[i].velTR, vel[i]);
  }
  EXPECT_EQ(s->tRR[0].Up, kNoRecord);
  EXPECT_EQ(s->tRR[1].Up, 0);
  EXPECT_EQ(s->tRR[2].Up, 0);
  EXPECT_EQ(s->tRR[1].nomTR[1], 8u);  // elements 1..3 are not touched
}

TEST(TreeinToRecords, StopsAtNlevAndLinksOnlyToParentsItMade) {
  // Slot 4 has no parent record (slot 1 is empty); level 3 lies beyond NLEV = 3.
  auto s = storeWithTreein({{0, 1}, {2, 2}, {4, 3}, {5, Y}, {6, N}, {11, Y}});
  EXPECT_EQ(treeinToRecords(*s, 3), 5);
  EXPECT_EQ(s->tRR[2].nomTR[0], 4u);
  EXPECT_EQ(s->tRR[2].Up, kNoRecord);
  EXPECT_EQ(s->tRR[3].Up, 1);  // slot 5 under slot 2
  EXPECT_EQ(s->tRR[4].Up, 1);
  EXPECT_EQ(treeinToRecords(*s, 0), 0);
  EXPECT_EQ(treeinToRecords(*s, 99), 6);  // levels are clipped to the slots
}

TEST(MamNodeText, RunsOfNonZeroEntriesBecomeColumnAndCarets) {
  struct Case {
    std::vector<int8_t> row;  // columns 1..
    int32_t RAZz0;
    const char* text;
  };
  const Case cases[] = {
      {{1, 1, 0, 1}, 13, "1^^4^"},
      {{0, 1, 1}, 13, "2^^"},
      {{0, 0, 0}, 13, ""},
      {{-1, 0, 1}, 13, "1^3^"},
      {{1, 0, 0, 0, 1}, 5, "1^"},  // column 5 is beyond RAZz0 - 1
      {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 13, "1^^^^^^^^^^^^"},
  };
  for (const Case& c : cases) {
    auto s = std::make_unique<TreeStore>();
    s->RAZz0 = c.RAZz0;
    for (size_t k = 0; k < c.row.size(); k++) s->MaM[3][k + 1] = c.row[k];
    EXPECT_EQ(mamNodeText(*s, 3), c.text);
  }
  auto s = std::make_unique<TreeStore>();
  EXPECT_EQ(mamNodeText(*s, 13), "");
  EXPECT_EQ(mamNodeText(*s, -1), "");
}

// Records numbered 1, 2, 3, 4, 5 with velTR and Nrat that tell them apart.
std::unique_ptr<TreeStore> numberedRecords() {
  auto s = std::make_unique<TreeStore>();
  const int32_t vel[] = {2, 3, Y, N, Y};
  for (int i = 0; i < 5; i++) {
    s->tRR[i].nomTR = nodeNumber(static_cast<uint32_t>(i + 1));
    s->tRR[i].velTR = vel[i];
    s->tRR[i].Nrat = 10 * (i + 1);
  }
  s->kTRt = 5;
  return s;
}

TEST(RecordsToWindow, RootNomPicksTheRecordDrawnAtTheTop) {
  struct Slot {
    int h;
    int16_t velTR;
    int32_t count;
  };
  struct Case {
    int32_t rootNom;
    std::vector<Slot> slots;  // every non-empty slot
  };
  const Case cases[] = {
      {1, {{0, 2, 10}, {1, 3, 20}, {2, Y, 30}, {3, N, 40}, {4, Y, 50}}},
      {2, {{0, 3, 20}, {1, N, 40}, {2, Y, 50}}},
      {3, {{0, Y, 30}}},
      {6, {}},
  };
  for (const Case& c : cases) {
    auto s = numberedRecords();
    s->treein[50] = 9;  // stale content is cleared
    s->nodeCount[50] = 9;
    recordsToWindow(*s, c.rootNom, false);
    HeapTree want{};
    std::array<int32_t, NBRANC> counts{};
    for (const Slot& slot : c.slots) {
      want[slot.h] = slot.velTR;
      counts[slot.h] = slot.count;
    }
    EXPECT_EQ(s->treein, want) << "rootNom " << c.rootNom;
    EXPECT_EQ(s->nodeCount, counts) << "rootNom " << c.rootNom;
  }
}

TEST(RecordsToWindow, EachSlotShowsTheFirstRecordOfItsLowWord) {
  // Against a scan of the records per slot: record lists in any order, with repeated
  // low words, high words that do not count, an empty list and a full one.
  std::mt19937 rng(5);
  for (const int32_t n : {0, 1, 7, 300, NBRANC}) {
    for (const int32_t rootNom : {1, 2, 5, 0}) {
      auto s = std::make_unique<TreeStore>();
      for (int32_t i = 0; i < n; i++) {
        TreeRecord& rec = s->tRR[i];
        rec.nomTR = nodeNumber(static_cast<uint32_t>(rng() % 64));
        rec.nomTR[1] = static_cast<uint32_t>(rng() % 2);
        rec.velTR = static_cast<int16_t>(rng() % 20);
        rec.Nrat = static_cast<int32_t>(i);
      }
      s->kTRt = n;
      recordsToWindow(*s, rootNom, false);
      const std::array<NodeNumber, NBRANC> num = windowNumbers(rootNom);
      for (int32_t h = 0; h < NBRANC; h++) {
        int32_t first = kNoRecord;
        for (int32_t i = 0; i < n && first == kNoRecord; i++)
          if (s->tRR[i].nomTR[0] == num[h][0]) first = i;
        // The last slot is left as it was when no record has its number.
        const int16_t none = h == NBRANC - 1 ? int16_t{0} : static_cast<int16_t>(node::kNone);
        const int16_t velTR = first == kNoRecord ? none : static_cast<int16_t>(s->tRR[first].velTR);
        ASSERT_EQ(s->treein[h], velTR) << n << " records, rootNom " << rootNom << ", slot " << h;
        ASSERT_EQ(s->nodeCount[h], first == kNoRecord ? 0 : first) << "slot " << h;
      }
    }
  }
}

TEST(RecordsToWindow, NodeTextsComeFromTheMatrixRowOfTheColumn) {
  auto s = numberedRecords();
  s->RAZz0 = 5;
  s->MaM[2][1] = 1;
  s->MaM[2][2] = 1;
  s->MaM[2][4] = -1;
  s->MaM[3][3] = 1;
  recordsToWindow(*s, 1, true);
  EXPECT_STREQ(s->nodeText[0].data(), "1^^4^");
  EXPECT_STREQ(s->nodeText[1].data(), "3^");
  EXPECT_STREQ(s->nodeText[2].data(), "");  // leaves get no text
  recordsToWindow(*s, 1, false);
  EXPECT_STREQ(s->nodeText[0].data(), "");
}

TEST(RecordStatistics, CountsLeavesLevelsUnusedColumnsAndEqualChildren) {
  auto s = std::make_unique<TreeStore>();
  // 1: column 1; 2: NO leaf; 3: column 2 whose children 6 and 7 are both YES leaves.
  const uint32_t numbers[] = {1, 2, 3, 6, 7};
  const int32_t vel[] = {1, N, 2, Y, Y};
  const int16_t lev[] = {0, 1, 1, 2, 2};
  for (int i = 0; i < 5; i++) {
    s->tRR[i].nomTR = nodeNumber(numbers[i]);
    s->tRR[i].velTR = vel[i];
    s->tRR[i].iLev = lev[i];
  }
  s->kTRt = 5;
  TreeStats stats;
  recordStatistics(*s, 5, stats);
  EXPECT_EQ(stats.N100, 2);
  EXPECT_EQ(stats.Nddd, 3);
  EXPECT_EQ(stats.iLm, 2);
  EXPECT_EQ(stats.nU, 2);  // columns 3 and 4
  EXPECT_EQ(stats.N12, 1);
  EXPECT_EQ(s->colUsed[1], 1);
  EXPECT_EQ(s->colUsed[3], 0);
  s->tRR[4].velTR = N;  // the children now differ
  recordStatistics(*s, 5, stats);
  EXPECT_EQ(stats.N12, 0);
}

TEST(CountInner, CountsInnerSlotsAndThoseWithoutLeafChildren) {
  struct Case {
    std::vector<int16_t> tree;
    int32_t inner, noLeaf;
  };
  const Case cases[] = {
      {{3, Y, 7, 0, 0, N, Y}, 2, 0},
      {{3, 4, 5, Y, N, 6, 7}, 5, 4},
      {{node::kPending, 4, 0, Y, N}, 1, 0},
      {{}, 0, 0},
  };
  TreeStats stats;
  int32_t previous = 0;
  for (const Case& c : cases) {
    auto s = std::make_unique<TreeStore>();
    std::copy(c.tree.begin(), c.tree.end(), s->tree.begin());
    countInner(*s, stats);
    EXPECT_EQ(stats.innerCount, c.inner);
    EXPECT_EQ(stats.innerNoLeaf, c.noLeaf);
    EXPECT_EQ(stats.innerCountPrev, previous);
    previous = c.inner;
  }
}

TEST(SweepTree, LeavesOneNoLeafOrNothingForEveryNlev) {
  for (int32_t NLEV : {-3, 0, 1, 2, 6, 9, 10, 12, 40}) {
    for (bool pending : {true, false}) {
      auto s = std::make_unique<TreeStore>();
      s->nodeCount.fill(5);
      const int32_t last = sweepTree(*s, NLEV, pending);
      HeapTree want{};
      if (pending) want[0] = N;
      EXPECT_EQ(s->tree, want) << "NLEV " << NLEV << " pending " << pending;
      // Levels 0..NLEV-1 end at slot 2^NLEV - 2, or at the last of the 1024 slots.
      const int32_t levels = std::clamp(NLEV, 1, 11);
      EXPECT_EQ(last, std::min((1 << levels) - 2, NBRANC - 1)) << "NLEV " << NLEV;
      EXPECT_EQ(s->nodeCount[0], pending ? 0 : 5);
    }
  }
}

TEST(SlotRows, PathOfATreeSlotSelectsTheRowsOnIt) {
  const BitTable dt = tableOf({"101", "011", "001", "100", "111"});
  auto s = std::make_unique<TreeStore>();
  s->tree[0] = 1;
  s->tree[1] = 2;
  PathRows all = slotRows(*s, dt, 0);
  EXPECT_EQ(s->dlput, 0);
  EXPECT_EQ(all.t, 5);
  EXPECT_EQ(all.t0, 2);
  EXPECT_EQ(all.t1, 3);
  // Slot 4: YES child of slot 1 (column 2 = 1), which is the NO child of slot 0
  // (column 1 = 0): rows 0 (class 1) and 2 (class 0).
  PathRows rows = slotRows(*s, dt, 4);
  EXPECT_EQ(s->dlput, 2);
  EXPECT_EQ(s->puti[0], 2);
  EXPECT_EQ(s->puti[1], -1);
  EXPECT_EQ(rows.t, 2);
  EXPECT_EQ(rows.t0, 1);
  EXPECT_EQ(rows.t1, 1);
  EXPECT_EQ(slotRows(*s, dt, -4).t, 5);  // no path
  // A far slot climbs through empty slots (literal 0: the class must be 1) to the
  // NO branches of slots 1 and 0: row 3 only.
  EXPECT_EQ(slotRows(*s, dt, 1 << 30).t, 1);
}

class StoredTrees : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    makeDirs({"TRR"});
  }
};

TEST_F(StoredTrees, ShowReadsOnlyTheSlotsOfItsLevels) {
  HeapTree tree{};
  tree[0] = 1;
  tree[1] = Y;
  tree[2] = N;
  tree[3] = 4;  // beyond 2^1 slots
  ASSERT_TRUE(writeTreeFiles(tree, std::vector<uint8_t>(1024, 0), 1, 3, "TRR"));
  auto s = std::make_unique<TreeStore>();
  s->tree[5] = 9;
  s->treein[0] = 9;
  int32_t Lintre = 0;
  (void)showStoredTree(*s, 3, Lintre);
  EXPECT_EQ(Lintre, 1);
  EXPECT_EQ(s->tree[0], 1);
  EXPECT_EQ(s->tree[1], Y);
  EXPECT_EQ(s->tree[2], 0);
  EXPECT_EQ(s->tree[5], 0);
  EXPECT_EQ(s->treein[0], 0);
  s->treein[0] = 9;
  // A tree that cannot be read clears nothing.
  EXPECT_EQ(showStoredTree(*s, 7, Lintre).fault, FileFault::missing);
  EXPECT_EQ(s->tree[0], 1);
  EXPECT_EQ(s->treein[0], 9);
  EXPECT_EQ(Lintre, 1);
}

TEST_F(StoredTrees, TestRunsEveryTreeAndAddsAColumnPerTree) {
  HeapTree yes{}, column1{};
  yes[0] = Y;
  column1[0] = 1;
  column1[1] = N;
  column1[2] = Y;
  ASSERT_TRUE(writeTreeFiles(yes, {}, 1, 0, "TRR"));
  ASSERT_TRUE(writeTreeFiles(column1, {}, 2, 1, "TRR"));
  ASSERT_TRUE(writeTreeCount(2, "TRR"));
  BitTable dt = tableOf({"11", "00", "01"});
  auto s = std::make_unique<TreeStore>();
  TreeStats stats;
  int32_t NumTr = 0, Lintre = 0;
  EXPECT_EQ(testStoredTrees(*s, dt, 0, NumTr, Lintre, stats), 2);
  EXPECT_EQ(NumTr, 2);
  EXPECT_EQ(Lintre, 2);
  EXPECT_EQ(dt.RAZz, 4);
  EXPECT_EQ(stats.D0, 1);  // the last tree answers column 1: row 2 differs
  EXPECT_EQ(s->treein[2], Y);

  // With one of three trees missing nothing runs: not the trees before it either.
  ASSERT_TRUE(writeTreeCount(3, "TRR"));
  const auto before = *s;
  FileStatus st;
  EXPECT_EQ(testStoredTrees(*s, dt, 0, NumTr, Lintre, stats, &st), 0);
  EXPECT_EQ(st.path, "TRR/l002.dat");
  EXPECT_EQ(NumTr, 2);
  EXPECT_EQ(dt.RAZz, 4);
  EXPECT_EQ(s->tree, before.tree);
  EXPECT_EQ(s->treein, before.treein);
}

class RecordFiles : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    makeDirs({"XXX"});
  }
};

TEST_F(RecordFiles, ReadingSetsKTRToTheLastRecordAndRecomputesTheStatistics) {
  auto s = numberedRecords();
  put("XXX/Ntot.dat", {});
  put("XXX/tRR.dat", {});
  ASSERT_TRUE(writeRecordList(*s, kXxxRecords));
  auto t = std::make_unique<TreeStore>();
  TreeStats stats;
  (void)readRecordFiles(*t, 5, stats);
  EXPECT_EQ(t->kTRt, 5);
  EXPECT_EQ(t->kTR, 4);
  EXPECT_EQ(stats.N100, 2);
  EXPECT_EQ(stats.Nddd, 3);
  EXPECT_EQ(t->tRR[3].Up, 1);  // number 4 under number 2
  put("XXX/Ntot.dat", ints({0}));
  (void)readRecordFiles(*t, 5, stats);
  EXPECT_EQ(t->kTR, 0);

  // Ntot.dat saying 20 over 5 records changes nothing: no stale or empty records.
  put("XXX/Ntot.dat", ints({5}));
  (void)readRecordFiles(*t, 5, stats);
  put("XXX/Ntot.dat", ints({20}));
  const FileStatus st = readRecordFiles(*t, 5, stats);
  EXPECT_EQ(st.fault, FileFault::tooShort);
  EXPECT_EQ(t->kTRt, 5);
  EXPECT_EQ(t->kTR, 4);
  EXPECT_EQ(stats.Nddd, 3);
}

// A record whose code is the most negative int32 is no inner node: it has no
// children to compare, so it adds nothing to N12.
TEST(RecordStatistics, ExtremeCodesCountAsNoInnerNode) {
  for (int32_t code : {INT32_MIN, -10000, 10000, INT32_MAX}) {
    SCOPED_TRACE(code);
    auto s = std::make_unique<TreeStore>();
    s->kTRt = 3;
    s->tRR[0].nomTR = nodeNumber(1);
    s->tRR[0].velTR = code;
    s->tRR[1].nomTR = nodeNumber(2);
    s->tRR[2].nomTR = nodeNumber(3);
    s->tRR[1].velTR = s->tRR[2].velTR = Y;
    TreeStats stats;
    recordStatistics(*s, 5, stats);
    EXPECT_EQ(stats.N12, 0);
  }
}

TEST(RecordViewPath, SignsLiteralsByTheParityOfHeapSlotNumbers) {
  auto s = storeWithTreein({{0, 5}, {1, 3}, {2, Y}, {3, N}, {4, Y}});
  treeinToRecords(*s, 6);
  // Record 4 is slot 4: the YES child (even) of slot 1, the NO child (odd) of slot 0.
  EXPECT_EQ(recordViewPath(*s, 4), 2);
  EXPECT_EQ(s->dlput, 2);
  EXPECT_EQ(s->puti[0], 3);
  EXPECT_EQ(s->puti[1], -5);
  EXPECT_EQ(recordViewPath(*s, 0), 0);
  // A cycle of Up links stops after 20000 steps with 128 literals kept.
  s->tRR[0].Up = 1;
  EXPECT_EQ(recordViewPath(*s, 1), 20000);
  EXPECT_EQ(s->dlput, kPathMax);
  EXPECT_EQ(recordViewPath(*s, -1), 0);
}

}  // namespace
}  // namespace wb
