/*
 * Judges points and groups for the move search: what a new liberty count is worth, whether own
 * stones surround a point, and where a group's liberties lie. The two recursive searches of
 * GroupSearch walk a group through searchMark, which they set but do not clear, so clearSearchMark
 * has to run before each new search.
 */
#include "engine/group_analysis.h"

#include <algorithm>
#include <cstring>

namespace wb {

namespace {

// Ties keep the first point found, so the order of these steps decides between equal moves.
constexpr int kDa[4] = {-1, 1, 0, 0};
constexpr int kDb[4] = {0, 0, -1, 1};

}  // namespace

int libertyValue(int newLib, int minLib) {
  if (newLib <= minLib) return -1;
  const int64_t m = std::max(minLib, 1);
  // With minLib 2, five liberties give 2 * 50 / 8 + 40 = 52 and three give just 40.
  return static_cast<int>((static_cast<int64_t>(newLib) - minLib - 1) * 50 / (m * m * m) + 40);
}

int isOwnEye(const Board& board, int a, int b) {
  for (int k = 0; k < 4; k++) {
    const int x = a + kDa[k], y = b + kDb[k];
    if (onBoard(x, y, board.size) && board.p[x][y] != board.myColor) return 0;
  }
  return 1;
}

int isRegionEmpty(const Board& board, int a1, int b1, int a2, int b2) {
  // A rectangle wholly off the board clips to an inverted range, so the loops do not run and it
  // counts as empty.
  const int aLo = std::max(std::min(a1, a2), 0), aHi = std::min(std::max(a1, a2), kBoardSize - 1);
  const int bLo = std::max(std::min(b1, b2), 0), bHi = std::min(std::max(b1, b2), kBoardSize - 1);
  for (int b = bLo; b <= bHi; b++)
    for (int a = aLo; a <= aHi; a++)
      if (board.p[a][b] != EMPTY) return 0;
  return 1;
}

void GroupSearch::clearSearchMark() { std::memset(searchMark, 0, sizeof searchMark); }

int GroupSearch::collectLiberties(const Board& board, int a, int b, int color, int want,
                                  int32_t& count) {
  if (!onBoard(a, b)) return 0;
  want = std::min(want, kListSize);
  searchMark[a][b] = 1;
  for (int k = 0; k < 4; k++) {
    const int x = a + kDa[k], y = b + kDb[k];
    if (!onBoard(x, y)) continue;
    if (board.p[x][y] == EMPTY && !(board.myKoPoint == BoardPoint{x, y})) {
      if (count < 0 || count >= kListSize) return 0;
      libertyCols[count] = x;
      libertyRows[count] = y;
      count++;
      if (count == want) return 1;
    } else if (board.p[x][y] == color && !searchMark[x][y]) {
      // A full list ends the walk at each level of the recursion.
      if (collectLiberties(board, x, y, color, want, count) == 1 && count == want) return 1;
    }
  }
  return 0;
}

int GroupSearch::bestExtension(Board& board, int a, int b, int32_t& ba, int32_t& bb, int32_t& value,
                               int minLib) {
  ba = bb = value = -1;
  if (!onBoard(a, b)) return 0;
  searchMark[a][b] = 1;
  for (int k = 0; k < 4; k++) {
    const int x = a + kDa[k], y = b + kDb[k];
    if (!onBoard(x, y)) continue;
    int32_t ca = -1, cb = -1, cv = -1;
    bool candidate = false;
    if (board.p[x][y] == EMPTY) {
      board.libCount = 0;
      board.countLiberties(x, y, board.myColor);
      ca = x;
      cb = y;
      cv = libertyValue(board.libCount, minLib);
      candidate = true;
    } else if (board.p[x][y] == board.myColor && !searchMark[x][y]) {
      candidate = bestExtension(board, x, y, ca, cb, cv, minLib) == 1;
    }
    // The strict comparison also drops a value of -1, a stone that gains no liberty.
    if (candidate && cv > value && isOwnEye(board, ca, cb) == 0) {
      value = cv;
      ba = ca;
      bb = cb;
    }
  }
  return value > 0 ? 1 : 0;
}

}  // namespace wb
