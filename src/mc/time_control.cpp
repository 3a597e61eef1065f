#include "mc/time_control.h"

#include <algorithm>

namespace wb {

double thinkingTime(const GameClock& clock, int emptyPoints, int boardPoints, double fallback) {
  if (!clock.limited) return fallback;
  constexpr double kMargin = 0.1;
  constexpr double kLatency = 0.05;
  const double left = clock.leftSeconds * 0.95 - kMargin;
  if (left <= 0) return 0.0;
  double share;
  if (clock.leftStones > 0) {
    share = left / clock.leftStones;
  } else {
    // The moves still to come for this side: about half the empty points, at least a few.
    // Each of them also costs the answer's own latency, kept back here.
    const double movesLeft = std::max(8.0, 0.5 * emptyPoints);
    share = std::max(0.0, left - kLatency * movesLeft) / movesLeft;
    const bool middleGame = emptyPoints * 2 >= boardPoints && emptyPoints * 10 < boardPoints * 9;
    if (middleGame) share *= 1.5;
    share = std::min(share, left * 0.25);
  }
  return std::max(0.0, std::min(share, left));
}

}  // namespace wb
