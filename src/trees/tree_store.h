#pragma once
#include <array>
#include <cstdint>

namespace wb {

constexpr int NBRANC = 1024;  // node slots of a tree

// Node codes of a heap-ordered tree.
namespace node {
constexpr int16_t kYes = 10000;      // leaf answering 1
constexpr int16_t kNo = -10000;      // leaf answering 0
constexpr int16_t kPending = 11111;  // still to be decided by a builder
constexpr int16_t kNone = 0;         // no node in the slot
}  // namespace node

using HeapTree = std::array<int16_t, NBRANC>;

// The two heap-ordered trees and the display data of their slots.
struct TreeStore {
  HeapTree tree{};    // the working tree (builders write it, tree files hold it)
  HeapTree treein{};  // the input tree (classified, shown, converted)
  std::array<int32_t, NBRANC> nodeCount{};            // count shown beside each slot
  std::array<std::array<char, 40>, NBRANC> nodeText{};  // text label of each slot
};

}  // namespace wb
