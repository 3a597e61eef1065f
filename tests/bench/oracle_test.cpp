// "S=" after "ALL " against BuDDy's reduced ordered diagram of the same function.
#include <bdd.h>
#include <gtest/gtest.h>

#include <vector>

#include "bench_fixture.h"

namespace wb {
namespace {

// BuDDy with variable 0 = the most significant bit of the row index (tested at the root).
class BuddyEnv : public ::testing::Environment {
 public:
  void SetUp() override {
    bdd_init(200000, 20000);
    bdd_setvarnum(9);
  }
  void TearDown() override { bdd_done(); }
};
const auto* const kBuddy = ::testing::AddGlobalTestEnvironment(new BuddyEnv);

bdd fromTable(const std::vector<uint8_t>& cls, int n, int v, int offset) {
  if (v == n) return cls[offset] ? bddtrue : bddfalse;
  int half = 1 << (n - v - 1);
  return bdd_ite(bdd_ithvar(v), fromTable(cls, n, v + 1, offset + half),
                 fromTable(cls, n, v + 1, offset));
}

// Nodes plus terminals of BuDDy's diagram, and whether the bench's rule that levels 1
// and 2 are never merged applies: the two halves of the table (root = 0, root = 1) are
// the same function and it depends on the second bit. Then nodes 2 and 3 stay apart as
// two copies, and the root, whose edges lead to different nodes, stays as well: two more.
struct Expected {
  int buddy;
  bool levelTwoCopies;
};

Expected expected(const std::vector<uint8_t>& cls, int n) {
  bdd f = fromTable(cls, n, 0, 0);
  bool constant = f == bddtrue || f == bddfalse;
  int size = bdd_nodecount(f) + (constant ? 1 : 2);
  int half = 1 << (n - 1), quarter = 1 << (n - 2);
  bool halvesEqual = true, dependsOnSecond = false;
  for (int r = 0; r < half; r++) halvesEqual &= cls[r] == cls[r + half];
  for (int r = 0; r < half; r++)
    if ((r & quarter) == 0) dependsOnSecond |= cls[r] != cls[r + quarter];
  return {size, halvesEqual && dependsOnSecond};
}

int benchTotal(BenchFixture& f, const std::vector<uint8_t>& cls) {
  f.setFunction([&](int32_t r) { return cls[r] != 0; });
  f.bench->reduceTopDown();
  return f.view.resultTotal;
}

TEST(BuddyOracle, RandomFunctionsOfSixToNineBits) {
  Rng rng;
  rng.seed(2024);
  for (int item = 0; item < 4; item++) {
    int n = 6 + item;
    BenchFixture f;
    f.bench->open();
    f.bench->chooseBits(item);
    for (int k = 0; k < 120; k++) {
      std::vector<uint8_t> cls(1 << n);
      // Mostly dense random functions; some sparse ones (few ones) that reduce a lot.
      int density = k % 3 == 0 ? 2 + rng.rand() % 6 : 50;
      for (auto& c : cls) c = (rng.rand() % 100) < density;
      Expected e = expected(cls, n);
      ASSERT_FALSE(e.levelTwoCopies);
      ASSERT_EQ(benchTotal(f, cls), e.buddy) << n << " bits, function " << k;
    }
  }
}

// Functions whose two halves are equal: the exception of levels 1 and 2, and its
// counterpart where the halves do not depend on the second bit (no exception).
TEST(BuddyOracle, EqualHalvesKeepTwoCopiesOnLevelTwo) {
  Rng rng;
  rng.seed(99);
  int copies = 0, plain = 0;
  for (int item = 0; item < 4; item++) {
    int n = 6 + item;
    BenchFixture f;
    f.bench->open();
    f.bench->chooseBits(item);
    for (int k = 0; k < 40; k++) {
      std::vector<uint8_t> cls(1 << n);
      int half = 1 << (n - 1), quarter = 1 << (n - 2);
      for (int r = 0; r < half; r++) cls[r] = rng.rand() & 1;
      if (k % 4 == 0)  // no dependence on the second bit either
        for (int r = 0; r < half; r++) cls[r] = cls[r & (quarter - 1)];
      for (int r = 0; r < half; r++) cls[r + half] = cls[r];
      Expected e = expected(cls, n);
      int total = benchTotal(f, cls);
      if (e.levelTwoCopies) {
        copies++;
        ASSERT_EQ(total, e.buddy + 2) << n << " bits, function " << k;
        EXPECT_EQ(f.d.levelCount[1], 2);
        EXPECT_EQ(f.d.levelCount[0], 1);
      } else {
        plain++;
        ASSERT_EQ(total, e.buddy) << n << " bits, function " << k;
      }
    }
  }
  EXPECT_GT(copies, 100);
  EXPECT_GT(plain, 30);
}

}  // namespace
}  // namespace wb
