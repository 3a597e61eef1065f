/*
 * Does shift arithmetic on node numbers kept as four 32-bit elements, low element first, and
 * numbers a window of the tree by doubling from its root.
 */
#include "trees/node_numbers.h"

namespace wb {

NodeNumber child0(const NodeNumber& k) {
  return {k[0] << 1, (k[1] << 1) | (k[0] >> 31), (k[2] << 1) | (k[1] >> 31),
          (k[3] << 1) | (k[2] >> 31)};
}

NodeNumber child1(const NodeNumber& k) {
  NodeNumber out = child0(k);
  out[0] |= 1u;
  return out;
}

NodeNumber parent(const NodeNumber& k) {
  NodeNumber out{};
  uint32_t carry = 0;
  for (int i = 3; i >= 0; i--) {
    out[i] = (k[i] >> 1) | (carry << 31);
    carry = k[i] & 1u;
  }
  return out;
}

std::array<NodeNumber, NBRANC> windowNumbers(int32_t rootNom) {
  std::array<NodeNumber, NBRANC> num{};
  num[0] = nodeNumber(static_cast<uint32_t>(rootNom));
  // Each parent slot is filled before its children; p stops at 510, filling slots 1021 and 1022.
  for (int p = 0; 2 * p + 2 < NBRANC; p++) {
    num[2 * p + 1] = child0(num[p]);
    num[2 * p + 2] = child1(num[p]);
  }
  return num;
}

}  // namespace wb
