/*
 * Checks the correlation analysis of a bit table: counting how often two columns agree in rows of
 * class 1 and of class 0, scoring each column from those counts, and turning the result into
 * charts and texts. Most tests run copyRows, countStats and scoreColumns in that order on one
 * Correlation, because each step works on what the one before left in it. Others write the counts
 * or fractions by hand and call scoreColumns or a display helper alone. One test sends the state
 * through the statistics file and back.
 */
#include "bittable/correlation.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "analysis_fixtures.h"
#include "bittable/stats_file.h"
#include "support/work_dir.h"

namespace wb {
namespace {

using testing_tables::copyClassTo;
using testing_tables::randomTable;
using testing_tables::TestRng;

// The same iVER for every column, so the GGG3 filter treats them alike and the scores alone decide
// the places.
std::array<int32_t, BitTable::kMaxCols> flatIver(int32_t value) {
  std::array<int32_t, BitTable::kMaxCols> iVER{};
  iVER.fill(value);
  return iVER;
}

// Runs the analysis without the statistics file, so the tests that use it need no work directory.
void analyze(Correlation& an, const BitTable& dt, std::span<const int32_t> iVER) {
  copyRows(an, dt);
  countStats(an);
  scoreColumns(an, dt.usedCols(), iVER);
}

// A hand-sized table whose counts can be checked by hand: rows (class, c1, c2).
TEST(CorrelationCounts, SmallTableByHand) {
  BitTable dt;
  dt.nra = 4;
  dt.RAZz = 3;
  const uint8_t rows[4][3] = {{1, 1, 0}, {1, 1, 1}, {0, 0, 0}, {1, 0, 0}};
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 3; c++) dt.at(r, c) = rows[r][c];
  Correlation an;
  copyRows(an, dt);
  countStats(an);
  EXPECT_EQ(an.nPos, 3);
  EXPECT_EQ(an.nNeg, 1);
  // Positive rows as b = (1, c1, c2): (1,1,0), (1,1,1), (1,0,0).
  EXPECT_EQ(an.agreePosAt(0, 0), 3);
  EXPECT_EQ(an.agreePosAt(0, 1), 1);   // equal, equal, differ
  EXPECT_EQ(an.agreePosAt(0, 2), -1);  // differ, equal, differ
  EXPECT_EQ(an.agreePosAt(1, 2), 1);   // differ, equal, equal
  EXPECT_EQ(an.agreePosAt(2, 1), an.agreePosAt(1, 2));
  // The one class-0 row is b = (1, 0, 0): columns 0 and 1 differ, giving -1, while columns 1 and 2
  // agree, giving 1.
  EXPECT_EQ(an.agreeNegAt(0, 1), -1);
  EXPECT_EQ(an.agreeNegAt(1, 2), 1);
  // Shares of zeros: among the three positive rows c1 is 0 once and c2 twice. Column 0 counts as 1
  // in b, so its share is 0.
  EXPECT_DOUBLE_EQ(an.zeroPos[0], 0.0);
  EXPECT_DOUBLE_EQ(an.zeroPos[1], 1.0 / 3);
  EXPECT_DOUBLE_EQ(an.zeroPos[2], 2.0 / 3);
  EXPECT_DOUBLE_EQ(an.zeroNeg[1], 1.0);
  EXPECT_DOUBLE_EQ(an.zeroAll[2], 3.0 / 4);
}

// With nPos at 0 there is no share to compute, so zeroPos is defined as 1. The expected agreement
// is still 0, because it is scaled by nPos.
TEST(CorrelationCounts, NoPositiveRowsGiveZeroFractionOne) {
  BitTable dt;
  dt.nra = 3;
  dt.RAZz = 4;
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 4; c++) dt.at(r, c) = c == 0 ? 0 : 1;
  Correlation an;
  auto iVER = flatIver(0);
  analyze(an, dt, iVER);
  EXPECT_EQ(an.nPos, 0);
  for (int c = 0; c < 4; c++) EXPECT_EQ(an.zeroPos[c], 1.0) << c;
  EXPECT_EQ(an.expPos[an.at(1, 2)], 0.0);
}

TEST(CorrelationScores, ClassEqualToColumnThreeGivesNvihThree) {
  TestRng rng(11);
  BitTable dt = randomTable(rng, 300, 9);
  // The other columns lose at j = 3. The class pattern agrees with column 3 in every positive row
  // and in no negative one, so without correction |corr[0][3]| is the full 300, far above what a
  // random column reaches, while column 3 skips its own term.
  copyClassTo(dt, 3);
  auto iVER = flatIver(50);
  for (uint8_t correction : {0, 1}) {
    Correlation an;
    an.correction = correction;
    analyze(an, dt, iVER);
    EXPECT_EQ(an.Nvih, 3) << int(correction);
    EXPECT_NE(an.Nvih2, 3);
    EXPECT_NE(an.Nvih3, an.Nvih2);
  }
}

