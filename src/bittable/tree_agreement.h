#pragma once
#include <cstdint>

#include "bittable/bit_table.h"
#include "core/tree_codes.h"

namespace wb {

// The rows r < nra that two heap trees answer alike, each row's columns read the way
// the tree window classifies rows (heapTreeAnswer): how far a decoded tree recovers the
// tree that classified the rows.
int32_t rowsAnsweredAlike(const BitTable& dt, const HeapTree& a, const HeapTree& b);

}  // namespace wb
