#pragma once
#include <string>

#include "core/binfile.h"
#include "core/tree_codes.h"

namespace wb {

// A heap-ordered tree as a Graphviz DOT graph, slot for slot: one node per slot that
// holds a code (its slot, its level and the tested column, "Y" or "N" for a leaf,
// "pending" for 11111), and from every inner node an edge to each child slot that
// holds a code: slot 2h+1 for a 0 in the column (red, "0"), slot 2h+2 for a 1 (green,
// "1"). Slots of one level share a rank. Nothing outside the 1024 slots is read.
std::string heapTreeDot(const HeapTree& tree, const std::string& name);

// The level of slot h of a heap tree: 0 for the root, 1 for slots 1-2, 2 for 3-6, ...
int heapLevel(int h);

// Writes heapTreeDot(tree, name) to path as a whole new file (the old file stays when
// the write fails).
FileStatus exportHeapTreeDot(const HeapTree& tree, const std::string& name,
                             const std::string& path);

}  // namespace wb
