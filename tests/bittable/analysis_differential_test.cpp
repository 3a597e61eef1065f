// The bit-parallel analysis and decoding against the literal reference on random
// tables: every count, every real (bit for bit), every choice and every tree equal.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "analysis_fixtures.h"
#include "bittable/correlation.h"
#include "trees/tree_growing.h"
#include "reference_correlation.h"

namespace wb {
namespace {

using testing_tables::randomTable;
using testing_tables::sameBits;
using testing_tables::TestRng;

using Iver = std::array<int32_t, BitTable::kMaxCols>;

struct Flags {
  uint8_t correction;
  uint8_t positivesOnly;
};
constexpr Flags kAllFlags[] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};

std::string describe(const BitTable& dt, Flags f) {
  return "nra=" + std::to_string(dt.nra) + " RAZz=" + std::to_string(dt.RAZz) +
         " corr=" + std::to_string(f.correction) + " half=" + std::to_string(f.positivesOnly);
}

// A narrow table of a random shape: row counts around the word boundaries, any
// density, a class that is random, biased, or a noisy function of a few columns,
// columns copied from others (equal scores), and now and then a cell holding 2.
BitTable randomNarrowTable(TestRng& rng) {
  std::uniform_int_distribution<int> pick(0, 99);
  const int32_t cols = 1 + pick(rng) % 13;
  const int32_t sizes[] = {0, 1, 2, 5, 63, 64, 65, 127, 128, 129, 200, 300};
  const int32_t rows = pick(rng) < 40 ? sizes[pick(rng) % 12] : pick(rng) * 3;
  BitTable dt = randomTable(rng, rows, cols, 1 + pick(rng) % 7);
  const int kind = pick(rng) % 5;
  for (int32_t r = 0; r < rows; r++) {
    uint8_t* row = dt.row(r);
    if (kind == 1 && cols > 3) row[0] = (row[1] & row[2]) | (pick(rng) < 5);
    if (kind == 2 && cols > 4) row[0] = (row[2] ^ row[cols - 1]) != 0 || pick(rng) < 3;
    if (kind == 3) row[0] = pick(rng) < 90;
  }
  if (cols > 4 && pick(rng) < 30)
    for (int32_t r = 0; r < rows; r++) dt.at(r, 4) = dt.at(r, 1);
  if (cols > 2 && pick(rng) < 10)
    for (int32_t r = 0; r < rows; r += 7) dt.at(r, 2) = dt.at(r, 2) ? 2 : 0;
  return dt;
}

Iver randomIver(TestRng& rng, Correlation& a, Correlation& b) {
  std::uniform_int_distribution<int> pick(0, 99);
  Iver iVER{};
  for (int32_t& v : iVER) v = pick(rng);
  a.GGG3 = b.GGG3 = pick(rng) - 10;
  return iVER;
}

void expectSameColumns(const Correlation& p, const Correlation& r, const std::string& what) {
  ASSERT_EQ(p.width, r.width) << what;
  EXPECT_EQ(p.nPos, r.nPos) << what;
  EXPECT_EQ(p.nNeg, r.nNeg) << what;
  for (int32_t c = 0; c < p.width; c++) {
    ASSERT_TRUE(sameBits(p.zeroPos[c], r.zeroPos[c])) << what << " zeroPos " << c;
    ASSERT_TRUE(sameBits(p.zeroNeg[c], r.zeroNeg[c])) << what << " zeroNeg " << c;
    ASSERT_TRUE(sameBits(p.zeroAll[c], r.zeroAll[c])) << what << " zeroAll " << c;
    ASSERT_TRUE(sameBits(p.vih[c], r.vih[c]))
        << what << " vih " << c << ": " << p.vih[c] << " vs " << r.vih[c];
  }
  EXPECT_EQ(p.Nvih, r.Nvih) << what;
  EXPECT_EQ(p.Nvih2, r.Nvih2) << what;
  EXPECT_EQ(p.Nvih3, r.Nvih3) << what;
}

void expectSameAnalysis(const Correlation& p, const Correlation& r, const std::string& what) {
  expectSameColumns(p, r, what);
  ASSERT_EQ(p.agreePos, r.agreePos) << what;
  ASSERT_EQ(p.agreeNeg, r.agreeNeg) << what;
  const std::vector<double> Correlation::*reals[] = {&Correlation::expPos, &Correlation::expNeg,
                                                     &Correlation::corr, &Correlation::absCorr};
  for (auto m : reals)
    for (size_t k = 0; k < (p.*m).size(); k++)
      ASSERT_TRUE(sameBits((p.*m)[k], (r.*m)[k])) << what << " matrix entry " << k;
}

void compareAnalysis(const BitTable& dt, Flags f, TestRng& rng) {
  Correlation prod, ref;
  prod.correction = ref.correction = f.correction;
  prod.positivesOnly = ref.positivesOnly = f.positivesOnly;
  const Iver iVER = randomIver(rng, prod, ref);
  copyRows(prod, dt);
  countStats(prod);
  scoreColumns(prod, dt.usedCols(), iVER);
  ref::analyze(ref, dt, iVER);
  expectSameAnalysis(prod, ref, describe(dt, f));
}

void compareDecoding(const BitTable& dt, Flags f, int32_t NLEV, TestRng& rng) {
  Correlation prod, ref;
  prod.correction = ref.correction = f.correction;
  prod.positivesOnly = ref.positivesOnly = f.positivesOnly;
  const Iver iVER = randomIver(rng, prod, ref);
  HeapTree prodTree, refTree;
  std::uniform_int_distribution<int> junk(-3, 20);
  for (int16_t& v : prodTree) v = static_cast<int16_t>(junk(rng));
  refTree = prodTree;
  TreeDecoding prodDec, refDec;
  const std::string what = describe(dt, f) + " NLEV=" + std::to_string(NLEV);

  DecodeView view = decodeTree(dt, prod, iVER, NLEV, prodTree, prodDec);
  ChartSeries refChart = ref::decodeTree(dt, ref, iVER, NLEV, refTree, refDec);

  ASSERT_EQ(prodTree, refTree) << what;
  EXPECT_EQ(prodDec.nodeCount, refDec.nodeCount) << what;
  EXPECT_EQ(prodDec.colStride, refDec.colStride) << what;
  EXPECT_EQ(prodDec.colState, refDec.colState) << what;
  EXPECT_EQ(prodDec.freeColumn, refDec.freeColumn) << what;
  EXPECT_EQ(prod.GGG3, -1);
  expectSameColumns(prod, ref, what);
  ASSERT_EQ(view.rootChart.values.size(), refChart.values.size()) << what;
  for (size_t k = 0; k < refChart.values.size(); k++)
    EXPECT_TRUE(sameBits(view.rootChart.values[k], refChart.values[k])) << what << " bar " << k;
}

TEST(AnalysisDifferential, NarrowTablesEveryFlagSetting) {
  TestRng rng(101);
  for (int round = 0; round < 250; round++) {
    BitTable dt = randomNarrowTable(rng);
    for (Flags f : kAllFlags) compareAnalysis(dt, f, rng);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(AnalysisDifferential, NarrowDecodingEveryFlagSetting) {
  TestRng rng(102);
  std::uniform_int_distribution<int> levels(0, 10);
  for (int round = 0; round < 150; round++) {
    BitTable dt = randomNarrowTable(rng);
    for (Flags f : kAllFlags) compareDecoding(dt, f, levels(rng), rng);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(AnalysisDifferential, NoRows) {
  TestRng rng(103);
  BitTable dt = randomTable(rng, 100, 13);
  dt.nra = 0;
  for (Flags f : kAllFlags) {
    compareAnalysis(dt, f, rng);
    compareDecoding(dt, f, 6, rng);
  }
}

// Stock-shaped tables: 723 columns, about one bit in eight set. The literal counts do
// not depend on the correction flag, so each is made once and scored both ways.
TEST(AnalysisDifferential, WideStockTablesEveryFlagSetting) {
  TestRng rng(104);
  BitTable dt = randomTable(rng, 2000, 723, 1);
  for (uint8_t half : {0, 1}) {
    Correlation counted;
    counted.positivesOnly = half;
    ref::countStats(counted, dt, dt.usedRows(), dt.usedCols());
    for (uint8_t correction : {1, 0}) {
      Correlation prod, ref = counted;
      prod.positivesOnly = half;
      prod.correction = ref.correction = correction;
      const Iver iVER = randomIver(rng, prod, ref);
      ref::scoreColumns(ref, dt.usedCols(), iVER);
      copyRows(prod, dt);
      countStats(prod);
      scoreColumns(prod, dt.usedCols(), iVER);
      expectSameAnalysis(prod, ref, describe(dt, {correction, half}));
    }
  }
}

TEST(AnalysisDifferential, WideStockDecoding) {
  TestRng rng(105);
  BitTable dt = randomTable(rng, 300, 723, 1);
  compareDecoding(dt, kAllFlags[0], 3, rng);
  BitTable small = randomTable(rng, 90, 723, 1);
  compareDecoding(small, kAllFlags[3], 4, rng);
}

}  // namespace
}  // namespace wb
