#include "trees/tree_growing.h"

#include <gtest/gtest.h>

#include <array>

#include "bittable/analysis_fixtures.h"

namespace wb {
namespace {

using testing_tables::randomTable;
using testing_tables::TestRng;

// Every row (class, c1, ..., c(cols-1)) of all 2^(cols-1) feature patterns, the class
// given by a function of the row index.
template <typename ClassOf>
BitTable fullTable(int32_t cols, ClassOf classOf) {
  BitTable dt;
  dt.RAZz = cols;
  dt.nra = 1 << (cols - 1);
  for (int32_t r = 0; r < dt.nra; r++) {
    for (int32_t c = 1; c < cols; c++) dt.at(r, c) = (r >> (c - 1)) & 1;
    dt.at(r, 0) = classOf(r) ? 1 : 0;
  }
  return dt;
}

class DecodeTest : public ::testing::Test {
 protected:
  DecodeResult decode(const BitTable& dt, int32_t NLEV) {
    return decodeTree(dt, an, iVER, NLEV, tree, dec);
  }
  Correlation an;
  std::array<int32_t, BitTable::kMaxCols> iVER{};
  HeapTree tree{};
  TreeDecoding dec;
};

TEST_F(DecodeTest, ClassEqualToBitOneGivesOneTest) {
  BitTable dt = fullTable(4, [](int32_t r) { return r & 1; });
  tree.fill(123);
  DecodeResult view = decode(dt, 6);
  EXPECT_EQ(tree[0], 1);
  EXPECT_EQ(tree[1], node::kNo);
  EXPECT_EQ(tree[2], node::kYes);
  for (int n = 3; n <= 126; n++) ASSERT_EQ(tree[n], 0) << n;  // children of level 5
  EXPECT_EQ(tree[127], 123);  // past the last level's children: untouched
  EXPECT_EQ(dec.nodeCount[0], 8);
  EXPECT_EQ(dec.nodeCount[1], 4);
  EXPECT_EQ(dec.nodeCount[2], 4);
  EXPECT_EQ(an.GGG3, -1);
  EXPECT_EQ(dec.state(1, 1), 0);
  EXPECT_EQ(dec.state(2, 1), 1);
  EXPECT_EQ(dec.state(2, 2), 2);

  EXPECT_TRUE(view.nodeSplit);
  EXPECT_EQ(view.nodesExamined, 63);
  EXPECT_EQ(view.rootStates, (std::array<int32_t, 6>{2, 2, 2, 2, 2, 0}));
  EXPECT_EQ(view.statusNode, 2);
  ASSERT_TRUE(view.rootSplit);
  ASSERT_EQ(view.rootChart.values.size(), 4u);
  EXPECT_EQ(view.rootChart.values[1], 0.0);  // bit 1 reproduces the class exactly
  EXPECT_GT(view.rootChart.values[2], 0.0);
}

TEST_F(DecodeTest, OneClassOrNoRows) {
  BitTable all = fullTable(5, [](int32_t) { return true; });
  decode(all, 6);
  EXPECT_EQ(tree[0], node::kYes);
  EXPECT_EQ(tree[1], 0);
  EXPECT_EQ(tree[2], 0);

  BitTable none = fullTable(5, [](int32_t) { return false; });
  decode(none, 6);
  EXPECT_EQ(tree[0], node::kNo);

  all.nra = 0;
  DecodeResult view = decode(all, 6);
  EXPECT_EQ(tree[0], node::kNo);
  EXPECT_EQ(dec.nodeCount[0], 0);
  EXPECT_FALSE(view.nodeSplit);
  EXPECT_FALSE(view.rootSplit);
  EXPECT_EQ(view.statusNode, 0);
}

TEST_F(DecodeTest, LevelBoundsAndPendingChildren) {
  BitTable dt = fullTable(6, [](int32_t r) { return ((r >> 1) ^ (r >> 3)) & 1; });
  DecodeResult view = decode(dt, 1);
  EXPECT_GE(tree[0], 1);
  EXPECT_EQ(tree[1], node::kPending);
  EXPECT_EQ(tree[2], node::kPending);
  EXPECT_EQ(view.nodesExamined, 1);

  EXPECT_EQ(decodeLevels(12), 9);
  EXPECT_EQ(decodeLevels(-3), 0);
  EXPECT_EQ(decodeLevels(4), 4);
  view = decode(dt, 0);
  EXPECT_EQ(tree[0], node::kPending);  // nothing examined
  EXPECT_EQ(view.nodesExamined, 0);
  EXPECT_EQ(view.statusNode, -1);
}

TEST_F(DecodeTest, TwelveLevelsStayWithinTheSlots) {
  TestRng rng(21);
  BitTable dt = randomTable(rng, 2000, 13);
  tree.fill(77);
  tree[1023] = 555;
  DecodeResult view = decode(dt, 12);
  EXPECT_EQ(view.nodesExamined, 511);
  EXPECT_EQ(tree[1023], 555);
  int pending = 0;
  for (int n = 511; n <= 1022; n++) pending += tree[n] == node::kPending;
  EXPECT_GT(pending, 0);  // level 9 is set by its parents, never examined
}

TEST_F(DecodeTest, NoFreeColumnLeftGivesColumnZero) {
  // One feature column and both classes under each of its values.
  BitTable dt;
  dt.RAZz = 2;
  dt.nra = 4;
  const uint8_t rows[4][2] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 2; c++) dt.at(r, c) = rows[r][c];
  decode(dt, 3);
  EXPECT_EQ(tree[0], 1);
  EXPECT_EQ(tree[1], 0);
  EXPECT_EQ(tree[2], 0);
  for (int n = 3; n <= 6; n++) EXPECT_EQ(tree[n], 0) << n;  // pending, examined, column 0
  for (int n = 7; n <= 14; n++) EXPECT_EQ(tree[n], node::kPending) << n;
  // Both children of a column-0 node get its rows again.
  EXPECT_EQ(dec.nodeCount[1], 2);
  EXPECT_EQ(dec.nodeCount[3], 2);
  EXPECT_EQ(dec.nodeCount[4], 2);
  EXPECT_EQ(dec.state(3, 0), 0);
  EXPECT_EQ(dec.state(4, 0), 1);
  EXPECT_EQ(dec.state(4, 1), 0);
}

TEST_F(DecodeTest, RepeatedDecodingGivesTheSameTree) {
  TestRng rng(22);
  BitTable dt = randomTable(rng, 500, 10);
  decode(dt, 6);
  const HeapTree first = tree;
  const auto counts = dec.nodeCount;
  decode(dt, 6);
  EXPECT_EQ(tree, first);
  EXPECT_EQ(dec.nodeCount, counts);
  // Every examined level partitions the rows among its pending nodes and leaves.
  EXPECT_EQ(dec.nodeCount[1] + dec.nodeCount[2], 500);
}

TEST_F(DecodeTest, ColumnStateBytesOfTheTreeFile) {
  BitTable dt = fullTable(4, [](int32_t r) { return r & 1; });
  decode(dt, 2);
  std::span<const uint8_t> bytes = colStateBytes(static_cast<const TreeDecoding&>(dec));
  ASSERT_EQ(bytes.size(), 1024u);
  // Node-major rows of 13 bytes from the fifth byte on: node 1 column 1 is byte 10.
  EXPECT_EQ(bytes[13 * 1 + 1 - 4], 0);
  EXPECT_EQ(bytes[13 * 2 + 1 - 4], 1);
  EXPECT_EQ(bytes[0], 0);  // node 0, column 4: past RAZz, so never set
  EXPECT_EQ(bytes[13 + 0 - 4], 2);

  // "RE Numtr 19" reads a file's bytes back into the same place.
  std::span<uint8_t> target = colStateBytes(dec);
  for (size_t k = 0; k < target.size(); k++) target[k] = static_cast<uint8_t>(k);
  EXPECT_EQ(dec.state(0, 4), 0);
  EXPECT_EQ(dec.state(1, 0), 9);
  EXPECT_EQ(dec.state(79, 0), 1023 & 0xFF);
}

TEST_F(DecodeTest, WideTablesUseWideColumnState) {
  TestRng rng(23);
  BitTable dt = randomTable(rng, 300, 40, 1);
  decode(dt, 3);
  EXPECT_EQ(dec.colStride, 40);
  ASSERT_GE(tree[0], 1);
  EXPECT_EQ(dec.state(2, tree[0]), 1);
  BitTable narrow = fullTable(4, [](int32_t r) { return r & 1; });
  decode(narrow, 2);
  EXPECT_EQ(dec.colStride, 13);
  EXPECT_EQ(dec.state(2, 1), 1);
}

// Majority leaves on tables of one feature column: the root splits on column 1, a node
// below it has no free column left (it tests column 0 and hands its rows to both
// children), and whatever is still pending at level NLEV answers its rows' majority,
// a tie answering 0. Off, the same nodes stay pending.
TEST_F(DecodeTest, MajorityLeavesAnswerTheClassMostRowsHold) {
  struct Row {
    int cls, c1;
  };
  struct Case {
    const char* name;
    std::vector<Row> rows;
    int32_t NLEV;
    std::vector<std::pair<int, int16_t>> slots;   // slot, code with majority leaves
    std::vector<std::pair<int, int32_t>> counts;  // slot, rows reaching it
    int32_t leaves;                               // majority leaves made
  };
  const std::vector<Row> mixed = {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {1, 1}};
  const Case cases[] = {
      {"level 1", mixed, 1, {{0, 1}, {1, node::kNo}, {2, node::kYes}}, {{1, 3}, {2, 4}}, 2},
      {"below column 0",
       mixed,
       2,
       {{0, 1}, {1, 0}, {2, 0}, {3, node::kNo}, {4, node::kNo}, {5, node::kYes}, {6, node::kYes}},
       {{3, 3}, {4, 3}, {5, 4}, {6, 4}},
       4},
      {"tie answers 0",
       {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}},
       1,
       {{0, 1}, {1, node::kNo}, {2, node::kYes}},
       {{1, 2}, {2, 3}},
       2},
      {"pure sides unexamined at NLEV",
       {{0, 0}, {0, 0}, {1, 1}},
       1,
       {{0, 1}, {1, node::kNo}, {2, node::kYes}},
       {{1, 2}, {2, 1}},
       2},
      {"pure sides examined above NLEV",
       {{0, 0}, {0, 0}, {1, 1}},
       3,
       {{0, 1}, {1, node::kNo}, {2, node::kYes}, {3, 0}, {6, 0}},
       {},
       0},
      {"NLEV 0: the root", mixed, 0, {{0, node::kYes}}, {{0, 7}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BitTable dt;
    dt.RAZz = 2;
    dt.nra = static_cast<int32_t>(c.rows.size());
    for (int32_t r = 0; r < dt.nra; r++) {
      dt.at(r, 0) = static_cast<uint8_t>(c.rows[r].cls);
      dt.at(r, 1) = static_cast<uint8_t>(c.rows[r].c1);
    }
    tree.fill(0);
    const DecodeResult on =
        decodeTree(dt, an, iVER, c.NLEV, tree, dec, DecodeOptions{.majorityLeaves = true});
    for (auto [slot, code] : c.slots) EXPECT_EQ(tree[slot], code) << "slot " << slot;
    for (auto [slot, count] : c.counts) EXPECT_EQ(dec.nodeCount[slot], count) << "slot " << slot;
    EXPECT_EQ(on.majorityLeaves, c.leaves);
    int32_t right = 0;
    for (int32_t r = 0; r < dt.nra; r++)
      right += heapTreeAnswer(tree, dt.row(r), dt.stride(), dt.usedCols()) == dt.at(r, 0);

    // Off: the slots the option made leaves stay pending and answer 0.
    const HeapTree withMajority = tree;
    const DecodeResult off = decode(dt, c.NLEV);
    EXPECT_EQ(off.majorityLeaves, 0);
    int32_t rightOff = 0;
    for (int n = 0; n < NBRANC; n++) {
      const bool madeLeaf = withMajority[n] != tree[n];
      if (madeLeaf) {
        EXPECT_EQ(tree[n], node::kPending) << n;
      }
    }
    for (int32_t r = 0; r < dt.nra; r++)
      rightOff += heapTreeAnswer(tree, dt.row(r), dt.stride(), dt.usedCols()) == dt.at(r, 0);
    EXPECT_GE(right, rightOff);
  }
}

}  // namespace
}  // namespace wb
