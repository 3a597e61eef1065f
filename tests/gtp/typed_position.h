#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gtp/go_game.h"

namespace wb {

// A position typed as rows from the top: 'X' Black, 'O' White, '.' empty; the rows are
// placed at the top-left corner as setup stones, then `toMove` is to move.
inline GoGame typedPosition(const std::vector<std::string>& rows, int toMove = BLACK) {
  GoGame g;
  std::vector<GoMove> black, white;
  for (int b = 0; b < static_cast<int>(rows.size()); b++)
    for (int a = 0; a < static_cast<int>(rows[b].size()); a++) {
      if (rows[b][a] == 'X') black.push_back({a, b});
      if (rows[b][a] == 'O') white.push_back({a, b});
    }
  if (!black.empty()) {
    EXPECT_TRUE(g.placeSetup(BLACK, black));
  }
  if (!white.empty()) {
    EXPECT_TRUE(g.placeSetup(WHITE, white));
  }
  g.setToMove(toMove);
  return g;
}

}  // namespace wb
