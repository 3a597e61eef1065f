// Heap trees exported as Graphviz DOT, slot for slot.
#include "trees/tree_export.h"

#include <gtest/gtest.h>

#include <set>

#include "support/graphviz.h"
#include "support/work_dir.h"

namespace wb {
namespace {

HeapTree treeOf(std::initializer_list<std::pair<int, int16_t>> slots) {
  HeapTree t{};
  for (auto [h, code] : slots) t[h] = code;
  return t;
}

TEST(HeapLevel, SlotsOfEachLevel) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {6, 2}, {7, 3}, {1022, 9}, {1023, 10}};
  for (auto [h, level] : cases) EXPECT_EQ(heapLevel(h), level) << h;
}

// The example tree "4": nodes for the nine filled slots, the 0-edge of a slot to
// 2h+1 in red and its 1-edge to 2h+2 in green, leaves as "Y"/"N" boxes.
TEST(TreeExport, ExampleTreeSlotForSlot) {
  const HeapTree t = treeOf({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 10000}, {5, -10000},
                             {6, 10000}, {7, 10000}, {8, -10000}});
  const std::string dot = heapTreeDot(t, "treein");
  const char* expected[] = {
      "s0 [label=\"1\\n0\"]",
      "s3 [label=\"4\\n3\"]",
      "s4 [shape=box, label=\"Y\\n4\"",
      "s5 [shape=box, label=\"N\\n5\"",
      "s0 -> s1 [color=red, label=\"0\"]",
      "s0 -> s2 [color=green, label=\"1\"]",
      "s3 -> s7 [color=red",
      "s3 -> s8 [color=green",
  };
  for (const char* e : expected) EXPECT_NE(dot.find(e), std::string::npos) << e << "\n" << dot;
  // Leaves have no children, so the tree has exactly nine nodes and eight edges.
  size_t arrows = 0;
  for (size_t at = dot.find("->"); at != std::string::npos; at = dot.find("->", at + 1)) arrows++;
  EXPECT_EQ(arrows, 8u);
  EXPECT_EQ(dot.find("s9 "), std::string::npos);
}

class TreeExportRendered : public WorkDirTest {};

// Any content of the 1024 slots (columns in every slot, leaves with filled slots
// under them, pending and stray negative codes, the last level with no room for
// children) renders: one node per filled slot, edges only from inner slots to filled
// slots inside the array.
TEST_F(TreeExportRendered, EveryFilledSlotIsOneNodeAndEdgesStayInTheArray) {
  if (!graphviz::haveDot()) GTEST_SKIP() << graphviz::kNoDot;
  HeapTree full{};
  for (int h = 0; h < NBRANC; h++) full[h] = static_cast<int16_t>(1 + h % 12);
  HeapTree mixed{};
  for (int h = 0; h < NBRANC; h++) {
    const int16_t codes[] = {3, 10000, -10000, 11111, 0, -7, 12};
    mixed[h] = codes[(h * 5 + 1) % 7];
  }
  for (const HeapTree* t : {&full, &mixed}) {
    ASSERT_TRUE(exportHeapTreeDot(*t, "tree", "t.dot").ok());
    const auto g = graphviz::renderDot("t.dot");
    ASSERT_TRUE(g.ok);
    size_t filled = 0, edgesExpected = 0;
    for (int h = 0; h < NBRANC; h++) {
      filled += (*t)[h] != 0;
      const int16_t c = (*t)[h];
      if (c > 0 && c != 10000 && c != 11111)
        for (int child : {2 * h + 1, 2 * h + 2}) edgesExpected += child < NBRANC && (*t)[child] != 0;
    }
    EXPECT_EQ(g.nodeLabel.size(), filled);
    EXPECT_EQ(g.edges.size(), edgesExpected);
    for (const auto& e : g.edges) {
      const int from = std::stoi(e.from.substr(1)), to = std::stoi(e.to.substr(1));
      EXPECT_TRUE(to == 2 * from + 1 ? e.color == "red" : to == 2 * from + 2 && e.color == "green")
          << e.from << " -> " << e.to << " " << e.color;
    }
  }
}

}  // namespace
}  // namespace wb
