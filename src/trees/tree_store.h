#pragma once
#include <array>
#include <cstdint>

#include "core/tree_codes.h"

namespace wb {

// The two heap-ordered trees and the display data of their slots.
struct TreeStore {
  HeapTree tree{};    // the working tree (builders write it, tree files hold it)
  HeapTree treein{};  // the input tree (classified, shown, converted)
  std::array<int32_t, NBRANC> nodeCount{};              // count shown beside each slot
  std::array<std::array<char, 40>, NBRANC> nodeText{};  // text label of each slot
};

}  // namespace wb
