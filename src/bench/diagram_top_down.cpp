// "ALL " on a complete tree, computed without the general merge machinery.
//
// From a complete tree the top-down order keeps a simple shape: while level K is
// reduced, every living node on levels K and deeper heads its own untouched complete
// sub-tree (the losers of earlier levels took their whole sub-trees with them, and
// nothing deeper than K ever gained or lost an edge). So the sub-diagrams of level K
// are equivalent exactly when their complete sub-trees have the same leaves, which one
// bottom-up class numbering tells; a merge kills the loser's whole sub-tree and moves
// the loser's parents to the survivor; and only those parents can become redundant,
// each then pointing twice at the survivor. The pairs come out in the order "Next"
// finds them (the lowest node with an equivalent partner, paired with the next one),
// one random draw decides each exchange and one more ends each level.

#include <algorithm>
#include <bit>

#include "bench/diagram.h"

namespace wb {

namespace {

constexpr int16_t kNoEdge = -1;

// Parent edges as intrusive lists: edge e = 2k + kind is node k's 0-successor edge
// (kind 0) or 1-successor edge (kind 1), listed under the node it leads to.
struct EdgeLists {
  TopDownScratch& s;
  void link(int32_t e, int32_t node) {
    s.next[e] = s.head[node];
    s.prev[e] = kNoEdge;
    if (s.head[node] != kNoEdge) s.prev[s.head[node]] = static_cast<int16_t>(e);
    s.head[node] = static_cast<int16_t>(e);
  }
  void unlink(int32_t e, int32_t node) {
    if (s.prev[e] != kNoEdge)
      s.next[s.prev[e]] = s.next[e];
    else
      s.head[node] = s.next[e];
    if (s.next[e] != kNoEdge) s.prev[s.next[e]] = s.prev[e];
  }
  // Every edge into `from` now leads to `to`; the sources go to `touched`.
  void moveAll(int32_t from, int32_t to, std::vector<uint16_t>& touched) {
    for (int32_t e = s.head[from]; e != kNoEdge;) {
      const int32_t after = s.next[e];
      const int32_t k = e >> 1;
      (e & 1 ? s.hi : s.lo)[k] = static_cast<uint16_t>(to);
      link(e, to);
      touched.push_back(static_cast<uint16_t>(k));
      e = after;
    }
    s.head[from] = kNoEdge;
  }
};

// Class numbers of the complete sub-trees of levels 3..n+1: equal numbers on a level
// for equal leaves. Leaves are 0 (NO) and 1 (YES); a level's classes are numbered in
// order of first appearance from the pair of its children's classes. A level below
// level l holds at most min(2^l, 2^2^(n-l)) classes, so for n <= 9 a pair key stays
// below 64 * 64 = TopDownScratch::kPairKeys.
void classify(const Diagram& d, int n, TopDownScratch& s) {
  const int32_t leaves = 1 << n;
  for (int32_t x = leaves; x < 2 * leaves; x++) s.cls[x] = d.yesLeaf[x] ? 1 : 0;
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

}  // namespace

bool reduceCompleteTopDown(Diagram& d, int n, Rng& rng, HeapTree& tree, HeapTree& treein) {
  if (!d.completeTree || !d.topDownShortcut || n < 2 || n > 9 || d.leafCount != (1 << n) || d.nodeSlots != (2 << n))
    return false;
  d.completeTree = false;
  TopDownScratch& s = d.topDown;
  const int32_t leaves = 1 << n, slots = 2 << n;
  EdgeLists edges{s};

  // The complete tree: node i's edges 2i and 2i+1 lead to the nodes of the same numbers.
  for (int32_t x = 0; x < slots; x++) {
    s.lo[x] = x < leaves && x > 0 ? static_cast<uint16_t>(2 * x) : 0;
    s.hi[x] = x < leaves && x > 0 ? static_cast<uint16_t>(2 * x + 1) : 0;
    s.head[x] = x >= 2 ? static_cast<int16_t>(x) : kNoEdge;
    s.next[x] = s.prev[x] = kNoEdge;
    s.builtYes[x] = d.yesLeaf[x];
  }
  classify(d, n, s);

  int32_t lastS = 0, lastL = 0, lastLevel = 0;  // the last merge: survivor, loser, level
  for (int level = 3; level <= n + 1; level++) {
    const int32_t base = 1 << (level - 1), width = base;
    // Living nodes of the level grouped by class, each group ascending.
    int32_t classes = 0;
    for (int32_t x = base; x < base + width; x++)
      if (d.alive[x]) classes = std::max(classes, s.cls[x] + 1);
    std::fill_n(s.classStart.begin(), classes + 1, 0);
    for (int32_t x = base; x < base + width; x++)
      if (d.alive[x]) s.classStart[s.cls[x] + 1]++;
    for (int32_t c = 0; c < classes; c++) s.classStart[c + 1] += s.classStart[c];
    for (int32_t c = 0; c < classes; c++) s.classFill[c] = s.classStart[c];
    for (int32_t x = base; x < base + width; x++)
      if (d.alive[x]) s.members[s.classFill[s.cls[x]]++] = static_cast<uint16_t>(x);
    // A class with two or more nodes left is pending; its bit sits on its lowest node.
    const int32_t words = (width + 63) / 64;
    std::fill_n(s.pending.begin(), words, 0);
    for (int32_t c = 0; c < classes; c++) {
      s.classHead[c] = s.members[s.classStart[c]];
      s.classNext[c] = s.classStart[c] + 1;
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
      // Whether "Next" finds a parent with one edge to i and the other to j (which one
      // it is does not outlast the level: the last "Next" resets parentNode; and Case 0
      // ends like Case 1 here, that parent dying as redundant in the merge).
      bool shared = false;
      for (int32_t e = s.head[i]; e != kNoEdge && !shared; e = s.next[e])
        shared = (e & 1 ? s.lo[e >> 1] : s.hi[e >> 1]) == j;
      d.sharedParent = shared;
      const bool exchange = rng.rand() & 1;
      const int32_t survivor = exchange ? j : i, loser = exchange ? i : j;
      lastS = survivor, lastL = loser, lastLevel = level;

      // The loser's complete sub-tree dies.
      for (int dep = 0; dep <= n + 1 - level; dep++)
        for (int32_t t = 0; t < (1 << dep); t++) {
          const int32_t x = (loser << dep) + t;
          d.alive[x] = d.yesLeaf[x] = d.noLeaf[x] = 0;
          s.lo[x] = s.hi[x] = 0;
        }
      s.touched.clear();
      edges.moveAll(loser, survivor, s.touched);
      // Parents whose two edges now meet at the survivor die in passes, lowest first;
      // their own parents move to the survivor and are looked at in the next pass.
      while (!s.touched.empty()) {
        std::sort(s.touched.begin(), s.touched.end());
        s.pass.swap(s.touched);
        s.touched.clear();
        for (uint16_t k : s.pass) {
          if (!d.alive[k] || s.lo[k] != s.hi[k]) continue;
          d.alive[k] = 0;
          edges.unlink(2 * k, survivor);
          edges.unlink(2 * k + 1, survivor);
          s.lo[k] = s.hi[k] = 0;
          edges.moveAll(k, survivor, s.touched);
        }
      }

      s.classNext[c]++;
      const bool more = s.classNext[c] < s.classStart[c + 1];
      const int32_t offI = i - base, offS = survivor - base;
      s.pending[offI >> 6] &= ~(uint64_t{1} << (offI & 63));
      s.classHead[c] = survivor;
      if (more) s.pending[offS >> 6] |= uint64_t{1} << (offS & 63);
    }
    rng.rand();  // the last "Next" of the level, which finds nothing
  }

  // The lists of the general reducer, from the successors that are left.
  for (int32_t x = 1; x < slots; x++) {
    d.loEdge[x].clear();
    d.hiEdge[x].clear();
    d.loParent[x].clear();
    d.hiParent[x].clear();
  }
  for (int32_t x = 1; x < leaves; x++) {
    if (!d.alive[x]) continue;
    d.loEdge[x].push_back(s.lo[x]);
    d.hiEdge[x].push_back(s.hi[x]);
    d.loParent[s.lo[x]].push_back(static_cast<uint16_t>(x));
    d.hiParent[s.hi[x]].push_back(static_cast<uint16_t>(x));
  }
  forgetReducerState(d);

  // The last "Next" tested the two highest living leaves; with fewer than two left the
  // layouts are those of the last merge, built before it took the sub-trees apart.
  int32_t last = 0, beforeLast = 0;
  for (int32_t x = slots - 1; x >= leaves && !beforeLast; x--)
    if (d.alive[x]) (last ? beforeLast : last) = x;
  if (beforeLast) {
    d.nodeA = beforeLast, d.nodeB = last;
    equivalentPair(d, tree, treein);
  } else if (lastLevel) {
    completeLayout(s, lastS, n, tree, d.treeNode);
    completeLayout(s, lastL, n, treein, d.treeinNode);
  }
  d.nodeA = d.nodeB = 1;
  d.parentNode = 1;
  d.pairFound = false;
  d.currentLevel = static_cast<int16_t>(n);
  countNodes(d);
  return true;
}

}  // namespace wb
