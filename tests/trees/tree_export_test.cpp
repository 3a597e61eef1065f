// Heap trees exported as Graphviz DOT, slot for slot.
#include "trees/tree_export.h"

#include <gtest/gtest.h>

#include <set>

#include "bittable/analysis_fixtures.h"
#include "support/graphviz.h"
#include "support/work_dir.h"
#include "trees/tree_growing.h"
#include "trees/tree_view.h"

namespace wb {
namespace {

HeapTree treeOf(std::initializer_list<std::pair<int, int16_t>> slots) {
  HeapTree t{};
  for (auto [h, code] : slots) t[h] = code;
  return t;
}

TEST(HeapLevel, SlotsOfEachLevel) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1},    {3, 2},
                                       {6, 2}, {7, 3}, {1022, 9}, {1023, 10}};
  for (auto [h, level] : cases) EXPECT_EQ(heapLevel(h), level) << h;
}

// The example tree "4": nodes for the nine filled slots, the 0-edge of a slot to
// 2h+1 in red and its 1-edge to 2h+2 in green, leaves as "Y"/"N" boxes.
TEST(TreeExport, ExampleTreeSlotForSlot) {
  const HeapTree t = treeOf({{0, 1},
                             {1, 2},
                             {2, 3},
                             {3, 4},
                             {4, 10000},
                             {5, -10000},
                             {6, 10000},
                             {7, 10000},
                             {8, -10000}});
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
        for (int child : {2 * h + 1, 2 * h + 2})
          edgesExpected += child < NBRANC && (*t)[child] != 0;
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

// The slots the answering walk can reach: read back, the JSON and text forms must
// give the same codes there and 0 everywhere else.
HeapTree reachable(const HeapTree& t, int32_t RAZz) {
  HeapTree out{};
  for (const ExportNode& n : exportNodes(t, RAZz, SlotRows{})) out[n.slot] = t[n.slot];
  return out;
}

// Decoded trees (pending nodes and column-0 splits among them), every example tree and
// hand-made trees with odd codes and empty slots: both forms read back into the tree,
// and the row counts they carry are those of the rows reaching each node.
TEST(TreeExport, JsonAndTextReadBackIntoTheSameTree) {
  struct Case {
    std::string name;
    HeapTree tree;
    int32_t RAZz;
  };
  std::vector<Case> cases;
  testing_tables::TestRng rng(9);
  BitTable dt = testing_tables::randomTable(rng, 300, 8);
  for (int32_t r = 0; r < 300; r++)
    if (rng() % 3) dt.at(r, 0) = dt.at(r, 1) ^ dt.at(r, 4);
  for (int32_t NLEV : {2, 5, 9}) {
    Correlation an;
    std::vector<int32_t> iVER(16, 0);
    auto dec = std::make_unique<TreeDecoding>();
    HeapTree t{};
    decodeTree(dt, an, iVER, NLEV, t, *dec, DecodeOptions{.majorityLeaves = NLEV == 5});
    cases.push_back({"decoded " + std::to_string(NLEV), t, 8});
  }
  BitTable narrow;
  narrow.RAZz = 2;
  narrow.nra = 6;
  for (int32_t r = 0; r < 6; r++) narrow.at(r, 0) = r % 3 == 0, narrow.at(r, 1) = r & 1;
  {
    Correlation an;
    std::vector<int32_t> iVER(16, 0);
    auto dec = std::make_unique<TreeDecoding>();
    HeapTree t{};
    decodeTree(narrow, an, iVER, 3, t, *dec);  // column-0 splits below the root
    cases.push_back({"column 0 splits", t, 2});
  }
  for (ExampleTree e : {ExampleTree::One, ExampleTree::Four, ExampleTree::R15, ExampleTree::R31,
                        ExampleTree::SR22, ExampleTree::T72, ExampleTree::B73, ExampleTree::B74})
    cases.push_back({"example " + std::to_string(static_cast<int>(e)), exampleTree(e), 17});
  cases.push_back({"odd codes", treeOf({{0, 2}, {1, -5}, {2, 40}, {5, 7}}), 17});
  cases.push_back({"empty side", treeOf({{0, 3}, {2, node::kYes}, {5, 9}}), 17});
  cases.push_back({"leaf root", treeOf({{0, node::kYes}, {1, 4}}), 17});
  cases.push_back({"deep",
                   [] {
                     HeapTree t{};
                     for (int h = 0; h < 511; h++) t[h] = static_cast<int16_t>(1 + h % 6);
                     for (int h = 511; h < 1023; h++) t[h] = h % 3 ? node::kYes : node::kPending;
                     return t;
                   }(),
                   8});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SlotRows counts = slotRows(c.tree, dt.row(0), dt.stride(), dt.usedRows(), c.RAZz);
    const HeapTree want = reachable(c.tree, c.RAZz);
    HeapTree got{};
    std::string error;
    const std::string json = heapTreeJson(c.tree, "tree", c.RAZz, counts);
    ASSERT_TRUE(readHeapTreeJson(json, got, error)) << error;
    EXPECT_EQ(got, want);
    const std::string text = heapTreeText(c.tree, c.RAZz, counts);
    ASSERT_TRUE(readHeapTreeText(text, got, error)) << error << "\n" << text;
    EXPECT_EQ(got, want);
    // Every row answers the same through the tree read back.
    for (int32_t r = 0; r < dt.usedRows(); r++)
      ASSERT_EQ(heapTreeAnswer(got, dt.row(r), dt.stride(), c.RAZz),
                heapTreeAnswer(c.tree, dt.row(r), dt.stride(), c.RAZz))
          << r;
    // Counts: the root holds every row, an inner node the sum of its children.
    for (const ExportNode& n : exportNodes(c.tree, c.RAZz, counts)) {
      if (n.slot == 0) {
        EXPECT_EQ(n.rows, dt.usedRows());
      }
      if (std::string(n.kind) == "inner") {
        EXPECT_EQ(n.rows, counts.rows[2 * n.slot + 1] + counts.rows[2 * n.slot + 2]) << n.slot;
      }
    }
  }
}

