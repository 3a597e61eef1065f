/*
 * Tests the random fill of a bit table: a tree template supplies the columns, a rule turns the
 * setting ppor into one threshold per column, and each row draws its bits against the thresholds
 * before a walk of the tree puts the answer into column 0. A Registers object carries tree, table,
 * thresholds and generator through these steps, so RAZz, nra and any tree that matters are set
 * before fill. Expected values are worked out separately in the tests, down to a replay of single
 * draws, and a fixed seed makes the runs repeatable.
 */
#include "bittable/random_registers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/leaf_marks.h"
#include "trees/tree_conversion.h"
#include "trees/tree_store.h"

namespace wb {
namespace {

using wb::testing::N;
using wb::testing::Y;

// Everything "Занести 12" reads and writes, with a fixed seed.
struct Registers {
  RegisterState rs;
  BitTable dt;
  HeapTree treein{};
  TableListing listing;
  // Bound to this object's own listing. A copied Registers would go on reading the lines of the
  // object it was copied from, so each test builds its own in place.
  const std::vector<std::string>& lines = listing.lines;
  ColumnStats stats;
  Rng rng;

  explicit Registers(uint32_t seed = 7) { rng.seed(seed); }
  RandomFill fill(int32_t rule, int32_t NNac = 1) {
    return fillRandomTable(rs, dt, treein, rule, NNac, listing, stats, rng);
  }
  double onesShare(int32_t c) const {
    // With no used rows the division is 0.0 / 0 and gives NaN, so nra must be above 0 and the
    // table filled before the call.
    int32_t ones = 0;
    for (int32_t r = 0; r < dt.usedRows(); r++) ones += dt.at(r, c);
    return static_cast<double>(ones) / dt.usedRows();
  }
};

std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; i++) out += s;
  return out;
}

// The interval of u each rule draws from, written out from the rule texts.
void ruleInterval(int32_t rule, int32_t ppor, double& low, double& high) {
  // ppor is a percentage. For 20 the ends are 0.2 and 0.8 under rule 1, 0.2 and 0.3 under rule 2,
  // 0.7 and 0.8 under rule 3, which the last branch takes. Nothing is clipped: 60 gives rule 1 the
  // reversed ends 0.6 and 0.4, an empty interval.
  const double p = 0.01 * ppor;
  if (rule == 1) {
    low = p;
    high = 1 - p;
  } else if (rule == 2) {
    low = p;
    high = p + 0.1;
  } else {
    high = 1 - p;
    low = high - 0.1;
  }
}

TEST(TreeTemplates, HoldTheListedEntries) {
  TreeTemplate full{};
  // Slot k holds column k + 1, so the five inner levels test columns 1 to 31 and no path meets a
  // column twice.
  for (int k = 0; k <= 30; k++) full[k] = static_cast<int16_t>(k + 1);
  // The leaves alternate N, Y under each inner slot except slot 28, whose children 57 and 58 hold
  // Y and N.
  const int16_t leaves[32] = {N, Y, N, Y, N, Y, N, Y, N, Y, N, Y, N, Y, N, Y,
                              N, Y, N, Y, N, Y, N, Y, N, Y, Y, N, N, Y, N, Y};
  for (int k = 0; k < 32; k++) full[31 + k] = leaves[k];
  EXPECT_EQ(fullTemplate(), full);

  TreeTemplate reg{};
  // Below a leaf that sits high in the tree both child slots stay 0: slot 12 holds Y, so slots 25
  // and 26 are empty.
  const int16_t listed[63] = {1,  2,  3, 4,  5,  6, 7,  8,  9,  10, 11, 12, Y, N,  13, 14,
                              15, 16, Y, 17, 18, N, 19, 20, 21, 0,  0,  0,  0, 22, Y,  N,
                              Y,  N,  Y, N,  Y,  0, 0,  N,  Y,  N,  Y,  0,  0, N,  Y,  N,
                              Y,  N,  Y, 0,  0,  0, 0,  0,  0,  0,  0,  N,  Y, 0,  0};
  for (int k = 0; k < 63; k++) reg[k] = listed[k];
  EXPECT_EQ(registerTemplate(), reg);
}

