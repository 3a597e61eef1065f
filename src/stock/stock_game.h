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

// makeRecord for the mover on the position, then appendRecord on its stream.
void recordMove(StockState& stock, StockFiles& files, const uint8_t (&p)[19][19], int mover,
                uint8_t whiteWon);

// The replay of whole games for the stock on a position of its own: line by line the
// same positions as playStockEntry gives on a Board from the same start, but a line
// examines only the groups it can have left without a liberty (the opponent's groups
// beside the stone it placed, and groups already without one) instead of the whole
// board. Only the position is kept: no ko points, lost stones or liberty table.
class StockReplay {
 public:
  StockReplay() { reset(); }
  // Empty board, White to move (as the readers leave the board).
  void reset();
  // One line of the record list, as playStockEntry plays it; returns the mover's colour
  // or EMPTY.
  uint8_t play(std::string_view entry);
  const uint8_t (&p() const)[19][19] { return p_; }
  int32_t blackToMove() const { return blackToMove_; }

 private:
  static constexpr int kPoints = 361;
  // Whether the group of `color` through point v has a liberty. Stops at the first
  // one; when there is none, members_ holds the whole group.
  bool hasLiberty(int v, uint8_t color);
  void removeMembers();

  uint8_t p_[19][19];
  int32_t blackToMove_ = 0;
  int16_t suspects_[kPoints];  // one point of every group that has no liberty
  int suspectCount_ = 0;
  uint32_t visited_[kPoints];  // stamp of the last search that reached a point
  uint32_t stamp_ = 0;
  int16_t members_[kPoints];   // points of the group last searched
  int memberCount_ = 0;
};

// The stock of one whole game, as the stock step writes it entry by entry: the four
// files created, the replay reset, every entry played and recorded, the counts written
// and the files closed. Returns the files that could not be created (their streams are
// then dropped, as when the step writes them).
std::vector<std::string> writeStockGame(StockState& stock, StockFiles& files,
                                        StockReplay& replay,
                                        const std::vector<std::string>& entries,
                                        uint8_t whiteWon,
                                        const std::array<std::string, 4>& names);

}  // namespace wb
