/*
 * Keeps the state of a Go game on a 19 x 19 board, and converts between text and moves. A move
 * goes through check, which judges it on a scratch Board from the mover's side; play then stores a
 * Snapshot, resolves captures on another scratch and copies the stones back. history_ and moves_
 * grow and shrink together, which undo relies on, and repeatsEarlier searches the snapshots for a
 * position that a capture would bring back.
 */
#include "gtp/go_game.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace wb {

namespace {

constexpr char kColumnLetters[] = "ABCDEFGHJKLMNOPQRST";

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Index into ko_ and captured_.
int side(int color) { return color == BLACK ? 1 : 0; }

// Each point is mixed in turn, so the same stones on other points normally give another value.
// Equal hashes do not prove equal positions; repeatsEarlier compares the stones as well.
uint64_t positionHash(const uint8_t (&p)[19][19]) {
  uint64_t h = 1469598103934665603ull;
  for (const auto& column : p)
    for (uint8_t c : column) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace

int parseColor(std::string_view text) {
  const std::string t = lower(text);
  if (t == "b" || t == "black") return BLACK;
  if (t == "w" || t == "white") return WHITE;
  return 0;
}

bool parseVertex(std::string_view text, GoMove& move) {
  const std::string t = lower(text);
  if (t == "pass") {
    move = {};
    return true;
  }
  if (t.size() < 2 || t.size() > 3) return false;
  const char* at = std::strchr(kColumnLetters, std::toupper(static_cast<unsigned char>(t[0])));
  // strchr also finds the terminating zero, so a zero character in the text has to be refused
  // separately.
  if (at == nullptr || *at == '\0') return false;
  int row = 0;
  for (size_t i = 1; i < t.size(); i++) {
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    row = row * 10 + (t[i] - '0');
  }
  // The first test refuses leading zeros, such as A05, which the range test would let through.
  if (t[1] == '0' || row < 1 || row > 19) return false;
  // Row 19 is index 0: J10 becomes column 8, row index 9.
  move = {static_cast<int>(at - kColumnLetters), 19 - row};
  return true;
}

std::string vertexText(GoMove move) {
  if (move.isPass() || !onBoard(move.a, move.b)) return "pass";
  return kColumnLetters[move.a] + std::to_string(19 - move.b);
}

std::string scoreText(double blackMinusWhite) {
  // This also catches -0.0, which would otherwise print as W+0.
  if (blackMinusWhite == 0.0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s+%g", blackMinusWhite > 0 ? "B" : "W", std::fabs(blackMinusWhite));
  return buf;
}

void GoGame::clear() {
  board_ = Board{};
  board_.myKoPoint = board_.yourKoPoint = {-1, -1};
  toMove_ = BLACK;
  ko_ = {BoardPoint{-1, -1}, BoardPoint{-1, -1}};
  captured_ = {0, 0};
  history_.clear();
  moves_.clear();
  gen_.reset();
}

bool GoGame::empty() const {
  for (const auto& column : board_.p)
    for (uint8_t point : column)
      if (point != EMPTY) return false;
  return true;
}

// Returns a copy of the board on which color is yourColor and the opponent myColor, with the point
// color may not retake as yourKoPoint. The game's own board keeps its roles.
Board GoGame::judge(int color) const {
  Board scratch = board_;
  scratch.yourColor = color;
  scratch.myColor = otherColor(color);
  scratch.yourKoPoint = ko_[side(color)];
  return scratch;
}

MoveRefusal GoGame::check(int color, GoMove move) const {
  if (move.isPass()) return MoveRefusal::None;
  if (!onBoard(move.a, move.b)) return MoveRefusal::OffBoard;
  if (board_.p[move.a][move.b] != EMPTY) return MoveRefusal::Occupied;
  Board scratch = judge(color);
  if (scratch.isForbidden(move.a, move.b) == 0) return MoveRefusal::None;
  // isForbidden only says that the move is barred; the stored ko point tells which of the two
  // reasons to report.
  return ko_[side(color)] == BoardPoint{move.a, move.b} ? MoveRefusal::Ko : MoveRefusal::Suicide;
}

MoveRefusal GoGame::play(int color, GoMove move, const MoveGenerator* genBefore) {
  const MoveRefusal fault = check(color, move);
  if (fault != MoveRefusal::None) return fault;
  Snapshot before;
  std::memcpy(before.p, board_.p, sizeof before.p);
  before.ko = ko_;
  before.captured = captured_;
  before.toMove = toMove_;
  before.gen = genBefore ? *genBefore : gen_;
  // The hash belongs to the position before the move, so the current position is not in history_.
  before.hash = positionHash(board_.p);
  history_.push_back(before);
  moves_.push_back({color, move});
  // A ko ban lasts for one move, and a pass lifts it too. check has already used the old ban, and
  // judge below must see the cleared one.
  ko_ = {BoardPoint{-1, -1}, BoardPoint{-1, -1}};
  if (!move.isPass()) {
    Board scratch = judge(color);
    scratch.p[move.a][move.b] = static_cast<uint8_t>(color);
    // The opponent is myColor of the scratch board, so a single capture lands in myKoPoint.
    const int removed = scratch.removeDead(otherColor(color));
    // Counted under the side that lost the stones: two white stones taken by Black add 2 to
    // White's entry.
    captured_[side(otherColor(color))] += removed;
    if (removed == 1) ko_[side(otherColor(color))] = scratch.myKoPoint;
    // Only the stones are taken over; the scratch board's roles and ko points are dropped.
    std::memcpy(board_.p, scratch.p, sizeof board_.p);
  }
  toMove_ = otherColor(color);
  board_.blackToMove = toMove_ == BLACK ? 1 : 0;
  board_.setRolesForMover();
  return MoveRefusal::None;
}

bool GoGame::undo() {
  if (history_.empty()) return false;
  const Snapshot& s = history_.back();
  std::memcpy(board_.p, s.p, sizeof board_.p);
  ko_ = s.ko;
  captured_ = s.captured;
  toMove_ = s.toMove;
  gen_ = s.gen;
  board_.blackToMove = toMove_ == BLACK ? 1 : 0;
  // s refers to this entry, so it may be removed only after everything has been copied out.
  history_.pop_back();
  moves_.pop_back();
  return true;
}

// Works on a copy, so a refusal changes nothing. A point listed twice is refused because its first
// stone already occupies it. No snapshot is stored.
bool GoGame::placeSetup(int color, const std::vector<GoMove>& points) {
  Board scratch = board_;
  for (const GoMove& m : points) {
    if (m.isPass() || !onBoard(m.a, m.b) || scratch.p[m.a][m.b] != EMPTY) return false;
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
  ko_ = {BoardPoint{-1, -1}, BoardPoint{-1, -1}};
  // After black setup stones White moves next, and the other way round, even when the list is
  // empty.
  toMove_ = otherColor(color);
  board_.blackToMove = toMove_ == BLACK ? 1 : 0;
  return true;
}

bool GoGame::repeatsEarlier(int color, GoMove move) const {
  if (move.isPass() || check(color, move) != MoveRefusal::None) return false;
  Board scratch = judge(color);
  scratch.p[move.a][move.b] = static_cast<uint8_t>(color);
  // Without a capture the position has one stone more than every earlier one.
  if (scratch.removeDead(otherColor(color)) == 0) return false;
  // The current position needs no comparison: the new stone stands on a point that is empty there.
  const uint64_t h = positionHash(scratch.p);
  for (const Snapshot& s : history_)
    if (s.hash == h && std::memcmp(scratch.p, s.p, sizeof scratch.p) == 0) return true;
  return false;
}

}  // namespace wb
