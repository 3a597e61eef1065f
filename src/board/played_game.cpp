/*
 * Keeps a game as a list of board snapshots, so that moves can be taken back and earlier positions
 * shown again. A move is bracketed by two calls: beforeMove makes the history end at the board as
 * it stands, then afterMove compares the new board with the last snapshot to work out the move and
 * captures. Snapshots hold the record's lengths rather than its text, so going back means cutting
 * the record. walkTo leaves the record whole, and the cut waits until beforeMove sees a move
 * played from an earlier position.
 */
#include "board/played_game.h"

#include <cstring>

namespace wb {

namespace {

// The rule state a played position keeps of the board, copied either way.
template <class From, class To>
void copyRuleState(const From& from, To& to) {
  std::memcpy(to.p, from.p, sizeof to.p);
  to.blackToMove = from.blackToMove;
  to.myColor = from.myColor;
  to.yourColor = from.yourColor;
  to.myKoPoint = from.myKoPoint;
  to.yourKoPoint = from.yourKoPoint;
}

PlayedPosition positionOf(const Board& board, const GameRecord& record) {
  PlayedPosition pos;
  copyRuleState(board, pos);
  pos.listLines = record.lines.size();
  pos.moveCount = record.moveCount;
  pos.entryIndex = record.entryIndex;
  return pos;
}

int stonesOf(const uint8_t (&p)[19][19], uint8_t color) {
  int n = 0;
  for (const auto& column : p)
    for (uint8_t v : column) n += v == color;
  return n;
}

// Only entryIndex of the record goes back here; shortening the lists is left to cutRecord, so that
// walkTo can return to later positions.
void restore(const PlayedPosition& pos, Board& board, GameRecord& record) {
  copyRuleState(pos, board);
  record.entryIndex = pos.entryIndex;
}

// The record as long as it was at `pos`: later list lines and moveList entries go.
void cutRecord(const PlayedPosition& pos, GameRecord& record) {
  if (record.lines.size() > pos.listLines) {
    record.lines.resize(pos.listLines);
    // Each line kept was followed by another, so the shortened text ends with a break.
    record.finalBreak = true;
    // Measured after the resize: marks that start at or past the new end belong to dropped lines.
    const int32_t length = static_cast<int32_t>(record.listTextLength());
    std::erase_if(record.marks, [length](const MarkedRange& m) { return m.start >= length; });
  }
  for (int32_t k = pos.moveCount; k < record.moveCount && k < GameRecord::kMoveSlots; k++)
    record.moveList[k][0] = '\0';
  if (record.moveCount > pos.moveCount) record.moveCount = pos.moveCount;
}

}  // namespace

void beforeMove(PlayedGame& game, const Board& board, GameRecord& record) {
  // Only the stones are compared, not the turn or ko points. The empty test comes first because
  // shown() indexes positions unchecked.
  if (game.empty() || std::memcmp(game.shown().p, board.p, sizeof board.p) != 0) {
    game.positions.assign(1, positionOf(board, record));
    game.current = 0;
    return;
  }
  if (game.atEnd()) return;
  game.positions.resize(game.current + 1);
  cutRecord(game.shown(), record);
}

void afterMove(PlayedGame& game, const Board& board, const GameRecord& record, uint8_t mover) {
  if (game.empty() || game.positions.size() >= PlayedGame::kMaxPositions) return;
  const PlayedPosition& before = game.positions.back();
  PlayedPosition pos = positionOf(board, record);
  // The inner break leaves only one column; the test on pos.move.a ends the outer loop.
  for (int a = 0; a < kBoardSize && pos.move.a < 0; a++)
    for (int b = 0; b < kBoardSize; b++)
      if (before.p[a][b] == EMPTY && board.p[a][b] != EMPTY) {
        pos.move = {a, b};
        break;
      }
  pos.pass = pos.move.a < 0;
  pos.moveNumber = before.moveNumber + 1;
  pos.capturedByBlack = before.capturedByBlack;
  pos.capturedByWhite = before.capturedByWhite;
  const uint8_t placed = pos.pass ? EMPTY : board.p[pos.move.a][pos.move.b];
  // A placed stone's own colour outranks the `mover` argument, which counts only for a pass.
  pos.mover = placed != EMPTY  ? placed
              : mover != EMPTY ? mover
                               : (before.blackToMove ? BLACK : WHITE);
  // The stone just placed is no capture; only stones that went count.
  const int whiteTaken = stonesOf(before.p, WHITE) - stonesOf(board.p, WHITE) + (placed == WHITE);
  // Black plays and takes two: white 10 to 8 gives 2 + 0 = 2, black 5 to 6 gives -1 + 1 = 0.
  const int blackTaken = stonesOf(before.p, BLACK) - stonesOf(board.p, BLACK) + (placed == BLACK);
  if (whiteTaken > 0) pos.capturedByBlack += whiteTaken;
  if (blackTaken > 0) pos.capturedByWhite += blackTaken;
  game.positions.push_back(pos);
  game.current = game.positions.size() - 1;
}

bool takeBack(PlayedGame& game, Board& board, GameRecord& record) {
  if (game.empty() || std::memcmp(game.shown().p, board.p, sizeof board.p) != 0) return false;
  if (game.current == 0) return false;
  // Drops the shown position and all after it: with current 3 of 10 positions, 0 to 2 stay and 2
  // is shown.
  game.positions.resize(game.current);
  game.current--;
  restore(game.shown(), board, record);
  cutRecord(game.shown(), record);
  return true;
}

bool walkTo(PlayedGame& game, size_t k, Board& board, GameRecord& record) {
  if (game.empty()) return false;
  if (k >= game.positions.size()) k = game.positions.size() - 1;
  // Asking for the current position still restores it when the board's stones have changed since.
  if (k == game.current && std::memcmp(game.shown().p, board.p, sizeof board.p) == 0) return false;
  game.current = k;
  restore(game.shown(), board, record);
  return true;
}

std::string gameOverText(const uint8_t (&p)[19][19]) {
  const AreaCount count = areaCount(p);
  return "Game over after two passes: " + areaResult(count) + " by area count (Black " +
         std::to_string(count.black) + ", White " + std::to_string(count.white) + ", no komi)";
}

void forgetGame(PlayedGame& game) {
  game.positions.clear();
  game.current = 0;
}

std::string playedText(const PlayedGame& game, PointNames names) {
  if (game.empty()) return "";
  const PlayedPosition& pos = game.shown();
  std::string text = "Move " + std::to_string(pos.moveNumber);
  if (pos.moveNumber > 0) {
    const char* side = pos.mover == WHITE ? "W" : "B";
    text += std::string(" (") + side + " " +
            (pos.pass ? std::string("pass") : pointName(pos.move.a, pos.move.b, names)) + ")";
  }
  // The total comes from the last position kept, so it stays the same while walking back.
  text += " of " + std::to_string(game.positions.back().moveNumber);
  text += " · captured: Black " + std::to_string(pos.capturedByBlack) + ", White " +
          std::to_string(pos.capturedByWhite);
  return text;
}

}  // namespace wb