TEST(TreeTemplates, TheRegisterTemplateIsCompleteAndTestsEachColumnOnce) {
  const TreeTemplate& t = registerTemplate();
  std::vector<int> uses(23, 0);
  for (int k = 0; k < kTemplateSlots; k++) {
    const int16_t v = t[k];
    if (v == 0 || v == Y || v == N) continue;
    // The check must stop the test, because v is the index into uses right after it.
    ASSERT_TRUE(v >= 1 && v <= 22) << "slot " << k;
    uses[v]++;
    // Both children exist: no path of the tree ends on an empty slot.
    EXPECT_NE(t[2 * k + 1], 0) << "slot " << k;
    EXPECT_NE(t[2 * k + 2], 0) << "slot " << k;
  }
  for (int c = 1; c <= 22; c++) EXPECT_EQ(uses[c], 1) << "column " << c;
}

TEST(TreeTemplates, FullTemplatePathsOfAllZerosAndAllOnes) {
  Registers g;
  // The load returns the last column number, 31, while RAZz also counts column 0 and becomes 32.
  EXPECT_EQ(loadFullTemplate(g.dt, g.treein), 31);
  EXPECT_EQ(g.dt.RAZz, 32);
  EXPECT_GE(g.dt.stride(), 32);
  // The all-zeros path 0, 1, 3, 7, 15 tests the columns 1, 2, 4, 8, 16 and ends at
  // slot 31; the all-ones path 0, 2, 6, 14, 30 tests 1, 3, 7, 15, 31 and ends at 62.
  EXPECT_EQ(g.treein[31], N);
  EXPECT_EQ(g.treein[62], Y);
  g.rs.randomRegister.fill(0);
  EXPECT_EQ(classify(g.rs, g.treein, g.dt.RAZz), 0);
  g.rs.randomRegister.fill(1);
  EXPECT_EQ(classify(g.rs, g.treein, g.dt.RAZz), 1);
  // Only the bits on the path decide: column 31 flips the all-ones answer.
  g.rs.randomRegister[31] = 0;
  // Slot 30 tests column 31, so the walk now turns left to slot 61, which holds N.
  EXPECT_EQ(classify(g.rs, g.treein, g.dt.RAZz), 0);
}

TEST(TreeTemplates, TemplatesOverwriteOnlyTheFirst127Slots) {
  Registers g;
  // The marker 5 shows how far a load writes: slot 126 turns to 0 because the template's empty
  // tail is copied too, and slot 127 keeps its 5.
  g.treein.fill(5);
  loadRegisterTemplate(g.dt, g.treein);
  EXPECT_EQ(g.treein[126], 0);
  EXPECT_EQ(g.treein[127], 5);
  EXPECT_EQ(g.treein[NBRANC - 1], 5);
  g.treein[127] = 9;
  loadFullTemplate(g.dt, g.treein);
  EXPECT_EQ(g.treein[127], 9);
}

TEST(RenumberTree, NumbersInnerSlotsOfTheTopFiveLevelsInSlotOrder) {
  struct Case {
    const char* name;
    std::vector<int16_t> before;
    std::vector<int16_t> after;
  };
  const Case cases[] = {
      {"columns become 1, 2, 3; leaves and empty slots stay",
       {7, Y, 4, 0, 0, 9, N},
       {1, Y, 2, 0, 0, 3, N}},
      {"a pending node is numbered too", {node::kPending, 5, N}, {1, 2, N}},
      {"already numbered stays", {1, 2, 3, Y, N, Y, N}, {1, 2, 3, Y, N, Y, N}},
  };
  for (const Case& c : cases) {
    HeapTree t{};
    // Slots past the short list stay 0 and count as empty. In the first case the inner slots are
    // 0, 2 and 5, so 7, 4 and 9 become 1, 2 and 3.
    std::copy(c.before.begin(), c.before.end(), t.begin());
    t[31] = 40;  // from slot 31 on nothing is renumbered
    renumberTree(t);
    for (size_t k = 0; k < c.after.size(); k++)
      EXPECT_EQ(t[k], c.after[k]) << c.name << ", slot " << k;
    EXPECT_EQ(t[31], 40) << c.name;
  }
}

TEST(RandomRegisterColumns, LeaveTheRegisterTemplateUnchanged) {
  Registers g;
  // Starts from a different RAZz, so the 32 below can only come from the load.
  g.dt.RAZz = 5;
  EXPECT_EQ(loadRegisterTemplate(g.dt, g.treein), 31);
  EXPECT_EQ(g.dt.RAZz, 32);
  HeapTree want{};
  std::copy(registerTemplate().begin(), registerTemplate().end(), want.begin());
  EXPECT_EQ(g.treein, want);
  // The template's columns already run from 1 to 22 in slot order, so numbering them in that order
  // gives the same tree back.
  EXPECT_EQ(prepareRegisterColumns(g.dt, g.treein), 31);
  EXPECT_EQ(g.treein, want);
}

