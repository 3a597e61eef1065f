#include "bench/function_orders.h"

#include <bdd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

#include "bench/bench_fixture.h"

namespace wb {
namespace {

// Random functions of a few shapes: dense, sparse, and structured ones (a sum of
// products over a few bit pairs) whose diagrams depend strongly on the order.
TruthTable randomFunction(std::mt19937& rng, int bits, int shape) {
  TruthTable t{bits, std::vector<uint8_t>(size_t{1} << bits)};
  const int pairs = bits / 2;
  for (size_t r = 0; r < t.f.size(); r++) {
    switch (shape % 3) {
      case 0:
        t.f[r] = rng() & 1;
        break;
      case 1:
        t.f[r] = rng() % 16 == 0;
        break;
      default: {
        // x_a(k) AND x_b(k) summed over pairs that the bench's order keeps apart.
        bool v = false;
        for (int k = 0; k < pairs; k++) v |= (r >> k & 1) && (r >> (k + pairs) & 1);
        t.f[r] = v;
      }
    }
  }
  return t;
}

// Reference sifting: the same steps, every size counted afresh over the whole table.
VariableOrder referenceSift(const std::vector<uint8_t>& f, int bits) {
  std::vector<int> order = defaultOrder(bits);
  VariableOrder cur = orderSize(f, bits, order);
  // The columns by the nodes of their level, most first (ties: upper level first).
  std::vector<int> levels(bits);
  for (int k = 0; k < bits; k++) levels[k] = k;
  std::stable_sort(levels.begin(), levels.end(),
                   [&](int a, int b) { return cur.levelNodes[a] > cur.levelNodes[b]; });
  std::vector<int> queue;
  for (int k : levels) queue.push_back(order[k]);

  for (int col : queue) {
    int pos = static_cast<int>(std::find(order.begin(), order.end(), col) - order.begin());
    int32_t best = cur.innerNodes;
    int bestPos = pos;
    auto moveTo = [&](int target) {
      while (pos != target) {
        const int step = target > pos ? 1 : -1;
        std::swap(order[pos], order[pos + step]);
        pos += step;
        const int32_t size = orderSize(f, bits, order).innerNodes;
        if (size < best) best = size, bestPos = pos;
      }
    };
    const bool downFirst = bits - 1 - pos < pos;
    moveTo(downFirst ? bits - 1 : 0);
    moveTo(downFirst ? 0 : bits - 1);
    moveTo(bestPos);
    cur = orderSize(f, bits, order);
  }
  return cur;
}

// BuDDy's nodes of each level for t in the order `columns` (variable k = level k).
std::vector<int32_t> buddyLevels(const TruthTable& t, const std::vector<int>& columns) {
  const int n = t.bits;
  if (bdd_varnum() < n) bdd_setvarnum(n);
  // Level k tests column columns[k]: bit columns[k]-1 of the row index.
  std::function<bdd(int, uint32_t)> build = [&](int k, uint32_t r) -> bdd {
    if (k == n) return t.f[r] ? bddtrue : bddfalse;
    const uint32_t bit = 1u << (columns[k] - 1);
    return bdd_ite(bdd_ithvar(k), build(k + 1, r | bit), build(k + 1, r));
  };
  const bdd f = build(0, 0);
  std::vector<int32_t> levels(n, 0);
  std::set<int> seen;
  std::function<void(const bdd&)> walk = [&](const bdd& g) {
    if (g == bddtrue || g == bddfalse || !seen.insert(g.id()).second) return;
    levels[bdd_var(g)]++;
    walk(bdd_low(g));
    walk(bdd_high(g));
  };
  walk(f);
  return levels;
}

class BuddyLevels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!bdd_isrunning()) bdd_init(1000000, 100000);
  }
};

