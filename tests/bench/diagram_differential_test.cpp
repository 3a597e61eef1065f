// The fast reducer against the literal one: the same commands on the same functions must
// leave the same diagram, layouts, pair, counters and number of random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    fast.bench->open();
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
    fast.bench->chooseBits(k);
    rebuildRef();
  }
  void file(FileItem f) {
    item = f;
    syncFunctions();
    fast.bench->chooseFunction(f);
    rebuildRef();
  }
  void next(int level) {
    fast.bench->nextPair(level);
    ref.next(level);
  }
  void dButton(int level) {
    fast.bench->reduceLevel(level);
    ref.d(level, rng);
  }
  void case0() {
    fast.bench->applyCase0();
    ref.case0();
  }
  void case1() {
    fast.bench->applyCase1();
    ref.case1();
  }
  // Class of every leaf row set to f(r, n) on both sides, then the complete trees.
  template <class F>
  void setFunction(F f) {
    const int n = bits();
    fast.setFunction([&](int32_t r) { return f(r, n); });
    for (int32_t r = 0; r < ref.leafCount; r++) dt.at(r, 0) = f(r, n) ? 1 : 0;
    ref.build(dt);
  }
  void all() {
    fast.bench->reduceTopDown();
    for (int l = 3; l <= bits() + 1; l++) ref.d(l, rng);
  }
  void all2() {
    fast.bench->reduceBottomUp();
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
        if (d.hasLo(i, j) != (ref.lo(i, j) != 0))
          return "loEdge " + std::to_string(i) + "," + std::to_string(j);
        if (d.hasHi(i, j) != (ref.hi(i, j) != 0))
          return "hiEdge " + std::to_string(i) + "," + std::to_string(j);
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

// The functions "ALL " is tried on straight after a build: the shapes that stress the
// top-down shortcut (everything merging, nothing merging, sharing only near the root or
// only at the leaves, redundant chains) and random ones.
struct NamedFunction {
  const char* name;
  std::function<bool(int32_t r, int n)> f;
};

std::vector<NamedFunction> allFunctions() {
  return {
      {"constant 0", [](int32_t, int) { return false; }},
      {"constant 1", [](int32_t, int) { return true; }},
      {"parity", [](int32_t r, int) { return std::popcount(static_cast<uint32_t>(r)) % 2 == 1; }},
      {"root bit", [](int32_t r, int n) { return (r >> (n - 1)) & 1; }},
      {"second bit", [](int32_t r, int n) { return (r >> (n - 2)) & 1; }},
      {"lowest bit", [](int32_t r, int) { return r & 1; }},
      {"one row", [](int32_t r, int) { return r == 37; }},
      {"all rows but one", [](int32_t r, int n) { return r != (1 << n) - 5; }},
      {"low half equals high half",
       [](int32_t r, int n) {
         const int32_t h = r & ((1 << (n - 1)) - 1);
         return std::popcount(static_cast<uint32_t>(h * 2654435761u >> 7)) % 2 == 1;
       }},
      {"halves of the rows", [](int32_t r, int n) { return r < (1 << (n - 1)); }},
      {"low bits equal high bits",
       [](int32_t r, int n) {
         const int half = n / 2;
         return (r & ((1 << half) - 1)) == ((r >> (n - half)) & ((1 << half) - 1));
       }},
      {"square bit", [](int32_t r, int n) { return ((r * r) >> n) & 1; }},
  };
}

// The random functions of a seed, on 2^n rows.
std::function<bool(int32_t, int)> randomFunction(uint32_t seed, int onesIn8) {
  auto cls = std::make_shared<std::vector<uint8_t>>(512);
  Rng rng;
  rng.seed(seed);
  for (auto& c : *cls) c = rng.rand() % 8 < onesIn8;
  return [cls](int32_t r, int) { return (*cls)[r] != 0; };
}

// "ALL " straight after a build against the literal reducer, for every size.
TEST(DiagramDifferential, AllOnACompleteTreeAgreesWithTheLiteralReducer) {
  for (int bitsItem = 0; bitsItem <= 3; bitsItem++) {
    std::vector<NamedFunction> fns = allFunctions();
    for (uint32_t seed = 1; seed <= (bitsItem < 2 ? 12u : 2u); seed++)
      fns.push_back({"random", randomFunction(seed, 1 + seed % 7)});
    if (bitsItem == 3) fns.resize(4);  // the literal reducer is slow at 9 bits
    for (const NamedFunction& fn : fns) {
      Twin t(31 + bitsItem);
      t.radio(bitsItem);
      t.setFunction(fn.f);
      ASSERT_TRUE(t.fast.d.completeTree);
      t.all();
      ASSERT_EQ(t.diff(), "") << fn.name << ", bits item " << bitsItem;
      // The lists it leaves carry on: more commands on the reduced diagram.
      t.next(4);
      t.case0();
      t.case1();
      t.dButton(t.bits());
      t.all2();
      ASSERT_EQ(t.diff(), "") << fn.name << " then more commands, bits item " << bitsItem;
    }
  }
}

// Every state two benches share, with edge lists compared as sets.
std::string sameState(BenchFixture& a, BenchFixture& b) {
  const Diagram &x = a.d, &y = b.d;
  auto sorted = [](std::vector<uint16_t> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  for (int i = 0; i < kDiagramSlots; i++) {
    if (x.alive[i] != y.alive[i] || x.yesLeaf[i] != y.yesLeaf[i] || x.noLeaf[i] != y.noLeaf[i])
      return "node " + std::to_string(i);
    if (x.loEdge[i] != y.loEdge[i] || x.hiEdge[i] != y.hiEdge[i])
      return "edges of " + std::to_string(i);
    if (sorted(x.loParent[i]) != sorted(y.loParent[i]) ||
        sorted(x.hiParent[i]) != sorted(y.hiParent[i]))
      return "parents of " + std::to_string(i);
  }
  if (x.nodeA != y.nodeA || x.nodeB != y.nodeB || x.parentNode != y.parentNode) return "pair";
  if (x.pairFound != y.pairFound || x.sharedParent != y.sharedParent) return "pair flags";
  if (x.levelCount != y.levelCount || x.totalNodes != y.totalNodes) return "counts";
  if (x.currentLevel != y.currentLevel) return "currentLevel";
  if (a.trees.tree != b.trees.tree || a.trees.treein != b.trees.treein) return "layout codes";
  if (x.treeNode != y.treeNode || x.treeinNode != y.treeinNode) return "layout nodes";
  if (a.rng.draws() != b.rng.draws() || a.rng.state() != b.rng.state()) return "random draws";
  if (a.view.case0Enabled != b.view.case0Enabled || a.view.case1Enabled != b.view.case1Enabled)
    return "case buttons";
  if (a.view.result != b.view.result || a.view.resultTotal != b.view.resultTotal) return "result";
  if (a.view.log != b.view.log || a.view.counters != b.view.counters) return "series";
  if (a.nodeTextsOn != b.nodeTextsOn) return "node texts";
  return "";
}

// Two benches on the same function and seed, one taking the shortcut and one running
// the commands one by one; many more functions than the literal reducer could check.
struct ShortcutTwin {
  BenchFixture fast, slow;
  ShortcutTwin(int bitsItem, uint32_t seed) {
    slow.d.topDownShortcut = false;
    for (BenchFixture* f : {&fast, &slow}) {
      f->rng.seed(seed);
      f->bench->open();
      f->bench->chooseBits(bitsItem);
    }
  }
  template <class F>
  void setFunction(F f) {
    const int n = fast.d.bits();
    for (BenchFixture* b : {&fast, &slow}) b->setFunction([&](int32_t r) { return f(r, n); });
  }
  template <class Command>
  void both(Command c) {
    c(fast.commands);
    c(slow.commands);
  }
};

TEST(DiagramDifferential, AllShortcutAgreesWithTheCommandsOneByOne) {
  for (int bitsItem = 0; bitsItem <= 3; bitsItem++) {
    std::vector<NamedFunction> fns = allFunctions();
    for (uint32_t seed = 1; seed <= 40; seed++)
      fns.push_back({"random", randomFunction(seed, seed % 8)});
    for (size_t k = 0; k < fns.size(); k++) {
      ShortcutTwin t(bitsItem, 500 + static_cast<uint32_t>(k));
      t.setFunction(fns[k].f);
      t.both([](TestBench& b) { b.reduceTopDown(); });
      ASSERT_EQ(sameState(t.fast, t.slow), "")
          << fns[k].name << " " << k << ", bits item " << bitsItem;
      t.both([](TestBench& b) { b.nextPair(5); });
      t.both([](TestBench& b) { b.applyCase1(); });
      t.both([](TestBench& b) { b.reduceTopDown(); });  // no longer a complete tree
      ASSERT_EQ(sameState(t.fast, t.slow), "") << fns[k].name << " " << k << " twice";
    }
  }
}

// Whole flip series with every File item (the series rebuilds and reduces every tick).
TEST(DiagramDifferential, FlipSeriesShortcutAgreesWithTheCommandsOneByOne) {
  for (int bitsItem : {0, 3}) {
    for (int item = 0; item < 4; item++) {
      ShortcutTwin t(bitsItem, 77);
      t.both([&](TestBench& b) {
        b.chooseFunction(static_cast<FileItem>(item));
        b.typeCheckCount(bitsItem == 0 ? "20" : "130");
        b.startFlipSeries();
      });
      while (t.fast.view.seriesTimerOn) t.both([](TestBench& b) { b.flipSeriesStep(); });
      EXPECT_FALSE(t.slow.view.seriesTimerOn);
      ASSERT_EQ(t.fast.view.log.size(), size_t{1} << (6 + bitsItem));
      ASSERT_EQ(sameState(t.fast, t.slow), "")
          << "bits item " << bitsItem << ", File item " << item;
    }
  }
}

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
    ASSERT_EQ(t.diff(), "") << "seed " << seed << " step " << s << " (" << name << " level "
                            << level << ")";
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
