#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/game_record.h"

namespace wb {

// One position of the game on the board as it was played, with what a take-back or a
// walk through the game puts back: the rule state and the record's length then.
struct PlayedPosition {
  uint8_t p[19][19] = {};
  int32_t blackToMove = 1;
  int32_t myColor = 0, yourColor = 0;
  BoardPoint myKoPoint{-1, -1}, yourKoPoint{-1, -1};
  BoardPoint move{-1, -1};      // the stone that made this position; (-1, -1) for none
  bool pass = false;            // the position came from a pass
  uint8_t mover = EMPTY;        // the colour that moved or passed
  int32_t moveNumber = 0;       // moves and passes since the game's first position
  int32_t capturedByBlack = 0;  // white stones Black has taken so far
  int32_t capturedByWhite = 0;  // black stones White has taken so far
  size_t listLines = 0;         // lines of the record list
  int32_t moveCount = 0;        // entries of moveList
  int32_t entryIndex = -1;
};

// The game on the board position by position, for taking moves back and walking
// through it. Position 0 is where it began; `current` is the one the board shows.
struct PlayedGame {
  static constexpr size_t kMaxPositions = 4000;  // later moves are played but not kept
  std::vector<PlayedPosition> positions;
  size_t current = 0;

  bool empty() const { return positions.empty(); }
  const PlayedPosition& shown() const { return positions[current]; }
  bool atEnd() const { return positions.empty() || current + 1 == positions.size(); }
};

// Before a move or pass: a game not begun, or a board that something else changed
// (a reader, New, a removed stone), begins here; when the board shows an earlier
// position, the later positions and their record entries are dropped, since the move
// starts a new line of play.
void beforeMove(PlayedGame& game, const Board& board, GameRecord& record);
// After a move or pass: the position the board holds now. The move is the point that
// was empty and holds a stone now; with none, a pass by `mover` (EMPTY: the side that
// was to move before it).
void afterMove(PlayedGame& game, const Board& board, const GameRecord& record,
               uint8_t mover = EMPTY);
// Takes the last move back: the board, turn, ko points, record list and moveList as
// before it, the position dropped. False when there is nothing to take back.
bool takeBack(PlayedGame& game, Board& board, GameRecord& record);
// Shows position k (clamped to the game) without dropping any: the board and the
// rule state as they were, the record kept whole. False when nothing changed.
bool walkTo(PlayedGame& game, size_t k, Board& board, GameRecord& record);
// Forgets the game: the next move begins it afresh.
void forgetGame(PlayedGame& game);

// "Move 12 (W Q16) · captured: Black 3, White 1", for the status line of play; "" with
// no game.
std::string playedText(const PlayedGame& game, PointNames names);

// "Game over after two passes: B+7 by area count (Black 109, White 102, no komi)".
std::string gameOverText(const uint8_t (&p)[19][19]);

}  // namespace wb
