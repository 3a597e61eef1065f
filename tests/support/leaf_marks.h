#pragma once
#include <cstdint>

#include "core/tree_codes.h"

namespace wb::testing {

// The leaf codes of a tree table typed by hand: Y answers 1, N answers 0.
inline constexpr int16_t Y = node::kYes;
inline constexpr int16_t N = node::kNo;

}  // namespace wb::testing
