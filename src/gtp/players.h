#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bittable/correlation.h"
#include "core/rng.h"
#include "gtp/go_game.h"
#include "mc/time_control.h"
#include "patterns/move_learning.h"

namespace wb {

// A move with the score a player gives it.
struct ScoredMove {
  GoMove move;
  double score = 0;
};

// A way of choosing the next move of `color` in a game. The player may use the game's
// generator state; it never changes the position.
class Player {
 public:
  virtual ~Player() = default;
  virtual GoMove choose(GoGame& game, int color) = 0;
  // The move the player rates best, without a random choice (reg_genmove names it).
  virtual GoMove best(GoGame& game, int color) { return choose(game, color); }
  // The moves the player weighs with their scores, best first; empty for a player
  // without scores. The position stays as it is.
  virtual std::vector<ScoredMove> candidates(GoGame& /*game*/, int /*color*/) { return {}; }
  // Whether the last choice was to resign rather than play (the move it gave is a pass).
  virtual bool resigned() const { return false; }
  // The clock of `color` as time_settings and time_left give it; players that think for a
  // time spend it by this.
  virtual void setClock(int /*color*/, const GameClock& /*clock*/) {}
  // The komi the game is scored with (White's points added).
  virtual void setKomi(double /*komi*/) {}
  // Whether the player can play on a board of `size` points a side.
  virtual bool playsOn(int size) const { return isPlayableSize(size); }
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

// Whether every neighbour on the board in play of an empty point holds `color` (its own
// eye); EXCLUDED neighbours lie off a smaller board.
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
  // Every candidate with its score, smallest (best) first.
  std::vector<ScoredMove> candidates(GoGame& game, int color) override;
  // The statistics describe 19 x 19 positions: the proposal plays on that board only.
  bool playsOn(int size) const override { return size == kBoardSize; }

 private:
  Correlation an_;
  std::vector<int32_t> iVER_ = std::vector<int32_t>(800);
};

// The move model as a player: every legal point that does not repeat an earlier
// position, and the pass, rated by the model; the most probable is played (the first
// of equal ones), or with a temperature T > 0 one is drawn with weights p^(1/T).
class PatternsPlayer : public Player {
 public:
  PatternsPlayer(Rng& rng, double temperature) : rng_(rng), temperature_(temperature) {}
  bool load(const std::string& path, std::string& error);
  GoMove choose(GoGame& game, int color) override;
  GoMove best(GoGame& game, int color) override;
  // Every legal point with its probability, most probable first.
  std::vector<ScoredMove> candidates(GoGame& game, int color) override;

 private:
  // The legal candidates and their probabilities (pass last).
  void rate(GoGame& game, int color, std::vector<GoMove>& moves, std::vector<double>& p);

  Rng& rng_;
  double temperature_;
  MoveModel model_;
  std::unique_ptr<ModelPolicy> policy_;
};

}  // namespace wb
