#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bittable/correlation.h"
#include "core/rng.h"
#include "gtp/go_game.h"

namespace wb {

// A way of choosing the next move of `color` in a game. The player may use the game's
// generator state; it never changes the position.
class Player {
 public:
  virtual ~Player() = default;
  virtual GoMove choose(GoGame& game, int color) = 0;
};

// The computer's move generator for the side asked, with the excluded list of the
// computer's game: a choice the rules refuse (occupied, suicide, ko) or that repeats an
// earlier position of the game is barred and the generator asked again, up to 20
// times; then it passes.
class GeneratorPlayer : public Player {
 public:
  static constexpr int kExcludedSlots = 20;
  explicit GeneratorPlayer(Rng& rng) : rng_(rng) {}
  GoMove choose(GoGame& game, int color) override;

 private:
  Rng& rng_;
};

// Whether every on-board neighbour of an empty point holds `color` (its own eye).
bool isSinglePointEye(const uint8_t (&p)[19][19], int a, int b, int color);

// A legal move drawn uniformly among the points that are not the mover's own
// single-point eyes and do not repeat an earlier position; a pass when there is none.
class RandomPlayer : public Player {
 public:
  explicit RandomPlayer(Rng& rng) : rng_(rng) {}
  GoMove choose(GoGame& game, int color) override;

 private:
  Rng& rng_;
};

// The move proposal as a policy: the position normalised as the stock does (the side to
// move as Black), every legal empty point that is not the mover's own eye a candidate,
// each scored against the loaded statistics (a move that would repeat an earlier
// position is left out); the smallest score (the first of equal
// ones) is played, mapped back to the real board. Passes when there is no candidate.
class ProposalPlayer : public Player {
 public:
  // Reads the statistics file; `error` receives the fault when it cannot be read.
  bool load(const std::string& path, std::string& error);
  GoMove choose(GoGame& game, int color) override;

 private:
  Correlation an_;
  std::vector<int32_t> iVER_ = std::vector<int32_t>(800);
};

}  // namespace wb
