#include "bench/diagram.h"

#include <algorithm>

namespace wb {

namespace {

using List = std::vector<uint16_t>;

bool contains(const List& v, int32_t x) {
  for (uint16_t e : v)
    if (e == x) return true;
  return false;
}

void insertSorted(List& v, int32_t x) {
  v.insert(std::lower_bound(v.begin(), v.end(), static_cast<uint16_t>(x)),
           static_cast<uint16_t>(x));
}

void eraseSorted(List& v, int32_t x) {
  auto it = std::lower_bound(v.begin(), v.end(), static_cast<uint16_t>(x));
  if (it != v.end() && *it == x) v.erase(it);
}

void eraseUnordered(List& v, int32_t x) {
  for (size_t k = 0; k < v.size(); k++)
    if (v[k] == x) {
      v[k] = v.back();
      v.pop_back();
      return;
    }
}

// Marks x and every ancestor (through any edge) as possibly stale. A dirty node's
// ancestors are always dirty, so the walk stops at dirty nodes.
void markDirty(Diagram& d, int32_t x) {
  ReducerCache& c = d.cache;
  if (c.dirty[x]) return;
  c.stack.clear();
  c.stack.push_back(static_cast<uint16_t>(x));
  c.dirty[x] = 1;
  c.dirtyList.push_back(static_cast<uint16_t>(x));
  while (!c.stack.empty()) {
    int32_t y = c.stack.back();
    c.stack.pop_back();
    for (const List* ps : {&d.loParent[y], &d.hiParent[y]})
      for (uint16_t k : *ps)
        if (!c.dirty[k]) {
          c.dirty[k] = 1;
          c.dirtyList.push_back(k);
          c.stack.push_back(k);
        }
  }
}

void notePurge(Diagram& d, int32_t x) {
  if (!d.cache.inPurge[x])
    d.cache.inPurge[x] = 1, d.cache.purgeList.push_back(static_cast<uint16_t>(x));
}

void noteTouched(Diagram& d, int32_t x) {
  if (!d.cache.inTouched[x])
    d.cache.inTouched[x] = 1, d.cache.touchedList.push_back(static_cast<uint16_t>(x));
}

// Sets loEdge[k][v] (hi: hiEdge[k][v]).
void addEdge(Diagram& d, bool hi, int32_t k, int32_t v) {
  d.listsFromTopDown = false;
  List& succ = hi ? d.hiEdge[k] : d.loEdge[k];
  if (std::binary_search(succ.begin(), succ.end(), static_cast<uint16_t>(v))) return;
  insertSorted(succ, v);
  (hi ? d.hiParent[v] : d.loParent[v]).push_back(static_cast<uint16_t>(k));
  markDirty(d, k);
  notePurge(d, k);
  notePurge(d, v);
  noteTouched(d, k);
}

void setAlive(Diagram& d, int32_t x, uint8_t value) {
  if (d.alive[x] == value) return;
  d.alive[x] = value;
  markDirty(d, x);
  if (!value) notePurge(d, x);
}

// Clears row x and column x of both matrices over 1..nodeSlots-1, and x's leaf flags.
void clearNode(Diagram& d, int32_t x) {
  d.listsFromTopDown = false;
  for (bool hi : {false, true}) {
    List& succ = hi ? d.hiEdge[x] : d.loEdge[x];
    size_t keep = 0;
    for (uint16_t j : succ) {
      if (j >= 1 && j < d.nodeSlots)
        eraseUnordered(hi ? d.hiParent[j] : d.loParent[j], x);
      else
        succ[keep++] = j;
    }
    succ.resize(keep);
    List& par = hi ? d.hiParent[x] : d.loParent[x];
    keep = 0;
    for (uint16_t k : par) {
      if (k >= 1 && k < d.nodeSlots) {
        eraseSorted(hi ? d.hiEdge[k] : d.loEdge[k], x);
        markDirty(d, k);
      } else {
        par[keep++] = k;
      }
    }
    par.resize(keep);
  }
  d.yesLeaf[x] = 0;
  d.noLeaf[x] = 0;
  markDirty(d, x);
}

// The purge: every dead node in range loses its edges and flags. Only nodes killed or
// given edges since the last purge can hold any.
void purge(Diagram& d) {
  ReducerCache& c = d.cache;
  for (size_t k = 0; k < c.purgeList.size(); k++) {
    int32_t x = c.purgeList[k];
    c.inPurge[x] = 0;
    if (x >= 1 && x < d.nodeSlots && !d.alive[x]) clearNode(d, x);
  }
  c.purgeList.clear();
}

// Every node k = 1..below-1 with an edge of either kind to `from` gets the same kind of
// edge to `to` (from != to, so the parent lists of `from` do not change meanwhile).
void redirectParents(Diagram& d, int32_t from, int32_t to, int32_t below) {
  if (from == to) return;
  for (bool hi : {true, false}) {
    const List& par = hi ? d.hiParent[from] : d.loParent[from];
    for (size_t n = 0; n < par.size(); n++)
      if (par[n] >= 1 && par[n] < below) addEdge(d, hi, par[n], to);
  }
}

// The living in-range successor the layouts follow: the lowest one.
int32_t firstAlive(const Diagram& d, const List& succ) {
  for (uint16_t g : succ) {
    if (g >= d.nodeSlots) break;
    if (g >= 1 && d.alive[g]) return g;
  }
  return 0;
}

// The j a redundancy pass removes node i for: the lowest living j > i with both edges.
int32_t redundantTarget(const Diagram& d, int32_t i) {
  for (uint16_t j : d.loEdge[i]) {
    if (j <= i) continue;
    if (j >= d.nodeSlots) break;
    if (d.alive[j] && std::binary_search(d.hiEdge[i].begin(), d.hiEdge[i].end(), j)) return j;
  }
  return 0;
}

// Repeats passes until one removes nothing. After every finished run no node in range is
// redundant, so a pass only has to look at nodes that gained an edge since then; within a
// pass removals touch only smaller nodes, so the nodes removed are exactly those
// redundant at the pass's start, in ascending order.
void removeRedundant(Diagram& d) {
  ReducerCache& c = d.cache;
  std::vector<uint16_t> pass;
  while (true) {
    pass.clear();
    for (uint16_t x : c.touchedList) {
      c.inTouched[x] = 0;
      if (x >= 1 && x < d.nodeSlots && d.alive[x] && redundantTarget(d, x)) pass.push_back(x);
    }
    c.touchedList.clear();
    if (pass.empty()) break;
    std::sort(pass.begin(), pass.end());
    for (uint16_t i : pass) {
      int32_t j = redundantTarget(d, i);
      if (!d.alive[i] || !j) continue;
      setAlive(d, i, 0);
      redirectParents(d, i, j, i);
      purge(d);
    }
  }
}

void initCache(ReducerCache& c) {
  if (!c.keys.empty()) return;
  c.keys.assign(ReducerCache::kTableSize, 0);
  c.ids.assign(ReducerCache::kTableSize, 0);
  c.stamps.assign(ReducerCache::kTableSize, 0);
  c.seenStamp.assign(ReducerCache::kMaxIds, 0);
  c.firstOf.assign(ReducerCache::kMaxIds, 0);
  c.secondOf.assign(ReducerCache::kMaxIds, 0);
}

// Forgets every id; all nodes must be recomputed.
void resetIds(Diagram& d) {
  ReducerCache& c = d.cache;
  initCache(c);
  if (++c.generation == 0) {
    std::fill(c.stamps.begin(), c.stamps.end(), 0u);
    c.generation = 1;
  }
  c.idCount = 0;
  c.stale = false;
  c.dirty.fill(1);
  c.dirtyList.clear();
  for (int32_t x = 1; x < kDiagramSlots; x++) c.dirtyList.push_back(static_cast<uint16_t>(x));
}

int32_t uniqueId(ReducerCache& c, int16_t code, int32_t lo, int32_t hi) {
  uint64_t key = (static_cast<uint64_t>(static_cast<uint16_t>(code)) << 42) |
                 (static_cast<uint64_t>(lo + 1) << 21) | static_cast<uint64_t>(hi + 1);
  uint32_t mask = ReducerCache::kTableSize - 1;
  uint32_t h = static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;
  while (c.stamps[h] == c.generation) {
    if (c.keys[h] == key) return c.ids[h];
    h = (h + 1) & mask;
  }
  c.stamps[h] = c.generation;
  c.keys[h] = key;
  c.ids[h] = c.idCount;
  return c.idCount++;
}

// Brings the ids of all nodes on levels >= level up to date, deepest first. Edges always
// lead to deeper levels, so children are done before their parents.
void refreshIds(Diagram& d, int level) {
  ReducerCache& c = d.cache;
  initCache(c);
  if (c.stale || c.generation == 0 ||
      c.idCount + static_cast<int32_t>(c.dirtyList.size()) > ReducerCache::kMaxIds)
    resetIds(d);
  std::vector<uint16_t>& work = c.work;
  work.clear();
  size_t keep = 0;
  for (uint16_t x : c.dirtyList) {
    if (x >= 1 && x < d.nodeSlots && levelOf(x) >= level)
      work.push_back(x);
    else
      c.dirtyList[keep++] = x;
  }
  c.dirtyList.resize(keep);
  std::sort(work.begin(), work.end(), std::greater<>());
  for (uint16_t x : work) {
    int16_t code = nodeCode(d, x);
    int32_t lo = -1, hi = -1;
    if (code != node::kYes && code != node::kNo) {
      if (int32_t g = firstAlive(d, d.loEdge[x])) lo = c.sigId[g];
      if (int32_t g = firstAlive(d, d.hiEdge[x])) hi = c.sigId[g];
    }
    c.sigId[x] = uniqueId(c, code, lo, hi);
    c.dirty[x] = 0;
  }
}

void layoutInto(const Diagram& d, int32_t x, HeapTree& codes, NodeLayout& nodes,
                std::vector<int32_t>* filled) {
  codes.fill(0);
  nodes.fill(0);
  if (filled) filled->clear();
  if (x <= 0 || x >= kDiagramSlots) return;
  int32_t maxPos = (2 << d.bits()) - 2;  // positions down to depth n
  if (maxPos > kDiagramSlots - 2) maxPos = kDiagramSlots - 2;
  int32_t queue[kDiagramSlots];
  int head = 0, tail = 0;
  codes[0] = nodeCode(d, x);
  nodes[0] = static_cast<int16_t>(x);
  queue[tail++] = 0;
  while (head < tail) {
    int32_t p = queue[head++];
    if (filled) filled->push_back(p);
    if (codes[p] == node::kYes || codes[p] == node::kNo) continue;
    if (2 * p + 1 > maxPos) continue;
    const int32_t y = nodes[p];
    if (int32_t g = firstAlive(d, d.loEdge[y])) {
      codes[2 * p + 1] = nodeCode(d, g);
      nodes[2 * p + 1] = static_cast<int16_t>(g);
      queue[tail++] = 2 * p + 1;
    }
    if (int32_t g = firstAlive(d, d.hiEdge[y])) {
      codes[2 * p + 2] = nodeCode(d, g);
      nodes[2 * p + 2] = static_cast<int16_t>(g);
      queue[tail++] = 2 * p + 2;
    }
  }
}

// Steps 1 to 4 of a merge: layouts, taking over nodeB's sub-diagram, purge, redundancy.
void mergeSteps(Diagram& d, HeapTree& tree, HeapTree& treein) {
  d.completeTree = false;
  std::vector<int32_t>& filled = d.cache.filled;
  layoutInto(d, d.nodeA, tree, d.treeNode, &filled);
  layoutInto(d, d.nodeB, treein, d.treeinNode, nullptr);
  for (int32_t p : filled) {
    if (p > d.nodeSlots - 2) break;
    int32_t v = d.treeNode[p], x = d.treeinNode[p];
    if (v == 0 || x == 0 || v == x) continue;
    setAlive(d, x, 0);
    setAlive(d, v, 1);
    redirectParents(d, x, v, x);
  }
  purge(d);
  removeRedundant(d);
}

}  // namespace

bool Diagram::hasLo(int32_t i, int32_t j) const {
  return i >= 0 && i < kDiagramSlots && contains(loEdge[i], j);
}
bool Diagram::hasHi(int32_t i, int32_t j) const {
  return i >= 0 && i < kDiagramSlots && contains(hiEdge[i], j);
}

int16_t nodeCode(const Diagram& d, int32_t x) {
  if (d.noLeaf[x]) return node::kNo;
  if (d.yesLeaf[x]) return node::kYes;
  return static_cast<int16_t>(levelOf(x));
}

namespace {

// The complete tree with leaf leafCount+r answering yes(r).
template <class Yes>
void buildFrom(Diagram& d, Yes yes) {
  d.listsFromTopDown = false;
  d.orderColumns.clear();
  for (int32_t x = 0; x < kDiagramSlots; x++) {
    d.alive[x] = d.yesLeaf[x] = d.noLeaf[x] = 0;
    d.loEdge[x].clear();
    d.hiEdge[x].clear();
    d.loParent[x].clear();
    d.hiParent[x].clear();
  }
  for (int32_t i = 1; i < d.leafCount; i++) {
    d.loEdge[i].push_back(static_cast<uint16_t>(2 * i));
    d.hiEdge[i].push_back(static_cast<uint16_t>(2 * i + 1));
    d.loParent[2 * i].push_back(static_cast<uint16_t>(i));
    d.hiParent[2 * i + 1].push_back(static_cast<uint16_t>(i));
  }
  for (int32_t i = 1; i < d.nodeSlots; i++) d.alive[i] = 1;
  for (int32_t r = 0; r < d.leafCount; r++) {
    (yes(r) ? d.yesLeaf : d.noLeaf)[d.leafCount + r] = 1;
  }
  d.completeTree = true;
  forgetReducerState(d);
}

}  // namespace

void buildCompleteTree(Diagram& d, const BitTable& dt) {
  buildFrom(d, [&dt](int32_t r) { return r < dt.rowCapacity() && dt.at(r, 0) != 0; });
}

void buildCompleteTree(Diagram& d, const std::vector<uint8_t>& classes) {
  buildFrom(d, [&classes](int32_t r) {
    return r < static_cast<int32_t>(classes.size()) && classes[r] != 0;
  });
}

void forgetReducerState(Diagram& d) {
  ReducerCache& c = d.cache;
  for (uint16_t x : c.purgeList) c.inPurge[x] = 0;
  for (uint16_t x : c.touchedList) c.inTouched[x] = 0;
  c.purgeList.clear();
  c.touchedList.clear();
  c.stale = true;  // every id is worked out again before the next "Next" reads one
}

void buildLayout(const Diagram& d, int32_t x, HeapTree& codes, NodeLayout& nodes) {
  layoutInto(d, x, codes, nodes, nullptr);
}

bool equivalentPair(Diagram& d, HeapTree& tree, HeapTree& treein) {
  layoutInto(d, d.nodeA, tree, d.treeNode, nullptr);
  layoutInto(d, d.nodeB, treein, d.treeinNode, nullptr);
  return std::equal(tree.begin(), tree.begin() + 255, treein.begin());
}

bool findPair(Diagram& d, int level, HeapTree& tree, HeapTree& treein) {
  d.currentLevel = static_cast<int16_t>(level - 1);
  refreshIds(d, level);
  ReducerCache& c = d.cache;
  if (++c.scanStamp == 0) {
    std::fill(c.seenStamp.begin(), c.seenStamp.end(), 0u);
    c.scanStamp = 1;
  }
  int32_t first = 1 << (level - 1), end = std::min(1 << level, d.nodeSlots);
  int32_t living = 0, last = 0, beforeLast = 0;
  int32_t bestI = 0, bestJ = 0;
  for (int32_t i = first; i < end; i++) {
    if (!d.alive[i]) continue;
    living++;
    beforeLast = last;
    last = i;
    int32_t id = c.sigId[i];
    if (c.seenStamp[id] != c.scanStamp) {
      c.seenStamp[id] = c.scanStamp;
      c.firstOf[id] = i;
      c.secondOf[id] = 0;
    } else if (c.secondOf[id] == 0) {
      c.secondOf[id] = i;
      if (bestI == 0 || c.firstOf[id] < bestI) bestI = c.firstOf[id], bestJ = i;
    }
  }
  bool built = false;
  if (bestI) {
    d.nodeA = bestI, d.nodeB = bestJ;
    equivalentPair(d, tree, treein);
    built = true;
  } else if (living >= 2) {
    d.nodeA = beforeLast, d.nodeB = last;
    equivalentPair(d, tree, treein);
    built = true;
  }
  d.pairFound = bestI != 0;
  if (!d.pairFound) d.nodeA = d.nodeB = 1;
  d.parentNode = 1;
  if (d.pairFound) {
    int32_t best = 0;
    for (uint16_t i : d.hiParent[d.nodeA])
      if (i >= 1 && i < d.nodeA && (best == 0 || i < best) && d.hasLo(i, d.nodeB)) best = i;
    for (uint16_t i : d.loParent[d.nodeA])
      if (i >= 1 && i < d.nodeA && (best == 0 || i < best) && d.hasHi(i, d.nodeB)) best = i;
    d.sharedParent = best != 0;
    if (best) d.parentNode = best;
  }
  return built;
}

bool mergeCase1(Diagram& d, HeapTree& tree, HeapTree& treein) {
  if (!d.pairFound || d.sharedParent) return false;
  mergeSteps(d, tree, treein);
  return true;
}

bool mergeCase0(Diagram& d, HeapTree& tree, HeapTree& treein) {
  if (!d.pairFound || !d.sharedParent) return false;
  mergeSteps(d, tree, treein);
  int32_t p = d.parentNode;
  if (p >= 1 && p < kDiagramSlots) {
    setAlive(d, p, 0);
    redirectParents(d, p, d.nodeA, d.nodeA);
  }
  purge(d);
  removeRedundant(d);
  return true;
}

void countNodes(Diagram& d) {
  d.levelCount.fill(0);
  for (int32_t i = 1; i < d.nodeSlots && i < kDiagramSlots; i++)
    if (d.alive[i]) d.levelCount[levelOf(i) - 1]++;
  d.totalNodes = 0;
  for (int32_t v : d.levelCount) d.totalNodes += v;
}

}  // namespace wb
