#pragma once
#include <cstdint>

#include "board/board.h"
#include "core/rng.h"
#include "engine/group_analysis.h"

namespace wb {

// Conditions a pattern element puts on the point it lands on.
enum PatternAttribute : int8_t {
  kPatEmpty = 0,      // EMPTY
  kPatYours = 1,      // holds yourColor
  kPatMine = 2,       // holds myColor
  kPatMove = 3,       // EMPTY and a myColor stone there would have more than 1 liberty;
                      // the proposed move
  kPatEmptyEdge = 4,  // EMPTY on the edge (first or last line of the board in play)
  kPatYoursEdge = 5,  // yourColor on the edge
  kPatMineEdge = 6,   // myColor on the edge
};

struct PatternElement {
  int8_t x, y;       // offset from the generator's stone
  int8_t attribute;  // PatternAttribute
};

struct PatternRow {
  int32_t weight;        // value of a match
  int32_t transforms;    // transformations tried: 4 or 8
  int32_t count;         // elements in use
  PatternElement e[16];  // elements in test order
};

// Orientation t: element (x, y) lands on (m + t10*x + t11*y, n + t00*x + t01*y).
struct PatternTransform {
  int8_t t00, t01, t10, t11;
};

struct OpeningNode {
  int8_t x, y;         // point in corner coordinates; (-1, -1) for the root
  int8_t childCount;   // 0 at a leaf
  int8_t children[8];  // child node numbers
};

constexpr int kPatternRows = 24;
constexpr int kTransforms = 8;
constexpr int kOpeningNodes = 21;
constexpr int kRegionFlags = 9;

extern const PatternRow kPatterns[kPatternRows];
extern const PatternTransform kPatternTransforms[kTransforms];
extern const OpeningNode kOpeningTree[kOpeningNodes];

// Board point of a tree point in corner type k (0..3): the first index mirrored when k is
// 1 or 3, the second when k is 2 or 3.
BoardPoint cornerPoint(int type, int x, int y);

// A line of the board for the random fallback: lines 2..5 and 13..16 on the first draw,
// the centre 6..12 only on a second draw, the edge lines 0, 1, 17, 18 only on a third.
int randomLine(Rng& rng);

// The computer's move generator: capture, rescue and opening/pattern searches on the
// play board for myColor, with a random fallback. Its state lives across calls and is
// reset by the game reset.
struct MoveGenerator {
  int32_t regionFlags[kRegionFlags] = {
      1, 1, 1, 1, 0, 1, 1, 1, 1};  // 0..3 corners, 5..8
                                   // sides: 1 = may still be tried; 4 = opening running
  int32_t openingNode = 0;         // node of the opening tree whose point comes next
  int32_t cornerType = 0;          // corner (0..3) of the opening in progress
  GroupSearch search;              // search marks and liberty lists

  // Region flags 0..3 and 5..8 set, flag 4 clear, opening node and corner type 0. The
  // opening tree and the side points belong to the 19 x 19 board: on a board of another
  // size every region flag stays clear, so they are never tried.
  void reset(int boardSize = kBoardSize);

  // The next move of myColor into (a, b); a = -1 means pass. Precondition: the roles
  // are set and libTable holds current values for the stones of myColor. p is left as
  // it was; libTable, libCount and the marks hold working values.
  void generateMove(Board& board, Rng& rng, int32_t& a, int32_t& b);

  // Each returns 1 with its best point and value when value > 0, else 0.
  int findCapture(Board& board, int32_t& a, int32_t& b, int32_t& value);
  int findRescue(Board& board, int32_t& a, int32_t& b, int32_t& value);
  int findPattern(Board& board, Rng& rng, int32_t& a, int32_t& b, int32_t& value);

  // Whether pattern `row` under transformation `t` matches around myColor's stone at
  // (m, n): every element lands on the board and meets its condition, tested in order
  // up to the first failure. On a match `move` is the point of the attribute-3 element.
  static bool matchPattern(Board& board, int row, int t, int m, int n, BoardPoint& move);

  // (a, b) := the point of `node` in corner `type`. At a leaf returns 0 and leaves node;
  // otherwise node := a child drawn at random and returns 1.
  int nextOpeningPoint(Rng& rng, int32_t& a, int32_t& b, int32_t& node, int type);
};

}  // namespace wb
