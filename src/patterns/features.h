#pragma once
#include <vector>

#include "patterns/move_features.h"
#include "patterns/pattern3x3.h"
#include "play/go_board.h"

namespace wb {

class LargePatterns;

// The 3 x 3 neighbourhood of `pt` on the board seen by `mover`.
Neighbourhood neighbourhoodAt(const GoBoard& board, int pt, int mover);

// d = dx + dy + max(dx, dy) between two points, the distance of the last-move features.
int moveDistance(int from, int to);

// The features of a stone of `mover` at `pt`. Precondition: the move is legal.
// `large`, when given, supplies the large-pattern value.
MoveFeatures featuresOfMove(const GoBoard& board, int mover, int pt,
                            const LargePatterns* large = nullptr);
// The features of passing.
MoveFeatures featuresOfPass(const GoBoard& board);

// Every legal point of the side to move, then the pass (always a candidate).
struct Candidates {
  std::vector<int> points;  // board points, GoBoard::kPass last
  std::vector<MoveFeatures> features;
};
void candidatesOf(const GoBoard& board, Candidates& out, const LargePatterns* large = nullptr);

}  // namespace wb
