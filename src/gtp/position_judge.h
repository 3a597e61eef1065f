#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gtp/go_game.h"
#include "play/dead_stones.h"
#include "play/go_board.h"

namespace wb {

// The engine's judgement of a game's position: the status of every stone (Benson's
// pass-alive strings fixed as alive, the rest by the ownership of playouts, see
// classifyStones) and the area count after the dead stones are taken off.
struct PositionJudgement {
  GoBoard board;
  StoneStatusMap status;

  // The strings whose stones have `status`, one string a line, each as GTP vertices.
  std::string statusList(StoneStatus status) const;
  // Black's area less White's less komi.
  double score(double komi) const { return finalArea(board, this->status) - komi; }
  // The ownership as rows from the top: each point Black's share less White's, from
  // +1.00 (always Black's) to -1.00 (always White's).
  std::string ownershipRows() const;
  // The dead stones of `color` still on the board.
  int deadStones(int color) const;
  // Empty points whose owner is still open: those that ended in one side's area in fewer
  // than kSettledShare of the playouts, and the neutral ones (dame) where either side
  // could still play without putting its stones in atari. Seki liberties are settled.
  int openPoints() const;
  // Whether passing now keeps the result: no point is open, or `color` is ahead by more
  // points than are open.
  bool passKeepsResult(int color, double komi) const;
};

// The share of playouts that makes an empty point one side's for good.
constexpr double kSettledShare = 0.8;

// Playouts behind a judgement: enough for a stable count on 19 x 19 in well under a second.
constexpr int kJudgePlayouts = 600;

PositionJudgement judgePosition(const GoGame& game, int playouts = kJudgePlayouts,
                                uint64_t seed = 1);

// The move of `color` that clears the board for counting: a liberty of an opposing string
// judged dead (of the one with the fewest liberties), else a neutral point between living
// stones; only legal moves that repeat no earlier position and leave the mover's string
// more than one liberty unless they take stones. A pass when nothing is left to do.
GoMove cleanupMove(const GoGame& game, int color, const PositionJudgement& judgement);

}  // namespace wb
