#pragma once
// The position record made step by step the plain way: copy (exchanging colours after
// a White move), count the eight corner regions point by point, choose the fullest
// with a strictly greater count, look the flags up, reflect three times through
// temporary boards, fill the 722 bytes. The reference of the differential tests and of
// the stock benchmark.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"

namespace wb::testing {

struct LiteralRecord {
  uint8_t board[19][19];
  int32_t counts[8];
  int region;
  uint8_t flipFirst, flipSecond, swapAxes;
  uint8_t record[722];
};

inline LiteralRecord literalMakeRecord(const uint8_t (&p)[19][19], int mover) {
  LiteralRecord out{};
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++) {
      uint8_t c = p[a][b];
      if (mover == WHITE) {
        if (c == WHITE)
          c = BLACK;
        else if (c == BLACK)
          c = WHITE;
      }
      out.board[a][b] = c;
    }
  for (int r = 0; r < 8; r++) {
    out.counts[r] = 0;
    for (int v = 0; v <= 7; v++)
      for (int u = v; u <= 9; u++) {
        int a = 0, b = 0;
        switch (r) {
          case 0:
            a = u, b = v;
            break;
          case 1:
            a = 18 - u, b = v;
            break;
          case 2:
            a = 18 - v, b = u;
            break;
          case 3:
            a = 18 - v, b = 18 - u;
            break;
          case 4:
            a = 18 - u, b = 18 - v;
            break;
          case 5:
            a = u, b = 18 - v;
            break;
          case 6:
            a = v, b = 18 - u;
            break;
          case 7:
            a = v, b = u;
            break;
        }
        if (out.board[a][b] != EMPTY) out.counts[r]++;
      }
  }
  out.region = 0;
  for (int r = 1; r < 8; r++)
    if (out.counts[r] > out.counts[out.region]) out.region = r;
  static const uint8_t kFlags[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 1, 1},
                                       {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}};
  out.flipFirst = kFlags[out.region][0];
  out.flipSecond = kFlags[out.region][1];
  out.swapAxes = kFlags[out.region][2];
  uint8_t temp[19][19];
  if (out.flipFirst) {
    for (int a = 0; a < 19; a++)
      for (int b = 0; b < 19; b++) temp[18 - a][b] = out.board[a][b];
    std::memcpy(out.board, temp, sizeof temp);
  }
  if (out.flipSecond) {
    for (int a = 0; a < 19; a++)
      for (int b = 0; b < 19; b++) temp[a][18 - b] = out.board[a][b];
    std::memcpy(out.board, temp, sizeof temp);
  }
  if (out.swapAxes) {
    for (int a = 0; a < 19; a++)
      for (int b = 0; b < 19; b++) temp[b][a] = out.board[a][b];
    std::memcpy(out.board, temp, sizeof temp);
  }
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++) {
      const int k = 19 * a + b;
      out.record[2 * k] = out.board[a][b] == WHITE ? 1 : 0;
      out.record[2 * k + 1] = out.board[a][b] == BLACK ? 1 : 0;
    }
  return out;
}

// The two record streams of a game, made the plain way: the entries replayed from an
// empty board with White to move ("W" white stone, "B" black stone, no stone for a line
// without a point on the board, the opponent's dead stones removed after every line),
// one literal record per "B" or "W" line, into stream 0 when the mover won.
struct LiteralStock {
  std::vector<uint8_t> stream[2];
  int32_t count[2] = {0, 0};
};

inline LiteralStock literalGameStock(const std::vector<std::string>& entries, uint8_t whiteWon) {
  LiteralStock out;
  Board board;
  board.blackToMove = 0;
  for (const std::string& e : entries) {
    const char c = e.empty() ? 0 : e[0];
    if (c == 'B' || c == 'W') {
      const int a = e.size() >= 4 ? e[2] - 'a' : -1, b = e.size() >= 4 ? e[3] - 'a' : -1;
      if (a >= 0 && a < 19 && b >= 0 && b < 19) board.p[a][b] = c == 'W' ? WHITE : BLACK;
      board.blackToMove = c == 'W' ? 1 : 0;
    }
    board.removeDead(board.blackToMove == 0 ? WHITE : BLACK);
    if (c != 'B' && c != 'W') continue;
    const int mover = c == 'W' ? WHITE : BLACK;
    const LiteralRecord r = literalMakeRecord(board.p, mover);
    const int s = (mover == BLACK && whiteWon == 0) || (mover == WHITE && whiteWon == 1) ? 0 : 1;
    out.stream[s].insert(out.stream[s].end(), r.record, r.record + 722);
    out.count[s]++;
  }
  return out;
}

}  // namespace wb::testing
