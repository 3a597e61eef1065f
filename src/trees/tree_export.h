#pragma once
#include <array>
#include <string>
#include <vector>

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

namespace wb {

// Rows of a table that reach each slot of a heap tree on the walk that answers them
// (heapTreeAnswer's walk), and how many of them are of class 1.
struct SlotRows {
  std::array<int32_t, NBRANC> rows{}, positives{};
};
SlotRows slotRows(const HeapTree& tree, const uint8_t* cells, int32_t stride, int32_t nrows,
                  int32_t RAZz);

// The nodes of a heap tree reachable from its root, as the answering walk sees them:
// a slot with a column below RAZz (0 included, when a child slot holds a code) is an
// inner node with the children 2h+1 (the column's bit 0) and 2h+2 (bit 1); a leaf
// answers 1 or 0; a pending node (11111), an empty slot (0 with two empty children),
// any other code and an inner node whose children lie past the slots answer 0.
struct ExportNode {
  int slot = 0;
  int level = 0;
  int16_t code = 0;
  int column = -1;        // inner nodes: the column tested
  int answer = 0;         // leaves: the class answered
  const char* kind = "";  // "inner", "leaf", "pending", "empty" or "other"
  int32_t rows = 0, positives = 0;
};
std::vector<ExportNode> exportNodes(const HeapTree& tree, int32_t RAZz, const SlotRows& counts);

// The tree as JSON: {"tree": name, "columns": RAZz, "nodes": [...]}, one object a node
// in walk order (root first, the 0 side before the 1 side): "id" (its slot), "level",
// "kind", "code", "column" and "children" [id of the 0 side, id of the 1 side] for an
// inner node, "answer" for the others, "rows" and "positives" (the table's rows that
// reach it and those of class 1).
std::string heapTreeJson(const HeapTree& tree, const std::string& name, int32_t RAZz,
                         const SlotRows& counts);
// The tree as indented text in the manner of scikit-learn's export_text: for an inner
// node testing column c, "|--- xc <= 0.50" over its 0 side and "|--- xc >  0.50" over
// its 1 side, each level indented by "|   "; a leaf "|--- class: 1", a pending node
// "|--- class: 0 (pending)", an empty slot "|--- class: 0 (empty)", any other code
// "|--- class: 0 (code N)"; each leaf line ends with its row counts
// " [rows R, class 1: P]".
std::string heapTreeText(const HeapTree& tree, int32_t RAZz, const SlotRows& counts);

// Reads the two forms back into a heap tree (every slot not named 0). False, with the
// tree unspecified and the fault in `error`, for text that is not such a tree.
bool readHeapTreeJson(const std::string& text, HeapTree& tree, std::string& error);
bool readHeapTreeText(const std::string& text, HeapTree& tree, std::string& error);

}  // namespace wb
