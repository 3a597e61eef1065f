/*
 * Steps a recorded game forward one entry on the board and adjusts the replay timer's interval.
 * playNextEntry advances the index, decodes the line with readEntryMove, changes board and field
 * when it names a playable stone, and refreshes the evaluation either way.
 */
#include "records/replay.h"

#include <cmath>

#include "board/board_view.h"

namespace wb {

EntryMove readEntryMove(std::string_view e) {
  EntryMove move;
  if (e.empty()) return move;
  if (e[0] == 'B') move.color = BLACK;
  if (e[0] == 'W') move.color = WHITE;
  if (e.size() >= 4 && onBoard(e[2] - 'a', e[3] - 'a')) {
    move.a = e[2] - 'a';
    move.b = e[3] - 'a';
  }
  return move;
}

bool playNextEntry(Board& board, GameRecord& record, InfluenceField& field, bool mode19,
                   bool mode9) {
  const bool hadEntry = record.entryIndex >= 0;
  // Stops at INT32_MAX, since adding one there would overflow.
  if (record.entryIndex < INT32_MAX) record.entryIndex += 1;
  record.markEntry(record.entryIndex, hadEntry);
  const std::string_view e = record.entryAt(record.entryIndex);
  bool placed = false;
  const EntryMove move = readEntryMove(e);
  if (e.size() >= 5 && move.color != EMPTY && move.hasPoint()) {
    const bool white = move.color == WHITE;
    board.p[move.a][move.b] = move.color;
    board.blackToMove = white ? 1 : 0;
    // The turn has already passed to the opponent, so this names the opponent's colour.
    board.removeDead(board.blackToMove ? BLACK : WHITE);
    field.addStone(InfluenceField::Kernel::K19, move.a, move.b, white ? -1 : 1, kSmallBoard);
    placed = true;
  }
  field.countTerritory(board.p, mode19, mode9);
  field.bestPoint(board.p, board.blackToMove, mode19, mode9);
  return placed;
}

namespace {

int32_t keptInterval(double interval) {
  const double t = std::trunc(interval);
  // Written as a negation so that NaN also gives 1.
  if (!(t >= 1.0)) return 1;
  if (t >= static_cast<double>(BoardWindowView::kMaxTimerInterval))
    return BoardWindowView::kMaxTimerInterval;
  return static_cast<int32_t>(t);
}

}  // namespace

// Truncation makes the two steps inexact inverses: 5 becomes 7 (7.5), and 7 goes back to 4 (4.67).
int32_t slowerInterval(int32_t interval) { return keptInterval(interval * 1.5); }

int32_t fasterInterval(int32_t interval) { return keptInterval(interval * 0.6666666666666666667); }

}  // namespace wb
