// "ALL " on a complete tree, computed without the general merge machinery.
//
// From a complete tree the top-down order keeps a simple shape: while level K is
// reduced, every living node on levels K and deeper heads its own untouched complete
// sub-tree (the losers of earlier levels took their whole sub-trees with them, and
// nothing deeper than K ever gained or lost an edge). So the sub-diagrams of level K
// are equivalent exactly when their complete sub-trees have the same leaves, which one
// bottom-up class numbering tells, and the living nodes of level K are the children of
// the survivors of level K-1. The pairs come out in the order "Next" finds them (the
// lowest node with an equivalent partner, paired with the next one), one random draw
// decides each exchange and one more ends each level; all of it runs on class numbers.
// Then, bottom up, a survivor whose children's classes end at the same node is removed
// as redundant (its parents lead to that node instead), and the diagram is written once.

#include <algorithm>
#include <bit>

#include "bench/diagram.h"

namespace wb {

namespace {

// Class numbers of the complete sub-trees of levels 3..n+1: equal numbers on a level
// for equal leaves. Leaves are 0 (NO) and 1 (YES); a level's classes are numbered in
// order of first appearance from the pair of its children's classes. A level below
// level l holds at most min(2^l, 2^2^(n-l)) classes, so for n <= 9 a pair key stays
// below 64 * 64 = TopDownScratch::kPairKeys.
void classify(int n, TopDownScratch& s) {
  const int32_t leaves = 1 << n;
  for (int32_t x = leaves; x < 2 * leaves; x++) s.cls[x] = s.builtYes[x];
  int32_t childClasses = 2;
  for (int level = n; level >= 3; level--) {
    if (++s.stamp == 0) {
      std::fill(s.pairStamp.begin(), s.pairStamp.end(), 0u);
      s.stamp = 1;
    }
    int32_t classes = 0;
    for (int32_t x = 1 << (level - 1); x < (1 << level); x++) {
      const uint32_t key = static_cast<uint32_t>(s.cls[2 * x] * childClasses + s.cls[2 * x + 1]);
      if (s.pairStamp[key] != s.stamp) {
        s.pairStamp[key] = s.stamp;
        s.pairClass[key] = classes++;
      }
      s.cls[x] = s.pairClass[key];
    }
    childClasses = classes;
  }
}

// The code a layout gives a node of the complete tree as built.
int16_t builtCode(const TopDownScratch& s, int32_t x, int32_t leaves) {
  if (x >= leaves) return s.builtYes[x] ? node::kYes : node::kNo;
  return static_cast<int16_t>(levelOf(x));
}

// Layout of the untouched complete sub-tree under x (as a merge builds it before
// taking the sub-trees apart): position 2^dep - 1 + t holds node x * 2^dep + t.
void completeLayout(const TopDownScratch& s, int32_t x, int n, HeapTree& codes, NodeLayout& nodes) {
  codes.fill(0);
  nodes.fill(0);
  const int32_t leaves = 1 << n;
  const int depth = n + 1 - levelOf(x);
  for (int dep = 0; dep <= depth; dep++)
    for (int32_t t = 0; t < (1 << dep); t++) {
      const int32_t p = (1 << dep) - 1 + t, node = (x << dep) + t;
      codes[p] = builtCode(s, node, leaves);
      nodes[p] = static_cast<int16_t>(node);
    }
}

// The reduction itself, on the complete tree whose leaf leafCount+r answers yesOf(r);
// writes the whole diagram (every slot), as building that tree and reducing it would.
template <class YesOf>
void reduceTopDown(Diagram& d, int n, YesOf yesOf, Rng& rng, HeapTree& tree, HeapTree& treein) {
  TopDownScratch& s = d.topDown;
  const int32_t leaves = 1 << n;
  for (int32_t r = 0; r < leaves; r++) s.builtYes[leaves + r] = yesOf(r) ? 1 : 0;
  classify(n, s);

  // The merges, level by level, on class numbers alone. Living at the start of level K:
  // the children of the survivors of level K-1 (all four nodes at level 3).
  s.levelStart[3] = 0;
  int32_t living = 4;
  for (int32_t x = 0; x < 4; x++) s.survivors[x] = static_cast<uint16_t>(4 + x);
  bool merged = false, lastShared = false;
  int32_t lastS = 0, lastL = 0;
  for (int level = 3; level <= n + 1; level++) {
    const int32_t base = 1 << (level - 1), width = base, from = s.levelStart[level];
    const uint16_t* nodes = &s.survivors[from];
    // Living nodes grouped by class, each group ascending.
    int32_t classes = 0;
    for (int32_t k = 0; k < living; k++) classes = std::max(classes, s.cls[nodes[k]] + 1);
    std::fill_n(s.classStart.begin(), classes + 1, 0);
    for (int32_t k = 0; k < living; k++) s.classStart[s.cls[nodes[k]] + 1]++;
    for (int32_t c = 0; c < classes; c++) s.classStart[c + 1] += s.classStart[c];
    for (int32_t c = 0; c < classes; c++) s.classNext[c] = s.classStart[c];
    for (int32_t k = 0; k < living; k++) s.members[s.classNext[s.cls[nodes[k]]]++] = nodes[k];
    // A class with two or more nodes left is pending; its bit sits on its lowest node.
    const int32_t words = (width + 63) / 64;
    std::fill_n(s.pending.begin(), words, 0);
    for (int32_t c = 0; c < classes; c++) {
      s.classNext[c] = s.classStart[c] + 1;
      if (s.classStart[c + 1] == s.classStart[c]) continue;
      s.classHead[c] = s.members[s.classStart[c]];
      if (s.classStart[c + 1] - s.classStart[c] >= 2) {
        const int32_t off = s.classHead[c] - base;
        s.pending[off >> 6] |= uint64_t{1} << (off & 63);
      }
    }
    for (int32_t w = 0; w < words;) {
      if (!s.pending[w]) {
        w++;
        continue;
      }
      const int32_t i = base + 64 * w + std::countr_zero(s.pending[w]);
      const int32_t c = s.cls[i];
      const int32_t j = s.members[s.classNext[c]];
      // "Next" finds a parent with one edge to i and the other to j: j has not been
      // merged yet, so its one parent is its tree parent, whose other edge leads to the
      // class's current survivor i exactly when j's sibling is of the class and came
      // before j (already merged into i, or i itself).
      const int32_t sibling = j ^ 1;
      lastShared = s.cls[sibling] == c && sibling < j;
      const bool exchange = rng.rand() & 1;
      const int32_t survivor = exchange ? j : i;
      lastS = survivor, lastL = exchange ? i : j;
      merged = true;
      s.classNext[c]++;
      const int32_t offI = i - base, offS = survivor - base;
      s.pending[offI >> 6] &= ~(uint64_t{1} << (offI & 63));
      s.classHead[c] = survivor;
      if (s.classNext[c] < s.classStart[c + 1]) s.pending[offS >> 6] |= uint64_t{1} << (offS & 63);
    }
    rng.rand();  // the last "Next" of the level, which finds nothing
    // The survivors of the level, ascending, and the living nodes of the next one.
    int32_t count = 0;
    uint16_t* out = &s.survivors[from];
    for (int32_t c = 0; c < classes; c++)
      if (s.classStart[c + 1] > s.classStart[c]) {
        out[count++] = static_cast<uint16_t>(s.classHead[c]);
        s.headAt[base + c] = static_cast<int16_t>(s.classHead[c]);
      }
    std::sort(out, out + count);
    s.levelStart[level + 1] = from + count;
    if (level <= n) {
      uint16_t* next = &s.survivors[from + count];
      for (int32_t k = 0; k < count; k++) {
        next[2 * k] = static_cast<uint16_t>(2 * out[k]);
        next[2 * k + 1] = static_cast<uint16_t>(2 * out[k] + 1);
      }
      living = 2 * count;
    }
  }

  // Bottom up: a survivor whose two children's classes end at the same node dies as
  // redundant, its parents then leading to that node; the root and the level-2 nodes
  // (never merged) follow the same rule.
  d.alive.fill(0);
  d.yesLeaf.fill(0);
  d.noLeaf.fill(0);
  d.levelCount.fill(0);
  for (int32_t k = s.levelStart[n + 1]; k < s.levelStart[n + 2]; k++) {
    const int32_t x = s.survivors[k];
    s.rep[x] = static_cast<int16_t>(x);
    d.alive[x] = 1;
    d.levelCount[n]++;
    (s.builtYes[x] ? d.yesLeaf : d.noLeaf)[x] = 1;
  }
  auto settle = [&](int32_t x, int32_t lo, int32_t hi) {
    if (lo == hi) {
      s.rep[x] = static_cast<int16_t>(lo);
      return;
    }
    s.rep[x] = static_cast<int16_t>(x);
    s.lo[x] = static_cast<uint16_t>(lo);
    s.hi[x] = static_cast<uint16_t>(hi);
    d.alive[x] = 1;
    d.levelCount[levelOf(x) - 1]++;
  };
  for (int level = n; level >= 3; level--) {
    const int32_t below = 1 << level;  // base of level + 1
    for (int32_t k = s.levelStart[level]; k < s.levelStart[level + 1]; k++) {
      const int32_t x = s.survivors[k];
      settle(x, s.rep[s.headAt[below + s.cls[2 * x]]], s.rep[s.headAt[below + s.cls[2 * x + 1]]]);
    }
  }
  for (int32_t x : {2, 3})
    settle(x, s.rep[s.headAt[4 + s.cls[2 * x]]], s.rep[s.headAt[4 + s.cls[2 * x + 1]]]);
  settle(1, s.rep[2], s.rep[3]);

  // The old lists go: only those of the nodes listed last time when nothing else has
  // changed them since.
  if (d.listsFromTopDown) {
    for (uint16_t x : s.listed) {
      for (uint16_t j : d.loEdge[x]) d.loParent[j].clear();
      for (uint16_t j : d.hiEdge[x]) d.hiParent[j].clear();
      d.loEdge[x].clear();
      d.hiEdge[x].clear();
    }
  } else {
    for (int32_t x = 0; x < kDiagramSlots; x++) {
      d.loEdge[x].clear();
      d.hiEdge[x].clear();
      d.loParent[x].clear();
      d.hiParent[x].clear();
    }
  }
  s.listed.clear();
  for (int32_t x = 1; x < leaves; x++) {
    if (!d.alive[x]) continue;
    s.listed.push_back(static_cast<uint16_t>(x));
    d.loEdge[x].push_back(s.lo[x]);
    d.hiEdge[x].push_back(s.hi[x]);
    d.loParent[s.lo[x]].push_back(static_cast<uint16_t>(x));
    d.hiParent[s.hi[x]].push_back(static_cast<uint16_t>(x));
  }
  d.listsFromTopDown = true;
  forgetReducerState(d);
  if (merged) d.sharedParent = lastShared;

  // The last "Next" tested the two highest living leaves; with fewer than two left the
  // layouts are those of the last merge, built before it took the sub-trees apart.
  int32_t last = 0, beforeLast = 0;
  for (int32_t x = 2 * leaves - 1; x >= leaves && !beforeLast; x--)
    if (d.alive[x]) (last ? beforeLast : last) = x;
  if (beforeLast) {
    d.nodeA = beforeLast, d.nodeB = last;
    equivalentPair(d, tree, treein);
  } else if (merged) {
    completeLayout(s, lastS, n, tree, d.treeNode);
    completeLayout(s, lastL, n, treein, d.treeinNode);
  }
  d.nodeA = d.nodeB = 1;
  d.parentNode = 1;
  d.pairFound = false;
  d.completeTree = false;
  d.currentLevel = static_cast<int16_t>(n);
  d.totalNodes = 0;
  for (int32_t v : d.levelCount) d.totalNodes += v;
}

bool sizesOf(const Diagram& d, int n) {
  return d.topDownShortcut && n >= 2 && n <= 9 && d.leafCount == (1 << n) &&
         d.nodeSlots == (2 << n);
}

}  // namespace

bool reduceCompleteTopDown(Diagram& d, int n, Rng& rng, HeapTree& tree, HeapTree& treein) {
  if (!d.completeTree || !sizesOf(d, n)) return false;
  const int32_t leaves = 1 << n;
  reduceTopDown(
      d, n, [&d, leaves](int32_t r) { return d.yesLeaf[leaves + r] != 0; }, rng, tree, treein);
  return true;
}

bool reduceTableTopDown(Diagram& d, const BitTable& dt, int n, Rng& rng, HeapTree& tree,
                        HeapTree& treein) {
  if (!sizesOf(d, n)) return false;
  d.orderColumns.clear();
  reduceTopDown(
      d, n, [&dt](int32_t r) { return r < dt.rowCapacity() && dt.at(r, 0) != 0; }, rng, tree,
      treein);
  return true;
}

}  // namespace wb
