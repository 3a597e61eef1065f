/*
 * Picks a point for the side that plays board.myColor. generateMove has the liberty table
 * refreshed, lets findCapture, findRescue and findPattern each propose a point with a value, keeps
 * the highest and draws random points when none proposes. Openings last over several moves:
 * findPattern keeps their progress in regionFlags, openingNode and cornerType, so reset has to run
 * before a new game or used flags carry over. The finders share board.libCount and the search
 * marks as scratch space, and each random draw moves the Rng on, so the order of calls affects
 * later moves.
 */
#include "engine/move_generator.h"

#include <cstdlib>

namespace wb {

// Local shapes around one of the generator's stones, in the order they are tried:
// weight, transformations tried, element count, elements (x, y, attribute). The last
// row repeats the origin with attribute EMPTY, so it never matches.
// clang-format off
const PatternRow kPatterns[kPatternRows] = {
    {82, 4, 6, {{0, 0, 2}, {0, 1, 0}, {1, 0, 3}, {1, 1, 1}, {2, 0, 2}, {2, 1, 0}}},
    {82, 8, 6, {{0, 0, 2}, {0, 1, 0}, {1, 0, 3}, {1, 1, 1}, {2, 0, 0}, {2, 1, 2}}},
    {82, 4, 6, {{0, 0, 2}, {0, 1, 0}, {1, 0, 1}, {1, 1, 3}, {2, 0, 2}, {2, 1, 0}}},
    {83, 8, 8, {{0, 0, 2}, {0, 1, 0}, {1, 0, 3}, {1, 1, 1}, {2, 0, 0}, {2, 1, 0}, {3, 0, 2}, {3, 1, 0}}},
    {84, 4, 10, {{0, 0, 2}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 3}, {2, 1, 1}, {3, 0, 0}, {3, 1, 0}, {4, 0, 2}, {4, 1, 0}}},
    {82, 8, 6, {{0, 0, 2}, {0, 1, 0}, {1, 0, 0}, {1, 1, 2}, {2, 0, 3}, {2, 1, 1}}},
    {82, 8, 6, {{0, 0, 2}, {0, 1, 0}, {1, 0, 0}, {1, 1, 3}, {2, 0, 2}, {2, 1, 1}}},
    {82, 8, 6, {{0, 0, 2}, {0, 1, 1}, {1, 0, 3}, {1, 1, 0}, {2, 0, 0}, {2, 1, 2}}},
    {80, 8, 16, {{0, 0, 2}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 3}, {5, 1, 0}, {1, 2, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}, {5, 2, 0}}},
    {80, 4, 16, {{0, 0, 2}, {-1, 1, 0}, {0, 1, 0}, {1, 1, 0}, {-1, 2, 0}, {0, 2, 0}, {1, 2, 0}, {-1, 3, 0}, {0, 3, 0}, {1, 3, 0}, {-1, 4, 0}, {0, 4, 3}, {1, 4, 0}, {-1, 5, 0}, {0, 5, 0}, {1, 5, 0}}},
    {79, 8, 13, {{0, 0, 2}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 3}, {4, 1, 0}, {1, 2, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}}},
    {79, 4, 13, {{0, 0, 2}, {-1, 1, 0}, {0, 1, 0}, {1, 1, 0}, {-1, 2, 0}, {0, 2, 0}, {1, 2, 0}, {-1, 3, 0}, {0, 3, 3}, {1, 3, 0}, {-1, 4, 0}, {0, 4, 0}, {1, 4, 0}}},
    {76, 8, 10, {{0, 0, 2}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1, 1, 0}, {2, 1, 3}, {3, 1, 0}, {1, 2, 0}, {2, 2, 0}, {3, 2, 0}}},
    {76, 4, 10, {{0, 0, 2}, {-1, 1, 0}, {0, 1, 0}, {1, 1, 0}, {-1, 2, 0}, {0, 2, 3}, {1, 2, 0}, {-1, 3, 0}, {0, 3, 0}, {1, 3, 0}}},
    {80, 8, 5, {{0, 0, 6}, {1, 0, 4}, {1, 1, 2}, {2, 0, 3}, {2, 1, 0}}},
    {75, 8, 6, {{0, 0, 6}, {1, 0, 4}, {1, 1, 2}, {2, 0, 6}, {2, 1, 3}, {3, 1, 1}}},
    {75, 8, 7, {{0, 0, 6}, {1, 0, 4}, {1, 1, 2}, {2, 0, 6}, {2, 1, 3}, {2, 2, 1}, {3, 1, 0}}},
    {75, 8, 7, {{0, 0, 6}, {1, 0, 4}, {1, 1, 2}, {2, 0, 6}, {2, 1, 3}, {2, 2, 0}, {3, 1, 0}}},
    {80, 4, 5, {{0, 0, 2}, {-1, 1, 2}, {0, 1, 0}, {1, 1, 2}, {0, 2, 3}}},
    {75, 8, 7, {{0, 0, 2}, {-1, 1, 2}, {0, 1, 0}, {1, 1, 2}, {0, 2, 2}, {1, 2, 3}, {2, 2, 1}}},
    {75, 8, 8, {{0, 0, 2}, {-1, 1, 2}, {0, 1, 0}, {1, 1, 2}, {0, 2, 2}, {1, 2, 3}, {2, 2, 0}, {1, 3, 0}}},
    {75, 8, 8, {{0, 0, 2}, {-1, 1, 2}, {0, 1, 0}, {1, 1, 2}, {0, 2, 2}, {1, 2, 3}, {2, 2, 0}, {1, 3, 1}}},
    {84, 8, 10, {{0, 0, 2}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 1}, {2, 1, 3}, {3, 0, 0}, {3, 1, 0}, {4, 0, 0}, {4, 1, 2}}},
    {83, 8, 10, {{0, 0, 2}, {0, 1, 0}, {1, 0, 1}, {1, 1, 3}, {2, 0, 0}, {2, 1, 0}, {3, 0, 0}, {3, 1, 2}, {0, 0, 0}, {0, 0, 0}}},
};
// clang-format on

