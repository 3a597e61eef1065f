#pragma once
#include "gtp/go_game.h"
#include "play/go_board.h"

namespace wb {

// The point of the fast board for a move of a game; GoBoard::kPass for a pass.
inline int fastPointOf(GoMove m) { return m.isPass() ? GoBoard::kPass : GoBoard::point(m.a, m.b); }
// The move of a game at a point of the fast board; a pass for GoBoard::kPass.
inline GoMove gameMoveAt(int pt) {
  return pt == GoBoard::kPass ? GoMove{} : GoMove{GoBoard::column(pt), GoBoard::row(pt)};
}

// The fast board of a game's position with `color` to move: its stones, its ko point for
// `color` and its last two moves.
GoBoard fastBoardOf(const GoGame& game, int color);

}  // namespace wb