TEST(SetBitOneTree, AnswersOneForAZeroInColumnOneAndTouchesNothingElse) {
  Registers g;
  g.treein.fill(6);
  setBitOneTree(g.treein);
  EXPECT_EQ(g.treein[0], 1);
  EXPECT_EQ(g.treein[1], Y);
  EXPECT_EQ(g.treein[2], N);
  EXPECT_EQ(g.treein[3], 6);
  g.rs.randomRegister[1] = 0;
  // RAZz 2 is the smallest width that still contains column 1.
  EXPECT_EQ(classify(g.rs, g.treein, 2), 1);
  g.rs.randomRegister[1] = 1;
  EXPECT_EQ(classify(g.rs, g.treein, 2), 0);
}

TEST(SetProbabilities, RuleZeroIsOneHalfEverywhereWithoutDrawing) {
  Registers g;
  g.dt.RAZz = 32;
  const uint64_t before = g.rng.draws();
  EXPECT_EQ(setProbabilities(g.rs, kRuleHalf, 32, g.rng), "");
  EXPECT_EQ(g.rng.draws(), before);
  EXPECT_EQ(g.rs.regThreshold[0], 0);
  EXPECT_EQ(g.rs.regProb[0], 0.0);
  for (int c = 1; c < 32; c++) {
    // 0.5 * 32768 = 16384. A bit becomes 1 when its draw is above the threshold, so regProb is the
    // share of zeros, not of ones.
    EXPECT_EQ(g.rs.regThreshold[c], 16384) << c;
    EXPECT_EQ(g.rs.regProb[c], 0.5) << c;
  }
  // Column 0 is left out of the text, so 32 columns give 31 entries.
  EXPECT_EQ(showProbabilities(g.rs, 32), repeated("50 ", 31));
}

TEST(SetProbabilities, RulesOneToThreeDrawInsideTheirIntervals) {
  struct Case {
    int32_t rule;
    int32_t ppor;
  };
  // Some intervals reach past what can be drawn: rule 1 at -30 spans -0.3 to 1.3, rule 2 at 95
  // spans 0.95 to 1.05, and rule 3 at 100 leaves only u = 0. Each still holds a draw, so no
  // warning is expected.
  const Case cases[] = {{1, 20}, {1, 0},  {1, 45}, {1, -30}, {2, 20},  {2, 0},
                        {2, 95}, {2, -5}, {3, 0},  {3, 20},  {3, 100}, {3, -5}};
  for (const Case& c : cases) {
    Registers g;
    g.rs.ppor = c.ppor;
    EXPECT_EQ(setProbabilities(g.rs, c.rule, 40, g.rng), "") << c.rule << "/" << c.ppor;
    double low = 0, high = 0;
    ruleInterval(c.rule, c.ppor, low, high);
    // Only the ends that come straight from ppor are compared: lo for rules 1 and 2, hi for rules
    // 1 and 3.
    if (c.rule != 3) {
      EXPECT_EQ(g.rs.lo, 0.01 * c.ppor);
    }
    if (c.rule != 2) {
      EXPECT_EQ(g.rs.hi, 1 - 0.01 * c.ppor);
    }
    EXPECT_EQ(g.rs.regProb[0], 0.0);
    EXPECT_EQ(g.rs.regThreshold[0], 0);
    for (int c2 = 1; c2 < 40; c2++) {
      const double u = g.rs.regProb[c2];
      EXPECT_TRUE(low <= u && u <= high)
          << c.rule << "/" << c.ppor << " column " << c2 << ": " << u;
      // u is a draw k / 32768 with k at most 32767, so the product gives k back exactly and fits
      // an int16_t.
      EXPECT_EQ(g.rs.regThreshold[c2], static_cast<int16_t>(u * 32768)) << c2;
    }
  }
}

TEST(SetProbabilities, RuleThreeAtZeroDrawsFromPointNineToOne) {
  Registers g;
  g.rs.ppor = 0;
  g.dt.RAZz = 32;
  g.dt.nra = 2048;
  // No tree is loaded, as only columns 1 to 31 are looked at; that is why RAZz is set by hand.
  EXPECT_EQ(g.fill(kRuleHigh).warning, "");
  for (int c = 1; c < 32; c++) {
    EXPECT_GE(g.rs.regProb[c], 0.9) << c;
    EXPECT_LE(g.rs.regProb[c], 1.0) << c;
    EXPECT_LT(g.onesShare(c), 0.13) << c;  // at most 10 percent expected
  }
}