const PatternTransform kPatternTransforms[kTransforms] = {
    {1, 0, 0, 1},  {1, 0, 0, -1},  {0, 1, -1, 0}, {0, -1, -1, 0},
    {-1, 0, 0, 1}, {-1, 0, 0, -1}, {0, 1, 1, 0},  {0, -1, 1, 0},
};

// The corner openings: node 0 is the root; each node's point is in corner coordinates.
const OpeningNode kOpeningTree[kOpeningNodes] = {
    {-1, -1, 8, {1, 2, 3, 4, 5, 6, 7, 20}},  // 0
    {2, 3, 2, {8, 9}},                       // 1
    {2, 4, 1, {10}},                         // 2
    {3, 2, 2, {11, 12}},                     // 3
    {3, 3, 6, {14, 15, 16, 17, 18, 19}},     // 4
    {3, 4, 1, {10}},                         // 5
    {4, 2, 1, {13}},                         // 6
    {4, 3, 1, {13}},                         // 7
    {4, 2, 0, {}},                           // 8
    {4, 3, 0, {}},                           // 9
    {3, 2, 0, {}},                           // 10
    {2, 4, 0, {}},                           // 11
    {3, 4, 0, {}},                           // 12
    {2, 3, 0, {}},                           // 13
    {2, 5, 1, {10}},                         // 14
    {2, 6, 1, {10}},                         // 15
    {3, 5, 1, {10}},                         // 16
    {5, 2, 1, {13}},                         // 17
    {5, 3, 1, {13}},                         // 18
    {6, 2, 1, {13}},                         // 19
    {2, 2, 0, {}},                           // 20
};

