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
  // The points the last play() changed (the stone placed, the stones removed); a point
  // may be named twice.
  const int16_t* changed() const { return changed_; }
  int changedCount() const { return changedCount_; }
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
  int16_t members_[kPoints];  // points of the group last searched
  int memberCount_ = 0;
  int16_t changed_[2 * kPoints];
  int changedCount_ = 0;
};

// The record maker of the stock: the record of the position in each of the eight
// orientations, for either mover, is kept up to date point by point, along with the
// counts of the corner regions, so the record of a position is the choice of a region
// and one copy. A folder run keeps one a thread through whole games; makeRecord and
// normaliseStockBoard (the stock step, "Zap stockX", the proposal) share one a thread,
// brought to the position they are given by redoing only the points that differ.
class StockRecorder {
 public:
  StockRecorder() { reset(); }
  // Empty board.
  void reset();
  // Brings the kept position to p: only the points that differ are redone.
  void sync(const uint8_t (&p)[19][19]);
  // The same when only the `count` points listed can differ.
  void sync(const uint8_t (&p)[19][19], const int16_t* points, int count);
  // The fullest corner region of the kept position (strictly greater counts win).
  int region() const;
  // The record of the kept position after a move of `mover` (BLACK or WHITE).
  const uint8_t* record(int mover) const { return records_[mover == WHITE ? 1 : 0][region()]; }
  // The normalisation of the kept position into the stock data: cornerCounts, the
  // chosen region, its flags, and stockBoard the position reflected onto region 0, with
  // WHITE and BLACK exchanged when `exchange` (other codes stay as they are).
  void normalise(StockState& stock, bool exchange) const;

 private:
  void set(int k, uint8_t color);

  alignas(16) uint8_t board_[368];  // the kept position, padded to whole 16-byte pieces
  int32_t counts_[kCornerRegions];
  // [0]: Black moved, [1]: White moved; then the region brought onto region 0.
  uint8_t records_[2][kCornerRegions][kStockRecordBytes];
};

// The stock of one game in memory: each stream's records in move order, and what the
// stock data holds after the game's last record.
struct GameStock {
  std::vector<uint8_t> stream[2];  // the first count[s] * 722 bytes are the records
  int32_t count[2] = {0, 0};
  int lastMover = EMPTY;  // EMPTY when the game made no record
  // The stock data the game's last record leaves: the record, the normalised board, the
  // counts, the region and its flags (the other members are not used).
  StockState last;
};

// Replays the entries from an empty board with White to move and makes every record,
// into `out` (its buffers are reused).
void makeGameStock(const std::vector<std::string>& entries, uint8_t whiteWon, StockReplay& replay,
                   StockRecorder& recorder, GameStock& out);

// Writes a game made by makeGameStock as game `names`: the four files opened, both
// streams written, the counts written, the files closed (StockFiles' rules for new
// and existing games). Afterwards the stock data holds what the stock step leaves:
// stockCount0 and stockCount1 the records the files took, and the last record made.
// Returns the files that could not be opened.
std::vector<std::string> writeGameStock(StockState& stock, StockFiles& files, const GameStock& game,
                                        const std::array<std::string, 4>& names);

// The parts of writeGameStock, for a writer that opens and commits games in order while
// other threads write their records: the records and counts into files opened for the
// game, the files closed (a rewrite then waits for StockFiles::commit) ...
void writeGameRecords(StockFiles& files, const GameStock& game);
// ... and, once committed, the stock data the game leaves: the counts taken and the
// data of its last record.
void noteGameStock(StockState& stock, const StockFiles& files, const GameStock& game);

// The stock of one whole game, as the stock step writes it entry by entry: the four
// files created, the replay reset, every entry played and recorded, the counts written
// and the files closed. Returns the files that could not be created (their streams are
// then dropped, as when the step writes them).
std::vector<std::string> writeStockGame(StockState& stock, StockFiles& files, StockReplay& replay,
                                        const std::vector<std::string>& entries, uint8_t whiteWon,
                                        const std::array<std::string, 4>& names);

}  // namespace wb
