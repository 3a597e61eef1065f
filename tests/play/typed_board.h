#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/go_board.h"

namespace wb {

// A board typed as rows from the top: 'X' Black, 'O' White, '.' empty.
inline GoBoard typed(const std::vector<std::string>& rows, int toMove = BLACK) {
  GoBoard board(static_cast<int>(rows.size()));
  for (int b = 0; b < static_cast<int>(rows.size()); b++)
    for (int a = 0; a < static_cast<int>(rows[b].size()); a++) {
      const char c = rows[b][a];
      if (c == 'X' || c == 'O') {
        EXPECT_TRUE(board.setStone(c == 'X' ? BLACK : WHITE, GoBoard::point(a, b)));
      }
    }
  board.setToMove(toMove);
  return board;
}

}  // namespace wb
