/*
 * Keeps a decision diagram as two plain edge matrices and reduces it with direct scans over the
 * nodes. After build, d repeats next, which finds two nodes of a level with equal subdiagrams, and
 * case0 or case1, which merge them. Dead nodes are then cleared by purge, and nodes with both
 * edges on one target by redundancy. Nodes are numbered like a heap from 1, so a parent has a
 * lower number than its children; the scans for parents rely on that. The table behind the diagram
 * comes from literalTable.
 */
#include "literal_diagram.h"

#include <cstring>

#include "bench/generators.h"
#include "bench/test_bench.h"

namespace wb::literal {

void LiteralDiagram::build(const BitTable& dt) {
  for (int i = 0; i < nodeSlots; i++)
    for (int j = 0; j < nodeSlots; j++) lo(i, j) = hi(i, j) = 0;
  for (int i = 0; i < nodeSlots; i++) yesLeaf[i] = noLeaf[i] = 0;
  // Node 3 gets its 0-edge to 6 and its 1-edge to 7; the leaf of row r is node leafCount + r.
  for (int i = 1; i <= leafCount - 1; i++) lo(i, 2 * i) = 1, hi(i, 2 * i + 1) = 1;
  for (int i = 1; i <= nodeSlots - 1; i++) alive[i] = 1;
  for (int r = 0; r < leafCount; r++) {
    if (dt.at(r, 0) == 0)
      noLeaf[leafCount + r] = 1;
    else
      yesLeaf[leafCount + r] = 1;
  }
}

// Leaf codes lie far outside the range of levels, so a leaf cannot be taken for an inner node.
static int16_t codeOf(const LiteralDiagram& d, int x) {
  if (d.noLeaf[x]) return -10000;
  if (d.yesLeaf[x]) return 10000;
  return static_cast<int16_t>(levelOf(x));
}

// Unfolds the diagram below x into arrays where position p has its children at 2p + 1 and 2p + 2.
// A shared node appears once for each path to it, and 0 marks an empty position.
void LiteralDiagram::layout(int32_t x, HeapTree& codes, NodeLayout& nodes) {
  for (int p = 0; p < 1024; p++) codes[p] = 0, nodes[p] = 0;
  nodes[0] = static_cast<int16_t>(x);
  codes[0] = codeOf(*this, x);
  // For 128 slots levelOf gives 8, so n is 6 and the last position is 126, a full tree of seven
  // layers.
  int n = levelOf(nodeSlots) - 2;
  int lastPos = (1 << (n + 1)) - 2;
  for (int p = 0; 2 * p + 2 <= lastPos; p++) {
    int y = nodes[p];
    if (y == 0 || codes[p] == 10000 || codes[p] == -10000) continue;
    for (int g = 1; g <= nodeSlots - 1; g++)
      if (alive[g] && lo(y, g)) {
        nodes[2 * p + 1] = static_cast<int16_t>(g);
        codes[2 * p + 1] = codeOf(*this, g);
        break;
      }
    for (int g = 1; g <= nodeSlots - 1; g++)
      if (alive[g] && hi(y, g)) {
        nodes[2 * p + 2] = static_cast<int16_t>(g);
        codes[2 * p + 2] = codeOf(*this, g);
        break;
      }
  }
}

// Compares codes and not node numbers, so two different nodes match when their levels and leaves
// agree at each position compared.
bool LiteralDiagram::eqeq() {
  layout(nodeA, tree, treeNode);
  layout(nodeB, treein, treeinNode);
  for (int p = 0; p <= 254; p++)
    if (tree[p] != treein[p]) return false;
  return true;
}

void LiteralDiagram::next(int level) {
  currentLevel = static_cast<int16_t>(level - 1);
  pairFound = false;
  for (int i = 1 << (level - 1); i < (1 << level) && !pairFound; i++)
    for (int j = i + 1; j < (1 << level); j++) {
      if (!alive[i] || !alive[j]) continue;
      nodeA = i, nodeB = j;
      if (eqeq()) {
        pairFound = true;
        break;
      }
    }
  if (!pairFound) nodeA = nodeB = 1;
  parentNode = 1;
  if (pairFound) {
    // Reset just when a pair was found. Otherwise the old value remains, so readers must test
    // pairFound as well.
    sharedParent = false;
    for (int i = 1; i < nodeA; i++)
      if ((hi(i, nodeA) && lo(i, nodeB)) || (lo(i, nodeA) && hi(i, nodeB))) {
        parentNode = i;
        sharedParent = true;
        break;
      }
  }
  case0Enabled = pairFound && sharedParent;
  case1Enabled = pairFound && !sharedParent;
}

// Edges into a dead node must be moved to its replacement before this call, because they are wiped
// here with its own edges and leaf marks.
void LiteralDiagram::purge() {
  for (int i = 1; i <= nodeSlots - 1; i++) {
    if (alive[i]) continue;
    for (int j = 1; j <= nodeSlots - 1; j++) {
      lo(i, j) = hi(i, j) = 0;
      lo(j, i) = hi(j, i) = 0;
    }
    yesLeaf[i] = noLeaf[i] = 0;
  }
}

void LiteralDiagram::redundancy() {
  bool removed;
  // Removing a node can leave one of its parents with both edges on the same target. That parent
  // has a lower number and was already passed, so the scan starts again until nothing changes.
  do {
    removed = false;
    for (int i = 1; i <= nodeSlots - 1; i++)
      for (int j = i + 1; j <= nodeSlots - 1; j++) {
        if (alive[i] && alive[j] && hi(i, j) && lo(i, j)) {
          alive[i] = 0;
          for (int k = 1; k <= i - 1; k++) {
            if (hi(k, i)) hi(k, j) = 1;
            if (lo(k, i)) lo(k, j) = 1;
          }
          purge();
          removed = true;
        }
      }
  } while (removed);
}

static void mergeSteps(LiteralDiagram& d) {
  // The layouts left by next may belong to the opposite order, since d can swap the two nodes
  // after the search.
  d.layout(d.nodeA, d.tree, d.treeNode);
  d.layout(d.nodeB, d.treein, d.treeinNode);
  for (int p = 0; p <= d.nodeSlots - 2; p++) {
    int v = d.treeNode[p], x = d.treeinNode[p];
    // An empty position or a node shared by both sides needs no merge. Otherwise x dies and the
    // edges into it move to v.
    if (v == 0 || x == 0 || v == x) continue;
    d.alive[x] = 0;
    d.alive[v] = 1;
    for (int k = 1; k <= x - 1; k++) {
      if (d.hi(k, x)) d.hi(k, v) = 1;
      if (d.lo(k, x)) d.lo(k, v) = 1;
    }
  }
  d.purge();
  d.redundancy();
}

void LiteralDiagram::case1() {
  if (pairFound && !sharedParent) mergeSteps(*this);
  case1Enabled = false;
}

void LiteralDiagram::case0() {
  if (pairFound && sharedParent) {
    mergeSteps(*this);
    // A parent whose two edges meet in one node decides nothing, so it goes too, and edges into it
    // pass to nodeA.
    alive[parentNode] = 0;
    for (int k = 1; k <= nodeA - 1; k++) {
      if (hi(k, parentNode)) hi(k, nodeA) = 1;
      if (lo(k, parentNode)) lo(k, nodeA) = 1;
    }
    purge();
    redundancy();
  }
  case0Enabled = false;
}

void LiteralDiagram::d(int level, Rng& rng) {
  do {
    next(level);
    // One number is drawn in each round, including the last one without a pair, where both nodes
    // are 1 and the swap changes nothing. The draw decides which node survives.
    if (rng.rand() & 1) std::swap(nodeA, nodeB);
    if (sharedParent && pairFound)
      case0();
    else if (pairFound)
      case1();
  } while (pairFound);
  count();
}

void LiteralDiagram::count() {
  levelCount.fill(0);
  for (int i = 1; i <= nodeSlots - 1; i++)
    if (alive[i]) levelCount[levelOf(i) - 1]++;
  totalNodes = 0;
  for (int k = 0; k < 12; k++) totalNodes += levelCount[k];
}

// The edits build on each other in this order: rand1 overwrites the class flipped by flipRow,
// while D0D01 and D1 flip rows 0 and 17 after it.
void literalTable(BitTable& dt, GeneratorState& gen, FileItem item, int bits, int32_t flipRow,
                  const LiteralFunctions& fn, Rng& rng) {
  gen.reverseBits = item == FileItem::N7bitn2711 || item == FileItem::n2711;
  (void)fillGenerator(TestBench::generatorFor(item, bits), dt, gen);
  // A flipRow of -1 means no flip.
  if (flipRow >= 0 && flipRow < 2048) dt.at(flipRow, 0) = dt.at(flipRow, 0) ? 0 : 1;
  if (fn.rand1)
    for (int r = 0; r < dt.nra; r++) dt.at(r, 0) = static_cast<uint8_t>(rng.rand() % 2);
  if (fn.D0D01) dt.at(0, 0) = dt.at(0, 0) ? 0 : 1;
  if (fn.D1) dt.at(17, 0) = dt.at(17, 0) ? 0 : 1;
  // Swaps index bits 1 and 4 but leaves the class in place, so row 2 then reads as index 16.
  if (fn.D2D51)
    for (int r = 0; r < dt.nra; r++) {
      uint8_t t = dt.at(r, 2);
      dt.at(r, 2) = dt.at(r, 5);
      dt.at(r, 5) = t;
    }
}

}  // namespace wb::literal
