#pragma once
#include <string>
#include <vector>

#include "board/board.h"
#include "board/game_record.h"
#include "core/rng.h"
#include "field/influence_field.h"

namespace wb::testing {

// The entries of a random game played by the board's own rules: each move is a random
// empty point the side to move may play (no suicide, no immediate ko retake); a pass
// when `passPercent` says so or when 200 tries find no point. The final position is
// left in `board`.
inline std::vector<std::string> randomGame(Rng& rng, int moves, Board& board, int passPercent = 0) {
  board = Board{};
  board.myKoPoint = board.yourKoPoint = {-1, -1};
  InfluenceField field;
  GameRecord record;
  for (int m = 0; m < moves; m++) {
    bool played = false;
    if (rng.rand() % 100 >= passPercent) {
      for (int tries = 0; tries < 200 && !played; tries++) {
        const int a = rng.rand() % 19, b = rng.rand() % 19;
        played = playHumanMove(board, field, record, a, b, BoardSize::Full19);
      }
    }
    if (!played) {
      record.appendLine(passEntry(board.blackToMove));
      board.blackToMove = 1 - board.blackToMove;
      board.setRolesForMover();
    }
  }
  return record.lines;
}

inline std::vector<std::string> randomGame(Rng& rng, int moves, int passPercent = 0) {
  Board board;
  return randomGame(rng, moves, board, passPercent);
}

}  // namespace wb::testing
