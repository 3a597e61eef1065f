#pragma once
#include <cstdint>

#include "trees/node_numbers.h"
#include "trees/tree_store.h"

namespace wb {

// Index of the first record i < kTRt whose nomTR equals number, or kNoRecord.
int32_t findRecord(const TreeStore& s, const NodeNumber& number);

// The display lookup: the first record i < kTRt whose nomTR element 0 equals low,
// or kNoRecord.
int32_t findRecordLow(const TreeStore& s, uint32_t low);

// Rebuilds Up, Down0 and Down1 of records 0..kTRt-1 from their numbers: Up is the
// first earlier record holding parent(nomTR), Down0/Down1 the first record at or
// after k holding child0/child1. A parent that stands after its child is not found.
void rebuildReferences(TreeStore& s);

// Path of record k up to the root (through Up, at most 128 steps) into dlput and
// puti: +c when the node is the YES child (odd number) of a parent testing column c,
// -c when it is the NO child. A k outside 0..NBRANC-1 gives an empty path.
void recordPath(TreeStore& s, int32_t k);

// Path of the heap slot h of `tree` (at most 128 steps): an odd h is the NO child of
// (h-1)/2 (literal -|tree[(h-1)/2]|), an even h the YES child of (h-2)/2 (literal
// +|tree[(h-2)/2]|). Slots past 1023 read as 0; a negative h gives an empty path.
void slotPath(TreeStore& s, int32_t h);

}  // namespace wb
