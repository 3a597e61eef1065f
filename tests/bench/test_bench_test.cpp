// The test-bench window's commands on known functions.
#include "bench/test_bench.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "bench_fixture.h"

namespace wb {
namespace {

std::vector<int32_t> shown(const BenchView& v) {
  std::vector<int32_t> out(v.result.begin(), v.result.end());
  out.push_back(v.resultTotal);
  return out;
}

TEST(TestBenchStart, OpensOnTheCompleteSixBitTreeWithZeroResults) {
  BenchFixture f;
  f.bench.FormShow();
  EXPECT_EQ(f.d.nodeSlots, 128);
  EXPECT_EQ(f.d.leafCount, 64);
  EXPECT_EQ(f.dt.nra, 64);
  EXPECT_EQ(f.gen.nBits, 6);
  countNodes(f.d);
  EXPECT_EQ(f.d.totalNodes, 127);  // 63 inner nodes and 64 leaves
  EXPECT_EQ(shown(f.view), std::vector<int32_t>(10, 0));
  EXPECT_TRUE(f.d.istoYesNo1);
  EXPECT_FALSE(f.view.nextEnabled[5]);  // "Next8" .. "Next10" off for 6 bits
  EXPECT_FALSE(f.view.nextEnabled[7]);
  EXPECT_TRUE(f.view.nextEnabled[4]);
}

TEST(TestBenchStart, AllAndAll2GiveTheOpeningNumbers) {
  const std::vector<int32_t> opening = {4, 6, 6, 2, 2, 0, 0, 0, 0, 23};
  BenchFixture f;
  f.bench.FormShow();
  f.bench.Button42Click();
  EXPECT_EQ(shown(f.view), opening);
  EXPECT_EQ(f.d.levelCount[0] + f.d.levelCount[1], 3);  // root and both level-2 nodes
  f.bench.FormPaint();
  f.bench.Button32Click();
  EXPECT_EQ(shown(f.view), opening);
}

// Known functions of 6 bits and what "ALL " leaves: the numbers beside "3=".."11=", "S=".
struct KnownCase {
  const char* name;
  std::function<bool(int32_t)> f;
  std::vector<int32_t> numbers;
};

TEST(TestBenchAll, KnownSixBitFunctions) {
  const KnownCase cases[] = {
      {"parity", [](int32_t r) { return __builtin_popcount(r) % 2 == 1; },
       {2, 2, 2, 2, 2, 0, 0, 0, 0, 13}},
      {"constant 0", [](int32_t) { return false; }, {0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
      {"bit 5 (root)", [](int32_t r) { return (r >> 5) & 1; }, {0, 0, 0, 0, 2, 0, 0, 0, 0, 3}},
      {"bit 0", [](int32_t r) { return r & 1; }, {0, 0, 0, 1, 2, 0, 0, 0, 0, 3}},
  };
  for (const KnownCase& c : cases) {
    BenchFixture f;
    f.bench.FormShow();
    f.setFunction(c.f);
    f.bench.Button42Click();
    EXPECT_EQ(shown(f.view), c.numbers) << c.name;
  }
  BenchFixture f;
  f.bench.FormShow();
  f.setFunction([](int32_t r) { return (r >> 5) & 1; });
  f.bench.Button42Click();
  EXPECT_EQ(f.d.levelCount[0], 1);  // bit 5: the root survives on level 1
}

TEST(TestBenchNext, Next3FindsNothingWhenTheFourSubtreesDiffer) {
  BenchFixture f(true);
  f.bench.FormShow();
  f.setFunction([](int32_t r) { return (r & 15) == (r >> 4); });
  f.bench.Button7Click();
  EXPECT_FALSE(f.d.pairFound);
  EXPECT_FALSE(f.view.case0Enabled);
  EXPECT_FALSE(f.view.case1Enabled);
  EXPECT_EQ(f.d.nodeA, 1);
  EXPECT_EQ(f.d.nodeB, 1);
  EXPECT_EQ(f.d.parentNode, 1);
  EXPECT_EQ(f.d.currentLevel, 2);
  EXPECT_EQ(f.canvas->pixel(392, 6), colors::yellow);  // all three marks on the root
  EXPECT_FALSE(f.nodeTextsOn);  // the pairs tested were laid out
}

TEST(TestBenchNext, NextAndCaseMergeTheFirstPairAndEnableTheRightButton) {
  BenchFixture f;
  f.bench.FormShow();
  f.setFunction([](int32_t r) { return (r & 1) != 0; });
  f.bench.Button7Click();  // level 3: all four subtrees equal
  ASSERT_TRUE(f.d.pairFound);
  EXPECT_EQ(f.d.nodeA, 4);
  EXPECT_EQ(f.d.nodeB, 5);
  EXPECT_TRUE(f.d.sharedParent);
  EXPECT_EQ(f.d.parentNode, 2);
  EXPECT_TRUE(f.view.case0Enabled);
  EXPECT_FALSE(f.view.case1Enabled);
  f.bench.Button13Click();
  EXPECT_FALSE(f.view.case0Enabled);
  EXPECT_TRUE(f.d.alive[4]);
  EXPECT_FALSE(f.d.alive[5]);
  EXPECT_FALSE(f.d.alive[2]);  // its two edges now lead to node 4
  EXPECT_TRUE(f.d.hasLo(1, 4));
}

TEST(TestBenchCase, CaseWithoutAPendingPairOnlyDisablesItself) {
  BenchFixture f;
  f.bench.FormShow();
  Diagram before = f.d;
  f.bench.Button13Click();
  f.bench.Button15Click();
  EXPECT_FALSE(f.view.case0Enabled);
  EXPECT_FALSE(f.view.case1Enabled);
  EXPECT_EQ(f.d.alive, before.alive);
  EXPECT_EQ(f.d.loEdge, before.loEdge);
}

TEST(TestBenchBits, MergesWorkAfterSwitchingFromNineToSixBits) {
  BenchFixture f;
  f.bench.FormShow();
  f.bench.RadioGroup1Click(3);
  EXPECT_EQ(f.d.nodeSlots, 1024);
  EXPECT_TRUE(f.view.nextEnabled[7]);
  f.bench.Button35Click();  // "Next10"
  ASSERT_TRUE(f.d.pairFound);
  f.bench.RadioGroup1Click(0);
  EXPECT_FALSE(f.view.nextEnabled[7]);
  f.bench.Button35Click();  // disabled row: nothing happens
  EXPECT_GE(f.d.nodeA, 512);
  f.bench.Button11Click();  // "Next7" on the new leaves
  ASSERT_TRUE(f.d.pairFound);
  int32_t b = f.d.nodeB;
  if (f.view.case0Enabled)
    f.bench.Button13Click();
  else
    f.bench.Button15Click();
  EXPECT_FALSE(f.d.alive[b]);
  f.bench.Button42Click();
  EXPECT_EQ(f.view.resultTotal, 23);
}

TEST(TestBenchSeries, SixtyFourRowsLogSixtyFourLinesAndStop) {
  BenchFixture f;
  f.bench.FormShow();
  f.bench.Beginning1Click();
  EXPECT_TRUE(f.view.timerGroupVisible);
  f.bench.Do1Click();
  int ticks = 0;
  while (f.view.timer2On && ticks < 100) f.bench.Timer2Timer(), ticks++;
  EXPECT_EQ(ticks, 65);
  ASSERT_EQ(f.view.log.size(), 64u);
  EXPECT_FALSE(f.d.seriesRunning);
  EXPECT_EQ(f.view.edit4Label, "63");
  EXPECT_EQ(f.d.flipRow, 64);
  EXPECT_EQ(f.view.counters[0] + f.view.counters[3] + f.view.counters[6], 64);
  EXPECT_EQ(f.view.counters[0], f.view.counters[1] + f.view.counters[2]);
  // Each line is the row and the total of "ALL " on the table with that row flipped.
  for (int32_t r : {0, 17, 63}) {
    BenchFixture g;
    g.bench.FormShow();
    g.bench.Edit4Change(std::to_string(r));
    g.bench.N7bitn2171Click();
    g.bench.Button42Click();
    EXPECT_EQ(f.view.log[r], std::to_string(r) + "  " + std::to_string(g.view.resultTotal));
  }
  f.bench.End1Click();
  EXPECT_FALSE(f.view.timerGroupVisible);
}

TEST(TestBenchSeries, RandChecksReduceANewRandomFunctionEveryTick) {
  BenchFixture f;
  f.bench.FormShow();
  f.bench.rand1Click();
  f.bench.Do1Click();
  f.bench.Timer2Timer();
  std::vector<uint8_t> first(64);
  for (int r = 0; r < 64; r++) first[r] = f.dt.at(r, 0);
  uint64_t draws = f.rng.draws();
  f.bench.Timer2Timer();
  EXPECT_GE(f.rng.draws(), draws + 64);
  bool differs = false;
  for (int r = 0; r < 64; r++) differs |= first[r] != f.dt.at(r, 0);
  EXPECT_TRUE(differs);
}

TEST(TestBenchFlipRow, OutOfRangeOrNotANumberFlipsNothing) {
  BenchFixture plain;
  plain.bench.FormShow();
  for (const char* text : {"2048", "100000", "-1", "-7", "abc", "", "99999999999"}) {
    BenchFixture f;
    f.bench.FormShow();
    f.bench.Edit4Change(text);
    f.bench.N7bitn2171Click();
    for (int r = 0; r < 2048; r++) ASSERT_EQ(f.dt.at(r, 0), plain.dt.at(r, 0)) << text << " row " << r;
    f.bench.Button42Click();
    EXPECT_EQ(f.view.resultTotal, 23) << text;
  }
  BenchFixture f;
  f.bench.FormShow();
  f.bench.Edit4Change("5");
  EXPECT_EQ(f.view.edit4Label, "5");
  f.bench.N7bitn2171Click();
  EXPECT_NE(f.dt.at(5, 0), plain.dt.at(5, 0));
  f.bench.Edit3Change("x7");
  EXPECT_EQ(f.d.nCheck, 0);
}

TEST(TestBenchMenus, FunctionsItemsChangeTheTable) {
  BenchFixture plain;
  plain.bench.FormShow();
  BenchFixture f;
  f.bench.FormShow();
  f.bench.D0D01Click();
  f.bench.D1Click();
  f.bench.D2D51Click();
  f.bench.N7bitn2171Click();
  EXPECT_NE(f.dt.at(0, 0), plain.dt.at(0, 0));
  EXPECT_NE(f.dt.at(17, 0), plain.dt.at(17, 0));
  EXPECT_EQ(f.dt.at(4, 2), plain.dt.at(4, 5));  // row 4: columns 2 and 5 exchanged
  EXPECT_EQ(f.dt.at(4, 5), plain.dt.at(4, 2));
  f.bench.N7bitn2711Click();
  EXPECT_TRUE(f.gen.reverseBits);
  f.bench.n211Click();
  EXPECT_FALSE(f.gen.reverseBits);
  EXPECT_EQ(f.d.fileItem, FileItem::n211);
}

TEST(TestBenchMenus, F1ShowsTheNoteAndCloseEndsTheProgram) {
  BenchFixture f;
  f.bench.FormShow();
  f.bench.F11Click();
  EXPECT_TRUE(f.view.noteVisible);
  f.bench.F11Click();
  EXPECT_FALSE(f.view.noteVisible);
  f.bench.FormClose();
  EXPECT_TRUE(f.view.closeProgram);
}

// The tree window's generator is used when the window wires it.
TEST(TestBenchEnv, RunsTheWiredGeneratorAndShowsEdit4ThroughTheWindow) {
  BenchFixture f;
  std::vector<Generator> runs;
  f.env.runGenerator = [&](Generator g) {
    runs.push_back(g);
    fillGenerator(g, f.dt, f.gen);
  };
  std::vector<std::string> shownTexts;
  f.env.showInEdit4 = [&](const std::string& t) {
    shownTexts.push_back(t);
    f.bench.Edit4Change(t);
  };
  f.bench.FormShow();
  f.bench.RadioGroup1Click(2);
  f.bench.n2711Click();
  EXPECT_EQ(runs.back(), Generator::N256);
  EXPECT_EQ(runs.front(), Generator::Nsqrt64);
  f.bench.Do1Click();
  f.bench.Timer2Timer();
  EXPECT_EQ(shownTexts, std::vector<std::string>{"0"});
  EXPECT_EQ(f.d.flipRow, 1);
}

}  // namespace
}  // namespace wb