namespace {

// Corner regions (first index, second index) that an opening may start in.
struct Region {
  int a1, b1, a2, b2;
};
// The index doubles as the type of cornerPoint: entry 1 has high first indexes and type 1 mirrors
// the first index, so both must keep the same order.
constexpr Region kCornerRegions[4] = {
    {0, 0, 5, 5}, {13, 0, 18, 5}, {0, 13, 5, 18}, {13, 13, 18, 18}};
// Side regions for flags 5..8 and the point played there.
constexpr Region kSideRegions[4] = {{0, 6, 4, 11}, {18, 6, 14, 11}, {6, 0, 11, 4}, {6, 18, 11, 14}};
constexpr BoardPoint kSidePoints[4] = {{3, 9}, {15, 9}, {9, 3}, {9, 15}};

// Values compete across finders: an opening's 80 loses to a capture try worth 100 and beats a
// rescue below 80.
constexpr int kOpeningValue = 80;
constexpr int kCaptureValue = 120;
constexpr int kRandomTries = 400;

bool onEdge(const Board& board, int a, int b) {
  return a == 0 || b == 0 || a == board.size - 1 || b == board.size - 1;
}

// Whether a stone of myColor placed on the empty point (x, y) would have more than one
// liberty, merged with its neighbouring groups.
bool roomForMove(Board& board, int x, int y) {
  board.libCount = 0;
  board.countLiberties(x, y, board.myColor);
  return board.libCount > 1;
}

// Whether the element's condition holds at (x, y), which lies on the board. `roomAt`
// answers the liberty test of the proposed move.
template <class RoomAt>
bool elementHolds(const Board& board, int attribute, int x, int y, RoomAt&& roomAt) {
  const int code = board.p[x][y];
  switch (attribute) {
    case kPatEmpty:
      return code == EMPTY;
    case kPatYours:
      return code == board.yourColor;
    case kPatMine:
      return code == board.myColor;
    case kPatMove:
      return code == EMPTY && roomAt(x, y);
    case kPatEmptyEdge:
      return code == EMPTY && onEdge(board, x, y);
    case kPatYoursEdge:
      return code == board.yourColor && onEdge(board, x, y);
    case kPatMineEdge:
      return code == board.myColor && onEdge(board, x, y);
    default:
      return false;
  }
}

template <class RoomAt>
bool matchRow(const Board& board, int row, int t, int m, int n, BoardPoint& move, RoomAt&& roomAt) {
  const PatternRow& pr = kPatterns[row];
  const PatternTransform& tr = kPatternTransforms[t];
  move = {-1, -1};
  for (int i = 0; i < pr.count; i++) {
    const PatternElement& e = pr.e[i];
    // The t10 and t11 factors give the first index, t00 and t01 the second; compilePatterns has to
    // use the same mapping, or matchPattern and findPattern would disagree.
    const int x = m + tr.t10 * e.x + tr.t11 * e.y;
    const int y = n + tr.t00 * e.x + tr.t01 * e.y;
    if (!onBoard(x, y) || !elementHolds(board, e.attribute, x, y, roomAt)) return false;
    if (e.attribute == kPatMove) move = {x, y};
  }
  // A row without a move element does not match. After a failure move may still hold a point, so
  // it counts only when the result is true.
  return move.a >= 0;
}

// Rows 8..13 prefer the third and fourth lines and avoid the first, per coordinate.
int lineAdjustment(int c) {
  const int d = std::abs(c - 9);
  if (d > 7) return -1;
  if (d == 6 || d == 7) return 1;
  return 0;
}

// The pattern scan works on the board inside a frame of off-board points wide enough
// for every element's offset.
constexpr int kFrame = 5;
// 29 points a side. The largest offset in kPatterns is 5; a row reaching further needs a wider
// frame, or its look-up could leave the array.
constexpr int kFramed = kBoardSize + 2 * kFrame;
// Differs from the colour codes 0 to 3 and from these with the edge bit, 8 to 11, so no attribute
// accepts it.
constexpr uint8_t kOffBoard = 4;  // a frame point
constexpr uint8_t kEdgeBit = 8;   // added to the code of a point on the edge

// Point (0, 0) lands on 5 * 29 + 5 = 150; findPattern undoes this with / and % by kFramed and then
// subtracts the frame.
int framedIndex(int x, int y) { return (x + kFrame) * kFramed + (y + kFrame); }

// Codes of framed points (colour code, plus kEdgeBit on the edge) an attribute accepts.
// The liberty test of the move element is made apart from this.
uint32_t acceptedCodes(int attribute, int myColor, int yourColor) {
  // Each framed code is a bit number: EMPTY inside the board is bit 0, on the edge bit 8, so
  // kPatEmpty gives 257.
  auto code = [](int color, bool edge) { return 1u << (color | (edge ? kEdgeBit : 0)); };
  switch (attribute) {
    case kPatEmpty:
    case kPatMove:
      return code(EMPTY, false) | code(EMPTY, true);
    case kPatYours:
      return code(yourColor, false) | code(yourColor, true);
    case kPatMine:
      return code(myColor, false) | code(myColor, true);
    case kPatEmptyEdge:
      return code(EMPTY, true);
    case kPatYoursEdge:
      return code(yourColor, true);
    case kPatMineEdge:
      return code(myColor, true);
    default:
      return 0;
  }
}

// One row under one transformation, as offsets in the framed board, in the order the
// rows and transformations are tried.
struct CompiledPattern {
  int32_t row, weight, count, moveElement;
  int32_t offset[16];
  int8_t attribute[16];
};

struct CompiledPatterns {
  CompiledPattern list[kPatternRows * kTransforms];
  int size = 0;
  const CompiledPattern* begin() const { return list; }
  const CompiledPattern* end() const { return list + size; }
};

CompiledPatterns compilePatterns() {
  CompiledPatterns out;
  for (int row = 0; row < kPatternRows; row++) {
    const PatternRow& pr = kPatterns[row];
    // A row with four transformations uses the first four entries of kPatternTransforms, so the
    // order of that table matters.
    for (int t = 0; t < pr.transforms; t++) {
      const PatternTransform& tr = kPatternTransforms[t];
      CompiledPattern& cp = out.list[out.size++];
      cp.row = row;
      cp.weight = pr.weight;
      cp.count = pr.count;
      cp.moveElement = 0;
      for (int i = 0; i < pr.count; i++) {
        const PatternElement& e = pr.e[i];
        const int dx = tr.t10 * e.x + tr.t11 * e.y;
        const int dy = tr.t00 * e.x + tr.t01 * e.y;
        // One step in the first index is 29 places, so dx 1 and dy -1 become 28.
        cp.offset[i] = dx * kFramed + dy;
        cp.attribute[i] = e.attribute;
        if (e.attribute == kPatMove) cp.moveElement = i;
      }
    }
  }
  return out;
}

const CompiledPatterns& compiledPatterns() {
  static const CompiledPatterns compiled = compilePatterns();
  return compiled;
}

}  // namespace

