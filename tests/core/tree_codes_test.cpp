/*
 * Checks heapTreeAnswer on trees kept in an array, where slot i has its NO child at 2i + 1 and its
 * YES child at 2i + 2. The walk starts at slot 0 and turns by the bit of the column each slot
 * names, until Y answers 1 or N answers 0.
 */
#include "core/tree_codes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "support/leaf_marks.h"

namespace wb {
namespace {

using testing::N;
using testing::Y;

// Slots left out stay 0, which does not mean empty: a 0 slot tests column 0.
HeapTree treeOf(std::initializer_list<std::pair<int, int16_t>> slots) {
  HeapTree t{};
  for (const auto& [slot, value] : slots) t[slot] = value;
  return t;
}

struct AnswerCase {
  const char* name;
  HeapTree tree;
  uint8_t bits[4];
  // Columns from readable up to RAZz read 0 whatever bits holds: in the last case column 3 is 1 in
  // the array, yet the walk takes NO.
  int32_t readable;
  int32_t RAZz;
  int32_t answer;
};

TEST(HeapTreeAnswer, FollowsTheBitsToALeafAndAnswersZeroOffTheTree) {
  const HeapTree xor12 = treeOf({{0, 1}, {1, 2}, {2, 2}, {3, N}, {4, Y}, {5, Y}, {6, N}});
  const AnswerCase cases[] = {
      {"YES leaf at the root", treeOf({{0, Y}}), {0, 0, 0, 0}, 4, 4, 1},
      {"xor of 0 and 1 takes NO then YES", xor12, {0, 0, 1, 0}, 4, 4, 1},
      {"xor of 1 and 1 takes YES then YES", xor12, {0, 1, 1, 0}, 4, 4, 0},
      {"a column at RAZz answers 0", treeOf({{0, 3}, {1, Y}, {2, Y}}), {0, 0, 0, 0}, 4, 3, 0},
      {"a pending node answers 0", treeOf({{0, node::kPending}, {1, Y}, {2, Y}}), {}, 4, 4, 0},
      {"a negative value that is no leaf answers 0",
       treeOf({{0, -2}, {1, Y}, {2, Y}}),
       {},
       4,
       4,
       0},
      {"a 0 slot tests column 0 (here 1, so YES)", treeOf({{2, Y}}), {1, 0, 0, 0}, 4, 4, 1},
      {"a 0 slot tests column 0 (here 0, so NO)", treeOf({{1, Y}, {2, N}}), {0, 0, 0, 0}, 4, 4, 1},
      {"a column below RAZz past the readable bits reads 0",
       treeOf({{0, 3}, {1, Y}, {2, N}}),
       {0, 1, 1, 1},
       2,
       4,
       1},
  };
  for (const AnswerCase& c : cases)
    EXPECT_EQ(heapTreeAnswer(c.tree, c.bits, c.readable, c.RAZz), c.answer) << c.name;
}

// The YES chain visits slots 0, 2, 6 and so on to 1022, and the next would be 2046. The NO chain
// of the empty tree ends at 1023, before 2047.
TEST(HeapTreeAnswer, AWalkThatLeavesTheSlotsAnswersZero) {
  // Every slot tests column 1 and the bit is 1: the YES chain leaves the 1024 slots.
  HeapTree t{};
  t.fill(1);
  const uint8_t bits[2] = {0, 1};
  EXPECT_EQ(heapTreeAnswer(t, bits, 2, 2), 0);
  // No readable bits at all: the empty tree walks NO branches off the slots.
  EXPECT_EQ(heapTreeAnswer(HeapTree{}, nullptr, 0, 5), 0);
}

}  // namespace
}  // namespace wb
