/*
 * Walks a tree by slot arithmetic: bits 0 then 1 lead from slot 0 to 1 to 4. Leaf codes are tested
 * before the column range.
 */
#include "core/tree_codes.h"

namespace wb {

int32_t heapTreeAnswer(const HeapTree& tree, const uint8_t* bits, int32_t readable, int32_t RAZz) {
  int32_t n = 0;
  for (int step = 0; step < 10000; step++) {
    if (n >= NBRANC) return 0;
    const int32_t v = tree[n];
    if (v == node::kYes) return 1;
    if (v == node::kNo) return 0;
    if (v < 0 || v >= RAZz || v == node::kPending) return 0;
    const uint8_t bit = v < readable ? bits[v] : 0;
    n = bit == 0 ? 2 * n + 1 : 2 * n + 2;
  }
  return 0;
}

}  // namespace wb
