/*
 * Turns the living part of the diagram into Graphviz DOT text and writes it to a file. The nodes
 * come first, grouped by level so that each group shares a rank, and the edges follow in ascending
 * order of their source. The text is complete in memory before the file is written, and the
 * diagram is only read.
 */
#include "bench/diagram_export.h"

#include <algorithm>
#include <vector>

namespace wb {

namespace {

std::string nodeId(int32_t i) { return "n" + std::to_string(i); }

// The bench's pen width for edges: 1 pixel for 9 bits, 2 for 8, 3 for 6 and 7.
int edgeWidth(int bits) { return bits >= 9 ? 1 : bits == 8 ? 2 : 3; }

}  // namespace

std::string diagramDot(const Diagram& d) {
  const int bits = d.bits();
  // Keeps every index below within the fixed arrays.
  const int32_t slots = std::min(d.nodeSlots, kDiagramSlots);
  std::string out;
  out += "digraph diagram {\n";
  out += "  // decision diagram of a " + std::to_string(bits) + "-bit function: " +
         "node i has the children 2i (bit 0) and 2i+1 (bit 1) before reduction\n";
  out += "  graph [rankdir=TB, nodesep=0.15, ranksep=0.4];\n";
  out += "  node [shape=circle, fontsize=10, width=0.3, margin=0.02];\n";
  out += "  edge [arrowsize=0.5];\n";

  // Living nodes level by level: one rank per level, as the bench lays them out.
  std::vector<std::vector<int32_t>> byLevel(12);
  // Indexed by the level itself, so entry 0 stays empty.
  for (int32_t i = 1; i < slots; i++)
    if (d.alive[i]) byLevel[levelOf(i)].push_back(i);
  for (int level = 1; level < static_cast<int>(byLevel.size()); level++) {
    if (byLevel[level].empty()) continue;
    // The newline is required: it ends the DOT comment, which would otherwise swallow the first
    // node.
    out += "  { rank=same; // level " + std::to_string(level) + "\n";
    for (int32_t i : byLevel[level]) {
      out += "    " + nodeId(i) + " [";
      if (d.yesLeaf[i]) {
        out += "shape=box, label=\"YES\\n" + std::to_string(i) + "\", color=green, fontcolor=green";
      } else if (d.noLeaf[i]) {
        out += "shape=box, label=\"NO\\n" + std::to_string(i) + "\", color=red, fontcolor=red";
      } else {
        // Column 0 holds the class, so table column c is bit c - 1. Without an entry in
        // orderColumns the bench's own order applies: level 1 of a 6-bit diagram tests bit 5.
        out += "label=\"" + std::to_string(i) + "\\nL" + std::to_string(level) + " b" +
               std::to_string(level <= static_cast<int>(d.orderColumns.size())
                                  ? d.orderColumns[level - 1] - 1
                                  : testedBit(level, bits)) +
               "\"";
      }
      out += "];\n";
    }
    out += "  }\n";
  }

  // Edges between living nodes: the 0-edge red before the 1-edge green.
  const std::string width = std::to_string(edgeWidth(bits));
  for (int32_t i = 1; i < slots; i++) {
    if (!d.alive[i]) continue;
    // The range test must come before the alive lookup. Edges to dead nodes are left out because
    // Graphviz creates a node for any name an edge mentions, which would add nodes the diagram no
    // longer has.
    for (uint16_t j : d.loEdge[i])
      if (j < slots && d.alive[j])
        out += "  " + nodeId(i) + " -> " + nodeId(j) +
               " [color=red, label=\"0\", penwidth=" + width + "];\n";
    for (uint16_t j : d.hiEdge[i])
      if (j < slots && d.alive[j])
        out += "  " + nodeId(i) + " -> " + nodeId(j) +
               " [color=green, label=\"1\", penwidth=" + width + "];\n";
  }
  out += "}\n";
  return out;
}

FileStatus exportDiagramDot(const Diagram& d, const std::string& path) {
  return files::writeText(path, diagramDot(d));
}

}  // namespace wb
