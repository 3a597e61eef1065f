#include "stock/stock_game.h"

#include <algorithm>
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
  changedCount_ = 0;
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
  // A point is removed at most once a play, so the list never overflows.
  std::memcpy(changed_ + changedCount_, members_,
              sizeof members_[0] * static_cast<size_t>(memberCount_));
  changedCount_ += memberCount_;
}

// A line can leave a group without a liberty only beside the point it fills (a group
// that lost that liberty, or the pieces of a group whose stone it replaced, or the
// group of its own stone); every other group keeps its liberties. So the groups to
// examine are the opponent's beside the stone and those already without a liberty,
// which suspects_ keeps one point of.
uint8_t StockReplay::play(std::string_view entry) {
  const EntryMove move = readEntryMove(entry);
  int placed = -1;
  changedCount_ = 0;
  if (move.color != EMPTY) {
    if (move.hasPoint()) {
      placed = 19 * move.a + move.b;
      p_[move.a][move.b] = move.color;
      changed_[changedCount_++] = static_cast<int16_t>(placed);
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

namespace {

// Where each orientation puts each point: the point (a, b) after the reflections of
// region r (flipFirst, then flipSecond, then swapAxes), and the regions each point
// lies in.
struct Orientations {
  int16_t to[kCornerRegions][361];
  uint8_t regionsOf[361] = {};
  Orientations() {
    for (int r = 0; r < kCornerRegions; r++) {
      const Reflection f = kRegionReflection[r];
      for (int a = 0; a < 19; a++)
        for (int b = 0; b < 19; b++) {
          int x = f.flipFirst ? 18 - a : a;
          int y = f.flipSecond ? 18 - b : b;
          if (f.swapAxes) std::swap(x, y);
          to[r][19 * a + b] = static_cast<int16_t>(19 * x + y);
        }
      for (int v = 0; v <= 7; v++)
        for (int u = v; u <= 9; u++) {
          const BoardPoint q = cornerRegionPoint(r, u, v);
          regionsOf[19 * q.a + q.b] |= static_cast<uint8_t>(1u << r);
        }
    }
  }
};

const Orientations& orientations() {
  static const Orientations table;
  return table;
}

// One record copied sixteen bytes at a time (a plain copy of this size becomes a
// string instruction whose start-up costs more than the copy).
inline void copyRecord(uint8_t* to, const uint8_t* from) {
  typedef uint8_t Bytes16 __attribute__((vector_size(16)));
  constexpr int kWhole = kStockRecordBytes / 16 * 16;
  for (int i = 0; i < kWhole; i += 16) {
    Bytes16 v;
    __builtin_memcpy(&v, from + i, 16);
    __builtin_memcpy(to + i, &v, 16);
  }
  __builtin_memcpy(to + kWhole, from + kWhole, kStockRecordBytes - kWhole);
}

}  // namespace

void StockRecorder::reset() {
  std::memset(board_, EMPTY, sizeof board_);
  std::memset(counts_, 0, sizeof counts_);
  std::memset(records_, 0, sizeof records_);
}

void StockRecorder::set(int k, uint8_t color) {
  const Orientations& o = orientations();
  const bool wasEmpty = board_[k] == EMPTY, isEmpty = color == EMPTY;
  board_[k] = color;
  if (wasEmpty != isEmpty)
    for (unsigned m = o.regionsOf[k], r = 0; m; m >>= 1, r++)
      if (m & 1) counts_[r] += isEmpty ? -1 : 1;
  const uint8_t white = color == WHITE, black = color == BLACK;
  for (int r = 0; r < kCornerRegions; r++) {
    const int t = 2 * o.to[r][k];
    records_[0][r][t] = white;  // Black moved: White is the other side
    records_[0][r][t + 1] = black;
    records_[1][r][t] = black;
    records_[1][r][t + 1] = white;
  }
}

void StockRecorder::sync(const uint8_t (&p)[19][19]) {
  const uint8_t* now = &p[0][0];
  for (int i = 0; i < 361; i += 8) {
    const int n = std::min(8, 361 - i);
    uint64_t x = 0, y = 0;
    std::memcpy(&x, now + i, static_cast<size_t>(n));
    std::memcpy(&y, board_ + i, static_cast<size_t>(n));
    for (uint64_t d = x ^ y; d;) {
      const int j = __builtin_ctzll(d) / 8;
      set(i + j, now[i + j]);
      d &= ~(uint64_t{0xFF} << (8 * j));
    }
  }
}

void StockRecorder::sync(const uint8_t (&p)[19][19], const int16_t* points, int count) {
  const uint8_t* now = &p[0][0];
  for (int i = 0; i < count; i++) {
    const int k = points[i];
    if (board_[k] != now[k]) set(k, now[k]);
  }
}

int StockRecorder::region() const {
  int best = 0;
  for (int r = 1; r < kCornerRegions; r++)
    if (counts_[r] > counts_[best]) best = r;
  return best;
}

void StockRecorder::normalise(StockState& stock, bool exchange) const {
  const int r = region();
  std::memcpy(stock.cornerCounts, counts_, sizeof counts_);
  stock.chosenRegion = r;
  stock.flipFirst = kRegionReflection[r].flipFirst;
  stock.flipSecond = kRegionReflection[r].flipSecond;
  stock.swapAxes = kRegionReflection[r].swapAxes;
  const int16_t* to = orientations().to[r];
  uint8_t* board = &stock.stockBoard[0][0];
  const uint8_t swap = exchange ? WHITE ^ BLACK : 0;
  for (int k = 0; k < 361; k++) {
    const uint8_t c = board_[k];
    board[to[k]] = c == WHITE || c == BLACK ? c ^ swap : c;
  }
}

namespace {

// The one recorder of a thread, kept from call to call: successive positions of a game
// differ in a few points, and a whole game resets it first.
StockRecorder& threadRecorder() {
  thread_local StockRecorder recorder;
  return recorder;
}

}  // namespace

void makeRecord(StockState& stock, const uint8_t (&p)[19][19], int mover) {
  StockRecorder& recorder = threadRecorder();
  recorder.sync(p);
  recorder.normalise(stock, mover == WHITE);
  std::memcpy(stock.stockRecord, recorder.record(mover), kStockRecordBytes);
}

void normaliseStockBoard(StockState& stock) {
  StockRecorder& recorder = threadRecorder();
  recorder.sync(stock.stockBoard);
  recorder.normalise(stock, false);
}

void makeGameStock(const std::vector<std::string>& entries, uint8_t whiteWon, StockReplay& replay,
                   StockRecorder& recorder, GameStock& out) {
  for (int s = 0; s < 2; s++) out.count[s] = 0;
  out.lastMover = EMPTY;
  replay.reset();
  recorder.reset();
  // Room for every line as a record of either stream; grown only, so the bytes past
  // the records are never cleared.
  const size_t room = entries.size() * kStockRecordBytes;
  for (int s = 0; s < 2; s++)
    if (out.stream[s].size() < room) out.stream[s].resize(room);
  for (const std::string& entry : entries) {
    const uint8_t mover = replay.play(entry);
    recorder.sync(replay.p(), replay.changed(), replay.changedCount());
    if (mover == EMPTY) continue;
    const int s = streamOf(mover, whiteWon);
    copyRecord(out.stream[s].data() + static_cast<size_t>(out.count[s]) * kStockRecordBytes,
               recorder.record(mover));
    out.count[s]++;
    out.lastMover = mover;
  }
  if (out.lastMover != EMPTY) {
    recorder.normalise(out.last, out.lastMover == WHITE);
    std::memcpy(out.last.stockRecord, recorder.record(out.lastMover), kStockRecordBytes);
  }
}

void writeGameRecords(StockFiles& files, const GameStock& game) {
  for (int s = 0; s < 2; s++)
    files.appendRecords(s, game.stream[s].data(), static_cast<size_t>(game.count[s]));
  files.closeFiles();
}

std::vector<std::string> writeGameStock(StockState& stock, StockFiles& files, const GameStock& game,
                                        const std::array<std::string, 4>& names) {
  std::vector<std::string> failed = files.open(names);
  writeGameRecords(files, game);
  files.commit();
  noteGameStock(stock, files, game);
  return failed;
}

void noteGameStock(StockState& stock, const StockFiles& files, const GameStock& game) {
  stock.stockCount0 = files.records(0);
  stock.stockCount1 = files.records(1);
  if (game.lastMover != EMPTY) {
    const StockState& last = game.last;
    std::memcpy(stock.stockRecord, last.stockRecord, sizeof stock.stockRecord);
    std::memcpy(stock.stockBoard, last.stockBoard, sizeof stock.stockBoard);
    std::memcpy(stock.cornerCounts, last.cornerCounts, sizeof stock.cornerCounts);
    stock.chosenRegion = last.chosenRegion;
    stock.flipFirst = last.flipFirst;
    stock.flipSecond = last.flipSecond;
    stock.swapAxes = last.swapAxes;
  }
}

std::vector<std::string> writeStockGame(StockState& stock, StockFiles& files, StockReplay& replay,
                                        const std::vector<std::string>& entries, uint8_t whiteWon,
                                        const std::array<std::string, 4>& names) {
  thread_local GameStock game;  // its buffers kept from game to game
  makeGameStock(entries, whiteWon, replay, threadRecorder(), game);
  return writeGameStock(stock, files, game, names);
}

}  // namespace wb
