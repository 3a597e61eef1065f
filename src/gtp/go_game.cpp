/*
 * Holds the state of a Go game, which changes by moves, setup stones and undo. Moves and setup
 * stones are tried on a scratch copy of the board and copied back once they prove legal, so a
 * refused one leaves the game as it was. play stores in history_ what undo needs; hash_ follows
 * the stones put down and taken off, and seen_ collects the hashes for the repetition test. Setup
 * calls clear the record and start the history afresh. Free functions convert colours, vertices
 * and scores from or to text.
 */
#include "gtp/go_game.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "play/go_board.h"

namespace wb {

namespace {

// GTP columns leave out I, so the place in this string is the column number: H is 7 and J is 8.
constexpr char kColumnLetters[] = "ABCDEFGHJKLMNOPQRST";

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int side(int color) { return color == BLACK ? 1 : 0; }

// The points take 0 to 360, with a stride of 19 on any board size; 361 stands for a pass and
// leaves the top bit free for the colour.
constexpr int kPassIndex = 19 * 19;
constexpr uint16_t kBlackBit = 0x8000;

// Black at column 3, row 15 gives 3 * 19 + 15 = 72, stored as 0x8048.
uint16_t pack(int color, GoMove m) {
  const int index = m.isPass() ? kPassIndex : m.a * 19 + m.b;
  return static_cast<uint16_t>((color == BLACK ? kBlackBit : 0) | index);
}

int packedColor(uint16_t packed) { return packed & kBlackBit ? BLACK : WHITE; }

GoMove packedMove(uint16_t packed) {
  const int index = packed & ~kBlackBit;
  if (index >= kPassIndex) return {};
  return {index / 19, index % 19};
}

// A position's hash is the exclusive or of the keys of its stones: the fast board's keys.
uint64_t stoneKey(int color, int a, int b) { return zobristKey(color, GoBoard::point(a, b)); }

}  // namespace

int parseColor(std::string_view text) {
  const std::string t = lower(text);
  if (t == "b" || t == "black") return BLACK;
  if (t == "w" || t == "white") return WHITE;
  return 0;
}

// Vertices count rows from the bottom and GoMove from the top: D4 on 19 x 19 is column 3 and row
// 19 - 4 = 15. On failure move is left untouched.
bool parseVertex(std::string_view text, GoMove& move, int size) {
  const std::string t = lower(text);
  if (t == "pass") {
    move = {};
    return true;
  }
  if (t.size() < 2 || t.size() > 3) return false;
  const char* at = std::strchr(kColumnLetters, std::toupper(static_cast<unsigned char>(t[0])));
  if (at == nullptr || *at == '\0') return false;
  int row = 0;
  for (size_t i = 1; i < t.size(); i++) {
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    row = row * 10 + (t[i] - '0');
  }
  const int column = static_cast<int>(at - kColumnLetters);
  if (t[1] == '0' || row < 1 || row > size || column >= size) return false;
  move = {column, size - row};
  return true;
}

std::string vertexText(GoMove move, int size) {
  if (move.isPass() || !onBoard(move.a, move.b, size)) return "pass";
  return kColumnLetters[move.a] + std::to_string(size - move.b);
}

bool isPlayableSize(int size) { return size == 9 || size == 13 || size == 19; }

std::string scoreText(double blackMinusWhite) {
  if (blackMinusWhite == 0.0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s+%g", blackMinusWhite > 0 ? "B" : "W",
                std::fabs(blackMinusWhite));
  return buf;
}

void GoGame::resize(int size) {
  size_ = size;
  clear();
}

void GoGame::clear() {
  board_ = Board{};
  board_.size = size_;
  // p is 19 x 19 whatever the size; the points outside a smaller board are marked, so that scans
  // over the full array do not take them for empty ones.
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++)
      if (!onBoard(a, b, size_)) board_.p[a][b] = EXCLUDED;
  board_.myKoPoint = board_.yourKoPoint = {-1, -1};
  toMove_ = BLACK;
  ko_ = {BoardPoint{-1, -1}, BoardPoint{-1, -1}};
  captured_ = {0, 0};
  hash_ = 0;
  record_.clear();
  setup_.clear();
  gen_.reset(size_);
  // Must follow hash_ = 0, because startHistory enters the present hash as the first known
  // position.
  startHistory();
}

void GoGame::startHistory() {
  history_.clear();
  seen_.clear();
  seen_.insert(hash_);
}

std::vector<std::pair<int, GoMove>> GoGame::moves() const {
  std::vector<std::pair<int, GoMove>> out;
  out.reserve(record_.size());
  for (const uint16_t m : record_) out.push_back({packedColor(m), packedMove(m)});
  return out;
}

