#include <algorithm>

#include "core/binfile.h"
#include "field/field_views.h"
#include "stock/stock_commands.h"

namespace wb {

void StockCommands::showStock(int stream) {
  const StockFile file = stream == 0 ? StockFile::Records0 : StockFile::Records1;
  const std::string path = stockFileName(StockFamily::Go, file, stock_.Ntek);
  if (!readRecord(stock_, path, stock_.iSek)) {
    // The board keeps its position; the status bar says why no record was shown.
    std::string why;
    uint64_t bytes = 0;
    if (stock_.iSek < 0)
      why = "iSek " + std::to_string(stock_.iSek) + " is negative";
    else if (FileStatus st = files::size(path, bytes); !st)
      why = st.message();
    else
      why = path + " holds no whole record";
    boardView_.statusText =
        (stream == 0 ? "Sh Ntek iSek 0: " : "Sh Ntek iSek 1: ") + why + "; the board is kept.";
    return;
  }
  recordToBoard(stock_.stockRecord, board_.p);
  boardCommands_.redraw();
  // Which game, record and stream the board shows, and whether iSek was past the end.
  // The record just read is there, so the file holds one at least.
  const uint64_t records = static_cast<uint64_t>(std::max(1, recordsInFile(path)));
  const uint64_t shown = std::min<uint64_t>(static_cast<uint64_t>(stock_.iSek), records - 1);
  std::string text = "Stock game " + std::to_string(stock_.Ntek) + ", record " +
                     std::to_string(shown) + " of 0.." + std::to_string(records - 1) + " in " +
                     path + (stream == 0 ? " (the winner moved)" : " (the loser moved)");
  if (static_cast<uint64_t>(stock_.iSek) > shown)
    text += "; iSek " + std::to_string(stock_.iSek) + " is past the end, the last record shown";
  boardView_.statusText = text;
}

void StockCommands::drawStockOnYellow() {
  boardCommands_.hideOutlines();
  drawBoard(canvas_, stock_.stockBoard, colors::yellow);
}

void StockCommands::drawStockInView() {
  if (!boardView_.board19x19) return;
  boardCommands_.hideOutlines();
  if (boardView_.view == 0) {
    drawBoard(canvas_, stock_.stockBoard, kBoardBackground);
    boardCommands_.countTerritory();
  } else {
    drawFieldPicture(canvas_, field_, stock_.stockBoard, boardView_.view);
  }
}

void StockCommands::placeTestStone() {
  board_.clearPoints();
  // The check guards the array index: an off-board point places no stone.
  if (onBoard(stock_.pointFirst, stock_.pointSecond))
    board_.p[stock_.pointFirst][stock_.pointSecond] = BLACK;
  boardCommands_.redraw();
}

void StockCommands::mapBackAndPlace() {
  // 18 - x in 32-bit arithmetic that wraps, so no typed value can overflow.
  auto mirror = [](int32_t x) { return static_cast<int32_t>(18u - static_cast<uint32_t>(x)); };
  int32_t column = stock_.pointFirst, row = stock_.pointSecond;
  if (stock_.swapAxes) std::swap(column, row);
  if (stock_.flipSecond) row = mirror(row);
  if (stock_.flipFirst) column = mirror(column);
  stock_.pointFirst = column;
  stock_.pointSecond = row;
  placeTestStone();
}

}  // namespace wb
