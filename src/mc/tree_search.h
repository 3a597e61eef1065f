#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "play/go_board.h"
#include "play/playout.h"

namespace wb {

// How the search's playouts choose their moves: the playouts' atari answer (atariAnswer),
// then, when `weight` is set (a 3 x 3 pattern model), one of the points around the last move
// drawn in proportion to its weight, with the share of one average point left to the rest
// of the board; then the playouts' random move (randomMove), drawn again a few times when it
// would put an existing string of the mover in atari without taking anything.
struct PlayoutPolicy {
  std::function<double(const GoBoard&, int color, int pt)> weight;

  // The next move of the side to move, or GoBoard::kPass when none is left.
  int choose(const GoBoard& board, PlayoutRng& rng) const;
};

// Plays the side to move and onwards until two passes or `maxMoves`; each move played
// is appended to `moves` (point and colour).
struct PlayedMove {
  int16_t point;
  uint8_t color;
};
void playOut(GoBoard& board, const PlayoutPolicy& policy, PlayoutRng& rng, int maxMoves,
             std::vector<PlayedMove>& moves);

struct SearchSettings {
  int playouts = 10000;  // per move, when `seconds` is 0
  double seconds = 0.0;  // thinking time per move when above 0 (then `playouts` caps it
                         // only when above 0 too)
  int threads = 1;
  uint64_t seed = 1;
  double komi = 7.5;
  double explore = 0.2;             // weight of the UCT exploration term
  double raveEquivalence = 1000.0;  // k of beta = sqrt(k / (3 n + k)), n the parent's visits
  int expandAfter = 2;              // visits a leaf takes before its children are made
  double priorVisits = 10.0;        // pseudo-visits every new child starts with
  // With a move model's priors: the all-moves-as-first pseudo-visits a child starts with at
  // its prior value, so that the early RAVE-weighted choice follows the model too.
  double priorRaveVisits = 20.0;
  // With a move model's priors: the weight c of a prior term c p sqrt(N) / n in a child's
  // value (p the model's probability of its move, N the parent's visits, n the child's).
  double priorExplore = 1.0;
  // With a move model's priors, progressive widening: a node's children are ranked by the
  // model and only the first widenBase + log(n / widenStart) / log(widenGrowth) of them
  // (n the node's visits, at least widenBase) are searched; 0 searches every child.
  int widenBase = 2;
  double widenStart = 40.0;
  double widenGrowth = 1.4;
  double resignBelow = 0.0;  // resign when the best win rate is below this (0 = never)
};

// A move chosen by the search: a point, GoBoard::kPass, or kResign.
struct SearchResult {
  static constexpr int kResign = -1;
  int move = GoBoard::kPass;
  double winRate = 0.5;  // of the side to move, for the chosen move
  int playouts = 0;      // made in this search
  int rootVisits = 0;    // the root's visits, kept ones included
  double seconds = 0.0;
  std::vector<float> ownership;  // per point index: +1 Black's, -1 White's at the
                                 // end of the playouts of this search
};

// Monte-Carlo tree search with UCT and RAVE (the all-moves-as-first values blended into
// each child's value, plus a small UCT exploration term, with the weight beta = sqrt(k / (3 n + k))
// of Gelly and Silver 2007, n the parent's visits), node priors as pseudo-visits (from a move model
// when one is set, else a neutral half for every move, more for captures and atari escapes, less
// for self-ataris and first-line moves early on), and a tree kept between moves. With a model's
// priors a node's children are also ranked by the model and widened progressively, and a prior
// term and prior all-moves-as-first visits lean the choice towards the model. With one thread, a
// seed and a playout count, the same position always gives the same search. More threads share one
// tree under a lock held only while a path is chosen, a leaf is grown and the result is counted
// back; a thread's path carries a virtual loss until its playout is counted.
class TreeSearch {
 public:
  explicit TreeSearch(SearchSettings settings);

  // Searches the position with the side to move of `board`.
  // `repeats(pt)` tells whether a stone of the side to move at pt brings back a position
  // the game has had: such a root move is never chosen (empty: none does). `movesSince` are
  // the moves played since the last search (points, GoBoard::kPass); when the tree's root
  // leads to this position through them, the tree is kept. `seconds` above 0 replaces the
  // settings' time for this search.
  using RepeatTest = std::function<bool(int pt)>;
  SearchResult search(const GoBoard& board, const RepeatTest& repeats,
                      const std::vector<int>& movesSince, double seconds = -1);

  const SearchSettings& settings() const { return settings_; }
  SearchSettings& settings() { return settings_; }
  void setPolicy(PlayoutPolicy policy) { policy_ = std::move(policy); }
  // A move model's view of a new node's moves: for each of `points` (the side to move's
  // candidates, no pass) its probability times the number of points, so 1 is an average
  // move. The prior of a child then rises with it from 0.3 (never played) towards 0.8.
  using Priors = std::function<void(const GoBoard& board, const std::vector<int>& points,
                                    std::vector<double>& relative)>;
  void setPriors(Priors priors) { priors_ = std::move(priors); }
  // Forgets the tree (a new game, a move taken back).
  void reset();

  // One child of the root after a search, for tests and analysis.
  struct ChildStats {
    int move;
    int visits;
    double winRate;
    int raveVisits;
    double raveRate;
  };
  std::vector<ChildStats> rootChildren() const;

 private:
  struct Node {
    int16_t move = GoBoard::kPass;
    uint8_t color = 0;  // colour that played `move` into this node
    uint8_t expanded = 0;
    uint8_t ranked = 0;  // children in the model's order, widened progressively
    int32_t firstChild = -1;
    int32_t childCount = 0;
    float visits = 0;  // prior pseudo-visits and virtual losses included
    float wins = 0;    // for `color`
    float raveVisits = 0;
    float raveWins = 0;
    float prior = 0;  // the move model's probability of `move`, 0 without a model
  };

  void expand(int node, const GoBoard& board, bool root, const RepeatTest* repeats);
  int selectChild(int node) const;
  int searchedChildren(const Node& parent) const;
  void runOne(const GoBoard& root, PlayoutRng& rng, std::vector<PlayedMove>& moves,
              std::vector<int>& path, std::vector<float>& ownership);
  bool keepTree(const GoBoard& board, const std::vector<int>& movesSince);

  SearchSettings settings_;
  PlayoutPolicy policy_;
  Priors priors_;
  std::vector<Node> nodes_;
  int root_ = -1;
  GoBoard rootBoard_;  // the position at the root
  uint64_t searches_ = 0;
  std::mutex lock_;
};

}  // namespace wb
