#pragma once
#include <string>

#include "bench/diagram.h"
#include "core/binfile.h"

namespace wb {

// The test bench's diagram as a Graphviz DOT graph: one node per living node (its
// number, its level and, for an inner node, the bit of the row index it tests; a leaf
// is a "YES" or "NO" box), the 0-edges red and the 1-edges green as the bench draws
// them, with the bench's pen width for the number of bits, and the nodes of one level
// on one rank. The graph has exactly as many nodes as the diagram has living nodes.
// A diagram built in another order of the bits (orderColumns) names the bits it tests.
std::string diagramDot(const Diagram& d);

// The bit of the row index that an inner node on `level` of an n-bit diagram tests:
// the root tests the most significant bit n-1, level n tests bit 0.
inline int testedBit(int level, int bits) { return bits - level; }

// Writes diagramDot(d) to path as a whole new file (the old file stays when the
// write fails).
FileStatus exportDiagramDot(const Diagram& d, const std::string& path);

}  // namespace wb
