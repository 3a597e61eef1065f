// The fast reducer against the literal one: the same commands on the same functions must
// leave the same diagram, layouts, pair, counters and number of random draws.
#include <gtest/gtest.h>

#include <string>

#include "bench_fixture.h"
#include "literal_diagram.h"

namespace wb {
namespace {

using literal::LiteralDiagram;

struct Twin {
  BenchFixture fast;
  // The literal side keeps its own table, generator state and random generator.
  BitTable dt;
  GeneratorState gen;
  Rng rng;
  LiteralDiagram ref;
  literal::LiteralFunctions fn;
  int bitsItem = 0;
  FileItem item = FileItem::N7bitn2171;
  int32_t flipRow = -1;

  explicit Twin(uint32_t seed) {
    fast.rng.seed(seed);
    rng.seed(seed);
    fast.bench.open();
    rebuildRef();
  }
  int bits() const { return 6 + bitsItem; }
  void rebuildRef() {
    ref.nodeSlots = 2 << bits();
    ref.leafCount = 1 << bits();
    literal::literalTable(dt, gen, item, bits(), flipRow, fn, rng);
    ref.build(dt);
    ref.levelCount.fill(0);
  }
  void syncFunctions() {
    fast.view.randomClasses = fn.rand1, fast.view.invertRow0 = fn.D0D01,
    fast.view.invertRow17 = fn.D1, fast.view.swapColumns25 = fn.D2D51;
  }
  void radio(int k) {
    bitsItem = k;
    syncFunctions();
    fast.bench.chooseBits(k);
    rebuildRef();
  }
  void file(FileItem f) {
    item = f;
    syncFunctions();
    fast.bench.chooseFunction(f);
    rebuildRef();
  }
  void next(int level) {
    fast.bench.nextPair(level);
    ref.next(level);
  }
  void dButton(int level) {
    fast.bench.reduceLevel(level);
    ref.d(level, rng);
  }
  void case0() {
    fast.bench.applyCase0();
    ref.case0();
  }
  void case1() {
    fast.bench.applyCase1();
    ref.case1();
  }
  void all() {
    fast.bench.reduceTopDown();
    for (int l = 3; l <= bits() + 1; l++) ref.d(l, rng);
  }
  void all2() {
    fast.bench.reduceBottomUp();
    for (int l = bits() + 1; l >= 3; l--) ref.d(l, rng);
  }

