#pragma once
#include <array>

#include "play/go_board.h"

namespace wb {

// Pass-alive strings of one colour by Benson's algorithm: strings that no sequence of the
// opponent's moves can capture even when their owner always passes.
struct PassAlive {
  // Stones of the pass-alive strings.
  std::array<bool, GoBoard::kPoints> stone{};
  // Points of the regions that are vital to a pass-alive string (every empty point there is
  // one of its liberties): the opponent can never make a living string there, so its
  // stones there are dead and the empty points are the owner's.
  std::array<bool, GoBoard::kPoints> vitalRegion{};
};

// Regions are the maximal connected sets of points not holding `color`. Starting from all
// strings and all regions, a string with fewer than two vital regions among those left is
// dropped, and a region touching a dropped string is dropped, until nothing changes; the
// strings left are pass-alive.
PassAlive passAlive(const GoBoard& board, int color);

}  // namespace wb
