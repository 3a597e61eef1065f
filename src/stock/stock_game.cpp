#include "stock/stock_game.h"

#include "records/replay.h"

namespace wb {

uint8_t playStockEntry(Board& board, std::string_view entry) {
  const EntryMove move = readEntryMove(entry);
  if (move.color != EMPTY) {
    if (move.hasPoint()) board.p[move.a][move.b] = move.color;
    board.blackToMove = move.color == WHITE ? 1 : 0;
  }
  board.removeDead(board.blackToMove == 0 ? WHITE : BLACK);
  return move.color;
}

void recordMove(StockState& stock, StockFiles& files, const Board& board, int mover,
                uint8_t whiteWon) {
  makeRecord(stock, board.p, mover);
  appendRecord(stock, files, streamOf(mover, whiteWon));
}

std::vector<std::string> writeStockGame(StockState& stock, StockFiles& files, Board& board,
                                        const std::vector<std::string>& entries,
                                        uint8_t whiteWon,
                                        const std::array<std::string, 4>& names) {
  std::vector<std::string> failed = files.open(names);
  stock.stockCount0 = stock.stockCount1 = 0;
  board.clearPoints();
  board.blackToMove = 0;
  for (const std::string& entry : entries) {
    const uint8_t mover = playStockEntry(board, entry);
    if (mover != EMPTY) recordMove(stock, files, board, mover, whiteWon);
  }
  flushRecords(stock, files);
  files.finish();
  return failed;
}

}  // namespace wb
