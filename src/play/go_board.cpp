/*
 * Maintains a padded board array along with incremental records of its strings: a head point per
 * stone, a circular list of stones, a stone count and liberty set stored at the head, a list of
 * empty points and a running hash. A move passes through check and then playLegal, which lets
 * placeStone add and merge the stone before removeString takes opposing strings left without
 * liberties. Ko is settled last, from the state after removal. setStone and setPosition call
 * placeStone directly and so capture nothing. checkConsistency rebuilds these records by flood
 * fill and compares them.
 */
#include "play/go_board.h"

#include <algorithm>
#include <vector>

#include "play/splitmix.h"

namespace wb {

namespace {

int other(int color) { return color == BLACK ? WHITE : BLACK; }

// Keys from a fixed splitmix64 sequence, so hashes are the same in every run.
struct ZobristTable {
  std::array<std::array<uint64_t, GoBoard::kPoints>, 2> key{};
  ZobristTable() {
    // splitmix64 advances x through its reference, so the keys are successive steps of one
    // sequence, White's points (index 0) before Black's. Changing the fill order would change the
    // hashes.
    uint64_t x = 0x9e3779b97f4a7c15ull;
    for (auto& colour : key)
      for (uint64_t& k : colour) k = splitmix64(x);
  }
};

const ZobristTable& zobrist() {
  static const ZobristTable table;
  return table;
}

}  // namespace

uint64_t zobristKey(int color, int pt) { return zobrist().key[color == BLACK ? 1 : 0][pt]; }

GoBoard::GoBoard(int size) : size_(std::clamp(size, 2, kMaxSize)) { clear(); }

void GoBoard::clear() {
  // Everything starts as border and only the size_ x size_ corner is opened, so a smaller board is
  // also enclosed. libs_ needs no reset because placeStone clears a stone's set before using it.
  colour_.fill(kBorder);
  head_.fill(0);
  next_.fill(0);
  stones_.fill(0);
  emptyCount_ = 0;
  for (int b = 0; b < size_; b++)
    for (int a = 0; a < size_; a++) {
      colour_[point(a, b)] = EMPTY;
      addEmpty(point(a, b));
    }
  toMove_ = BLACK;
  ko_ = 0;
  koColour_ = 0;
  passes_ = 0;
  last_ = {-1, -1};
  captured_ = {};
  hash_ = 0;
}

void GoBoard::addEmpty(int pt) {
  emptyIndex_[pt] = static_cast<int16_t>(emptyCount_);
  empty_[emptyCount_++] = static_cast<int16_t>(pt);
}

// Fills the gap with the last entry, so the cost does not grow with the list but its order
// changes: removing 22 from 22, 23, 24 leaves 24, 23. When pt is itself last, the writes only put
// it back in its own slot, now past the count.
void GoBoard::removeEmpty(int pt) {
  const int slot = emptyIndex_[pt];
  const int moved = empty_[--emptyCount_];
  empty_[slot] = static_cast<int16_t>(moved);
  emptyIndex_[moved] = static_cast<int16_t>(slot);
}

GoBoard::Fault GoBoard::check(int color, int pt) const {
  if (!onBoard(pt)) return Fault::OffBoard;
  if (colour_[pt] != EMPTY) return Fault::Occupied;
  if (pt == ko_ && color == koColour_) return Fault::Ko;
  const int opp = other(color);
  for (int d : kNeighbourOffsets) {
    const int n = pt + d;
    const uint8_t c = colour_[n];
    if (c == EMPTY) return Fault::None;
    if (c == kBorder) continue;
    // pt is still empty, so it is one liberty of each string beside it. A friendly string needs a
    // second one to survive, while an opposing string with just one is captured by this stone,
    // which makes room.
    const int libs = libs_[head_[n]].count();
    if (c == color ? libs > 1 : (c == opp && libs == 1)) return Fault::None;
  }
  return Fault::Suicide;
}

GoBoard::Fault GoBoard::play(int color, int pt) {
  const Fault fault = check(color, pt);
  if (fault == Fault::None) playLegal(color, pt);
  return fault;
}

void GoBoard::placeStone(int color, int pt) {
  colour_[pt] = static_cast<uint8_t>(color);
  removeEmpty(pt);
  hash_ ^= zobristKey(color, pt);
  head_[pt] = static_cast<int16_t>(pt);
  next_[pt] = static_cast<int16_t>(pt);
  stones_[pt] = 1;
  PointSet& own = libs_[pt];
  own.clear();
  // Touching strings of both colours lose pt as a liberty before any merge, so the merged set
  // never holds the occupied point.
  for (int d : kNeighbourOffsets) {
    const int n = pt + d;
    if (colour_[n] == EMPTY)
      own.set(n);
    else if (colour_[n] != kBorder)
      libs_[head_[n]].reset(pt);
  }
  for (int d : kNeighbourOffsets) {
    const int n = pt + d;
    // The head test skips a neighbour already joined through another side; merging a string with
    // itself would double its stone count.
    if (colour_[n] == color && head_[n] != head_[pt]) mergeStrings(head_[pt], head_[n]);
  }
}

void GoBoard::mergeStrings(int a, int b) {
  // The smaller string is the one relabelled, and a remains the head of the result. Counts and
  // liberties left at b are stale from then on.
  if (stones_[a] < stones_[b]) std::swap(a, b);
  int s = b;
  do {
    head_[s] = static_cast<int16_t>(a);
    s = next_[s];
  } while (s != b);
  // Exchanging one link of each cycle joins them: with a = 5 and b = 9, the cycles 5, 6 and 9
  // become 5, 9, 6.
  std::swap(next_[a], next_[b]);
  stones_[a] = static_cast<int16_t>(stones_[a] + stones_[b]);
  libs_[a].merge(libs_[b]);
}

int GoBoard::removeString(int pt) {
  const int h = head_[pt];
  const uint8_t color = colour_[h];
  int taken = 0;
  // The whole string is emptied before liberties are handed out; otherwise its own remaining
  // stones would pass for neighbouring strings in the second walk.
  int s = h;
  do {
    const int nextStone = next_[s];
    colour_[s] = EMPTY;
    hash_ ^= zobristKey(color, s);
    addEmpty(s);
    taken++;
    s = nextStone;
  } while (s != h);
  // The taken points become liberties of the strings of the other colour around them.
  s = h;
  do {
    for (int d : kNeighbourOffsets) {
      const int n = s + d;
      const uint8_t c = colour_[n];
      if (c != EMPTY && c != kBorder) libs_[head_[n]].set(s);
    }
    // The link is read before it is zeroed, or the walk would stop after one stone.
    const int nextStone = next_[s];
    next_[s] = 0;
    head_[s] = 0;
    stones_[s] = 0;
    s = nextStone;
  } while (s != h && s != 0);
  return taken;
}

void GoBoard::playLegal(int color, int pt) {
  placeStone(color, pt);
  const int opp = other(color);
  int taken = 0;
  int takenPoint = 0;
  for (int d : kNeighbourOffsets) {
    const int n = pt + d;
    // A string that touches pt on two sides is taken once, since its points read EMPTY after the
    // first removal.
    if (colour_[n] == opp && libs_[head_[n]].count() == 0) {
      takenPoint = n;
      taken += removeString(n);
    }
  }
  captured_[opp == BLACK ? 1 : 0] += taken;
  const int h = head_[pt];
  // The single liberty must be the point just vacated, because the removal added it to this
  // string. Taking two stones, or joining a friendly string, creates no ko.
  if (taken == 1 && stones_[h] == 1 && libs_[h].count() == 1) {
    ko_ = takenPoint;
    koColour_ = opp;
  } else {
    ko_ = 0;
    koColour_ = 0;
  }
  toMove_ = opp;
  passes_ = 0;
  last_[1] = last_[0];
  last_[0] = pt;
}

void GoBoard::pass() {
  ko_ = 0;
  koColour_ = 0;
  toMove_ = other(toMove_);
  passes_++;
  last_[1] = last_[0];
  last_[0] = kPass;
}

// Unlike check, this refuses a stone that would capture, since setup removes nothing.
bool GoBoard::setStone(int color, int pt) {
  if (!onBoard(pt) || colour_[pt] != EMPTY || (color != BLACK && color != WHITE)) return false;
  // The stone's own string needs a liberty, and so does every string it touches.
  bool ownLiberty = false;
  for (int d : kNeighbourOffsets) {
    const int n = pt + d;
    const uint8_t c = colour_[n];
    if (c == EMPTY)
      ownLiberty = true;
    else if (c == color && libs_[head_[n]].count() > 1)
      ownLiberty = true;
    else if (c != kBorder && c != color && libs_[head_[n]].count() == 1)
      return false;
  }
  if (!ownLiberty) return false;
  placeStone(color, pt);
  ko_ = 0;
  koColour_ = 0;
  return true;
}

GoBoard::MoveEffect GoBoard::effectOf(int color, int pt) const {
  const int opp = other(color);
  MoveEffect effect;
  PointSet libs;
  std::array<int, 4> ownHeads{};
  std::array<int, 4> takenHeads{};
  int owns = 0;
  int takens = 0;
  for (int d : kNeighbourOffsets) {
    const int n = pt + d;
    const uint8_t c = colour_[n];
    if (c == EMPTY) {
      libs.set(n);
    } else if (c == color) {
      const int h = head_[n];
      // Two sides of pt can touch one string, so known heads are skipped; for taken strings the
      // same test keeps captures from being counted twice.
      if (std::find(ownHeads.begin(), ownHeads.begin() + owns, h) == ownHeads.begin() + owns) {
        ownHeads[owns++] = h;
        libs.merge(libs_[h]);
      }
    } else if (c == opp && libs_[head_[n]].count() == 1) {
      const int h = head_[n];
      if (std::find(takenHeads.begin(), takenHeads.begin() + takens, h) ==
          takenHeads.begin() + takens) {
        takenHeads[takens++] = h;
        effect.captures += stones_[h];
      }
    }
  }
  // Each friendly string brought pt in as a liberty, and the new stone would occupy it.
  libs.reset(pt);
  // A taken stone becomes a liberty when it touches the new string.
  for (int t = 0; t < takens; t++) {
    // A taken stone counts only when it touches pt or a friendly string that pt joins; contact
    // with some other friendly string adds nothing to this one.
    forEachStone(takenHeads[t], [&](int s) {
      for (int d : kNeighbourOffsets) {
        const int n = s + d;
        if (n == pt || (colour_[n] == color && std::find(ownHeads.begin(), ownHeads.begin() + owns,
                                                         head_[n]) != ownHeads.begin() + owns)) {
          libs.set(s);
          break;
        }
      }
    });
  }
  effect.liberties = libs.count();
  return effect;
}

bool GoBoard::isOwnEye(int color, int pt) const {
  if (colour_[pt] != EMPTY) return false;
  for (int d : kNeighbourOffsets) {
    const uint8_t c = colour_[pt + d];
    if (c != color && c != kBorder) return false;
  }
  int opponents = 0;
  int borders = 0;
  // An edge point has two diagonals off the board and a corner three, so one border count covers
  // both cases.
  for (int d : kDiagonalOffsets) {
    const uint8_t c = colour_[pt + d];
    if (c == kBorder)
      borders++;
    else if (c == other(color))
      opponents++;
  }
  return borders > 0 ? opponents == 0 : opponents <= 1;
}

bool GoBoard::setPosition(const uint8_t (&p)[19][19], int size, int toMove) {
  // Working on a separate board leaves this one unchanged when the position is rejected. Accepting
  // it also resets ko, captures, passes and recent moves.
  GoBoard fresh(size);
  for (int a = 0; a < fresh.size_; a++)
    for (int b = 0; b < fresh.size_; b++) {
      const uint8_t c = p[a][b];
      if (c == BLACK || c == WHITE) fresh.placeStone(c, point(a, b));
    }
  for (int i = 0; i < kPoints; i++)
    if ((fresh.colour_[i] == BLACK || fresh.colour_[i] == WHITE) &&
        fresh.libs_[fresh.head_[i]].count() == 0)
      return false;
  fresh.toMove_ = toMove;
  *this = fresh;
  return true;
}

void GoBoard::getPosition(uint8_t (&p)[19][19]) const {
  for (int a = 0; a < kMaxSize; a++)
    for (int b = 0; b < kMaxSize; b++)
      p[a][b] = (a < size_ && b < size_) ? colour_[point(a, b)] : EMPTY;
}

bool GoBoard::checkConsistency(std::string* why) const {
  auto fail = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  auto failAt = [&](const std::string& text, int pt) {
    if (why)
      *why = text + " at (" + std::to_string(column(pt)) + ", " + std::to_string(row(pt)) + ")";
    return false;
  };
  uint64_t hash = 0;
  int empties = 0;
  // Holds the start point of the flood fill that reached each stone, or -1, so that a string is
  // verified once and not once per stone.
  std::vector<int> mark(kPoints, -1);
  for (int pt = 0; pt < kPoints; pt++) {
    const int a = column(pt);
    const int b = row(pt);
    const bool inside = a >= 0 && b >= 0 && a < size_ && b < size_;
    const uint8_t c = colour_[pt];
    if (!inside) {
      if (c != kBorder) return failAt("a point off the board is not border", pt);
      continue;
    }
    if (c == kBorder) return failAt("a board point is border", pt);
    if (c == EMPTY) {
      empties++;
      if (emptyIndex_[pt] < 0 || emptyIndex_[pt] >= emptyCount_ || empty_[emptyIndex_[pt]] != pt)
        return failAt("an empty point is missing from the empty list", pt);
      continue;
    }
    hash ^= zobristKey(c, pt);
    if (mark[pt] >= 0) continue;
    // Flood fill the string through pt and compare with what the board keeps.
    std::vector<int> stack{pt};
    std::vector<int> members;
    PointSet libs;
    mark[pt] = pt;
    while (!stack.empty()) {
      const int s = stack.back();
      stack.pop_back();
      members.push_back(s);
      for (int d : kNeighbourOffsets) {
        const int n = s + d;
        if (colour_[n] == EMPTY)
          libs.set(n);
        else if (colour_[n] == c && mark[n] < 0) {
          mark[n] = pt;
          stack.push_back(n);
        }
      }
    }
    const int h = head_[pt];
    for (int s : members)
      if (head_[s] != h) return failAt("a string has two heads", s);
    if (stones_[h] != static_cast<int>(members.size()))
      return failAt("a string's stone count is wrong", h);
    int cycle = 0;
    int s = h;
    do {
      cycle++;
      // The bound on cycle ends the walk when the links loop without coming back to h.
      if (head_[s] != h || cycle > static_cast<int>(members.size()))
        return failAt("a string's stone cycle is broken", h);
      s = next_[s];
    } while (s != h);
    if (cycle != static_cast<int>(members.size()))
      return failAt("a string's stone cycle is short", h);
    if (libs.w != libs_[h].w) return failAt("a string's liberties are wrong", h);
    // The cached size is maintained separately from the bits, so it can be wrong even when the
    // words agree.
    if (libs.count() != libs_[h].count()) return failAt("a string's liberty count is wrong", h);
    if (libs.count() == 0) return failAt("a string has no liberty", h);
  }
  if (empties != emptyCount_) return fail("the empty count is wrong");
  if (hash != hash_) return fail("the hash is wrong");
  return true;
}

}  // namespace wb