TEST(CorrelationScores, EqualScoresPickTheLowerColumn) {
  TestRng rng(12);
  BitTable dt = randomTable(rng, 200, 8);
  copyClassTo(dt, 3);
  copyClassTo(dt, 2);  // columns 2 and 3 identical: identical terms in the same order
  Correlation an;
  auto iVER = flatIver(50);
  analyze(an, dt, iVER);
  ASSERT_EQ(an.vih[2], an.vih[3]);
  EXPECT_EQ(an.Nvih, 2);
  EXPECT_EQ(an.Nvih2, 3);  // the equal twin comes next
}

TEST(CorrelationScores, GGG3FiltersSecondAndThirdBest) {
  TestRng rng(13);
  BitTable dt = randomTable(rng, 200, 8);
  Correlation an;
  auto iVER = flatIver(50);
  // Every iVER is 50, below 100, so no column qualifies and both places get 0, the value for no
  // column. The first place ignores the filter.
  an.GGG3 = 100;
  analyze(an, dt, iVER);
  EXPECT_GE(an.Nvih, 1);
  EXPECT_EQ(an.Nvih2, 0);
  EXPECT_EQ(an.Nvih3, 0);

  // Only columns with iVER above GGG3 qualify for the second and third places.
  an.GGG3 = 20;
  iVER.fill(10);
  iVER[6] = 21;
  scoreColumns(an, 8, iVER);
  // Column 6 alone passes, with 21 > 20. If it already holds the first place, none is left for the
  // second.
  EXPECT_EQ(an.Nvih2, an.Nvih == 6 ? 0 : 6);
  EXPECT_EQ(an.Nvih3, 0);
}

TEST(CorrelationScores, VihIsTheDistanceOfEachColumnToTheClassPattern) {
  // Three columns and no correction: vih[i] = sum over j != i of
  // | |corr[0][j]| - |corr[i][j]| |, corr = agreePos - agreeNeg.
  Correlation an;
  an.correction = 0;
  an.nPos = 5;
  an.nNeg = 5;
  // Symmetric like real counts, with the row count 5 on the diagonal; index 0 is the class
  // pattern.
  const int32_t pos[3][3] = {{5, 3, -1}, {3, 5, 1}, {-1, 1, 5}};
  const int32_t neg[3][3] = {{5, -1, 1}, {-1, 5, -3}, {1, -3, 5}};
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) {
      an.agreePosAt(i, j) = pos[i][j];
      an.agreeNegAt(i, j) = neg[i][j];
    }
  auto iVER = flatIver(50);
  scoreColumns(an, 3, iVER);
  // corr: [0][1] = 4, [0][2] = -2, [1][2] = 4.
  EXPECT_EQ(an.vih[1], 2.0);  // j = 2: |2 - 4|
  EXPECT_EQ(an.vih[2], 0.0);  // j = 1: |4 - 4|
  // The smaller distance ranks higher, so 0 comes before 2.
  EXPECT_EQ(an.Nvih, 2);
  EXPECT_EQ(an.Nvih2, 1);
  EXPECT_EQ(an.corr[an.at(1, 1)], 0.0);
  EXPECT_EQ(an.absCorr[an.at(0, 2)], 2.0);
}

TEST(CorrelationScores, ExpectedValuesOfTheCorrection) {
  Correlation an;
  an.nPos = 4;
  an.nNeg = 2;
  // A share z of zeros gives the factor 1 - 2z, and the expected agreement is the product of both
  // factors times the row count. Pairs with column 0 use zeroAll instead: expPos(0, 2) is (1 - 2 *
  // 0.25) * 4 = 2, where zeroPos[2] = 0.5 would give 0.
  an.zeroPos[1] = 0.25;
  an.zeroPos[2] = 0.5;
  an.zeroNeg[1] = 1.0;
  an.zeroNeg[2] = 0.0;
  an.zeroAll[1] = 0.5;
  an.zeroAll[2] = 0.25;
  auto iVER = flatIver(0);
  scoreColumns(an, 3, iVER);
  EXPECT_EQ(an.expPos[an.at(1, 1)], 0.5 * 4 * 0.5);
  EXPECT_EQ(an.expNeg[an.at(1, 2)], -1.0 * 2 * 1.0);
  EXPECT_EQ(an.expPos[an.at(0, 2)], 0.5 * 4);
  EXPECT_EQ(an.expPos[an.at(2, 0)], 0.5 * 4);
  EXPECT_EQ(an.expNeg[an.at(0, 1)], 0.0);
  EXPECT_EQ(an.expPos[an.at(0, 0)], 0.0);
  EXPECT_EQ(an.corr[an.at(1, 2)], -(0.0 - (-2.0)));  // counts 0: corr = -(expPos - expNeg)
}

class PositivesOnlyTest : public WorkDirTest {};