// The two forms of a small tree, literally.
TEST(TreeExport, JsonAndTextOfASmallTree) {
  const HeapTree t = treeOf({{0, 3}, {1, node::kNo}, {2, 1}, {5, node::kYes}, {6, node::kPending}});
  SlotRows counts;
  counts.rows[0] = 10, counts.positives[0] = 4;
  counts.rows[1] = 6, counts.rows[2] = 4, counts.positives[2] = 4;
  counts.rows[5] = 1, counts.positives[5] = 1, counts.rows[6] = 3, counts.positives[6] = 3;
  EXPECT_EQ(heapTreeText(t, 5, counts),
            "|--- x3 <= 0.50\n"
            "|   |--- class: 0 [rows 6, class 1: 0]\n"
            "|--- x3 >  0.50\n"
            "|   |--- x1 <= 0.50\n"
            "|   |   |--- class: 1 [rows 1, class 1: 1]\n"
            "|   |--- x1 >  0.50\n"
            "|   |   |--- class: 0 (pending) [rows 3, class 1: 3]\n");
  EXPECT_EQ(heapTreeJson(t, "tree", 5, counts),
            "{\n  \"tree\": \"tree\",\n  \"columns\": 5,\n  \"nodes\": [\n"
            "    {\"id\": 0, \"level\": 0, \"kind\": \"inner\", \"code\": 3, \"column\": 3, "
            "\"children\": [1, 2], \"rows\": 10, \"positives\": 4},\n"
            "    {\"id\": 1, \"level\": 1, \"kind\": \"leaf\", \"code\": -10000, \"answer\": 0, "
            "\"rows\": 6, \"positives\": 0},\n"
            "    {\"id\": 2, \"level\": 1, \"kind\": \"inner\", \"code\": 1, \"column\": 1, "
            "\"children\": [5, 6], \"rows\": 4, \"positives\": 4},\n"
            "    {\"id\": 5, \"level\": 2, \"kind\": \"leaf\", \"code\": 10000, \"answer\": 1, "
            "\"rows\": 1, \"positives\": 1},\n"
            "    {\"id\": 6, \"level\": 2, \"kind\": \"pending\", \"code\": 11111, \"answer\": 0, "
            "\"rows\": 3, \"positives\": 3}\n  ]\n}\n");
  HeapTree back{};
  std::string error;
  for (const char* bad :
       {"", "|--- x3 <= 0.50\n|   |   |--- class: 1\n|--- x2 >  0.50\n", "|--- y <= 1\n"}) {
    EXPECT_FALSE(readHeapTreeText(bad, back, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  for (const char* bad :
       {"{}", "{\"nodes\": [{\"id\": 4000, \"kind\": \"leaf\", \"answer\": 1}]}",
        "{\"nodes\": [{\"id\": 0, \"kind\": \"inner\", \"column\": 2, \"children\": [3, 4]}]}"}) {
    EXPECT_FALSE(readHeapTreeJson(bad, back, error)) << bad;
  }
}

}  // namespace
}  // namespace wb
