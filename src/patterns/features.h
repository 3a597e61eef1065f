#pragma once
#include <vector>

#include "patterns/move_features.h"
#include "patterns/pattern3x3.h"
#include "play/go_board.h"

namespace wb {

class LargePatterns;

// The last two moves (points, GoBoard::kPass, or -1 for none) the distance and pass
// features read; a board knows its own, a position set up from elsewhere is told them.
struct RecentMoves {
  int last = -1;
  int second = -1;
  static RecentMoves of(const GoBoard& b) { return {b.lastMove(), b.moveBeforeLast()}; }
};

// The 3 x 3 neighbourhood of `pt` on the board seen by `mover`.
Neighbourhood neighbourhoodAt(const GoBoard& board, int pt, int mover);

// d = dx + dy + max(dx, dy) between two points, the distance of the last-move features.
int moveDistance(int from, int to);

// The features of a stone of `mover` at `pt`. Precondition: the move is legal.
// `large`, when given, supplies the large-pattern value.
MoveFeatures featuresOfMove(const GoBoard& board, int mover, int pt,
                            const LargePatterns* large = nullptr,
                            const RecentMoves* recent = nullptr);
// The features of passing.
MoveFeatures featuresOfPass(const GoBoard& board, const RecentMoves* recent = nullptr);

// Every legal point of the side to move, then the pass (always a candidate).
struct Candidates {
  std::vector<int> points;  // board points, GoBoard::kPass last
  std::vector<MoveFeatures> features;
};
void candidatesOf(const GoBoard& board, Candidates& out, const LargePatterns* large = nullptr,
                  const RecentMoves* recent = nullptr);

}  // namespace wb
