#pragma once
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gtp/players.h"
#include "mc/time_control.h"
#include "mc/tree_search.h"

namespace wb {

// The Monte-Carlo tree search as a player of a game between engines: the position of the
// game on the fast board, the moves since its last search handed to the search so that it
// keeps its tree, a root move that repeats an earlier position never chosen, and the
// thinking time from the clock when one is set (else the settings' playouts or seconds).
class MonteCarloPlayer : public Player {
 public:
  explicit MonteCarloPlayer(SearchSettings settings) : search_(settings) {}
  // Reads a move model (workbench-learn's file): its 3 x 3 pattern strengths then steer the
  // playouts around the last move and its move probabilities give the tree's priors.
  bool loadModel(const std::string& path, std::string& error);
  GoMove choose(GoGame& game, int color) override;
  bool resigned() const override { return last_.move == SearchResult::kResign; }
  void setClock(int color, const GameClock& clock) override {
    clocks_[color == BLACK ? 1 : 0] = clock;
  }

  // What the last search found: its move (SearchResult::kResign for a resignation), win
  // rate, playouts and the ownership of its playouts.
  void setKomi(double komi) override { search_.settings().komi = komi; }
  const SearchResult& lastResult() const { return last_; }
  // Appends a line per search to the file at `path`: the move number, the move, its win
  // rate, the playouts and the five most visited root moves.
  bool openSearchLog(const std::string& path, std::string& error);
  TreeSearch& search() { return search_; }

 private:
  TreeSearch search_;
  GameClock clocks_[2];  // [0] White's, [1] Black's
  SearchResult last_;
  std::vector<std::pair<int, GoMove>> seen_;  // the game's moves at the last search
  std::shared_ptr<const class MoveModel> model_;
  // The model's 3 x 3 strength of every raw neighbourhood code (rawPatternCode), so that a
  // playout move reads one entry instead of folding the symmetries and searching a map.
  std::vector<float> patternGamma_;
  std::ofstream log_;
};

}  // namespace wb
