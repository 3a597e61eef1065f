// The test-bench window's commands on known functions.
#include "bench/test_bench.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "bench_fixture.h"

namespace wb {
namespace {

// Joins the nine numbers beside "3=" to "11=" and puts the total "S=" last, so expected lists have
// ten entries.
std::vector<int32_t> shown(const BenchView& v) {
  std::vector<int32_t> out(v.result.begin(), v.result.end());
  out.push_back(v.resultTotal);
  return out;
}

TEST(TestBenchStart, OpensOnTheCompleteSixBitTreeWithZeroResults) {
  BenchFixture f;
  f.bench->open();
  // 6 bits need 2 * 64 slots: nodes are numbered as in a heap, with root 1, the children of i at
  // 2i and 2i + 1, and the leaves from 64 to 127.
  EXPECT_EQ(f.d.nodeSlots, 128);
  EXPECT_EQ(f.d.leafCount, 64);
  EXPECT_EQ(f.dt.nra, 64);
  EXPECT_EQ(f.gen.nBits, 6);
  countNodes(f.d);
  EXPECT_EQ(f.d.totalNodes, 127);  // 63 inner nodes and 64 leaves
  EXPECT_EQ(shown(f.view), std::vector<int32_t>(10, 0));
  EXPECT_TRUE(f.view.leavesOnTerminals);
  // Index i belongs to "Next" i + 3, so index 4 is "Next7", the leaf level of a 6-bit tree and the
  // deepest one that has a button on.
  EXPECT_FALSE(f.view.nextEnabled[5]);  // "Next8" .. "Next10" off for 6 bits
  EXPECT_FALSE(f.view.nextEnabled[7]);
  EXPECT_TRUE(f.view.nextEnabled[4]);
}

TEST(TestBenchStart, AllAndAll2GiveTheOpeningNumbers) {
  // The five non-zero numbers add up to 20; the other 3 of the 23 are the nodes of levels 1 and 2,
  // which the list leaves out.
  const std::vector<int32_t> opening = {4, 6, 6, 2, 2, 0, 0, 0, 0, 23};
  BenchFixture f;
  f.bench->open();
  f.bench->reduceTopDown();
  EXPECT_EQ(shown(f.view), opening);
  EXPECT_EQ(f.d.levelCount[0] + f.d.levelCount[1], 3);  // root and both level-2 nodes
  // Without this the bottom-up reduction would start from a diagram that is already reduced.
  f.bench->redrawCompleteTree();
  f.bench->reduceBottomUp();
  EXPECT_EQ(shown(f.view), opening);
}

// Known functions of 6 bits and what "ALL " leaves: the numbers beside "3=".."11=", "S=".
struct KnownCase {
  const char* name;
  std::function<bool(int32_t)> f;
  std::vector<int32_t> numbers;
};

// Slot 4 of the numbers is level 7, the terminals. Parity keeps the root, two nodes on each of
// levels 2 to 6 and two terminals: 1 + 10 + 2 = 13. Constant 0 falls to a single terminal. Bit 5
// keeps the root and two terminals, bit 0 one node on level 6 and two terminals, 3 each.
TEST(TestBenchAll, KnownSixBitFunctions) {
  const KnownCase cases[] = {
      {"parity",
       [](int32_t r) { return __builtin_popcount(r) % 2 == 1; },
       {2, 2, 2, 2, 2, 0, 0, 0, 0, 13}},
      {"constant 0", [](int32_t) { return false; }, {0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
      {"bit 5 (root)", [](int32_t r) { return (r >> 5) & 1; }, {0, 0, 0, 0, 2, 0, 0, 0, 0, 3}},
      {"bit 0", [](int32_t r) { return r & 1; }, {0, 0, 0, 1, 2, 0, 0, 0, 0, 3}},
  };
  for (const KnownCase& c : cases) {
    BenchFixture f;
    f.bench->open();
    f.setFunction(c.f);
    f.bench->reduceTopDown();
    EXPECT_EQ(shown(f.view), c.numbers) << c.name;
  }
  // The list starts at level 3, so the surviving root has to be checked through levelCount.
  BenchFixture f;
  f.bench->open();
  f.setFunction([](int32_t r) { return (r >> 5) & 1; });
  f.bench->reduceTopDown();
  EXPECT_EQ(f.d.levelCount[0], 1);  // bit 5: the root survives on level 1
}

TEST(TestBenchNext, Next3FindsNothingWhenTheFourSubtreesDiffer) {
  BenchFixture f(true);
  f.bench->open();
  // Quarter q of the table (rows 16q to 16q + 15) is 1 only at row 16q + q, that is at rows 0, 17,
  // 34 and 51, so no two level-3 subtrees are equal.
  f.setFunction([](int32_t r) { return (r & 15) == (r >> 4); });
  f.bench->nextPair(3);
  EXPECT_FALSE(f.d.pairFound);
  EXPECT_FALSE(f.view.case0Enabled);
  EXPECT_FALSE(f.view.case1Enabled);
  EXPECT_EQ(f.d.nodeA, 1);
  EXPECT_EQ(f.d.nodeB, 1);
  EXPECT_EQ(f.d.parentNode, 1);
  EXPECT_EQ(f.d.currentLevel, 2);
  EXPECT_EQ(f.canvas->pixel(392, 6), colors::yellow);  // all three marks on the root
  EXPECT_FALSE(f.nodeTextsOn);                         // the pairs tested were laid out
}

TEST(TestBenchNext, NextAndCaseMergeTheFirstPairAndEnableTheRightButton) {
  BenchFixture f;
  f.bench->open();
  f.setFunction([](int32_t r) { return (r & 1) != 0; });
  f.bench->nextPair(3);  // level 3: all four subtrees equal
  ASSERT_TRUE(f.d.pairFound);
  // Level 3 holds nodes 4 to 7; 4 and 5 both hang under node 2, and a pair with a common parent
  // goes to case 0.
  EXPECT_EQ(f.d.nodeA, 4);
  EXPECT_EQ(f.d.nodeB, 5);
  EXPECT_TRUE(f.d.sharedParent);
  EXPECT_EQ(f.d.parentNode, 2);
  EXPECT_TRUE(f.view.case0Enabled);
  EXPECT_FALSE(f.view.case1Enabled);
  f.bench->applyCase0();
  EXPECT_FALSE(f.view.case0Enabled);
  EXPECT_TRUE(f.d.alive[4]);
  EXPECT_FALSE(f.d.alive[5]);
  EXPECT_FALSE(f.d.alive[2]);  // its two edges now lead to node 4
  // Node 2 is gone as well, so the root's lo edge goes straight to node 4.
  EXPECT_TRUE(f.d.hasLo(1, 4));
}

TEST(TestBenchCase, CaseWithoutAPendingPairOnlyDisablesItself) {
  BenchFixture f;
  f.bench->open();
  Diagram before = f.d;
  f.bench->applyCase0();
  f.bench->applyCase1();
  EXPECT_FALSE(f.view.case0Enabled);
  EXPECT_FALSE(f.view.case1Enabled);
  EXPECT_EQ(f.d.alive, before.alive);
  EXPECT_EQ(f.d.loEdge, before.loEdge);
}

TEST(TestBenchBits, MergesWorkAfterSwitchingFromNineToSixBits) {
  BenchFixture f;
  f.bench->open();
  // Item k stands for 6 + k bits, so 3 gives 9 bits and 2 * 512 slots.
  f.bench->chooseBits(3);
  EXPECT_EQ(f.d.nodeSlots, 1024);
  EXPECT_TRUE(f.view.nextEnabled[7]);
  f.bench->nextPair(10);  // "Next10"
  ASSERT_TRUE(f.d.pairFound);
  f.bench->chooseBits(0);
  EXPECT_FALSE(f.view.nextEnabled[7]);
  f.bench->nextPair(10);  // disabled row: nothing happens
  // The pair still names leaves of the 9-bit tree, numbered from 512; the 6-bit tree ends at 127.
  EXPECT_GE(f.d.nodeA, 512);
  f.bench->nextPair(7);  // "Next7" on the new leaves
  ASSERT_TRUE(f.d.pairFound);
  // nodeB is noted before the merge; whichever case applies, it is the second node of the pair
  // that disappears.
  int32_t b = f.d.nodeB;
  if (f.view.case0Enabled)
    f.bench->applyCase0();
  else
    f.bench->applyCase1();
  EXPECT_FALSE(f.d.alive[b]);
  f.bench->reduceTopDown();
  // 23 is the opening total for 6 bits, so leftovers of the larger tree that changed the count
  // would show here.
  EXPECT_EQ(f.view.resultTotal, 23);
}

TEST(TestBenchSeries, SixtyFourRowsLogSixtyFourLinesAndStop) {
  BenchFixture f;
  f.bench->open();
  f.bench->showSeriesGroup();
  EXPECT_TRUE(f.view.timerGroupVisible);
  f.bench->startFlipSeries();
  int ticks = 0;
  while (f.view.seriesTimerOn && ticks < 100) f.bench->flipSeriesStep(), ticks++;
  // One step per row, plus a last one that finds row 64 past the table and switches the timer off
  // without logging.
  EXPECT_EQ(ticks, 65);
  ASSERT_EQ(f.view.log.size(), 64u);
  EXPECT_FALSE(f.series.running);
  EXPECT_EQ(f.view.flipRowLabel, "63");
  EXPECT_EQ(f.series.flipRow, 64);
  // Counters 0, 3 and 6 split the rows among themselves, and counters 1 and 2 split counter 0.
  EXPECT_EQ(f.view.counters[0] + f.view.counters[3] + f.view.counters[6], 64);
  EXPECT_EQ(f.view.counters[0], f.view.counters[1] + f.view.counters[2]);
  // Each line is the row and the total of "ALL " on the table with that row flipped.
  for (int32_t r : {0, 17, 63}) {
    BenchFixture g;
    g.bench->open();
    // The row is typed before the function is chosen, because choosing it rebuilds the table with
    // the flip.
    g.bench->typeFlipRow(std::to_string(r));
    g.bench->chooseFunction(FileItem::N7bitn2171);
    g.bench->reduceTopDown();
    EXPECT_EQ(f.view.log[r], std::to_string(r) + "  " + std::to_string(g.view.resultTotal));
  }
  f.bench->hideSeriesGroup();
  EXPECT_FALSE(f.view.timerGroupVisible);
}

TEST(TestBenchSeries, RandChecksReduceANewRandomFunctionEveryTick) {
  BenchFixture f;
  f.bench->open();
  f.bench->toggleRandomClasses();
  f.bench->startFlipSeries();
  f.bench->flipSeriesStep();
  std::vector<uint8_t> first(64);
  for (int r = 0; r < 64; r++) first[r] = f.dt.at(r, 0);
  uint64_t draws = f.rng.draws();
  f.bench->flipSeriesStep();
  // At least one draw for each of the 64 rows.
  EXPECT_GE(f.rng.draws(), draws + 64);
  bool differs = false;
  for (int r = 0; r < 64; r++) differs |= first[r] != f.dt.at(r, 0);
  EXPECT_TRUE(differs);
}

TEST(TestBenchFlipRow, OutOfRangeOrNotANumberFlipsNothing) {
  BenchFixture plain;
  plain.bench->open();
  // 2048 is one past the last row compared below, and the final text does not fit a 32-bit
  // integer.
  for (const char* text : {"2048", "100000", "-1", "-7", "abc", "", "99999999999"}) {
    BenchFixture f;
    f.bench->open();
    f.bench->typeFlipRow(text);
    f.bench->chooseFunction(FileItem::N7bitn2171);
    for (int r = 0; r < 2048; r++)
      ASSERT_EQ(f.dt.at(r, 0), plain.dt.at(r, 0)) << text << " row " << r;
    f.bench->reduceTopDown();
    EXPECT_EQ(f.view.resultTotal, 23) << text;
  }
  BenchFixture f;
  f.bench->open();
  f.bench->typeFlipRow("5");
  EXPECT_EQ(f.view.flipRowLabel, "5");
  f.bench->chooseFunction(FileItem::N7bitn2171);
  EXPECT_NE(f.dt.at(5, 0), plain.dt.at(5, 0));
  f.bench->typeCheckCount("x7");
  EXPECT_EQ(f.series.nCheck, 0);
}

TEST(TestBenchMenus, FunctionsItemsChangeTheTable) {
  BenchFixture plain;
  plain.bench->open();
  BenchFixture f;
  f.bench->open();
  f.bench->toggleInvertRow0();
  f.bench->toggleInvertRow17();
  f.bench->toggleSwapColumns25();
  f.bench->chooseFunction(FileItem::N7bitn2171);
  EXPECT_NE(f.dt.at(0, 0), plain.dt.at(0, 0));
  EXPECT_NE(f.dt.at(17, 0), plain.dt.at(17, 0));
  EXPECT_EQ(f.dt.at(4, 2), plain.dt.at(4, 5));  // row 4: columns 2 and 5 exchanged
  EXPECT_EQ(f.dt.at(4, 5), plain.dt.at(4, 2));
  // Choosing a function sets reverseBits either way: this item turns it on, n211 turns it off
  // again.
  f.bench->chooseFunction(FileItem::N7bitn2711);
  EXPECT_TRUE(f.gen.reverseBits);
  f.bench->chooseFunction(FileItem::n211);
  EXPECT_FALSE(f.gen.reverseBits);
  EXPECT_EQ(f.view.fileItem, FileItem::n211);
}

TEST(TestBenchMenus, F1ShowsTheNote) {
  BenchFixture f;
  f.bench->open();
  f.bench->toggleNote();
  EXPECT_TRUE(f.view.note);
  f.bench->toggleNote();
  EXPECT_FALSE(f.view.note);
}

// The tree window's generator is used when the window wires it.
TEST(TestBenchEnv, RunsTheWiredGeneratorAndShowsTheStepInEdit4) {
  BenchFixture f;
  std::vector<Generator> runs;
  // Wired before open(), so the opening fill goes through it too and runs.front() is the 6-bit
  // generator.
  f.env.runGenerator = [&](Generator g) {
    runs.push_back(g);
    (void)fillGenerator(g, f.dt, f.gen);
  };
  f.bench->open();
  f.bench->chooseBits(2);
  f.bench->chooseFunction(FileItem::n2711);
  EXPECT_EQ(runs.back(), Generator::N256);
  EXPECT_EQ(runs.front(), Generator::Nsqrt64);
  f.bench->startFlipSeries();
  f.bench->flipSeriesStep();
  // The step shows the row just done, 0, while flipRow already holds the next one.
  EXPECT_EQ(f.view.flipRowText, "0");
  EXPECT_EQ(f.view.flipRowLabel, "0");
  EXPECT_EQ(f.series.flipRow, 1);
}

// A row typed into Edit4 while the series runs that lies past the table (or before it)
// ends the series at its next step instead of counting on for ever.
TEST(TestBenchSeries, ARowOutsideTheTableTypedWhileRunningEndsTheSeries) {
  // 2147483647 is the largest signed 32-bit value, where counting on by one would overflow; 64 is
  // the first row past the table and -5 lies before it.
  for (const char* typed : {"2147483647", "64", "-5"}) {
    BenchFixture f;
    f.bench->open();
    f.bench->showSeriesGroup();
    f.bench->startFlipSeries();
    f.bench->flipSeriesStep();
    f.bench->typeFlipRow(typed);
    f.bench->flipSeriesStep();
    EXPECT_FALSE(f.view.seriesTimerOn) << typed;
    EXPECT_FALSE(f.series.running) << typed;
    // The one line comes from the step before the typing; the step that ends the series logs
    // nothing.
    EXPECT_EQ(f.view.log.size(), 1u) << typed;
  }
}

}  // namespace
}  // namespace wb
