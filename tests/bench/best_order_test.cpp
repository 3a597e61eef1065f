#include "bench/best_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <tuple>

#include "bench/bench_fixture.h"
#include "bench/diagram_export.h"

namespace wb {
namespace {

using Classes = std::vector<uint8_t>;

// Reference: the canonical diagram of f in an order built level by level from the
// bottom with a unique table; returns the inner nodes per level, top down.
std::vector<int32_t> referenceLevels(const Classes& f, int bits, const std::vector<int>& columns) {
  const int rows = 1 << bits;
  std::vector<int> id(rows);
  for (int idx = 0; idx < rows; idx++) {
    int r = 0;
    for (int k = 0; k < bits; k++)
      if (idx >> (bits - 1 - k) & 1) r |= 1 << (columns[k] - 1);
    id[idx] = f[r];  // leaves: ids 0 and 1
  }
  std::map<std::tuple<int, int, int>, int> unique;
  int next = 2;
  std::vector<int32_t> levels(bits, 0);
  for (int k = bits - 1; k >= 0; k--) {
    std::vector<int> up(1 << k);
    for (int p = 0; p < (1 << k); p++) {
      const int lo = id[2 * p], hi = id[2 * p + 1];
      if (lo == hi) {
        up[p] = lo;
        continue;
      }
      auto [it, added] = unique.try_emplace({k, lo, hi}, next);
      if (added) next++, levels[k]++;
      up[p] = it->second;
    }
    id.swap(up);
  }
  return levels;
}

int32_t referenceSize(const Classes& f, int bits, const std::vector<int>& columns) {
  const auto levels = referenceLevels(f, bits, columns);
  return std::accumulate(levels.begin(), levels.end(), 0);
}

// The fewest inner nodes over every order.
int32_t bruteForceBest(const Classes& f, int bits) {
  std::vector<int> cols(bits);
  std::iota(cols.begin(), cols.end(), 1);
  int32_t best = INT32_MAX;
  do best = std::min(best, referenceSize(f, bits, cols));
  while (std::next_permutation(cols.begin(), cols.end()));
  return best;
}

bool isPermutation(std::vector<int> cols, int bits) {
  std::sort(cols.begin(), cols.end());
  std::vector<int> want(bits);
  std::iota(want.begin(), want.end(), 1);
  return cols == want;
}

Classes randomFunction(std::mt19937& gen, int bits, int onePercent) {
  Classes f(size_t{1} << bits);
  for (auto& c : f) c = static_cast<int>(gen() % 100) < onePercent;
  return f;
}

// Classes of a generator function as the bench builds it (File item, n bits).
Classes generatorFunction(FileItem item, int bits) {
  BitTable dt;
  GeneratorState gen;
  gen.reverseBits = item == FileItem::N7bitn2711 || item == FileItem::n2711;
  (void)fillGenerator(TestBench::generatorFor(item, bits), dt, gen);
  return functionClasses(dt, bits);
}

// Checks an order result against the reference: a permutation, counted as the
// reference counts it.
void expectConsistent(const VariableOrder& o, const Classes& f, int bits) {
  ASSERT_TRUE(isPermutation(o.columns, bits)) << orderText(o.columns);
  EXPECT_EQ(o.levelNodes, referenceLevels(f, bits, o.columns)) << orderText(o.columns);
  EXPECT_EQ(o.innerNodes, std::accumulate(o.levelNodes.begin(), o.levelNodes.end(), 0));
}

TEST(BestOrder, ExactEqualsBruteForceOnRandomFunctionsUpToSevenBits) {
  std::mt19937 gen(7);
  for (int bits = 1; bits <= 7; bits++)
    for (int onePercent : {5, 30, 50, 80}) {
      const Classes f = randomFunction(gen, bits, onePercent);
      const VariableOrder best = exactBestOrder(f, bits);
      SCOPED_TRACE(::testing::Message() << bits << " bits, " << onePercent << "% ones");
      expectConsistent(best, f, bits);
      EXPECT_EQ(best.innerNodes, bruteForceBest(f, bits));
    }
}

TEST(BestOrder, ExactEqualsBruteForceOnTheGeneratorFunctions) {
  for (int bits : {6, 7})
    for (FileItem item :
         {FileItem::N7bitn2171, FileItem::N7bitn2711, FileItem::n211, FileItem::n2711}) {
      const Classes f = generatorFunction(item, bits);
      SCOPED_TRACE(::testing::Message() << bits << " bits, item " << static_cast<int>(item));
      const VariableOrder best = exactBestOrder(f, bits);
      expectConsistent(best, f, bits);
      EXPECT_EQ(best.innerNodes, bruteForceBest(f, bits));
    }
}

// Sifting is a heuristic: a true order, counted right, never better than the optimum
// (and never worse than where it starts, the bench's own order).
TEST(BestOrder, SiftingNeverBeatsTheExactOrder) {
  std::mt19937 gen(11);
  std::vector<std::pair<Classes, int>> cases;
  for (int bits = 2; bits <= 9; bits++) cases.push_back({randomFunction(gen, bits, 50), bits});
  for (int bits = 6; bits <= 9; bits++)
    for (FileItem item :
         {FileItem::N7bitn2171, FileItem::N7bitn2711, FileItem::n211, FileItem::n2711})
      cases.push_back({generatorFunction(item, bits), bits});
  for (const auto& [f, bits] : cases) {
    SCOPED_TRACE(::testing::Message() << bits << " bits");
    const VariableOrder best = exactBestOrder(f, bits);
    const VariableOrder sifted = siftedOrder(f, bits);
    expectConsistent(best, f, bits);
    expectConsistent(sifted, f, bits);
    EXPECT_LE(best.innerNodes, sifted.innerNodes);
    EXPECT_LE(sifted.innerNodes, referenceSize(f, bits, defaultOrder(bits)));
  }
}

// The function c1 c4 + c2 c5 + c3 c6 needs 14 inner nodes in the bench's own order and
// 6 when each pair is tested together; parity is the same size in every order, and then
// the bench's own order is the one returned.
TEST(BestOrder, KnownFunctionsAndTheBenchsOwnOrderAmongEqualOnes) {
  const int bits = 6;
  Classes pairs(64), parity(64), constant(64, 1);
  for (int r = 0; r < 64; r++) {
    auto c = [r](int col) { return r >> (col - 1) & 1; };
    pairs[r] = (c(1) & c(4)) | (c(2) & c(5)) | (c(3) & c(6));
    parity[r] = std::popcount(static_cast<unsigned>(r)) & 1;
  }
  EXPECT_EQ(orderSize(pairs, bits, defaultOrder(bits)).innerNodes, 14);
  const VariableOrder best = exactBestOrder(pairs, bits);
  EXPECT_EQ(best.innerNodes, 6);
  EXPECT_EQ(best.levelNodes, (std::vector<int32_t>{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(siftedOrder(pairs, bits).innerNodes, 6);

  const VariableOrder p = exactBestOrder(parity, bits);
  EXPECT_EQ(p.columns, defaultOrder(bits));
  EXPECT_EQ(p.levelNodes, (std::vector<int32_t>{1, 2, 2, 2, 2, 2}));
  EXPECT_EQ(siftedOrder(parity, bits).columns, defaultOrder(bits));

  const VariableOrder k = exactBestOrder(constant, bits);
  EXPECT_EQ(k.innerNodes, 0);
  EXPECT_EQ(k.columns, defaultOrder(bits));
  EXPECT_EQ(orderText(k.columns), "6 5 4 3 2 1");
}

// Re-indexing by an order: the root of the result tests the first column given.
TEST(BestOrder, ReorderedClassesPutTheFirstColumnAtTheRoot) {
  Classes f(8);
  for (int r = 0; r < 8; r++) f[r] = r & 1;  // column 1
  EXPECT_EQ(reorderedClasses(f, 3, {1, 3, 2}), (Classes{0, 0, 0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(reorderedClasses(f, 3, {3, 2, 1}), f);
  EXPECT_EQ(reorderedClasses(f, 3, {2, 1, 3}), (Classes{0, 0, 1, 1, 0, 0, 1, 1}));
}

// The 6-bit bench with the function c1 c4 + c2 c5 + c3 c6 in its table.
struct PairsBench : BenchFixture {
  PairsBench() {
    bench->open();
    setFunction([](int32_t r) { return ((r & (r >> 3)) & 7) != 0; });
  }
};

// "Best order" reduces the function in the best order with the bench's own reduction
// (the result is what the commands one by one leave on the reordered table), keeps the
// table, and "ALL " afterwards reduces in the bench's own order again.
TEST(BestOrderCommand, DrawsTheReductionInTheBestOrderAndAllReturnsToTheOwnOrder) {
  PairsBench b;
  const Classes before = functionClasses(b.dt, 6);
  const auto listing = b.view.drawing.listing.lines;
  b.bench->reduceTopDown();
  const auto ownCounts = b.d.levelCount;
  EXPECT_EQ(b.view.resultTotal, 16);  // 14 inner nodes and the two leaves

  b.rng.seed(99);  // the same exchanges as the reference below
  b.bench->showBestOrder();
  const VariableOrder best = exactBestOrder(before, 6);
  EXPECT_EQ(b.view.order, orderText(best.columns));
  EXPECT_FALSE(b.view.ownOrder);
  // Each of the three counts on the bench is named for what it counts.
  EXPECT_EQ(b.view.status, "Best order " + orderText(best.columns) +
                               ": 6 inner nodes; S= 8 counts them with the leaves; 3= to 11= "
                               "(levels 3 to 11) add up to 6");
  EXPECT_EQ(b.view.result, (std::array<int32_t, 9>{1, 1, 1, 1, 2, 0, 0, 0, 0}));
  EXPECT_EQ(b.view.resultTotal, 8);
  EXPECT_EQ(functionClasses(b.dt, 6), before);
  EXPECT_EQ(b.view.drawing.listing.lines, listing);

  // The same counts from the commands one by one on a table holding the reordered
  // function.
  BenchFixture ref;
  ref.bench->open();
  ref.d.topDownShortcut = false;
  const Classes moved = reorderedClasses(before, 6, best.columns);
  ref.setFunction([&moved](int32_t r) { return moved[r] != 0; });
  ref.rng.seed(99);
  ref.bench->reduceTopDown();
  EXPECT_EQ(b.d.levelCount, ref.d.levelCount);
  EXPECT_EQ(b.d.alive, ref.d.alive);
  // The export names the bit each level tests in that order (the root: column - 1).
  const std::string dot = diagramDot(b.d);
  EXPECT_NE(dot.find("\\nL1 b" + std::to_string(best.columns[0] - 1) + "\""), std::string::npos)
      << dot;
  EXPECT_NE(dot.find("\\nL6 b" + std::to_string(best.columns[5] - 1) + "\""), std::string::npos)
      << dot;

  b.bench->reduceTopDown();
  EXPECT_EQ(b.d.levelCount, ownCounts);
  EXPECT_EQ(b.view.order, "6 5 4 3 2 1");
  EXPECT_TRUE(b.view.ownOrder);
  EXPECT_NE(diagramDot(b.d).find("\\nL1 b5\""), std::string::npos);
}

// Levels 3 and deeper of the drawn diagram are the canonical levels of the order; the
// bench keeps its rule for level 2 (never merged), so its total may exceed the canonical
// one there. Checked for every function the 6- to 9-bit File items make.
TEST(BestOrderCommand, DrawnLevelsMatchTheCanonicalCountsInThatOrder) {
  for (int item = 0; item < 4; item++)
    for (int bitsItem = 0; bitsItem < 4; bitsItem++) {
      BenchFixture b;
      b.bench->open();
      b.bench->chooseBits(bitsItem);
      b.bench->chooseFunction(static_cast<FileItem>(item));
      const int bits = 6 + bitsItem;
      SCOPED_TRACE(::testing::Message() << bits << " bits, item " << item);
      for (bool exact : {true, false}) {
        const Classes f = functionClasses(b.dt, bits);
        const VariableOrder o = exact ? exactBestOrder(f, bits) : siftedOrder(f, bits);
        exact ? b.bench->showBestOrder() : b.bench->showSiftedOrder();
        EXPECT_EQ(b.view.order, orderText(o.columns));
        for (int level = 3; level <= bits; level++)
          EXPECT_EQ(b.d.levelCount[level - 1], o.levelNodes[level - 1]) << level;
        int32_t inner = 0;
        for (int level = 1; level <= bits; level++) inner += b.d.levelCount[level - 1];
        EXPECT_GE(inner, o.innerNodes);
        EXPECT_LE(inner, o.innerNodes + 2);
      }
    }
}

TEST(BestOrderCommand, SiftShowsItsOrderAndCount) {
  PairsBench b;
  b.bench->showSiftedOrder();
  const VariableOrder s = siftedOrder(functionClasses(b.dt, 6), 6);
  EXPECT_EQ(b.view.order, orderText(s.columns));
  EXPECT_EQ(
      b.view.status.rfind("Sift " + orderText(s.columns) + ": " + std::to_string(s.innerNodes) +
                              " inner nodes; S= " + std::to_string(b.view.resultTotal) +
                              " counts them with the leaves; 3= to 11= (levels 3 to 11) "
                              "add up to ",
                          0),
      0u)
      << b.view.status;
}

}  // namespace
}  // namespace wb
