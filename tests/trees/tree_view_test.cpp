/*
 * Checks the arithmetic on heap slot numbers, where slot n has the children 2n+1 and 2n+2, and
 * then the built-in example trees. The trees are read slot by slot, copied into a store and turned
 * into a one-line summary. Expected values are written out as literals, and the tests share no
 * state, so they can run in any order.
 */
#include "trees/tree_view.h"

#include <gtest/gtest.h>

#include "support/leaf_marks.h"
#include "table_fixture.h"

namespace wb {
namespace {

using wb::testing::N;
using wb::testing::Y;

TEST(RootLevel, LevelOfTheTopNode) {
  // Level L starts at slot 2^L - 1, so each pair around a boundary (2 and 3, 6 and 7, 14 and 15)
  // catches an off-by-one. Negative input counts as level 0, and INT32_MAX gives the same level as
  // kRootNomMax.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0},
                                               {1, 1},
                                               {2, 1},
                                               {3, 2},
                                               {6, 2},
                                               {7, 3},
                                               {14, 3},
                                               {15, 4},
                                               {(1 << 20) - 2, 19},
                                               {(1 << 20) - 1, 20},
                                               {kRootNomMax, 20},
                                               {-5, 0},
                                               {INT32_MAX, 20}};
  for (auto [rootNom, level] : cases) EXPECT_EQ(rootLevel(rootNom), level) << rootNom;
}

TEST(Navigation, UpDownAndClamping) {
  // Going up from slots 1 and 2 ends at 1, not at the root; 0 stays 0.
  EXPECT_EQ(rootNomUp(1), 1);
  EXPECT_EQ(rootNomUp(5), 2);
  EXPECT_EQ(rootNomUp(2), 1);
  EXPECT_EQ(rootNomUp(0), 0);
  // The arguments are the top slot, the levels to descend and a slot within the subtree below it:
  // top * 2^levels + slot, so 3 * 2 + 1 = 7 and 3 * 4 + 3 = 15.
  EXPECT_EQ(rootNomDown(3, 1, 1), 7);
  EXPECT_EQ(rootNomDown(3, 2, 3), 15);
  EXPECT_EQ(rootNomDown(1, 3, 7), 15);
  EXPECT_EQ(rootNomDown(kRootNomMax, 1, 0), kRootNomMax);
  // The low 32 bits of 2^40 are zero, so narrowing before clamping would give 0 instead of the
  // maximum.
  EXPECT_EQ(clampRootNom(int64_t{1} << 40), kRootNomMax);
  EXPECT_EQ(clampRootNom(-1), 0);
}

TEST(ExampleTrees, HoldTheirTablesAndNeedTheirColumns) {
  const HeapTree r31 = exampleTree(ExampleTree::R31);
  EXPECT_EQ(r31[30], 31);
  EXPECT_EQ(r31[31], N);
  EXPECT_EQ(r31[56], Y);
  EXPECT_EQ(r31[57], Y);
  EXPECT_EQ(r31[58], N);
  EXPECT_EQ(r31[62], Y);
  EXPECT_EQ(r31[63], 0);
  const HeapTree sr = exampleTree(ExampleTree::SR22);
  EXPECT_EQ(sr[0], 23);
  EXPECT_EQ(sr[11], 12);
  EXPECT_EQ(sr[29], 22);
  EXPECT_EQ(sr[60], Y);
  EXPECT_EQ(sr[25], 0);
  const HeapTree r15 = exampleTree(ExampleTree::R15);
  EXPECT_EQ(r15[14], 15);
  EXPECT_EQ(r15[27], Y);
  EXPECT_EQ(r15[28], N);
  EXPECT_EQ(exampleTreeColumns(ExampleTree::SR22), 22);
  EXPECT_EQ(exampleTreeColumns(ExampleTree::R31), 31);
  EXPECT_EQ(exampleTreeColumns(ExampleTree::T72), 0);
  // Slot 500 is filled beforehand to show that loading an example also clears slots the example
  // leaves empty.
  auto s = storeWithTreein({{500, 9}});
  loadExampleTree(*s, ExampleTree::B74);
  EXPECT_EQ(s->treein[500], 0);
  EXPECT_EQ(s->treein[1], N);
  EXPECT_EQ(s->treein[14], 8);
}

// The summary counts tests and leaves, runs of columns and repeated columns once.
TEST(ExampleTrees, SummariesCountTestsColumnsAndLeaves) {
  struct Case {
    HeapTree tree;
    const char* text;
  } cases[] = {
      {exampleTree(ExampleTree::B73), "6 tests (columns 1 to 6), 7 leaves (3 YES, 4 NO)"},
      {exampleTree(ExampleTree::B74), "5 tests (columns 1, 3, 6 to 8), 6 leaves (2 YES, 4 NO)"},
      {exampleTree(ExampleTree::One), "1 test (column 1), 2 leaves (1 YES, 1 NO)"},
      {exampleTree(ExampleTree::Four), "4 tests (columns 1 to 4), 5 leaves (3 YES, 2 NO)"},
      {HeapTree{}, "0 tests, 0 leaves (0 YES, 0 NO)"},
  };
  for (const Case& c : cases) EXPECT_EQ(treeSummary(c.tree), c.text);
  // Column 2 is tested in slots 0 and 2, so three tests name two columns. Two neighbouring columns
  // are listed with a comma, while three, as in "6 to 8", form a range. Empty child slots count as
  // nothing, hence a single leaf.
  HeapTree pair{};
  pair[0] = 2, pair[1] = 3, pair[2] = 2, pair[5] = Y;
  EXPECT_EQ(treeSummary(pair), "3 tests (columns 2, 3), 1 leaf (1 YES, 0 NO)");
}

}  // namespace
}  // namespace wb
