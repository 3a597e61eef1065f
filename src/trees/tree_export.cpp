/*
 * Writes a heap tree as a DOT graph, as JSON or as indented text, and reads the last two back. A
 * slot number alone fixes a node's place, as slot h has the children 2h+1 and 2h+2. For JSON and
 * text, slotRows counts the table rows reaching each slot, collect lists the nodes met from the
 * root, and the writers format that list; the counts must come from the same tree. The DOT writer
 * scans the array directly and so also draws codes the walk does not reach. The readers restore
 * codes, not row counts.
 */
#include "trees/tree_export.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace wb {

namespace {

std::string slotId(int h) { return "s" + std::to_string(h); }

// A code that tests a column and so has children.
bool innerCode(int16_t code) { return code > 0 && code != node::kYes && code != node::kPending; }

}  // namespace

// This is the floor of log2(h + 1): slot 6 gives bit_width(7) - 1 = 2 and slot 7 gives
// bit_width(8) - 1 = 3.
int heapLevel(int h) { return h < 0 ? 0 : std::bit_width(static_cast<unsigned>(h) + 1) - 1; }

std::string heapTreeDot(const HeapTree& tree, const std::string& name) {
  std::string out = "digraph \"" + name + "\" {\n";
  out += "  // heap order: slot h has the children 2h+1 (column 0) and 2h+2 (column 1)\n";
  out += "  graph [rankdir=TB, nodesep=0.15, ranksep=0.4];\n";
  out += "  node [shape=circle, fontsize=10, width=0.3, margin=0.02];\n";
  out += "  edge [arrowsize=0.5];\n";
  // With 1024 slots the last one, 1023, is alone on level 10, so there are eleven levels and the
  // bound on `last` cuts the final one short.
  const int levels = heapLevel(NBRANC - 1) + 1;
  for (int level = 0; level < levels; level++) {
    const int first = (1 << level) - 1;
    const int last = std::min(NBRANC, (2 << level) - 1);
    bool opened = false;
    for (int h = first; h < last; h++) {
      const int16_t code = tree[h];
      if (code == node::kNone) continue;
      // The group is opened at the first used slot, so an empty level writes nothing.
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
    // A code stored below a leaf or a pending slot is drawn as a node but gets no edge from it.
    if (!innerCode(tree[h])) continue;
    const int no = 2 * h + 1, yes = 2 * h + 2;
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

namespace wb {

namespace {

// Some slot below h holds a code.
bool codeBelow(const HeapTree& tree, int h) {
  // Each pass covers one level of the subtree: below slot 1 these are slots 3 to 4, then 7 to 10.
  for (int first = 2 * h + 1, width = 2; first < NBRANC; first = 2 * first + 1, width *= 2)
    for (int k = first; k < first + width && k < NBRANC; k++)
      if (tree[k] != node::kNone) return true;
  return false;
}

// A slot holding 0 tests column 0 on the walk; it counts as a node only when something
// lies below it (a walk through slots that all hold 0 leaves the tree and answers 0).
bool isInner(const HeapTree& tree, int h, int32_t RAZz) {
  const int16_t code = tree[h];
  if (code < 0 || code >= RAZz || code == node::kPending || code == node::kYes) return false;
  // From slot 511 on the children do not both fit (2 * 511 + 2 = 1024), so a column code there is
  // listed as "other".
  if (2 * h + 2 >= NBRANC) return false;
  return code != 0 || codeBelow(tree, h);
}

// Adds a node, then its whole 0 side, then its 1 side; heapTreeText depends on this order. Only
// inner nodes are given a column here, and the writers test column >= 0 to tell them from end
// nodes. Since isInner refuses slots without room for two children, the recursion reaches ten
// levels at most.
void collect(const HeapTree& tree, int h, int32_t RAZz, const SlotRows& counts,
             std::vector<ExportNode>& out) {
  ExportNode n;
  n.slot = h;
  n.level = heapLevel(h);
  n.code = tree[h];
  n.rows = counts.rows[h];
  n.positives = counts.positives[h];
  if (isInner(tree, h, RAZz)) {
    n.kind = "inner";
    n.column = n.code;
    out.push_back(n);
    collect(tree, 2 * h + 1, RAZz, counts, out);
    collect(tree, 2 * h + 2, RAZz, counts, out);
    return;
  }
  if (n.code == node::kYes || n.code == node::kNo) {
    n.kind = "leaf";
    n.answer = n.code == node::kYes;
  } else if (n.code == node::kPending) {
    n.kind = "pending";
  } else if (n.code == node::kNone) {
    n.kind = "empty";
  } else {
    // What remains is a column at or above RAZz, a negative code that is no leaf, or a column in a
    // slot without room for children. The code is written out so that the readers can restore it.
    n.kind = "other";
  }
  out.push_back(n);
}

std::string countsText(const ExportNode& n) {
  return " [rows " + std::to_string(n.rows) + ", class 1: " + std::to_string(n.positives) + "]";
}

// The integer after "\"key\":" inside [from, to) of text; false when absent.
bool intField(const std::string& text, size_t from, size_t to, const std::string& key,
              long& value) {
  // The quotes belong to the search, so "id" cannot match inside a longer key.
  const std::string quoted = "\"" + key + "\"";
  size_t at = text.find(quoted, from);
  if (at == std::string::npos || at >= to) return false;
  at = text.find(':', at + quoted.size());
  if (at == std::string::npos || at >= to) return false;
  // Skipping '[' as well lets an array yield its first element: "children": [5, 6] gives 5.
  at++;
  while (at < to && (text[at] == ' ' || text[at] == '[')) at++;
  char* end = nullptr;
  value = std::strtol(text.c_str() + at, &end, 10);
  // When there are no digits strtol leaves end at its start, and the field counts as absent.
  return end != text.c_str() + at;
}

bool stringField(const std::string& text, size_t from, size_t to, const std::string& key,
                 std::string& value) {
  const std::string quoted = "\"" + key + "\"";
  size_t at = text.find(quoted, from);
  if (at == std::string::npos || at >= to) return false;
  // If the colon is missing the inner search gives npos, and the outer search from there finds
  // nothing either, so one test covers both cases.
  at = text.find('"', text.find(':', at + quoted.size()));
  if (at == std::string::npos || at >= to) return false;
  const size_t end = text.find('"', at + 1);
  if (end == std::string::npos || end >= to) return false;
  value = text.substr(at + 1, end - at - 1);
  return true;
}

std::string jsonName(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    // The cast keeps bytes above 0x7F, which a signed char would present as negative and so drop
    // as control characters.
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out;
}

}  // namespace

// Walks every row from the root and counts it at each slot on the way, so slot 0 gets all nrows. A
// slot holding 0 does not end the walk but tests column 0. If the root tests column 3, a row with
// 1 there is counted at slot 0 and then at slot 2.
SlotRows slotRows(const HeapTree& tree, const uint8_t* cells, int32_t stride, int32_t nrows,
                  int32_t RAZz) {
  SlotRows s;
  for (int32_t r = 0; r < nrows; r++) {
    const uint8_t* bits = cells + static_cast<size_t>(r) * stride;
    const bool positive = bits[0] != 0;
    int32_t n = 0;
    // Each step more than doubles n, so a row leaves the array after eleven slots at most, long
    // before the step cap.
    for (int step = 0; step < 10000 && n < NBRANC; step++) {
      s.rows[n]++;
      s.positives[n] += positive;
      const int32_t v = tree[n];
      if (v == node::kYes || v == node::kNo || v < 0 || v >= RAZz || v == node::kPending) break;
      // A column below RAZz but past the stride has no byte in the row and reads as 0.
      n = (v < stride ? bits[v] : 0) == 0 ? 2 * n + 1 : 2 * n + 2;
    }
  }
  return s;
}

std::vector<ExportNode> exportNodes(const HeapTree& tree, int32_t RAZz, const SlotRows& counts) {
  std::vector<ExportNode> out;
  // Even an empty tree yields one node, the root with kind "empty", so the written forms always
  // hold the node that the readers insist on.
  collect(tree, 0, RAZz, counts, out);
  return out;
}

std::string heapTreeJson(const HeapTree& tree, const std::string& name, int32_t RAZz,
                         const SlotRows& counts) {
  std::string out = "{\n  \"tree\": \"" + jsonName(name) +
                    "\",\n  \"columns\": " + std::to_string(RAZz) + ",\n  \"nodes\": [";
  const std::vector<ExportNode> nodes = exportNodes(tree, RAZz, counts);
  for (size_t k = 0; k < nodes.size(); k++) {
    const ExportNode& n = nodes[k];
    out += k ? ",\n    {" : "\n    {";
    // Node objects hold no inner braces, because readHeapTreeJson takes the first '}' after a '{'
    // as the end of the node.
    out += "\"id\": " + std::to_string(n.slot) + ", \"level\": " + std::to_string(n.level) +
           ", \"kind\": \"" + n.kind + "\", \"code\": " + std::to_string(n.code);
    if (n.column >= 0)
      out += ", \"column\": " + std::to_string(n.column) + ", \"children\": [" +
             std::to_string(2 * n.slot + 1) + ", " + std::to_string(2 * n.slot + 2) + "]";
    else
      out += ", \"answer\": " + std::to_string(n.answer);
    out += ", \"rows\": " + std::to_string(n.rows) +
           ", \"positives\": " + std::to_string(n.positives) + "}";
  }
  out += "\n  ]\n}\n";
  return out;
}

std::string heapTreeText(const HeapTree& tree, int32_t RAZz, const SlotRows& counts) {
  const std::vector<ExportNode> nodes = exportNodes(tree, RAZz, counts);
  std::string out;
  // Walk order visits a node's 0 side whole before its 1 side: the "> 0.50" line of an
  // inner node comes right before its 1 child.
  for (const ExportNode& n : nodes) {
    const int parent = n.slot > 0 ? (n.slot - 1) / 2 : -1;
    // An even slot above 0 is a 1 child. Its parent is an inner node, since collect descends from
    // no other, so tree[parent] is a column number.
    if (parent >= 0 && n.slot == 2 * parent + 2) {
      std::string indent;
      for (int d = 0; d < heapLevel(parent); d++) indent += "|   ";
      out += indent + "|--- x" + std::to_string(tree[parent]) + " >  0.50\n";
    }
    std::string indent;
    for (int d = 0; d < n.level; d++) indent += "|   ";
    if (n.column >= 0) {
      // The threshold 0.50 separates the cell values: 0 falls on this side and 1 on the other.
      out += indent + "|--- x" + std::to_string(n.column) + " <= 0.50\n";
      continue;
    }
    out += indent + "|--- class: " + std::to_string(n.answer);
    if (std::string(n.kind) == "pending") out += " (pending)";
    if (std::string(n.kind) == "empty") out += " (empty)";
    if (std::string(n.kind) == "other") out += " (code " + std::to_string(n.code) + ")";
    out += countsText(n) + "\n";
  }
  return out;
}

// The tree is cleared before any check, so a false return leaves it empty or partly filled. Slots
// that no node names stay empty, and a repeated id keeps the later node.
bool readHeapTreeJson(const std::string& text, HeapTree& tree, std::string& error) {
  tree.fill(node::kNone);
  // Starting at "nodes" passes the outer brace of the document, which would otherwise be taken for
  // the first node.
  size_t at = text.find("\"nodes\"");
  if (at == std::string::npos) {
    error = "no \"nodes\"";
    return false;
  }
  int count = 0;
  while ((at = text.find('{', at)) != std::string::npos) {
    const size_t end = text.find('}', at);
    if (end == std::string::npos) {
      error = "a node is not closed";
      return false;
    }
    long id = 0, code = 0, column = 0, answer = 0;
    std::string kind;
    if (!intField(text, at, end, "id", id) || id < 0 || id >= NBRANC ||
        !stringField(text, at, end, "kind", kind)) {
      error = "node " + std::to_string(count) + ": no valid \"id\" and \"kind\"";
      return false;
    }
    if (kind == "inner") {
      long zero = 0;
      // A column must stay below kYes so that it cannot be mistaken for that leaf code. The
      // children are not stored, only checked against the id: node 2 must name 5 first.
      if (!intField(text, at, end, "column", column) || column < 0 || column >= node::kYes ||
          !intField(text, at, end, "children", zero) || zero != 2 * id + 1) {
        error = "node " + std::to_string(id) + ": an inner node needs its column and children";
        return false;
      }
      tree[id] = static_cast<int16_t>(column);
    } else if (kind == "leaf") {
      if (!intField(text, at, end, "answer", answer)) {
        error = "node " + std::to_string(id) + ": a leaf needs its answer";
        return false;
      }
      tree[id] = answer ? node::kYes : node::kNo;
    } else if (kind == "pending") {
      tree[id] = node::kPending;
    } else if (kind == "empty") {
      tree[id] = node::kNone;
    } else if (kind == "other" && intField(text, at, end, "code", code) && code >= INT16_MIN &&
               code <= INT16_MAX) {
      tree[id] = static_cast<int16_t>(code);
    } else {
      error = "node " + std::to_string(id) + ": unknown kind \"" + kind + "\"";
      return false;
    }
    count++;
    at = end + 1;
  }
  if (count == 0) {
    error = "no nodes";
    return false;
  }
  return true;
}

// The indentation gives the depth, and slotAt[d] the slot that a line at depth d describes. "x3 <=
// 0.50" at depth 0 fills slot 0 and sets slotAt[1] = 1, so a class line at depth 1 fills slot 1;
// "x3 >  0.50" then sets slotAt[1] = 2 for the 1 side. A false return can leave the tree partly
// filled.
bool readHeapTreeText(const std::string& text, HeapTree& tree, std::string& error) {
  tree.fill(node::kNone);
  std::array<int, 12> slotAt{};  // the slot each depth describes now
  slotAt[0] = 0;
  size_t pos = 0;
  int lineNo = 0, nodes = 0;
  int openDepth = 0;  // the deepest level a line may describe now
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    lineNo++;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    int depth = 0;
    // Each match moves `at` over four characters that exist, so it never passes the end of the
    // line, where compare would throw.
    size_t at = 0;
    while (line.compare(at, 4, "|   ") == 0) depth++, at += 4;
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(lineNo) + ": " + what;
      return false;
    };
    // The depth limit keeps depth + 1 inside the twelve entries of slotAt.
    if (line.compare(at, 5, "|--- ") != 0 || depth >= 11) return fail("not a tree line");
    at += 5;
    const int slot = slotAt[depth];
    if (slot >= NBRANC) return fail("deeper than the tree's slots");
    // A level opens only through a test one level above, so a slotAt entry left over from a
    // finished deeper branch is not used.
    if (depth > openDepth) return fail("a node under no test");
    int column = 0, answer = 0, used = 0;
    const char* body = line.c_str() + at;
    // %n stores the length read without adding to the result, so 1 means a column was found. The
    // rest of the line must then match a condition exactly, with both spaces after '>'.
    const bool test = std::sscanf(body, "x%d%n", &column, &used) == 1;
    const std::string cond = test ? std::string(body + used) : std::string();
    if (test && cond == " <= 0.50") {
      if (column < 0 || column >= node::kYes) return fail("column out of range");
      tree[slot] = static_cast<int16_t>(column);
      slotAt[depth + 1] = 2 * slot + 1;
      openDepth = depth + 1;
      nodes++;
    } else if (test && cond == " >  0.50") {
      // Deeper lines change only deeper entries of slotAt, so this slot is still the node whose 0
      // side has just ended, and its column must agree.
      if (tree[slot] != column) return fail("the 1 side of a column not tested here");
      slotAt[depth + 1] = 2 * slot + 2;
      openDepth = depth + 1;
    } else if (std::sscanf(body, "class: %d", &answer) == 1) {
      // An end node closes the levels below it; the next line must be at this depth or a shallower
      // one.
      openDepth = depth;
      const std::string tail = line.substr(at);
      int code = 0;
      // The markers are tested before the answer, because pending, empty and other nodes also
      // print a class number.
      if (tail.find("(pending)") != std::string::npos)
        tree[slot] = node::kPending;
      else if (tail.find("(empty)") != std::string::npos)
        tree[slot] = node::kNone;
      else if (size_t c = tail.find("(code ");
               c != std::string::npos && std::sscanf(tail.c_str() + c, "(code %d)", &code) == 1)
        tree[slot] = static_cast<int16_t>(code);
      else
        tree[slot] = answer ? node::kYes : node::kNo;
      nodes++;
    } else {
      return fail("neither a test nor a class");
    }
  }
  if (nodes == 0) {
    error = "no nodes";
    return false;
  }
  return true;
}

}  // namespace wb