BoardPoint cornerPoint(int type, int x, int y) {
  // Type 1 turns (2, 3) into (16, 3), type 3 into (16, 15). The root's (-1, -1) stays off the
  // board under each type.
  const bool flipA = type == 1 || type == 3;
  const bool flipB = type == 2 || type == 3;
  return {flipA ? kBoardSize - 1 - x : x, flipB ? kBoardSize - 1 - y : y};
}

int randomLine(Rng& rng) {
  auto edge = [](int r) { return r == 0 || r == 1 || r == 17 || r == 18; };
  int r = rng.rand() % kBoardSize;
  // The first draw refuses the two outer lines on each side and the middle 6 to 12, the second
  // only the outer ones, and the third stands whatever it is, so an edge line stays possible but
  // rare.
  if (edge(r) || (r >= 6 && r <= 12)) {
    r = rng.rand() % kBoardSize;
    if (edge(r)) r = rng.rand() % kBoardSize;
  }
  return r;
}

void MoveGenerator::reset(int boardSize) {
  // Flag 4 means an opening is under way, so it starts at 0; the others let a corner or side be
  // tried once. The regions are laid out for 19 x 19, so on another size all flags stay 0.
  for (int k = 0; k < kRegionFlags; k++) regionFlags[k] = k == 4 || boardSize != kBoardSize ? 0 : 1;
  openingNode = 0;
  cornerType = 0;
}

// Hands out the current node's point, then moves node to a random child. The result is 0 at a
// leaf, where node stays and no number is drawn. With type 0, node 1 gives (2, 3) and 1, and the
// next call (4, 2) or (4, 3) and 0.
int MoveGenerator::nextOpeningPoint(Rng& rng, int32_t& a, int32_t& b, int32_t& node, int type) {
  if (node < 0 || node >= kOpeningNodes) node = 0;
  const OpeningNode& at = kOpeningTree[node];
  const BoardPoint q = cornerPoint(type, at.x, at.y);
  a = q.a;
  b = q.b;
  if (at.childCount == 0) return 0;
  node = at.children[rng.rand() % at.childCount];
  return 1;
}