  // Compares everything the two sides share; returns a description of the first difference.
  std::string diff() {
    const Diagram& d = fast.d;
    if (d.nodeSlots != ref.nodeSlots) return "nodeSlots";
    for (int i = 1; i < d.nodeSlots; i++) {
      if (d.alive[i] != ref.alive[i]) return "alive " + std::to_string(i);
      if (d.yesLeaf[i] != ref.yesLeaf[i] || d.noLeaf[i] != ref.noLeaf[i])
        return "leaf flags " + std::to_string(i);
      for (int j = 1; j < d.nodeSlots; j++) {
        if (d.hasLo(i, j) != (ref.lo(i, j) != 0)) return "loEdge " + std::to_string(i) + "," + std::to_string(j);
        if (d.hasHi(i, j) != (ref.hi(i, j) != 0)) return "hiEdge " + std::to_string(i) + "," + std::to_string(j);
      }
    }
    if (d.nodeA != ref.nodeA || d.nodeB != ref.nodeB) return "pair";
    if (d.parentNode != ref.parentNode) return "parentNode";
    if (d.pairFound != ref.pairFound || d.sharedParent != ref.sharedParent) return "pair flags";
    if (d.levelCount != ref.levelCount || d.totalNodes != ref.totalNodes) return "counts";
    if (d.currentLevel != ref.currentLevel) return "currentLevel";
    // A pair left over from a larger build lies beyond the diagram; the literal side
    // still sees that build's leaf flags there, the fast side cleared every slot.
    bool pairInRange = d.nodeA < d.nodeSlots && d.nodeB < d.nodeSlots;
    if (pairInRange && (fast.trees.tree != ref.tree || fast.trees.treein != ref.treein))
      return "layout codes";
    if (d.treeNode != ref.treeNode || d.treeinNode != ref.treeinNode) return "layout nodes";
    if (fast.rng.draws() != rng.draws()) return "random draws";
    if (fast.view.case0Enabled != ref.case0Enabled || fast.view.case1Enabled != ref.case1Enabled)
      return "case buttons";
    for (int r = 0; r < 2048; r++)
      if (fast.dt.at(r, 0) != dt.at(r, 0)) return "table row " + std::to_string(r);
    return "";
  }
};

// Random command sequences: manual Next/Case in any order (which shares sub-diagrams
// in ways ALL never does), D buttons, both ALLs, size and function changes.
void runSequence(uint32_t seed, int bitsItem, int steps) {
  Twin t(seed);
  Rng pick;
  pick.seed(seed * 7919u + 13u);
  t.fn.rand1 = true;
  t.radio(bitsItem);
  ASSERT_EQ(t.diff(), "") << "seed " << seed << " after the first build";
  for (int s = 0; s < steps; s++) {
    int n = t.bits();
    int level = 3 + pick.rand() % (n - 1);
    int what = pick.rand() % 100;
    const char* name = "";
    if (what < 30) {
      t.next(level), name = "Next";
    } else if (what < 45) {
      t.case0(), name = "Case 0";
    } else if (what < 60) {
      t.case1(), name = "Case 1";
    } else if (what < 75) {
      t.dButton(level), name = "D";
    } else if (what < 83) {
      t.all(), name = "ALL ";
    } else if (what < 88) {
      t.all2(), name = "ALL (2)";
    } else if (what < 94) {
      t.fn.rand1 = pick.rand() % 4 != 0;
      t.fn.D2D51 = pick.rand() % 3 == 0;
      t.flipRow = pick.rand() % 3 == 0 ? pick.rand() % 64 : -1;
      t.fast.series.flipRow = t.flipRow;
      t.file(static_cast<FileItem>(pick.rand() % 4)), name = "File";
    } else {
      // Only the 6- and 7-bit sizes: the literal side is slow at 9 bits.
      t.radio(pick.rand() % 2), name = "bits";
    }
    ASSERT_EQ(t.diff(), "") << "seed " << seed << " step " << s << " (" << name << " level " << level << ")";
  }
}

TEST(DiagramDifferential, RandomCommandSequencesOnSixBits) {
  for (uint32_t seed = 1; seed <= 40; seed++) runSequence(seed, 0, 40);
}

TEST(DiagramDifferential, RandomCommandSequencesOnSevenBits) {
  for (uint32_t seed = 100; seed <= 115; seed++) runSequence(seed, 1, 25);
}

// Whole reductions of random 8- and 9-bit functions, both directions, with the
// bottom-up order's heavy sharing at the leaves.
TEST(DiagramDifferential, AllAndAll2OnEightAndNineBits) {
  for (int bitsItem : {2, 3}) {
    for (uint32_t seed = 1; seed <= (bitsItem == 2 ? 2u : 1u); seed++) {
      Twin t(1000 + seed);
      t.fn.rand1 = true;
      t.radio(bitsItem);
      t.all();
      ASSERT_EQ(t.diff(), "") << "ALL, bits item " << bitsItem << " seed " << seed;
      if (bitsItem == 3) continue;  // the literal bottom-up order is slow at 9 bits
      t.file(FileItem::n211);
      t.all2();
      ASSERT_EQ(t.diff(), "") << "ALL (2), bits item " << bitsItem << " seed " << seed;
    }
  }
}

// A manual "Next" in 9-bit mode, then a switch to 6 bits: the pending pair lies beyond
// the new diagram, and the merges that follow must still agree.
TEST(DiagramDifferential, SwitchFromNineToSixBitsWithPendingPair) {
  Twin t(77);
  t.radio(3);
  t.next(10);
  ASSERT_TRUE(t.fast.d.pairFound);
  t.radio(0);
  t.case0();
  t.case1();
  ASSERT_EQ(t.diff(), "");
  // No stale leaf flag of the 9-bit build reaches the layouts: the old pair shows its level.
  EXPECT_EQ(t.fast.trees.tree[0], levelOf(t.fast.d.nodeA));
  EXPECT_EQ(t.fast.trees.treein[0], levelOf(t.fast.d.nodeB));
  for (int p = 1; p < 1024; p++) ASSERT_EQ(t.fast.trees.tree[p], 0);
  t.next(7);
  t.case0();
  t.case1();
  t.all();
  ASSERT_EQ(t.diff(), "");
}

}  // namespace
}  // namespace wb
