#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "board/board.h"

namespace wb::testing {

// Types a position from a diagram: one line per row from the top (b = 0, 1, ...),
// points from the left (a = 0, 1, ...): '.' empty, 'X' black, 'O' white. Spaces and
// blank lines are ignored; points the diagram does not reach are empty.
inline void setPosition(Board& board, std::string_view text) {
  board.clearPoints();
  int a = 0, b = 0;
  for (char c : text) {
    if (c == '\n') {
      if (a > 0) b++;
      a = 0;
    } else if (c == '.' || c == 'X' || c == 'O') {
      if (a < 19 && b < 19) board.p[a][b] = c == 'X' ? BLACK : c == 'O' ? WHITE : EMPTY;
      a++;
    }
  }
}

// The top-left n x n corner as a diagram, for failure messages.
inline std::string diagram(const Board& board, int n = 9) {
  std::string out = "\n";
  for (int b = 0; b < n; b++) {
    for (int a = 0; a < n; a++) {
      uint8_t c = board.p[a][b];
      out += c == BLACK ? 'X' : c == WHITE ? 'O' : c == EMPTY ? '.' : '?';
    }
    out += '\n';
  }
  return out;
}

inline bool samePoints(const uint8_t (&x)[19][19], const uint8_t (&y)[19][19]) {
  return std::memcmp(x, y, sizeof x) == 0;
}

// Independent of the board's own walk: true when every group of stones touches an
// empty point.
inline bool everyGroupHasLiberty(const Board& board) {
  bool seen[19][19] = {};
  for (int a0 = 0; a0 < 19; a0++) {
    for (int b0 = 0; b0 < 19; b0++) {
      uint8_t color = board.p[a0][b0];
      if (color == EMPTY || seen[a0][b0]) continue;
      int queue[361], head = 0, tail = 0;
      bool liberty = false;
      queue[tail++] = a0 * 19 + b0;
      seen[a0][b0] = true;
      while (head < tail) {
        int a = queue[head] / 19, b = queue[head] % 19;
        head++;
        const int da[4] = {-1, 1, 0, 0}, db[4] = {0, 0, -1, 1};
        for (int k = 0; k < 4; k++) {
          int x = a + da[k], y = b + db[k];
          if (x < 0 || y < 0 || x > 18 || y > 18) continue;
          if (board.p[x][y] == EMPTY)
            liberty = true;
          else if (board.p[x][y] == color && !seen[x][y]) {
            seen[x][y] = true;
            queue[tail++] = x * 19 + y;
          }
        }
      }
      if (!liberty) return false;
    }
  }
  return true;
}

// Fails the current test with the broken invariant when the board is inconsistent.
inline void expectConsistent(const Board& board) {
  std::string why;
  EXPECT_TRUE(board.checkConsistency(&why)) << why << diagram(board);
  EXPECT_TRUE(everyGroupHasLiberty(board)) << diagram(board);
}

}  // namespace wb::testing