TEST(FillRandomTable, RuleTwoAtTwentyGivesSeventyToEightyPercentOnes) {
  Registers g;
  loadFullTemplate(g.dt, g.treein);
  g.dt.nra = 2048;
  // ppor is not set here, so the bounds 0.2 and 0.3 below rest on the value a fresh RegisterState
  // starts with.
  const RandomFill out = g.fill(kRuleLow);
  EXPECT_EQ(out.warning, "");
  double mean = 0;
  for (int c = 1; c < 32; c++) {
    ASSERT_GE(g.rs.regProb[c], 0.2);
    ASSERT_LE(g.rs.regProb[c], 0.3);
    // Draws above the threshold give ones: 8192 leaves the values 8193 to 32767, which is 24575 /
    // 32768 or about 0.75.
    const double expected = (32767.0 - g.rs.regThreshold[c]) / 32768;
    EXPECT_NEAR(g.onesShare(c), expected, 0.04) << c;
    mean += g.onesShare(c) / 31;
  }
  EXPECT_GE(mean, 0.70);
  EXPECT_LE(mean, 0.80);
  // showProbabilities lists the 31 truncated percentages, each 20 to 30.
  std::string want;
  for (int c = 1; c < 32; c++)
    want += std::to_string(static_cast<int>(100 * g.rs.regProb[c])) + " ";
  EXPECT_EQ(out.probabilities, want);
}

TEST(FillRandomTable, ListsTheTableAndShowsItsStatistics) {
  Registers g;
  setBitOneTree(g.treein);
  g.dt.RAZz = 4;
  g.dt.nra = 300;
  // With NNac 2 and RAZz 4 the statistics text has entries for columns 2 and 3 only, while the
  // probabilities still cover columns 1 to 3.
  const RandomFill out = g.fill(kRuleHalf, 2);
  ASSERT_EQ(g.lines.size(), 300u);
  for (int32_t r = 0; r < 300; r++) {
    EXPECT_EQ(g.dt.at(r, 0), g.dt.at(r, 1) == 0 ? 1 : 0) << r;  // the "1 - 2" tree
    EXPECT_EQ(g.lines[r], tableLine(g.dt, r, 2));
  }
  EXPECT_EQ(out.probabilities, "50 50 50 ");
  EXPECT_EQ(out.stats.llver,
            std::to_string(g.stats.llVER[2]) + " " + std::to_string(g.stats.llVER[3]) + " ");
  int32_t ones = 0;
  for (int32_t r = 0; r < 300; r++) ones += g.dt.at(r, 3);
  EXPECT_EQ(g.stats.llVER[3], ones);

  // An empty table leaves the list empty and the statistics as they were.
  g.dt.nra = 0;
  g.fill(kRuleHalf, 2);
  EXPECT_TRUE(g.lines.empty());
  EXPECT_EQ(g.stats.llVER[3], ones);
}

TEST(FillRandomTable, GrowsTheTableToNraRowsAndRAZzColumns) {
  Registers g;
  loadFullTemplate(g.dt, g.treein);
  g.dt.nra = 5000;
  g.fill(kRuleHalf);
  EXPECT_GE(g.dt.rowCapacity(), 5000);
  EXPECT_EQ(g.lines.size(), 5000u);
  EXPECT_GT(g.onesShare(31), 0.4);  // column 31 exists and was filled
}

