/*
 * Checks number reading, zero padding and the repeatable random generator against fixed expected
 * values.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include "core/rng.h"

namespace wb {

// Values beyond 32 bits keep their low half: 4294967297 is 2^32 + 1 and gives 1. The twenty nines
// give -1, the low half of INT64_MAX, not of the number itself.
TEST(Atol32, ReadsLikeTheCLibrary) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"12", 12},
      {"  -7", -7},
      {"+5x", 5},
      {"abc", 0},
      {"", 0},
      {"3 4", 3},
      {"\t\n9", 9},
      {"-", 0},
      {"4294967297", 1},
      {"99999999999999999999", -1},
      {"-2147483648", INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(atol32(c.text), c.value) << '"' << c.text << '"';
  // atol32 gives 0 for both "0" and "abc"; startsWithNumber tells them apart.
  EXPECT_TRUE(startsWithNumber(" -7x"));
  EXPECT_TRUE(startsWithNumber("0"));
  EXPECT_FALSE(startsWithNumber("abc"));
  EXPECT_FALSE(startsWithNumber(" -"));
  EXPECT_FALSE(startsWithNumber(""));
}

TEST(Pad3, PadsBelowHundred) {
  EXPECT_EQ(pad3(7), "007");
  EXPECT_EQ(pad3(42), "042");
  EXPECT_EQ(pad3(100), "100");
  EXPECT_EQ(pad3(1000), "1000");
  EXPECT_EQ(pad4(3), "0003");
}

TEST(Rng, MatchesTheClassicSampleGenerator) {
  Rng rng;
  rng.seed(1);
  // The first values of the C standard's sample rand() seeded with 1.
  EXPECT_EQ(rng.rand(), 16838);
  EXPECT_EQ(rng.rand(), 5758);
  EXPECT_EQ(rng.rand(), 10113);
  EXPECT_EQ(rng.draws(), 3u);
}

}  // namespace wb