// Imported functions of 10 to 16 bits in the bench's order and in shuffled orders: the
// inner nodes of every level equal BuDDy's.
TEST_F(BuddyLevels, LevelCountsEqualBuddysAtTenToSixteenBits) {
  std::mt19937 rng(16);
  for (int bits : {10, 12, 14, 16}) {
    for (int shape = 0; shape < 3; shape++) {
      SCOPED_TRACE(::testing::Message() << bits << " bits, shape " << shape);
      const TruthTable t = randomFunction(rng, bits, shape);
      std::vector<int> order = benchOrder(bits);
      for (int round = 0; round < 2; round++) {
        const VariableOrder got = truthTableOrderSize(t, order);
        EXPECT_EQ(got.levelNodes, buddyLevels(t, order));
        EXPECT_EQ(got.innerNodes, std::accumulate(got.levelNodes.begin(), got.levelNodes.end(), 0));
        std::shuffle(order.begin(), order.end(), rng);
      }
    }
  }
}

// Up to 9 bits the sizes equal the bench's own order functions; the exact order equals
// brute force over every order up to 8 bits; sifting by swaps of two levels ends in the
// order and sizes of sifting that counts every step afresh.
TEST(FunctionOrders, AgreeWithBruteForceAndTheBenchUpToNineBits) {
  std::mt19937 rng(8);
  for (int bits = 2; bits <= 9; bits++) {
    for (int shape = 0; shape < 3; shape++) {
      SCOPED_TRACE(::testing::Message() << bits << " bits, shape " << shape);
      const TruthTable t = randomFunction(rng, bits, shape);
      std::vector<int> order = benchOrder(bits);
      std::shuffle(order.begin(), order.end(), rng);
      EXPECT_EQ(truthTableOrderSize(t, order).levelNodes, orderSize(t.f, bits, order).levelNodes);
      const VariableOrder exact = truthTableExactOrder(t);
      EXPECT_EQ(exact.innerNodes, exactBestOrder(t.f, bits).innerNodes);
      EXPECT_EQ(truthTableOrderSize(t, exact.columns).innerNodes, exact.innerNodes);
      if (bits <= 8) {
        std::vector<int> perm(bits);
        std::iota(perm.begin(), perm.end(), 1);
        int32_t best = INT32_MAX;
        do best = std::min(best, truthTableOrderSize(t, perm).innerNodes);
        while (std::next_permutation(perm.begin(), perm.end()));
        EXPECT_EQ(exact.innerNodes, best);
      }
      const VariableOrder sifted = truthTableSiftedOrder(t), want = referenceSift(t.f, bits);
      EXPECT_EQ(sifted.columns, want.columns);
      EXPECT_EQ(sifted.levelNodes, want.levelNodes);
    }
  }
}

// Above brute force: the exact order is a true order of its size, no larger than the
// bench's order, sifting's or any of a hundred random orders; sifting's swaps keep the
// diagram canonical (its levels equal the order's counted afresh) up to 20 bits.
TEST(FunctionOrders, ExactAndSiftedOrdersKeepTheirInvariantsBeyondBruteForce) {
  std::mt19937 rng(12);
  for (int bits : {10, 12}) {
    for (int shape = 0; shape < 3; shape++) {
      SCOPED_TRACE(::testing::Message() << bits << " bits, shape " << shape);
      const TruthTable t = randomFunction(rng, bits, shape);
      const VariableOrder exact = truthTableExactOrder(t);
      std::vector<int> sorted = exact.columns;
      std::sort(sorted.begin(), sorted.end());
      std::vector<int> all(bits);
      std::iota(all.begin(), all.end(), 1);
      ASSERT_EQ(sorted, all);
      EXPECT_EQ(truthTableOrderSize(t, exact.columns).levelNodes, exact.levelNodes);
      const VariableOrder sifted = truthTableSiftedOrder(t);
      EXPECT_LE(exact.innerNodes, sifted.innerNodes);
      EXPECT_LE(exact.innerNodes, truthTableOrderSize(t, benchOrder(bits)).innerNodes);
      std::vector<int> order = all;
      for (int k = 0; k < 100; k++) {
        std::shuffle(order.begin(), order.end(), rng);
        ASSERT_LE(exact.innerNodes, truthTableOrderSize(t, order).innerNodes);
      }
    }
  }
  for (int bits : {13, 17, 20}) {
    SCOPED_TRACE(bits);
    const TruthTable t = randomFunction(rng, bits, 2);
    const VariableOrder sifted = truthTableSiftedOrder(t);
    EXPECT_EQ(truthTableOrderSize(t, sifted.columns).levelNodes, sifted.levelNodes);
    EXPECT_LE(sifted.innerNodes, truthTableOrderSize(t, benchOrder(bits)).innerNodes);
  }
  // The pairs function: kept apart by the bench's order (exponential), side by side at best.
  const TruthTable pairs = randomFunction(rng, 12, 2);
  EXPECT_EQ(truthTableExactOrder(pairs).innerNodes, 12);
  EXPECT_LT(truthTableSiftedOrder(pairs).innerNodes,
            truthTableOrderSize(pairs, benchOrder(12)).innerNodes);
}

