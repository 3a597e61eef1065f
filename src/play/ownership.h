#pragma once
#include <array>
#include <cstdint>

#include "play/go_board.h"

namespace wb {

// How the points of a position end over many playouts from it.
struct Ownership {
  int size = 0;
  int playouts = 0;
  std::array<float, GoBoard::kPoints> black{};  // share of playouts the point ended Black's
  std::array<float, GoBoard::kPoints> white{};  // ... White's area
  double meanScore = 0;  // mean of Black's area less White's at the end, no komi

  // Black's share less White's: +1 always Black's, -1 always White's.
  float balance(int pt) const { return black[pt] - white[pt]; }
};

struct OwnershipOptions {
  int playouts = 400;
  uint64_t seed = 1;
  int moveCap = 0;  // per playout; 0: defaultMoveCap
  // Every second playout starts with the other side to move, so that neither side gains
  // the first move (a finished position, where the side to move should not matter).
  bool alternateFirstMover = false;
};

// Plays `playouts` playouts from the position (playout i seeded from seed and i) and
// counts the area each point ended in.
Ownership estimateOwnership(const GoBoard& board, const OwnershipOptions& options = {});

}  // namespace wb
