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

}  // namespace wb
