#pragma once
#include <cstdint>

namespace wb {

// Colour codes of a board point. A position is a uint8_t[19][19] of these codes,
// [column][row]; the 9 x 9 board is its corner with both indices below 9.
constexpr uint8_t EMPTY = 0;
constexpr uint8_t WHITE = 1;
constexpr uint8_t BLACK = 2;
constexpr uint8_t EXCLUDED = 3;  // a point the computer may not choose in the current step

constexpr int kBoardSize = 19;  // points per side of the play board
constexpr int kSmallBoard = 9;  // the small board is the corner with both indices below 9

// True when (a, b) lies on a board of n x n points.
inline bool onBoard(int a, int b, int n = kBoardSize) { return a >= 0 && b >= 0 && a < n && b < n; }

}  // namespace wb
