#include "bittable/tree_agreement.h"

#include <gtest/gtest.h>

#include "table_fixture.h"

namespace wb {
namespace {

HeapTree treeOf(std::initializer_list<int16_t> slots) {
  HeapTree t{};
  int k = 0;
  for (int16_t v : slots) t[k++] = v;
  return t;
}

TEST(TreeAgreement, CountsRowsBothTreesAnswerAlike) {
  // Columns: class, a, b.
  const BitTable dt = tableOf({"100", "001", "010", "111", "011"});
  const HeapTree bitA = treeOf({1, -10000, 10000});  // answers column a
  const HeapTree notA = treeOf({1, 10000, -10000});  // answers 1 - a
  const HeapTree bitB = treeOf({2, -10000, 10000});  // answers column b
  const HeapTree no = treeOf({-10000});
  struct Case {
    const char* name;
    const HeapTree &x, &y;
    int32_t alike;
  };
  const Case cases[] = {
      {"a tree with itself", bitA, bitA, 5},
      {"opposite trees", bitA, notA, 0},
      {"a against b", bitA, bitB, 3},          // rows 0, 3 and 4 have a == b
      {"a against the NO leaf", bitA, no, 2},  // rows with a = 0
      {"a malformed slot answers 0", treeOf({9}), no, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(rowsAnsweredAlike(dt, c.x, c.y), c.alike) << c.name;
}

}  // namespace
}  // namespace wb
