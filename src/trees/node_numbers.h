#pragma once
#include <array>
#include <cstdint>

#include "trees/tree_store.h"

namespace wb {

// A node number whose element 0 is low and the others 0.
constexpr NodeNumber nodeNumber(uint32_t low) { return NodeNumber{low, 0, 0, 0}; }

// 2k: every element shifted left by one, its top bit carried into the next element;
// the top bit of element 3 is lost.
NodeNumber child0(const NodeNumber& k);

// 2k + 1.
NodeNumber child1(const NodeNumber& k);

// k >> 1: bit 0 of each element carried into bit 31 of the one below.
NodeNumber parent(const NodeNumber& k);

// All four elements equal.
constexpr bool equal(const NodeNumber& a, const NodeNumber& b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

// Node numbers of the display window's slots h: slot 0 = rootNom, slot 2p+1 =
// 2*num(p), slot 2p+2 = 2*num(p)+1. Slots 0..1022 are computed (the children of
// slots 0..510); slot 1023 stays 0. With rootNom = 1, num(h) = h + 1.
std::array<NodeNumber, NBRANC> windowNumbers(int32_t rootNom);

}  // namespace wb
