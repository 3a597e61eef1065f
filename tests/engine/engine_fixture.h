#pragma once
#include <cstring>
#include <string>

#include "board/board.h"
#include "board/game_record.h"
#include "core/clock.h"
#include "core/rng.h"
#include "engine/move_generator.h"
#include "engine/self_play.h"

namespace wb::testing {

// The points of the root's children in corner 0, in the order of the root's list.
inline const BoardPoint kFirstOpeningPoints[8] = {{2, 3}, {2, 4}, {3, 2}, {3, 3},
                                                  {3, 4}, {4, 2}, {4, 3}, {2, 2}};

// Everything the computer's game works on, fresh for each test.
struct EngineFixture {
  Board board;
  GameRecord record;
  MoveGenerator moveGen;
  SelfPlayState game;
  Rng rng;
  Clock clock;
  SelfPlay play{board, record, moveGen, game, rng, clock};

  explicit EngineFixture(int64_t seconds = 1000) { clock.fix(seconds); }

  // No corner or side left to open in, no opening running: only the searches and the
  // random fallback answer.
  void useUpRegions() {
    for (auto& flag : moveGen.regionFlags) flag = 0;
  }

  // Roles for `color` to move and libTable current for both colours, as the game
  // driver leaves them.
  void rolesFor(int color) {
    board.blackToMove = color == BLACK ? 1 : 0;
    board.setRolesForMover();
    board.evalLiberties(board.yourColor);
    board.evalLiberties(board.myColor);
  }

  // Runs the timer until the game ends or `maxSteps` steps have run.
  int runToEnd(int maxSteps = 5000) {
    int steps = 0;
    while (game.timerOn && steps < maxSteps) {
      play.step();
      steps++;
    }
    return steps;
  }
};

// A position with the board full of `color` except the points whose indices are both
// even, which stay empty: every empty point is an eye of the one big group, so the
// other colour has no legal-looking point and `color` fills none of its own eyes.
inline void fillWithEyes(Board& board, uint8_t color) {
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++) board.p[a][b] = (a % 2 == 0 && b % 2 == 0) ? EMPTY : color;
}

}  // namespace wb::testing
