#include "stock/stock_game.h"

#include <cstring>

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

void recordMove(StockState& stock, StockFiles& files, const uint8_t (&p)[19][19], int mover,
                uint8_t whiteWon) {
  makeRecord(stock, p, mover);
  appendRecord(stock, files, streamOf(mover, whiteWon));
}

namespace {

// Neighbours of each point in the order (a - 1, b), (a + 1, b), (a, b - 1), (a, b + 1);
// -1 past an edge.
struct Neighbours {
  int16_t of[361][4];
  Neighbours() {
    for (int a = 0; a < 19; a++)
      for (int b = 0; b < 19; b++) {
        int16_t* n = of[19 * a + b];
        n[0] = static_cast<int16_t>(a > 0 ? 19 * (a - 1) + b : -1);
        n[1] = static_cast<int16_t>(a < 18 ? 19 * (a + 1) + b : -1);
        n[2] = static_cast<int16_t>(b > 0 ? 19 * a + b - 1 : -1);
        n[3] = static_cast<int16_t>(b < 18 ? 19 * a + b + 1 : -1);
      }
  }
};

const Neighbours& neighbours() {
  static const Neighbours table;
  return table;
}

}  // namespace

void StockReplay::reset() {
  std::memset(p_, EMPTY, sizeof p_);
  blackToMove_ = 0;
  suspectCount_ = 0;
  std::memset(visited_, 0, sizeof visited_);
  stamp_ = 0;
}

bool StockReplay::hasLiberty(int v, uint8_t color) {
  if (++stamp_ == 0) {  // the stamps wrapped: start them again
    std::memset(visited_, 0, sizeof visited_);
    stamp_ = 1;
  }
  const uint8_t* points = &p_[0][0];
  const Neighbours& table = neighbours();
  memberCount_ = 0;
  members_[memberCount_++] = static_cast<int16_t>(v);
  visited_[v] = stamp_;
  for (int head = 0; head < memberCount_; head++) {
    for (const int16_t n : table.of[members_[head]]) {
      if (n < 0) continue;
      if (points[n] == EMPTY) return true;
      if (points[n] == color && visited_[n] != stamp_) {
        visited_[n] = stamp_;
        members_[memberCount_++] = n;
      }
    }
  }
  return false;
}

void StockReplay::removeMembers() {
  uint8_t* points = &p_[0][0];
  for (int k = 0; k < memberCount_; k++) points[members_[k]] = EMPTY;
}

// A line can leave a group without a liberty only beside the point it fills (a group
// that lost that liberty, or the pieces of a group whose stone it replaced, or the
// group of its own stone); every other group keeps its liberties. So the groups to
// examine are the opponent's beside the stone and those already without a liberty,
// which suspects_ keeps one point of.
uint8_t StockReplay::play(std::string_view entry) {
  const EntryMove move = readEntryMove(entry);
  int placed = -1;
  if (move.color != EMPTY) {
    if (move.hasPoint()) {
      placed = 19 * move.a + move.b;
      p_[move.a][move.b] = move.color;
    }
    blackToMove_ = move.color == WHITE ? 1 : 0;
  }
  const uint8_t captured = blackToMove_ == 0 ? WHITE : BLACK;
  const uint8_t* points = &p_[0][0];
  if (placed >= 0)
    for (const int16_t n : neighbours().of[placed])
      if (n >= 0 && points[n] == captured && !hasLiberty(n, captured)) removeMembers();
  for (int k = 0; k < suspectCount_; k++) {
    const int v = suspects_[k];
    if (points[v] == captured && !hasLiberty(v, captured)) removeMembers();
  }
  // Groups still without a liberty: the stone's own and the earlier ones that remain,
  // one point each. A dead group's search reached all its stones, so its stamp tells
  // whether a later point belongs to a group already kept.
  int16_t next[kPoints];
  uint32_t deadStamp[kPoints];
  int nextCount = 0;
  auto keepIfDead = [&](int v) {
    const uint8_t color = points[v];
    if (color == EMPTY) return;
    for (int k = 0; k < nextCount; k++)
      if (visited_[v] == deadStamp[k]) return;
    if (hasLiberty(v, color)) return;
    next[nextCount] = static_cast<int16_t>(v);
    deadStamp[nextCount++] = stamp_;
  };
  if (placed >= 0) keepIfDead(placed);
  for (int k = 0; k < suspectCount_; k++) keepIfDead(suspects_[k]);
  std::memcpy(suspects_, next, sizeof next[0] * static_cast<size_t>(nextCount));
  suspectCount_ = nextCount;
  return move.color;
}


std::vector<std::string> writeStockGame(StockState& stock, StockFiles& files,
                                        StockReplay& replay,
                                        const std::vector<std::string>& entries,
                                        uint8_t whiteWon,
                                        const std::array<std::string, 4>& names) {
  std::vector<std::string> failed = files.open(names);
  stock.stockCount0 = stock.stockCount1 = 0;
  replay.reset();
  for (const std::string& entry : entries) {
    const uint8_t mover = replay.play(entry);
    if (mover != EMPTY) recordMove(stock, files, replay.p(), mover, whiteWon);
  }
  flushRecords(stock, files);
  files.finish();
  return failed;
}

}  // namespace wb