TEST_F(PositivesOnlyTest, ZeroesAgreeNegAndFileKeepsOldZeroNeg) {
  makeDirs({"RESUL"});
  TestRng rng(14);
  auto iVER = flatIver(50);
  Correlation an;
  BitTable first = randomTable(rng, 100, 6);
  (void)rankColumns(an, first, iVER, true);
  const std::vector<double> oldZeroNeg = an.zeroNeg;

  // About a quarter ones instead of half, so zero shares counted from this table would differ
  // clearly from the ones kept from the first run.
  BitTable second = randomTable(rng, 100, 6, 2);
  an.positivesOnly = 1;
  (void)rankColumns(an, second, iVER, true);
  EXPECT_GT(an.nNeg, 0);  // negative rows are still counted
  for (int32_t v : an.agreeNeg) ASSERT_EQ(v, 0);
  EXPECT_EQ(an.zeroNeg, oldZeroNeg);

  Correlation back;
  ASSERT_TRUE(loadStats(back, iVER));
  for (int c = 0; c < 13; c++) EXPECT_EQ(back.zeroNeg[c], oldZeroNeg[c]) << c;
  for (int32_t v : back.agreeNeg) ASSERT_EQ(v, 0);
  EXPECT_EQ(back.nNeg, an.nNeg);
}

TEST(CorrelationScores, NoRowsGiveColumnOne) {
  BitTable dt;
  dt.nra = 0;
  dt.RAZz = 5;
  Correlation an;
  auto iVER = flatIver(0);
  analyze(an, dt, iVER);
  EXPECT_EQ(an.nPos + an.nNeg, 0);
  EXPECT_EQ(an.vih[3], 0.0);
  EXPECT_EQ(an.Nvih, 1);  // all scores 0: the first column
}

TEST(CorrelationScores, ColumnsWithoutScoresGiveZero) {
  Correlation an;
  auto iVER = flatIver(50);
  // A leftover from an earlier ranking, which must be cleared when there is nothing to rank.
  an.Nvih = 7;
  scoreColumns(an, 1, iVER);  // only the class column: nothing to rank
  EXPECT_EQ(an.Nvih, 0);
  EXPECT_EQ(an.Nvih2, 0);
  scoreColumns(an, -5, iVER);
  EXPECT_EQ(an.Nvih, 0);
}

TEST(CorrelationShow, ScoresChartHasOneGreenBarPerColumn) {
  Correlation an;
  for (int c = 0; c < 5; c++) an.vih[c] = 10.0 * c + 0.5;
  ChartSeries chart = scoreChart(an, 5);
  ASSERT_EQ(chart.values.size(), 5u);
  EXPECT_EQ(chart.values[0], 0.5);  // whatever vih[0] holds
  EXPECT_EQ(chart.values[4], 40.5);
  for (Color c : chart.colors) EXPECT_EQ(c, colors::green);
}

TEST(CorrelationShow, QhustCountsIverValuesBelow35) {
  std::array<int32_t, 4> iVER = {77, 10, 10, 40};
  ChartSeries chart = iverHistogram(iVER, 4);
  ASSERT_EQ(chart.values.size(), 35u);
  for (int v = 0; v < 35; v++) EXPECT_EQ(chart.values[v], v == 10 ? 2.0 : 0.0) << v;

  // 34 is the last bin; 35 and -1 lie outside the 35 bins and are dropped.
  std::array<int32_t, 6> more = {0, 0, 34, 35, -1, 0};
  chart = iverHistogram(more, 6);
  EXPECT_EQ(chart.values[0], 2.0);  // columns 1 and 5; column 0 is not counted
  EXPECT_EQ(chart.values[34], 1.0);
  chart = iverHistogram(more, 500);  // RAZz past the array: only the array's columns
  EXPECT_EQ(chart.values[0], 2.0);
}

TEST(CorrelationShow, NvihTexts) {
  Correlation an;
  an.Nvih = 3;
  an.Nvih2 = 1;
  an.Nvih3 = 0;
  an.vih[3] = 12.25;
  an.vih[1] = 100.0;
  an.vih[0] = 0.1;
  std::array<int32_t, 4> iVER = {5, 7, 9, 33};
  NvihTexts t = nvihTexts(an, iVER, 1);
  EXPECT_EQ(t.column, "3");
  EXPECT_EQ(t.iver, "33");
  EXPECT_EQ(t.vih, "12.25");
  t = nvihTexts(an, iVER, 2);
  EXPECT_EQ(t.column, "1");
  EXPECT_EQ(t.vih, "100");
  // An unfilled place holds column 0 and shows the values stored at index 0, not blanks.
  t = nvihTexts(an, iVER, 3);
  EXPECT_EQ(t.column, "0");
  EXPECT_EQ(t.iver, "5");
  EXPECT_EQ(t.vih, "0.1");
  EXPECT_EQ(realText(-2.5), "-2.5");
}

TEST(CorrelationState, GrowingKeepsEntries) {
  Correlation an;
  an.agreePosAt(2, 7) = 42;
  an.expNeg[an.at(12, 12)] = 1.5;
  an.zeroAll[12] = 0.75;
  // Entries must still be found under the same row and column after the width changes, so they are
  // read back through the accessors.
  an.ensureWidth(723);
  EXPECT_EQ(an.width, 723);
  EXPECT_EQ(an.agreePosAt(2, 7), 42);
  EXPECT_EQ(an.expNeg[an.at(12, 12)], 1.5);
  EXPECT_EQ(an.zeroAll[12], 0.75);
  // A width past kMaxCols is capped.
  an.ensureWidth(5000);
  EXPECT_EQ(an.width, BitTable::kMaxCols);
}

}  // namespace
}  // namespace wb