// Looks at the other side's groups with fewer than four liberties. For two or three, each ordered
// pair is tried as own stone on one and reply on the other, scored by the liberties of that reply.
// Relies on a current libTable.
int MoveGenerator::findCapture(Board& board, int32_t& a, int32_t& b, int32_t& value) {
  value = -1;
  for (int m = 0; m < kBoardSize; m++) {
    for (int n = 0; n < kBoardSize; n++) {
      if (board.p[m][n] != board.yourColor || board.libTable[m][n] >= 4) continue;
      const int L = board.libTable[m][n];
      search.clearSearchMark();
      search.libertyFill = 0;
      // A list that falls short of L, for instance because myKoPoint was left out, means this
      // stone is passed over.
      if (search.collectLiberties(board, m, n, board.yourColor, L, search.libertyFill) != 1)
        continue;
      const int32_t* cols = search.libertyCols;
      const int32_t* rows = search.libertyRows;
      if (L == 1) {
        if (value < kCaptureValue) {
          value = kCaptureValue;
          a = cols[0];
          b = rows[0];
        }
        continue;
      }
      for (int u = 0; u < L; u++) {
        for (int v = 0; v < L; v++) {
          if (u == v) continue;
          board.libCount = 0;
          board.countLiberties(cols[u], rows[u], board.myColor);
          if (board.libCount <= 0) continue;
          const int c = board.libCount;
          board.p[cols[u]][rows[u]] = static_cast<uint8_t>(board.myColor);
          board.libCount = 0;
          board.countLiberties(cols[v], rows[v], board.yourColor);
          // A reply left with one liberty gives 100, with two 80, with three 60; from six on the
          // value is not positive. An own stone with a single liberty scores 0 if the reply has
          // any, since it could then be taken.
          const int tryValue =
              (c == 1 && board.libCount > 0) ? 0 : kCaptureValue - 20 * board.libCount;
          if (tryValue > value) {
            value = tryValue;
            a = cols[u];
            b = rows[u];
          }
          // Has to run for each trial stone, or later counts would see a stone nobody played.
          board.p[cols[u]][rows[u]] = EMPTY;
        }
      }
    }
  }
  return value > 0 ? 1 : 0;
}

int MoveGenerator::findRescue(Board& board, int32_t& a, int32_t& b, int32_t& value) {
  value = -1;
  // Weak groups tend to win through libertyValue: going from 1 liberty to 3 gives 90, from 2 to 4
  // gives 46, from 3 to 5 gives 41. On a tie the weaker group's move, found first, stays.
  for (int minLib = 1; minLib <= 3; minLib++) {
    for (int m = 0; m < kBoardSize; m++) {
      for (int n = 0; n < kBoardSize; n++) {
        if (board.p[m][n] != board.myColor || board.libTable[m][n] != minLib) continue;
        // bestExtension starts afresh from each stone of a group and would stop short on marks of
        // the search before.
        search.clearSearchMark();
        int32_t ca, cb, cv;
        if (search.bestExtension(board, m, n, ca, cb, cv, minLib) == 1 && cv > value) {
          value = cv;
          a = ca;
          b = cb;
        }
      }
    }
  }
  return value > 0 ? 1 : 0;
}

bool MoveGenerator::matchPattern(Board& board, int row, int t, int m, int n, BoardPoint& move) {
  if (row < 0 || row >= kPatternRows || t < 0 || t >= kPatterns[row].transforms) return false;
  return matchRow(board, row, t, m, n, move,
                  [&](int x, int y) { return roomForMove(board, x, y); });
}

