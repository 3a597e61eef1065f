/*
 * Judges which stones live in a game position, how much is still undecided, and which moves tidy
 * the board for counting. judgePosition copies the game onto a fast board and classifies its
 * stones by playouts; the other functions read that board and status map as a pair, so a judgement
 * fits only the position it was made from. Neutral points are found on the area that remains once
 * the dead stones are lifted. cleanupMove also takes the game itself, which rules on legality and
 * repetition.
 */
#include "gtp/position_judge.h"

#include <cstdio>

#include "gtp/fast_board.h"
#include "play/playout.h"

namespace wb {

PositionJudgement judgePosition(const GoGame& game, int playouts, uint64_t seed) {
  PositionJudgement j{fastBoardOf(game, game.toMove()), {}};
  j.status = classifyStones(j.board, {.playouts = playouts, .seed = seed});
  return j;
}

std::string PositionJudgement::statusList(StoneStatus wanted) const {
  std::string out;
  const int n = board.size();
  // Rows from the top, as the board is drawn; each string listed at its first stone.
  for (int b = 0; b < n; b++)
    for (int a = 0; a < n; a++) {
      const int pt = GoBoard::point(a, b);
      if (board.at(pt) == EMPTY || status.at(pt) != wanted) continue;
      // A string is reported only from its topmost stone, the leftmost one in that row, so any
      // stone of it that comes earlier in the scan rules this point out.
      bool first = true;
      board.forEachStone(pt, [&](int s) {
        if (GoBoard::row(s) < b || (GoBoard::row(s) == b && GoBoard::column(s) < a)) first = false;
      });
      if (!first) continue;
      std::string line;
      board.forEachStone(pt, [&](int s) {
        line += (line.empty() ? "" : " ") + vertexText({GoBoard::column(s), GoBoard::row(s)}, n);
      });
      out += (out.empty() ? "" : "\n") + line;
    }
  return out;
}

std::string PositionJudgement::ownershipRows() const {
  std::string out;
  const int n = board.size();
  for (int b = 0; b < n; b++) {
    std::string row;
    for (int a = 0; a < n; a++) {
      char cell[16];
      std::snprintf(cell, sizeof cell, "%.2f", status.ownership.balance(GoBoard::point(a, b)));
      row += (a ? " " : "") + std::string(cell);
    }
    out += (b ? "\n" : "") + row;
  }
  return out;
}

int PositionJudgement::openPoints() const {
  const PointOwners owners = areaOwners(withoutDeadStones(board, status));
  const Ownership& own = status.ownership;
  int open = 0;
  const int n = board.size();
  for (int b = 0; b < n; b++)
    for (int a = 0; a < n; a++) {
      const int pt = GoBoard::point(a, b);
      // Tests the board with the dead stones still on it: a point under a dead stone has an owner
      // but is not counted as open.
      if (board.at(pt) != EMPTY) continue;
      if (owners[pt] == EMPTY) {
        bool playable = false;
        for (int color : {BLACK, WHITE}) {
          playable |= board.isLegal(color, pt) && !board.effectOf(color, pt).selfAtari();
        }
        open += playable;
      } else {
        // Shares of 0.75 and 0.20 leave the point open; 0.85 for either side, or exactly 0.8,
        // settles it.
        open += own.black[pt] < kSettledShare && own.white[pt] < kSettledShare;
      }
    }
  return open;
}

bool PositionJudgement::passKeepsResult(int color, double komi) const {
  const int open = openPoints();
  const double lead = color == BLACK ? score(komi) : -score(komi);
  // Every open point is taken as worth one point: a lead of 3.5 survives 3 open points but not 4.
  // With none open, passing changes nothing even for the side behind.
  return open == 0 || lead > open;
}

int PositionJudgement::deadStones(int color) const {
  int count = 0;
  const int n = board.size();
  for (int b = 0; b < n; b++)
    for (int a = 0; a < n; a++) {
      const int pt = GoBoard::point(a, b);
      count += board.at(pt) == color && status.at(pt) == StoneStatus::Dead;
    }
  return count;
}

namespace {

// `board` must show the same position as `game`: the rules are asked of the game, the eye and
// atari tests of the board.
bool sensibleMove(const GoGame& game, const GoBoard& board, int color, int pt) {
  const GoMove m = gameMoveAt(pt);
  if (game.check(color, m) != MoveRefusal::None || game.repeatsEarlier(color, m)) return false;
  return !board.isOwnEye(color, pt) && !board.effectOf(color, pt).selfAtari();
}

}  // namespace

GoMove cleanupMove(const GoGame& game, int color, const PositionJudgement& j) {
  const GoBoard& board = j.board;
  const int n = board.size();
  int best = 0;
  int bestLiberties = 0;
  for (int b = 0; b < n; b++)
    for (int a = 0; a < n; a++) {
      const int pt = GoBoard::point(a, b);
      // Comparing with stringOf keeps one point per string, so each dead string is weighed once.
      if (board.at(pt) != opponentOf(color) || board.stringOf(pt) != pt ||
          j.status.at(pt) != StoneStatus::Dead)
        continue;
      const int libs = board.liberties(pt);
      if (best != 0 && libs >= bestLiberties) continue;
      board.forEachLiberty(pt, [&](int lib) {
        // The first sensible liberty sets bestLiberties to libs, which shuts out the string's
        // other liberties. A string with no sensible liberty changes nothing, so one with more
        // liberties can still be chosen.
        if ((best == 0 || libs < bestLiberties) && sensibleMove(game, board, color, lib)) {
          best = lib;
          bestLiberties = libs;
        }
      });
    }
  if (best == 0) {
    const PointOwners owners = areaOwners(withoutDeadStones(board, j.status));
    for (int b = 0; b < n && best == 0; b++)
      for (int a = 0; a < n && best == 0; a++) {
        const int pt = GoBoard::point(a, b);
        if (board.at(pt) != EMPTY || owners[pt] != EMPTY) continue;
        int colours = 0;
        for (int d : GoBoard::kNeighbourOffsets) {
          const uint8_t c = board.at(d + pt);
          // Dead neighbours are left out, so a point beside living Black and dead White stones
          // does not count as lying between the two sides.
          if ((c == BLACK || c == WHITE) && j.status.at(d + pt) != StoneStatus::Dead) colours |= c;
        }
        if (colours == (BLACK | WHITE) && sensibleMove(game, board, color, pt)) best = pt;
      }
  }
  return best == 0 ? GoMove{} : gameMoveAt(best);
}

}  // namespace wb
