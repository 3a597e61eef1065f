#pragma once
#include <array>
#include <cstdint>

namespace wb {

constexpr int NBRANC = 1024;  // node slots of a tree

// Node codes of a heap-ordered tree (root slot 0, children 2h+1 for a 0 in the
// tested column and 2h+2 for a 1); a positive code below 10000 is the tested column.
namespace node {
constexpr int16_t kYes = 10000;      // leaf answering 1
constexpr int16_t kNo = -10000;      // leaf answering 0
constexpr int16_t kPending = 11111;  // still to be decided by a builder
constexpr int16_t kNone = 0;         // no node in the slot
}  // namespace node

using HeapTree = std::array<int16_t, NBRANC>;

// The answer of a heap-ordered tree for one row of bits: the walk from slot 0 takes
// the NO child for a 0 in the tested column and the YES child for a 1, at most 10000
// steps. A leaf answers 1 or 0. A walk that leaves the 1024 slots, meets a pending
// node (11111), a negative value that is no leaf or a column at or beyond RAZz
// answers 0; a slot holding 0 tests column 0. Columns below RAZz but at or beyond
// `readable` read as 0, so `bits` is only read at indexes below `readable`.
int32_t heapTreeAnswer(const HeapTree& tree, const uint8_t* bits, int32_t readable, int32_t RAZz);

}  // namespace wb