MoveGeneratorState GoGame::generatorState() const {
  MoveGeneratorState s;
  std::copy(std::begin(gen_.regionFlags), std::end(gen_.regionFlags), s.regionFlags.begin());
  s.openingNode = gen_.openingNode;
  s.cornerType = gen_.cornerType;
  return s;
}

void GoGame::restoreGenerator(const MoveGeneratorState& s) {
  std::copy(s.regionFlags.begin(), s.regionFlags.end(), std::begin(gen_.regionFlags));
  gen_.openingNode = s.openingNode;
  gen_.cornerType = s.cornerType;
}

bool GoGame::empty() const {
  for (int a = 0; a < size_; a++)
    for (int b = 0; b < size_; b++)
      if (board_.p[a][b] != EMPTY) return false;
  return true;
}

Board GoGame::judge(int color) const {
  Board scratch = board_;
  scratch.yourColor = color;
  scratch.myColor = otherColor(color);
  scratch.yourKoPoint = ko_[side(color)];
  return scratch;
}

MoveRefusal GoGame::check(int color, GoMove move) const {
  if (move.isPass()) return MoveRefusal::None;
  if (!onBoard(move.a, move.b, size_)) return MoveRefusal::OffBoard;
  if (board_.p[move.a][move.b] != EMPTY) return MoveRefusal::Occupied;
  Board scratch = judge(color);
  if (scratch.isForbidden(move.a, move.b) == 0) return MoveRefusal::None;
  // isForbidden does not tell the reason, so a forbidden point that is the stored ko point counts
  // as Ko and the rest as Suicide.
  return ko_[side(color)] == BoardPoint{move.a, move.b} ? MoveRefusal::Ko : MoveRefusal::Suicide;
}

MoveRefusal GoGame::play(int color, GoMove move, const MoveGeneratorState* genBefore) {
  const MoveRefusal fault = check(color, move);
  if (fault != MoveRefusal::None) return fault;
  UndoEntry entry;
  entry.move = pack(color, move);
  entry.toMove = static_cast<uint8_t>(toMove_);
  entry.ko = ko_;
  // undo brings back this state; a caller that passes genBefore gets that one back instead of the
  // state at the time of the call.
  entry.gen = genBefore ? *genBefore : generatorState();
  // A ko ban lasts one move, and a pass ends it too. It is cleared after entry.ko has kept the old
  // one.
  ko_ = {BoardPoint{-1, -1}, BoardPoint{-1, -1}};
  if (!move.isPass()) {
    Board scratch = judge(color);
    scratch.p[move.a][move.b] = static_cast<uint8_t>(color);
    hash_ ^= stoneKey(color, move.a, move.b);
    // The opponent is myColor of the scratch board, so a single capture lands in myKoPoint.
    const int removed = scratch.removeDead(otherColor(color));
    captured_[side(otherColor(color))] += removed;
    if (removed == 1) ko_[side(otherColor(color))] = scratch.myKoPoint;
    if (removed > 0)
      for (int a = 0; a < 19; a++)
        for (int b = 0; b < 19; b++)
          if (board_.p[a][b] != EMPTY && scratch.p[a][b] == EMPTY) {
            // The colour bit has no meaning here: undo takes the captured stones to be of the
            // colour opposing the mover.
            entry.capturedAt.push_back(pack(WHITE, {a, b}));
            hash_ ^= stoneKey(board_.p[a][b], a, b);
          }
    std::memcpy(board_.p, scratch.p, sizeof board_.p);
  }
  // True when this position is new. A pass leaves the hash unchanged and gives false, so undo will
  // not remove an entry that an earlier position put there.
  entry.newPosition = seen_.insert(hash_).second;
  history_.push_back(std::move(entry));
  // Drops the oldest undo step; record_ and seen_ are not shortened with it, so repetitions
  // further back are still found.
  if (history_.size() > static_cast<size_t>(kUndoLimit)) history_.pop_front();
  record_.push_back(pack(color, move));
  toMove_ = otherColor(color);
  board_.blackToMove = toMove_ == BLACK ? 1 : 0;
  board_.setRolesForMover();
  return MoveRefusal::None;
}

