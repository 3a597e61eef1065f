#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "bench/diagram.h"
#include "bench/generators.h"
#include "bittable/bit_table.h"
#include "core/rng.h"
#include "core/tree_codes.h"

namespace wb::literal {

// The reduction exactly as the text words it, over two 1024 x 1024 edge matrices and
// full scans: the reference the fast reducer is checked against. Slow on purpose.
struct LiteralDiagram {
  int32_t nodeSlots = 128;
  int32_t leafCount = 64;
  std::vector<uint8_t> loEdge = std::vector<uint8_t>(1024 * 1024, 0);
  std::vector<uint8_t> hiEdge = std::vector<uint8_t>(1024 * 1024, 0);
  std::array<uint8_t, 1024> alive{}, yesLeaf{}, noLeaf{};
  int32_t nodeA = 2, nodeB = 3, parentNode = 1;
  bool pairFound = false, sharedParent = false;
  HeapTree tree{}, treein{};
  NodeLayout treeNode{}, treeinNode{};
  std::array<int32_t, 12> levelCount{};
  int32_t totalNodes = 0;
  int16_t currentLevel = 0;
  bool case0Enabled = true, case1Enabled = true;

  uint8_t& lo(int i, int j) { return loEdge[static_cast<size_t>(i) * 1024 + j]; }
  uint8_t& hi(int i, int j) { return hiEdge[static_cast<size_t>(i) * 1024 + j]; }

  void build(const BitTable& dt);  // step 5 of a rebuild
  void layout(int32_t x, HeapTree& codes, NodeLayout& nodes);
  bool eqeq();
  void next(int level);
  void purge();
  void redundancy();
  void case1();
  void case0();
  void d(int level, Rng& rng);
  void count();
};

// The steps of a rebuild before the tree: generator, flip, Functions items.
struct LiteralFunctions {
  bool rand1 = false, D0D01 = false, D1 = false, D2D51 = false;
};
void literalTable(BitTable& dt, GeneratorState& gen, FileItem item, int bits, int32_t flipRow,
                  const LiteralFunctions& fn, Rng& rng);

}  // namespace wb::literal
