/*
 * Carries a GoGame position over to a GoBoard, with the ko point and latest moves that the stones
 * alone do not show.
 */
#include "gtp/fast_board.h"

#include <vector>

namespace wb {

GoBoard fastBoardOf(const GoGame& game, int color) {
  GoBoard board(game.size());
  board.setPosition(game.points(), game.size(), color);
  const BoardPoint ko = game.koPoint(color);
  if (onBoard(ko.a, ko.b)) board.setKo(color, GoBoard::point(ko.a, ko.b));
  const std::vector<std::pair<int, GoMove>> moves = game.moves();
  const int n = static_cast<int>(moves.size());
  int passes = 0;
  // Counts the unbroken run of passes at the end: D4, pass, pass gives 2.
  for (int i = n - 1; i >= 0 && moves[i].second.isPass(); i--) passes++;
  board.setRecentMoves(n > 0 ? fastPointOf(moves[n - 1].second) : -1,
                       n > 1 ? fastPointOf(moves[n - 2].second) : -1, passes);
  return board;
}

}  // namespace wb
