#pragma once
#include <array>
#include <cstdint>

#include "play/go_board.h"
#include "play/ownership.h"

namespace wb {

enum class StoneStatus : uint8_t { None, Alive, Dead, Seki };

// The status of every stone of a finished (or nearly finished) position.
//
// The rule: strings that are pass-alive by Benson's algorithm are alive, and stones inside
// a region vital to such a string are dead. Every other string is judged by the ownership
// of playouts from the position (half of them with each side to move first): dead when its
// stones ended in the opponent's area in more than half of them, else alive. Two alive
// strings of both colours that are not pass-alive, have two or more liberties each and
// share a liberty where a stone of either colour would take nothing and be left with at
// most one liberty (neither side can approach) are in seki, whatever the playouts said.
struct StoneStatusMap {
  int size = 0;
  std::array<StoneStatus, GoBoard::kPoints> status{};  // None on empty points
  Ownership ownership;

  StoneStatus at(int pt) const { return status[pt]; }
};

struct DeadStoneOptions {
  int playouts = 400;
  uint64_t seed = 1;
};

StoneStatusMap classifyStones(const GoBoard& board, const DeadStoneOptions& options = {});

// The board with the dead stones taken off (side to move kept).
GoBoard withoutDeadStones(const GoBoard& board, const StoneStatusMap& status);

// Black's area less White's after the dead stones are taken off: stones, and empty regions
// bordered by one colour only; regions touching both (seki liberties, dame) count for no
// one. No komi.
int finalArea(const GoBoard& board, const StoneStatusMap& status);

}  // namespace wb
