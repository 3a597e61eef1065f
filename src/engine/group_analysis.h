#pragma once
#include <cstdint>

#include "board/board.h"

namespace wb {

// Value of a stone that would give a group newLib liberties while its weakest stone has
// minLib: (newLib - minLib - 1) * 50 / minLib^3 + 40 when newLib > minLib, else -1.
// A minLib below 1 is taken as 1, so the division is always defined.
int libertyValue(int newLib, int minLib);

// 1 when every on-board neighbour of (a, b) holds myColor, else 0.
int isOwnEye(const Board& board, int a, int b);

// 1 when every point of the rectangle between (a1, b1) and (a2, b2), both ends included
// and in either order, is EMPTY; 0 at the first stone (or EXCLUDED point). Corners off
// the board are clipped to it.
int isRegionEmpty(const Board& board, int a1, int b1, int a2, int b2);

// Working state of the group searches: the marks of the stones visited by the current
// search and the liberty list that collectLiberties fills.
struct GroupSearch {
  static constexpr int kListSize = 3;  // callers never need more liberties than this

  uint8_t searchMark[19][19] = {};      // 1 = stone visited by the current search
  int32_t libertyCols[kListSize] = {};  // first indices of the collected liberties
  int32_t libertyRows[kListSize] = {};  // second indices, same positions
  int32_t libertyFill = 0;              // entries of the lists in use

  // Every searchMark entry becomes 0.
  void clearSearchMark();

  // Collects liberties of the group of `color` through (a, b) into the lists at
  // position `count` onward, walking the group depth-first with neighbours in the order
  // left, right, up, down. An empty point is stored once for each group stone beside
  // it, myKoPoint never. Returns 1 as soon as `count` reaches `want`, else 0.
  // Precondition: the caller cleared the marks. `want` is capped at kListSize and
  // nothing is stored past the end of the lists.
  int collectLiberties(const Board& board, int a, int b, int color, int want, int32_t& count);

  // The liberty of myColor's group through (a, b) whose occupation scores best by
  // libertyValue(liberties after the stone, minLib), never a point whose on-board
  // neighbours all hold myColor; ties keep the first point found. Returns 1 with
  // (ba, bb) and value when value > 0, else 0 (ba = bb = value = -1 when nothing was
  // found). Precondition: the caller cleared the marks.
  int bestExtension(Board& board, int a, int b, int32_t& ba, int32_t& bb, int32_t& value,
                    int minLib);
};

}  // namespace wb
