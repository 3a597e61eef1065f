#pragma once

namespace wb {

// What the engine knows of its clock from time_settings and time_left: the main time and
// the Canadian byo-yomi of the game, and what is left of them.
struct GameClock {
  bool limited = false;    // false: no time limit was set
  double mainSeconds = 0;  // from time_settings
  double byoSeconds = 0;   // byo-yomi period
  int byoStones = 0;       // stones to play in one period (0: no byo-yomi)
  double leftSeconds = 0;  // from time_left: left in the main time or the period
  int leftStones = 0;      // from time_left: stones left in the period (0: main time)
};

// The seconds to think about the next move. In the main time the time left is spread over
// the moves the game may still last, estimated from the empty points, with more for the
// middle game (half the board or more still empty) than for the end, and 50 ms a move
// still to come kept back for the answers themselves; in byo-yomi the period is spread
// over its stones. A tenth of a second and 5% of what is left are always kept back, so the
// clock is never overrun by the thinking itself. Returns `fallback` without a limit.
double thinkingTime(const GameClock& clock, int emptyPoints, int boardPoints, double fallback);

}  // namespace wb