// A literal replay of "Занести 12": the rule's rejection draws for c = 0..RAZz-1,
// then per row one draw per column c = 0..RAZz-1 and the walk of the tree.
TEST(FillRandomTable, DrawsInTheStatedOrder) {
  // Rule -1 selects no rule. The seeds run from 1233 to 1237, one for each rule.
  for (int32_t rule = -1; rule <= 3; rule++) {
    Registers g(1234 + rule);
    loadRegisterTemplate(g.dt, g.treein);
    g.dt.nra = 200;
    g.rs.ppor = 15;
    g.rs.regThreshold.fill(3000);  // what "no rule" keeps
    // Copied before the fill, so both generators start in the same state and a draw too many or
    // too few on either side shifts everything after it.
    Rng ref = g.rng;
    g.fill(rule);

    const int32_t RAZz = 32;
    std::vector<int> thr(RAZz, 3000);
    if (rule == 0) {
      for (int c = 0; c < RAZz; c++) thr[c] = 16384;
      thr[0] = 0;
    } else if (rule > 0) {
      double low = 0, high = 0;
      ruleInterval(rule, 15, low, high);
      // Column 0 takes part in the rejection draws although its result is dropped afterwards.
      // Skipping it would shift the sequence for the columns that follow.
      for (int c = 0; c < RAZz; c++) {
        double u;
        // Repeats until u falls inside. At ppor 15 rule 2 accepts 0.15 to 0.25, roughly one draw
        // in ten.
        do u = ref.rand() / 32768.0;
        while (!(low <= u && u <= high));
        thr[c] = static_cast<int>(32768 * u);
        if (c > 0) {
          EXPECT_EQ(g.rs.regThreshold[c], thr[c]) << "rule " << rule << " column " << c;
        }
      }
      thr[0] = 0;
    }
    for (int32_t r = 0; r < 200; r++) {
      std::vector<int> bit(RAZz);
      for (int c = 0; c < RAZz; c++) bit[c] = ref.rand() > thr[c] ? 1 : 0;
      // A 1 goes right to 2k + 2, a 0 left to 2k + 1. The loop needs no bound because each inner
      // slot of this template has both children.
      int k = 0;
      while (g.treein[k] != Y && g.treein[k] != N) k = bit[g.treein[k]] ? 2 * k + 2 : 2 * k + 1;
      // Column 0 holds the tree's answer in place of its own drawn bit, so the bits are compared
      // from column 1 on.
      ASSERT_EQ(g.dt.at(r, 0), g.treein[k] == Y ? 1 : 0) << "rule " << rule << " row " << r;
      for (int c = 1; c < RAZz; c++)
        ASSERT_EQ(g.dt.at(r, c), bit[c]) << "rule " << rule << " row " << r << " column " << c;
    }
    // Equal states at the end also rule out extra draws after the last row.
    EXPECT_EQ(g.rng.state(), ref.state()) << "rule " << rule;
  }
}

TEST(SetProbabilities, AnEmptyIntervalKeepsThePreviousProbabilitiesAndWarns) {
  struct Case {
    int32_t rule;
    int32_t ppor;
  };
  // Rule 1 above 50, rules 2 and 3 past 100, and negative settings typed into the
  // tree window's field that push rules 2 and 3 below 0 or above 1.
  const Case cases[] = {{1, 51},  {1, 100}, {2, 100}, {2, 250}, {3, 101},
                        {2, -20}, {3, -20}, {2, -11}, {3, -11}};
  for (const Case& c : cases) {
    Registers g;
    g.rs.ppor = 20;
    // A first valid call stores drawn values, so that keeping them can be told apart from falling
    // back to the initial state.
    setProbabilities(g.rs, kRuleLow, 32, g.rng);
    const RegisterState before = g.rs;
    const uint64_t draws = g.rng.draws();
    g.rs.ppor = c.ppor;
    const std::string warning = setProbabilities(g.rs, c.rule, 32, g.rng);
    EXPECT_NE(warning.find("ppor=" + std::to_string(c.ppor)), std::string::npos)
        << c.rule << "/" << c.ppor << ": " << warning;
    // The empty interval has to be noticed before the first draw, since rejection would never end
    // on it. Rule 2 at 100 starts at 1.0, above the largest u, 32767 / 32768.
    EXPECT_EQ(g.rng.draws(), draws) << c.rule << "/" << c.ppor;
    EXPECT_EQ(g.rs.regProb, before.regProb) << c.rule << "/" << c.ppor;
    EXPECT_EQ(g.rs.regThreshold, before.regThreshold) << c.rule << "/" << c.ppor;
  }
}

TEST(FillRandomTable, AnEmptyIntervalFillsWithThePreviousProbabilities) {
  Registers g;
  loadFullTemplate(g.dt, g.treein);
  g.dt.nra = 100;
  g.fill(kRuleHalf);
  g.rs.ppor = 60;
  // Rule 1 at 60 asks for 0.6 to 0.4. The warning does not stop the fill: the rows are still
  // drawn, with the 0.5 left by the fill before.
  const RandomFill out = g.fill(kRuleBoth);
  EXPECT_FALSE(out.warning.empty());
  EXPECT_EQ(out.probabilities, repeated("50 ", 31));
  EXPECT_EQ(g.lines.size(), 100u);
}

