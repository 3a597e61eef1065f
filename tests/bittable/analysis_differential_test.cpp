// The bit-parallel analysis and decoding against the literal reference on random
// tables: every count, every real (bit for bit), every choice and every tree equal.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "analysis_fixtures.h"
#include "bittable/correlation.h"
#include "reference_correlation.h"
#include "trees/tree_growing.h"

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

  // The portable code first (on a copy of the state), then the vector code; both must
  // match the reference.
  Correlation portable = prod;
  HeapTree portableTree = prodTree;
  TreeDecoding portableDec;
  decodeTree(dt, portable, iVER, NLEV, portableTree, portableDec, false);
  DecodeResult view = decodeTree(dt, prod, iVER, NLEV, prodTree, prodDec);
  ChartSeries refChart = ref::decodeTree(dt, ref, iVER, NLEV, refTree, refDec);
  ASSERT_EQ(portableTree, refTree) << what << " (portable)";
  expectSameColumns(portable, ref, what + " (portable)");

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

// One analysis state used for a wide table and then for narrower ones (as the window
// does): what lies beyond the columns analysed ends the same as in the reference.
TEST(AnalysisDifferential, AnalysesReusedFromWiderTables) {
  TestRng rng(106);
  const int32_t shapes[][2] = {{1111, 723}, {777, 500}, {300, 13}, {65, 40}, {0, 200}};
  Correlation prod, ref;
  for (uint8_t half : {0, 1}) {
    for (const auto& shape : shapes) {
      BitTable dt = randomTable(rng, shape[0], shape[1], 1 + shape[0] % 5);
      prod.positivesOnly = ref.positivesOnly = half;
      const Iver iVER = randomIver(rng, prod, ref);
      copyRows(prod, dt);
      countStats(prod);
      scoreColumns(prod, dt.usedCols(), iVER);
      ref::analyze(ref, dt, iVER);
      expectSameAnalysis(prod, ref, describe(dt, {1, half}));
    }
  }
}

// The pair counts of a wide table with row counts off the vector width come out the
// same whatever number of threads shares them.
TEST(AnalysisDifferential, PairCountsDoNotDependOnTheThreads) {
  TestRng rng(107);
  for (int32_t rows : {1111, 4097, 70}) {
    BitTable dt = randomTable(rng, rows, 723, 1);
    Correlation an;
    copyRows(an, dt);
    const size_t k = an.dtCopy.columns.size();
    std::vector<int32_t> onePos(k * k), oneNeg(k * k);
    agreementMatrices(an.dtCopy, onePos.data(), oneNeg.data(), k, 1);
    for (int threads : {2, 3, 7}) {
      std::vector<int32_t> pos(k * k, -1), neg(k * k, -1);
      agreementMatrices(an.dtCopy, pos.data(), neg.data(), k, threads);
      ASSERT_EQ(pos, onePos) << rows << " rows, " << threads << " threads";
      ASSERT_EQ(neg, oneNeg) << rows << " rows, " << threads << " threads";
    }
    if (rows > 2000) continue;  // the literal counts are slow
    Correlation ref;
    ref::countStats(ref, dt, dt.usedRows(), dt.usedCols());
    for (size_t a = 0; a < k; a++)
      for (size_t b = 0; b < k; b++)
        ASSERT_EQ(onePos[a * k + b], ref.agreePos[ref.at(a, b)])
            << rows << " rows, pair " << a << "," << b;
  }
}

// Packing and pair counts, vector code against the portable code and against the
// cells themselves: row and column subsets with gaps, the constant column 0, columns up
// to the table's last, row counts off the 64-row blocks, cells holding 2.
TEST(AnalysisDifferential, VectorAndPortablePackingAndCountsAgree) {
  TestRng rng(108);
  std::uniform_int_distribution<int> pick(0, 99);
  for (int round = 0; round < 40; round++) {
    const int32_t cols = 1 + pick(rng) * 8 % 800, rows = 1 + pick(rng) * 13;
    BitTable dt = randomTable(rng, rows, cols, 1 + pick(rng) % 7);
    for (int32_t r = 0; r < rows; r += 5) dt.at(r, cols - 1) = dt.at(r, cols - 1) ? 2 : 0;
    std::vector<int32_t> rowList, colList;
    for (int32_t r = 0; r < rows; r++)
      if (pick(rng) < 70) rowList.push_back(r);
    for (int32_t c = 0; c < cols; c++)
      if (pick(rng) < 85) colList.push_back(c);
    PackedColumns vec, port;
    packColumns(dt, rowList, colList, vec, true);
    packColumns(dt, rowList, colList, port, false);
    const std::string what =
        std::to_string(rowList.size()) + " rows, " + std::to_string(colList.size()) + " columns";
    ASSERT_EQ(vec.bits, port.bits) << what;
    ASSERT_EQ(vec.onesPos, port.onesPos) << what;
    // Bit t of a packed column is the cell of the t-th row of its class.
    std::vector<int32_t> byClass[2];
    for (int32_t r : rowList) byClass[dt.at(r, 0) != 0 ? 0 : 1].push_back(r);
    for (size_t col = 0; col < colList.size(); col++)
      for (int cls = 0; cls < 2; cls++)
        for (size_t t = 0; t < byClass[cls].size(); t++) {
          const uint64_t word = vec.column(col)[(cls ? vec.posWords : 0) + t / 64];
          const bool bit = (word >> (t % 64)) & 1;
          const bool cell = colList[col] == 0 || dt.at(byClass[cls][t], colList[col]) != 0;
          ASSERT_EQ(bit, cell) << what << ", column " << colList[col] << ", row "
                               << byClass[cls][t];
        }
    const size_t k = colList.size();
    std::vector<int32_t> pv(k * k), nv(k * k), pp(k * k), np(k * k);
    agreementMatrices(vec, pv.data(), nv.data(), k, 2, true);
    agreementMatrices(vec, pp.data(), np.data(), k, 1, false);
    ASSERT_EQ(pv, pp) << what;
    ASSERT_EQ(nv, np) << what;
  }
}

// Tables large enough for the vector decoding's other ways (pair differences counted
// first for the largest nodes, word counts beyond those compiled in): the same tree and
// results as the portable code, every flag setting.
TEST(AnalysisDifferential, LargeDecodingVectorEqualsPortable) {
  TestRng rng(109);
  BitTable dt = randomTable(rng, 3500, 301, 2);
  for (Flags f : kAllFlags) {
    Correlation vec, port;
    vec.correction = port.correction = f.correction;
    vec.positivesOnly = port.positivesOnly = f.positivesOnly;
    const Iver iVER = randomIver(rng, vec, port);
    HeapTree vecTree{}, portTree{};
    TreeDecoding vecDec, portDec;
    decodeTree(dt, vec, iVER, 5, vecTree, vecDec, true);
    decodeTree(dt, port, iVER, 5, portTree, portDec, false);
    const std::string what = describe(dt, f);
    ASSERT_EQ(vecTree, portTree) << what;
    EXPECT_EQ(vecDec.nodeCount, portDec.nodeCount) << what;
    EXPECT_EQ(vecDec.colState, portDec.colState) << what;
    expectSameColumns(vec, port, what);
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
