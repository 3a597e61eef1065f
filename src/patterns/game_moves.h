#pragma once
#include <string>
#include <utility>
#include <vector>

#include "play/go_board.h"

namespace wb {

// The moves of a 19 x 19 game record: setup stones, then (colour, point) per move,
// GoBoard points, GoBoard::kPass for a pass.
struct GameMoves {
  std::string name;
  std::vector<std::pair<int, int>> setup;
  std::vector<std::pair<int, int>> moves;
};

// The standard game files (*.sgf, any case) directly in a folder, sorted by name.
std::vector<std::string> sgfFilesIn(const std::string& dir, std::string& error);
// Reads one file's main line; false (with `error`) when the reader refuses it. A record
// that the reader stopped early gives the moves read before.
bool readGameMoves(const std::string& path, GameMoves& game, std::string& error);
// The games of a folder's first `maxGames` standard game files, by name; a file the
// reader refuses is skipped with a line "skipped REASON" on standard error. False, with
// `error`, when the folder cannot be listed or holds no game.
bool readGamesIn(const std::string& dir, int maxGames, std::vector<GameMoves>& games,
                 std::string& error);

// Replays a game: calls `visit(board, moveIndex)` before each move with the board set
// to the position and the side of that move to move, then plays it. Stops at the first
// move the board refuses and returns the moves played.
template <class Visit>
int replayGame(const GameMoves& game, GoBoard& board, Visit visit) {
  board = GoBoard(19);
  for (const auto& [colour, pt] : game.setup) board.setStone(colour, pt);
  int played = 0;
  for (const auto& [colour, pt] : game.moves) {
    board.setToMove(colour);
    if (pt != GoBoard::kPass && !board.isLegal(colour, pt)) break;
    visit(board, played);
    if (pt == GoBoard::kPass)
      board.pass();
    else
      board.playLegal(colour, pt);
    played++;
  }
  return played;
}

}  // namespace wb