TEST(IntervalHoldsDraw, AgreesWithEveryDrawOfEveryRuleSetting) {
  for (int32_t rule = 1; rule <= 3; rule++) {
    for (int32_t ppor = -130; ppor <= 130; ppor++) {
      double low = 0, high = 0;
      ruleInterval(rule, ppor, low, high);
      bool any = false;
      // Tries all 32768 draw values, because an interval that is not empty as a range can still
      // hold none of them, such as 1.0 to 1.1.
      for (int k = 0; k <= 32767 && !any; k++) any = low <= k / 32768.0 && k / 32768.0 <= high;
      ASSERT_EQ(intervalHoldsDraw(low, high), any) << "rule " << rule << " ppor " << ppor;
    }
  }
}

TEST(SetProbabilities, AOneValueIntervalStillEnds) {
  // Rule 1 at 50 holds only u = 0.5, rule 3 at 100 only u = 0.
  Registers g;
  // One value in 32768 ends a column's loop, so a width of 4 keeps the number of draws small.
  g.rs.ppor = 50;
  EXPECT_EQ(setProbabilities(g.rs, kRuleBoth, 4, g.rng), "");
  for (int c = 1; c < 4; c++) EXPECT_EQ(g.rs.regThreshold[c], 16384);
  g.rs.ppor = 100;
  EXPECT_EQ(setProbabilities(g.rs, kRuleHigh, 4, g.rng), "");
  for (int c = 1; c < 4; c++) EXPECT_EQ(g.rs.regThreshold[c], 0);
}

TEST(SetProbabilities, NoSelectedRuleChangesNothing) {
  Registers g;
  // Rules 0 to 3 set column 0 to 0, so a surviving 0.25 shows that not even this column is
  // written.
  g.rs.regProb[0] = 0.25;
  g.rs.regThreshold[3] = 77;
  const uint64_t draws = g.rng.draws();
  EXPECT_EQ(setProbabilities(g.rs, -1, 32, g.rng), "");
  EXPECT_EQ(setProbabilities(g.rs, 4, 32, g.rng), "");
  EXPECT_EQ(g.rng.draws(), draws);
  EXPECT_EQ(g.rs.regProb[0], 0.25);
  EXPECT_EQ(g.rs.regThreshold[3], 77);
}

// classify and the tree window's classification of a table row answer alike on
// malformed trees: one rule for both.
TEST(Classify, AnswersMalformedTreesLikeTheTreeWindow) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int16_t>> slots;
  };
  std::vector<std::pair<int, int16_t>> chain;
  // The slots of the rightmost path all test column 2: a 1 there runs past the last slot, a 0
  // stops at an empty one.
  for (int h = 0; h < NBRANC; h = 2 * h + 2) chain.push_back({h, 2});
  const Case cases[] = {
      {"empty tree", {}},
      {"0 below the root", {{0, 1}, {2, Y}}},
      {"column at RAZz", {{0, 6}, {1, Y}, {2, Y}}},
      {"pending node", {{0, 1}, {1, node::kPending}, {2, node::kPending}, {3, Y}, {4, Y}}},
      {"negative non-leaf", {{0, -3}, {1, Y}, {2, Y}}},
      {"path off the slots", chain},
      {"well formed", {{0, 3}, {1, N}, {2, 4}, {5, Y}, {6, N}}},
  };
  const int32_t RAZz = 6;
  for (const Case& c : cases) {
    auto s = std::make_unique<TreeStore>();
    for (const auto& [slot, value] : c.slots) s->treein[slot] = value;
    // 64 patterns are all the contents six columns can have.
    for (int pattern = 0; pattern < 64; pattern++) {
      BitTable dt;
      dt.RAZz = RAZz;
      dt.nra = 1;
      RegisterState rs;
      for (int col = 0; col < RAZz; col++) {
        rs.randomRegister[col] = (pattern >> col) & 1;
        dt.at(0, col) = rs.randomRegister[col];
      }
      ASSERT_EQ(classify(rs, s->treein, RAZz), treeinAnswer(*s, dt, 0)) << c.name << " " << pattern;
    }
  }
  // The defined answers: off the tree is 0.
  RegisterState rs;
  rs.randomRegister.fill(1);
  HeapTree chainTree{};
  for (const auto& [slot, value] : chain) chainTree[slot] = value;
  EXPECT_EQ(classify(rs, chainTree, RAZz), 0);
  // Both children hold Y, so the answer 0 can only come from refusing column 6, which lies outside
  // 0 to 5.
  HeapTree wide{};
  wide[0] = 6;
  wide[1] = Y;
  wide[2] = Y;
  EXPECT_EQ(classify(rs, wide, RAZz), 0);
}

}  // namespace
}  // namespace wb
