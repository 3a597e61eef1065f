/*
 * Builds Graphviz DOT text for a heap-ordered tree in two passes over the slots and hands it on
 * for writing. The first pass declares the nodes level by level, the second adds the edges. Both
 * leave out empty slots, so an edge is drawn only towards a child that the first pass declared.
 */
#include "trees/tree_export.h"

#include <bit>
#include <algorithm>
#include <vector>

namespace wb {

namespace {

std::string slotId(int h) { return "s" + std::to_string(h); }

// A code that tests a column and so has children.
bool innerCode(int16_t code) { return code > 0 && code != node::kYes && code != node::kPending; }

}  // namespace

// Slots 3 to 6 become 4 to 7 after adding one, all three bits wide, which gives level 2. A
// negative slot counts as level 0.
int heapLevel(int h) { return h < 0 ? 0 : std::bit_width(static_cast<unsigned>(h) + 1) - 1; }

std::string heapTreeDot(const HeapTree& tree, const std::string& name) {
  std::string out = "digraph \"" + name + "\" {\n";
  out += "  // heap order: slot h has the children 2h+1 (column 0) and 2h+2 (column 1)\n";
  out += "  graph [rankdir=TB, nodesep=0.15, ranksep=0.4];\n";
  out += "  node [shape=circle, fontsize=10, width=0.3, margin=0.02];\n";
  out += "  edge [arrowsize=0.5];\n";
  const int levels = heapLevel(NBRANC - 1) + 1;
  for (int level = 0; level < levels; level++) {
    const int first = (1 << level) - 1;
    // The end is exclusive and cut to NBRANC, because the 1024 slots fill levels 0 to 9 and leave
    // slot 1023 alone on level 10.
    const int last = std::min(NBRANC, (2 << level) - 1);
    bool opened = false;
    for (int h = first; h < last; h++) {
      const int16_t code = tree[h];
      if (code == node::kNone) continue;
      // Opening the group at the first used slot keeps empty levels out of the text; the closing
      // brace depends on the same flag.
      if (!opened) {
        out += "  { rank=same; // level " + std::to_string(level) + "\n";
        opened = true;
      }
      out += "    " + slotId(h) + " [";
      if (code == node::kYes)
        out += "shape=box, label=\"Y\\n" + std::to_string(h) + "\", color=green, fontcolor=green";
      else if (code == node::kNo)
        out += "shape=box, label=\"N\\n" + std::to_string(h) + "\", color=red, fontcolor=red";
      else if (code == node::kPending)
        out += "shape=box, style=dashed, label=\"pending\\n" + std::to_string(h) + "\"";
      else
        out += "label=\"" + std::to_string(code) + "\\n" + std::to_string(h) + "\"";
      out += "];\n";
    }
    if (opened) out += "  }\n";
  }
  for (int h = 0; h < NBRANC; h++) {
    // Leaves and pending slots send no edges, even if their child slots still hold codes.
    if (!innerCode(tree[h])) continue;
    const int no = 2 * h + 1, yes = 2 * h + 2;
    // The bound is tested before the read: slot 511 has child 1023 but no child 1024.
    if (no < NBRANC && tree[no] != node::kNone)
      out += "  " + slotId(h) + " -> " + slotId(no) + " [color=red, label=\"0\"];\n";
    if (yes < NBRANC && tree[yes] != node::kNone)
      out += "  " + slotId(h) + " -> " + slotId(yes) + " [color=green, label=\"1\"];\n";
  }
  out += "}\n";
  return out;
}

FileStatus exportHeapTreeDot(const HeapTree& tree, const std::string& name,
                             const std::string& path) {
  return files::writeText(path, heapTreeDot(tree, name));
}

}  // namespace wb
