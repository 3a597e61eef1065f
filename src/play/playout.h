#pragma once
#include <array>
#include <cstdint>

#include "play/go_board.h"

namespace wb {

// The generator of the playouts: xorshift64* seeded through splitmix64, so that one seed
// gives the same playouts on every machine and every run.
class PlayoutRng {
 public:
  explicit PlayoutRng(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  uint32_t next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return static_cast<uint32_t>((s_ * 0x2545f4914f6cdd1dull) >> 32);
  }
  // Uniform in 0 .. n - 1; n >= 1.
  int below(int n) { return static_cast<int>((uint64_t{next()} * static_cast<uint32_t>(n)) >> 32); }

 private:
  uint64_t s_ = 1;
};

// The playout policy, in its pieces so that a search can put its own between them.
//
// The answer to an atari the last move made, for the side to move: take the string just
// played when it is in atari; else, for a string of the mover beside the last move that it
// left in atari, take an adjacent opposing string in atari or extend at the liberty when
// that leaves more than one liberty. One of these drawn at random; kPass when none applies.
int atariAnswer(const GoBoard& board, PlayoutRng& rng);
// A legal move of the side to move drawn uniformly among the empty points that are not its
// own eyes (GoBoard::isOwnEye); kPass when there is none.
int randomMove(const GoBoard& board, PlayoutRng& rng);
// The atari answer when there is one, else a random move.
int playoutMove(const GoBoard& board, PlayoutRng& rng);

// The move cap of a playout on a board of `size`: three moves a point.
inline int defaultMoveCap(int size) { return 3 * size * size; }

// The loop of a playout: plays `choose()` (a point, or GoBoard::kPass for a pass) for the
// side to move, from the position on, until two passes in a row or `cap` moves, and shows
// each move to `played(point, colour)`. `passes` are those in a row already counted.
// Returns the moves played, passes included.
template <class Choose, class Played>
int playMoves(GoBoard& board, int cap, int passes, Choose&& choose, Played&& played) {
  int moves = 0;
  while (moves < cap && passes < 2) {
    const int color = board.toMove();
    const int move = choose();
    if (move == GoBoard::kPass) {
      board.pass();
      passes++;
    } else {
      board.playLegal(color, move);
      passes = 0;
    }
    played(move, color);
    moves++;
  }
  return moves;
}

// Plays playout moves on `board` from its position, the side to move first, until two
// passes in a row within the playout or `moveCap` moves (0: defaultMoveCap). Returns the
// moves played, passes included.
int runPlayout(GoBoard& board, PlayoutRng& rng, int moveCap = 0);

// The owner of each point by area: the colour of a stone, or for an empty point the colour
// of the stones around its empty region when they are all of one colour; EMPTY for a
// region that touches both colours or none, and off the board.
using PointOwners = std::array<uint8_t, GoBoard::kPoints>;
PointOwners areaOwners(const GoBoard& board);
// Black's area less White's.
int areaScore(const GoBoard& board);

}  // namespace wb