// "ALL " on the bench for 6 to 9 bits leaves the per-level counts benchLevelCounts
// gives, equal halves included.
TEST(FunctionOrders, BenchLevelCountsEqualTheBenchsReduction) {
  std::mt19937 rng(3);
  for (int item = 0; item < 4; item++) {
    const int bits = 6 + item;
    BenchFixture f;
    f.bench->open();
    f.bench->chooseBits(item);
    for (int k = 0; k < 12; k++) {
      TruthTable t = randomFunction(rng, bits, k);
      if (k % 4 == 3)  // equal halves
        for (size_t r = 0; r < t.f.size() / 2; r++) t.f[r + t.f.size() / 2] = t.f[r];
      if (k == 11) std::fill(t.f.begin(), t.f.end(), 1);
      f.setFunction([&](int32_t r) { return t.f[r] != 0; });
      f.bench->reduceTopDown();
      const std::vector<int32_t> want(f.d.levelCount.begin(), f.d.levelCount.begin() + bits + 1);
      EXPECT_EQ(benchLevelCounts(t), want) << bits << " bits, function " << k;
    }
  }
}

TEST(FunctionOrders, ParseTruthTables) {
  struct Case {
    const char* name;
    std::string text;
    int bits;           // 0: refused
    std::string error;  // start of the reason
    std::vector<uint8_t> f;
  };
  const Case cases[] = {
      {"index order", "class\n0\n1\n1\n0\n", 2, "", {0, 1, 1, 0}},
      {"bits as columns, any row order",
       "x1,x2,class\n1,1,1\n0,0,0\n0,1,1\n1,0,0\n",
       2,
       "",
       {0, 0, 1, 1}},
      {"ARFF with the class last",
       "@relation f\n@attribute x1 {0,1}\n@attribute x2 {0,1}\n@attribute class {0,1}\n@data\n"
       "0,0,1\n1,0,0\n0,1,0\n1,1,1\n",
       2,
       "",
       {1, 0, 0, 1}},
      {"not a power of two", "class\n0\n1\n1\n", 0, "3 rows: a truth table has 2^n rows", {}},
      {"one bit", "class\n0\n1\n", 0, "2 rows: a truth table has 2^n rows", {}},
      {"wrong bit columns",
       "class,x1\n0,0\n1,1\n1,0\n0,1\n",
       0,
       "1 bit columns: a truth table of 4 rows has 2",
       {}},
      {"an index twice",
       "class,x1,x2\n0,0,0\n1,1,0\n1,1,0\n0,1,1\n",
       0,
       "rows 2 and 3 have the same bits (index 1)",
       {}},
      {"a bad cell", "class\n0\n2\n1\n0\n", 0, "line 3, column 1: cell \"2\"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TruthTable t;
    std::string error;
    const bool ok = parseTruthTable(c.text, t, error);
    ASSERT_EQ(ok, c.bits != 0) << error;
    if (ok) {
      EXPECT_EQ(t.bits, c.bits);
      EXPECT_EQ(t.f, c.f);
    } else {
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
  }
  // 2^20 rows in index order are taken; the bit-table import keeps its own limit.
  std::string big = "class\n";
  for (int r = 0; r < (1 << 20); r++) big += (r % 3 ? "0\n" : "1\n");
  TruthTable t;
  std::string error;
  ASSERT_TRUE(parseTruthTable(big, t, error)) << error;
  EXPECT_EQ(t.bits, 20);
  EXPECT_EQ(t.f[3], 1);
}

}  // namespace
}  // namespace wb