bool GoGame::undo() {
  if (history_.empty()) return false;
  const UndoEntry& e = history_.back();
  // Done before hash_ changes below, as it must still be the hash of the position being left.
  if (e.newPosition) seen_.erase(hash_);
  const int color = packedColor(e.move);
  const GoMove move = packedMove(e.move);
  if (!move.isPass()) {
    board_.p[move.a][move.b] = EMPTY;
    hash_ ^= stoneKey(color, move.a, move.b);
    for (const uint16_t at : e.capturedAt) {
      const GoMove m = packedMove(at);
      board_.p[m.a][m.b] = static_cast<uint8_t>(otherColor(color));
      hash_ ^= stoneKey(otherColor(color), m.a, m.b);
    }
    captured_[side(otherColor(color))] -= static_cast<int>(e.capturedAt.size());
  }
  ko_ = e.ko;
  toMove_ = e.toMove;
  restoreGenerator(e.gen);
  board_.blackToMove = toMove_ == BLACK ? 1 : 0;
  board_.setRolesForMover();
  history_.pop_back();
  record_.pop_back();
  return true;
}

// A point given twice is refused, as its first stone already fills scratch. The stones add to
// setup_, and the turn passes to the other colour: black handicap stones leave White to move.
bool GoGame::placeSetup(int color, const std::vector<GoMove>& points) {
  Board scratch = board_;
  for (const GoMove& m : points) {
    if (m.isPass() || !onBoard(m.a, m.b, size_) || scratch.p[m.a][m.b] != EMPTY) return false;
    scratch.p[m.a][m.b] = static_cast<uint8_t>(color);
  }
  // Every group, the new stones' and their neighbours', must keep a liberty.
  for (const int c : {BLACK, WHITE}) {
    scratch.evalLiberties(c);
    for (int a = 0; a < 19; a++)
      for (int b = 0; b < 19; b++)
        if (scratch.p[a][b] == c && scratch.libTable[a][b] == 0) return false;
  }
  std::memcpy(board_.p, scratch.p, sizeof board_.p);
  for (const GoMove& m : points) {
    hash_ ^= stoneKey(color, m.a, m.b);
    setup_.push_back({color, m});
  }
  ko_ = {BoardPoint{-1, -1}, BoardPoint{-1, -1}};
  toMove_ = otherColor(color);
  board_.blackToMove = toMove_ == BLACK ? 1 : 0;
  record_.clear();
  startHistory();
  return true;
}

bool GoGame::setUpNode(const std::vector<GoMove>& black, const std::vector<GoMove>& white,
                       const std::vector<GoMove>& emptied) {
  Board scratch = board_;
  // Cleared first, so one call may replace a stone by listing its point both here and in a
  // colour's list. Off-board points are skipped here but refused among the stones.
  for (const GoMove& m : emptied)
    if (!m.isPass() && onBoard(m.a, m.b, size_)) scratch.p[m.a][m.b] = EMPTY;
  for (const int c : {BLACK, WHITE})
    for (const GoMove& m : c == BLACK ? black : white) {
      if (m.isPass() || !onBoard(m.a, m.b, size_) || scratch.p[m.a][m.b] != EMPTY) return false;
      scratch.p[m.a][m.b] = static_cast<uint8_t>(c);
    }
  for (const int c : {BLACK, WHITE}) {
    scratch.evalLiberties(c);
    for (int a = 0; a < size_; a++)
      for (int b = 0; b < size_; b++)
        if (scratch.p[a][b] == c && scratch.libTable[a][b] == 0) return false;
  }
  std::memcpy(board_.p, scratch.p, sizeof board_.p);
  // Every stone now stands as setup, so that the record written back holds the position.
  hash_ = 0;
  setup_.clear();
  for (const int c : {BLACK, WHITE})
    for (int a = 0; a < size_; a++)
      for (int b = 0; b < size_; b++)
        if (board_.p[a][b] == c) {
          hash_ ^= stoneKey(c, a, b);
          setup_.push_back({c, GoMove{a, b}});
        }
  ko_ = {BoardPoint{-1, -1}, BoardPoint{-1, -1}};
  // White stones decide when both lists are given: Black moves next. With neither, the turn stays
  // as it was.
  if (!white.empty())
    toMove_ = BLACK;
  else if (!black.empty())
    toMove_ = WHITE;
  board_.blackToMove = toMove_ == BLACK ? 1 : 0;
  record_.clear();
  startHistory();
  return true;
}

// Works out the hash the move would leave, without playing it: the new stone's key goes in and
// each captured stone's key comes out. The side to move has no part in the hash. An illegal move
// gives false.
bool GoGame::repeatsEarlier(int color, GoMove move) const {
  if (move.isPass() || check(color, move) != MoveRefusal::None) return false;
  Board scratch = judge(color);
  scratch.p[move.a][move.b] = static_cast<uint8_t>(color);
  scratch.removeDead(otherColor(color));
  uint64_t h = hash_ ^ stoneKey(color, move.a, move.b);
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++)
      if (board_.p[a][b] != EMPTY && scratch.p[a][b] == EMPTY) h ^= stoneKey(board_.p[a][b], a, b);
  return seen_.count(h) > 0;
}

}  // namespace wb