// Works in stages and returns at the first that yields: the running opening, a new opening in an
// empty corner, the middle of an empty side, then the best local shape. Flags and openingNode move
// on even when generateMove prefers another finder's move.
int MoveGenerator::findPattern(Board& board, Rng& rng, int32_t& a, int32_t& b, int32_t& value) {
  if (regionFlags[4]) {
    regionFlags[4] = 0;
    if (nextOpeningPoint(rng, a, b, openingNode, cornerType) == 1) regionFlags[4] = 1;
    // An occupied point ends the opening even with nodes left: the flag is cleared again below.
    if (onBoard(a, b) && board.p[a][b] == EMPTY) {
      value = kOpeningValue;
      return 1;
    }
    regionFlags[4] = 0;
  }
  for (int k = 0; k < 4; k++) {
    if (!regionFlags[k]) continue;
    // Cleared before the region is tested, so a corner found occupied is not looked at again until
    // reset.
    regionFlags[k] = 0;
    const Region& r = kCornerRegions[k];
    if (!isRegionEmpty(board, r.a1, r.b1, r.a2, r.b2)) continue;
    openingNode = 0;
    cornerType = k;
    // The root holds no real point, so this call only picks the first node; the next one reads its
    // point and readies the move after it.
    nextOpeningPoint(rng, a, b, openingNode, cornerType);
    if (nextOpeningPoint(rng, a, b, openingNode, cornerType) == 1) regionFlags[4] = 1;
    value = kOpeningValue;
    return 1;
  }
  for (int k = 5; k <= 8; k++) {
    if (!regionFlags[k]) continue;
    regionFlags[k] = 0;
    const Region& r = kSideRegions[k - 5];
    if (!isRegionEmpty(board, r.a1, r.b1, r.a2, r.b2)) continue;
    a = kSidePoints[k - 5].a;
    b = kSidePoints[k - 5].b;
    value = kOpeningValue;
    return 1;
  }

  a = b = value = -1;
  // The scan runs on a copy of the board with a frame of off-board points, so each
  // element is one table look-up; the board does not change during the scan, so each
  // point's liberty test is made once.
  const CompiledPatterns& compiled = compiledPatterns();
  uint8_t framed[kFramed * kFramed];
  for (int i = 0; i < kFramed * kFramed; i++) framed[i] = kOffBoard;
  for (int x = 0; x < kBoardSize; x++)
    for (int y = 0; y < kBoardSize; y++)
      framed[framedIndex(x, y)] =
          static_cast<uint8_t>(board.p[x][y] | (onEdge(board, x, y) ? kEdgeBit : 0));
  uint32_t accepts[7];
  for (int attribute = 0; attribute < 7; attribute++)
    accepts[attribute] = acceptedCodes(attribute, board.myColor, board.yourColor);
  uint8_t room[kFramed * kFramed] = {};  // 0 = not asked yet, 1 = no room, 2 = room
  for (int m = 0; m < kBoardSize; m++) {
    for (int n = 0; n < kBoardSize; n++) {
      if (board.p[m][n] != board.myColor) continue;
      const int origin = framedIndex(m, n);
      for (const CompiledPattern& cp : compiled) {
        bool holds = true;
        for (int i = 0; i < cp.count && holds; i++) {
          const int at = origin + cp.offset[i];
          // One bit test covers colour, edge and frame; the loop ends at the first element that
          // fails.
          holds = (accepts[cp.attribute[i]] >> framed[at]) & 1u;
          if (holds && cp.attribute[i] == kPatMove) {
            if (room[at] == 0) {
              const int x = at / kFramed - kFrame, y = at % kFramed - kFrame;
              room[at] = roomForMove(board, x, y) ? 2 : 1;
            }
            holds = room[at] == 2;
          }
        }
        if (!holds) continue;
        const int moveAt = origin + cp.offset[cp.moveElement];
        const int moveA = moveAt / kFramed - kFrame, moveB = moveAt % kFramed - kFrame;
        int v = cp.weight;
        // These numbers are positions in kPatterns, so inserting a row before them shifts the
        // range.
        if (cp.row >= 8 && cp.row <= 13) v += lineAdjustment(moveA) + lineAdjustment(moveB);
        if (v > value) {
          value = v;
          a = moveA;
          b = moveB;
        }
      }
    }
  }
  return value > 0 ? 1 : 0;
}

void MoveGenerator::generateMove(Board& board, Rng& rng, int32_t& a, int32_t& b) {
  a = b = -1;
  int32_t best = -1;
  // findCapture and findRescue read libTable, so it has to be refreshed before them.
  board.evalLiberties(board.yourColor);
  int32_t ca = -1, cb = -1, cv = -1;
  if (findCapture(board, ca, cb, cv) == 1 && cv > best) {
    best = cv;
    a = ca;
    b = cb;
  }
  if (findRescue(board, ca, cb, cv) == 1 && cv > best) {
    best = cv;
    a = ca;
    b = cb;
  }
  // Asked even after a capture was found, so openings advance and numbers may be drawn either way.
  // Its point wins only with a strictly higher value.
  if (findPattern(board, rng, ca, cb, cv) == 1 && cv > best) {
    best = cv;
    a = ca;
    b = cb;
  }
  if (best >= 0) return;
  int tries = 0;
  for (;;) {
    // The line weights belong to the 19 x 19 board; a smaller board draws uniformly.
    a = board.size == kBoardSize ? randomLine(rng) : rng.rand() % board.size;
    b = board.size == kBoardSize ? randomLine(rng) : rng.rand() % board.size;
    board.libCount = 0;
    board.countLiberties(a, b, board.myColor);
    tries++;
    // Stands before the acceptance test, so the 400th draw is never played and at most 399 are
    // judged.
    if (tries == kRandomTries) break;
    if (board.p[a][b] == EMPTY && board.libCount >= 2 && isOwnEye(board, a, b) == 0) break;
  }
  // An a of -1 means no move was found; b keeps its last draw.
  if (tries == kRandomTries) a = -1;
}

}  // namespace wb
