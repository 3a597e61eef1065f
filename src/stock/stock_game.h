#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "stock/stock_files.h"

namespace wb {

// Steps 3 to 5 of the stock step for one line of the record list: "W" puts a white
// stone (blackToMove = 1), "B" a black one (blackToMove = 0), over whatever the point
// holds; a letter that gives no point places nothing but still hands the turn over.
// Then the opponent of the side that blackToMove says just moved loses its dead stones
// (this runs for every line, as the step always removes). Returns the mover's colour,
// or EMPTY when the line's letter is neither "B" nor "W".
uint8_t playStockEntry(Board& board, std::string_view entry);

// makeRecord for the mover on the board, then appendRecord on its stream.
void recordMove(StockState& stock, StockFiles& files, const Board& board, int mover,
                uint8_t whiteWon);

// The stock of one whole game, as the stock step writes it entry by entry: the four
// files created, the board emptied with White to move, every entry played and
// recorded, the counts written and the files closed. Returns the files that could not
// be created (their streams are then dropped, as when the step writes them).
std::vector<std::string> writeStockGame(StockState& stock, StockFiles& files, Board& board,
                                        const std::vector<std::string>& entries,
                                        uint8_t whiteWon,
                                        const std::array<std::string, 4>& names);

}  // namespace wb
