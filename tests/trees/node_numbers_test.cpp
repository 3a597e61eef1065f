/*
 * Checks the arithmetic on tree node numbers, which are 128-bit values in four 32-bit words, word
 * 0 lowest. Node k has children 2k and 2k + 1 and parent k / 2, so every step must carry bits
 * between words. The window tests check that numbering from a chosen top node follows the same
 * rule.
 */
#include "trees/node_numbers.h"

#include <gtest/gtest.h>

namespace wb {
namespace {

constexpr uint32_t kTop = 0x80000000u;

TEST(NodeNumbers, ShiftsCarryAcrossAllFourWords) {
  struct Case {
    const char* name;
    // Expected 2k, 2k + 1 and k >> 1. Once doubling drops the top bit of word 3, parent cannot
    // restore k.
    NodeNumber k, c0, c1, p;
  } cases[] = {
      {"root", {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {0, 0, 0, 0}},
      {"2^31", {kTop, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {kTop >> 1, 0, 0, 0}},
      {"low bits of every word",
       {kTop | 1, kTop | 1, kTop | 1, 1},
       {2, 3, 3, 3},
       {3, 3, 3, 3},
       {kTop | kTop >> 1, kTop | kTop >> 1, kTop | kTop >> 1, 0}},
      {"top bit of word 3 is lost",
       {0, 0, 0, kTop | 5},
       {0, 0, 0, 10},
       {1, 0, 0, 10},
       {0, 0, kTop, (kTop | 5) >> 1}},
      {"all ones",
       {~0u, ~0u, ~0u, ~0u},
       {~1u, ~0u, ~0u, ~0u},
       {~0u, ~0u, ~0u, ~0u},
       {~0u, ~0u, ~0u, ~0u >> 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(child0(c.k), c.c0);
    EXPECT_EQ(child1(c.k), c.c1);
    EXPECT_EQ(parent(c.k), c.p);
  }
  // The parent of child 2^32 of 2^31 is 2^31 again, and of its YES sibling too.
  const NodeNumber big = nodeNumber(kTop);
  EXPECT_TRUE(equal(parent(child0(big)), big));
  EXPECT_TRUE(equal(parent(child1(big)), big));
}

TEST(NodeNumbers, EqualityLooksAtEveryWord) {
  EXPECT_TRUE(equal({1, 2, 3, 4}, {1, 2, 3, 4}));
  for (int w = 0; w < 4; w++) {
    NodeNumber other{1, 2, 3, 4};
    // Changes one word only, so a comparison that skips word w fails here.
    other[w] ^= 0x100;
    EXPECT_FALSE(equal({1, 2, 3, 4}, other)) << w;
  }
}

TEST(WindowNumbers, FollowRootNom) {
  const auto one = windowNumbers(1);
  for (int h = 0; h < NBRANC - 1; h++) ASSERT_EQ(one[h], nodeNumber(h + 1)) << h;
  // The last slot holds 0, not NBRANC.
  EXPECT_EQ(one[NBRANC - 1], nodeNumber(0));

  const auto two = windowNumbers(2);
  EXPECT_EQ(two[0][0], 2u);
  EXPECT_EQ(two[1][0], 4u);
  EXPECT_EQ(two[2][0], 5u);
  // Slot 3 is the NO child of slot 1: 2 * 4 = 8.
  EXPECT_EQ(two[3][0], 8u);

  // A top node near 2^31 carries into element 1 instead of overflowing.
  const auto high = windowNumbers(INT32_MIN);
  // INT32_MIN has the bits of 2^31, so slot 1 doubles to 2^32.
  EXPECT_EQ(high[1], (NodeNumber{0, 1, 0, 0}));
}

}  // namespace
}  // namespace wb
