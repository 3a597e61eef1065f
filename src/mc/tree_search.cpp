/*
 * Chooses a move by Monte Carlo tree search over a pool of nodes that refer to each other by
 * index. search first tries to keep the part of the last tree that follows the moves played since;
 * then its workers repeat runOne, which walks down by selectChild, expands a leaf with enough
 * visits, plays the game out and credits the result along the path. A node carries the colour
 * whose move led to it, and its wins are that colour's. Workers share the pool, so runOne touches
 * it only under lock_, while playouts run unlocked on a board of their own.
 */
#include "mc/tree_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace wb {

namespace {

int other(int color) { return color == BLACK ? WHITE : BLACK; }

// A stone of `color` at `pt` that leaves an existing string of its own with one liberty and
// takes nothing: a playout never plays it (a lone stone may still throw in).
bool isStringSelfAtari(const GoBoard& board, int color, int pt) {
  int empties = 0;
  bool touchesOwn = false;
  for (int d : GoBoard::kNeighbourOffsets) {
    const uint8_t c = board.at(pt + d);
    if (c == EMPTY)
      empties++;
    else if (c == color)
      touchesOwn = true;
  }
  // Two empty neighbours already give the new stone two liberties, and without a neighbour of its
  // own colour it joins no string; both cases are settled here without the costlier effectOf.
  if (empties >= 2 || !touchesOwn) return false;
  return board.effectOf(color, pt).selfAtari();
}

constexpr size_t kMaxNodes = size_t{1} << 22;  // about 128 MiB of nodes

}  // namespace

// Tries three sources in turn: an answer to an atari, a weighted draw among the eight points
// around the last move, then a random move. The middle one is skipped when no weight function is
// set or there is no last point to look around.
int PlayoutPolicy::choose(const GoBoard& board, PlayoutRng& rng) const {
  const int answer = atariAnswer(board, rng);
  if (answer != GoBoard::kPass) return answer;
  const int color = board.toMove();
  const int last = board.lastMove();
  if (weight && last > 0) {
    int points[8];
    double weights[8];
    int count = 0;
    double total = 0;
    const int around[8] = {-GoBoard::kStride - 1, -GoBoard::kStride, -GoBoard::kStride + 1, -1, 1,
                           GoBoard::kStride - 1,  GoBoard::kStride,  GoBoard::kStride + 1};
    for (int d : around) {
      const int pt = last + d;
      if (board.at(pt) != EMPTY || board.isOwnEye(color, pt) || !board.isLegal(color, pt) ||
          isStringSelfAtari(board, color, pt))
        continue;
      const double w = weight(board, color, pt);
      if (w <= 0) continue;
      points[count] = pt;
      weights[count++] = w;
      total += w;
    }
    if (count > 0) {
      // The range is stretched by one average weight, so with n candidates the draw falls past
      // them all, to the random move, with a chance of 1 in n + 1. Weights 1, 2 and 3 total 6 and
      // the range is 8: the third is chosen 3 times in 8, and 2 in 8 go on.
      double r = rng.next() * (1.0 / 4294967296.0) * (total + total / count);
      for (int i = 0; i < count; i++) {
        r -= weights[i];
        if (r < 0) return points[i];
      }
    }
  }
  int pt = randomMove(board, rng);
  // At most three redraws; the last draw is returned without another test, which bounds the cost
  // on boards where such points abound.
  for (int tries = 0; tries < 3 && pt != GoBoard::kPass && isStringSelfAtari(board, color, pt);
       tries++)
    pt = randomMove(board, rng);
  return pt;
}

// Appends to `moves` without clearing it: runOne has already stored the tree's moves there and
// later needs the whole game in one sequence.
void playOut(GoBoard& board, const PlayoutPolicy& policy, PlayoutRng& rng, int maxMoves,
             std::vector<PlayedMove>& moves) {
  playMoves(
      board, maxMoves, board.passes(), [&] { return policy.choose(board, rng); },
      [&](int pt, int color) {
        moves.push_back({static_cast<int16_t>(pt), static_cast<uint8_t>(color)});
      });
}

TreeSearch::TreeSearch(SearchSettings settings) : settings_(settings) {}

void TreeSearch::reset() {
  nodes_.clear();
  root_ = -1;
}

// Adds the children of `node` for the side to move on `board`, which must be the position at that
// node. They go in one block at the end of the pool, as firstChild and childCount require.
// `repeats` is given for the root alone, so deeper nodes are not tested for earlier positions.
void TreeSearch::expand(int node, const GoBoard& board, bool root, const RepeatTest* repeats) {
  // When the pool could overflow, the node stays unexpanded and runOne starts its playout from
  // there; the search goes on with the tree it has.
  if (nodes_.size() + board.emptyCount() + 1 > kMaxNodes) return;
  const int color = board.toMove();
  const int first = static_cast<int>(nodes_.size());
  const double k = settings_.priorVisits;
  // More than 70% of the board empty: at least 253 points on 19 x 19, or 57 on 9 x 9.
  const bool opening = board.emptyCount() * 10 > board.size() * board.size() * 7;
  auto add = [&](int move, double value) {
    Node child;
    child.move = static_cast<int16_t>(move);
    child.color = static_cast<uint8_t>(color);
    // A child starts as if visited k times with a win rate of `value`. selectChild divides by
    // these visits, so priorVisits has to be above zero.
    child.visits = static_cast<float>(k);
    child.wins = static_cast<float>(k * value);
    nodes_.push_back(child);
  };
  std::vector<int> points;
  for (int i = 0; i < board.emptyCount(); i++) {
    const int pt = board.emptyPoint(i);
    if (board.isOwnEye(color, pt) || !board.isLegal(color, pt)) continue;
    if (repeats != nullptr && *repeats && (*repeats)(pt)) continue;
    points.push_back(pt);
  }
  std::vector<double> relative;
  if (priors_ && !points.empty()) priors_(board, points, relative);
  // Without a model, or when it returns a different number of values than there are points, the
  // hand-made values below are used and the children stay unranked.
  const bool modelled = relative.size() == points.size() && !points.empty();
  if (modelled) {
    // The model's most probable moves first, for progressive widening.
    std::vector<size_t> order(points.size());
    for (size_t i = 0; i < order.size(); i++) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return relative[x] > relative[y]; });
    std::vector<int> sortedPoints(points.size());
    std::vector<double> sortedRelative(points.size());
    for (size_t i = 0; i < order.size(); i++) {
      sortedPoints[i] = points[order[i]];
      sortedRelative[i] = relative[order[i]];
    }
    points.swap(sortedPoints);
    relative.swap(sortedRelative);
  }
  for (size_t i = 0; i < points.size(); i++) {
    const int pt = points[i];
    double value = 0.5;
    if (modelled) {
      // Maps a relative strength of 0 to 0.3, 1 to 0.55 and 3 to 0.675, and never reaches 0.8, so
      // a strong opinion of the model can still be outweighed by playouts.
      value = 0.3 + 0.5 * relative[i] / (relative[i] + 1.0);
    } else {
      const GoBoard::MoveEffect effect = board.effectOf(color, pt);
      if (effect.captures > 0) value += 0.2;
      bool saves = false;
      for (int d : GoBoard::kNeighbourOffsets) {
        const int n = pt + d;
        // A neighbouring string in atari counts as saved only if the move leaves it at least two
        // liberties.
        if (board.at(n) == color && board.liberties(n) == 1 && effect.liberties >= 2) saves = true;
      }
      if (saves) value += 0.15;
      if (effect.selfAtari()) value -= 0.3;
      const int a = GoBoard::column(pt), b = GoBoard::row(pt);
      const int edge =
          std::min(std::min(a, b), std::min(board.size() - 1 - a, board.size() - 1 - b));
      // The lowest sum is a self-atari on the edge in the opening: 0.5 - 0.3 - 0.15 = 0.05.
      // First-line moves that capture or save are not marked down.
      if (opening && edge == 0 && effect.captures == 0 && !saves) value -= 0.15;
    }
    add(pt, std::clamp(value, 0.05, 0.95));
    if (modelled) {
      Node& child = nodes_.back();
      child.prior = static_cast<float>(relative[i] / static_cast<double>(points.size()));
      child.raveVisits = static_cast<float>(settings_.priorRaveVisits);
      // The all-moves-as-first count starts at the same win rate as the child itself, so the two
      // estimates agree until playouts separate them.
      child.raveWins = static_cast<float>(settings_.priorRaveVisits * child.wins / child.visits);
    }
  }
  // A pass becomes a child only of a node expanded as the root, or where no point qualified, so
  // that the node still has a continuation. It is added last, where selectChild looks for it.
  if (root || static_cast<int>(nodes_.size()) == first) add(GoBoard::kPass, 0.2);
  nodes_[node].ranked = modelled && settings_.widenBase > 0;
  nodes_[node].firstChild = first;
  nodes_[node].childCount = static_cast<int32_t>(nodes_.size()) - first;
  nodes_[node].expanded = 1;
}

// Progressive widening: a ranked node searches only its first few children, and one more each time
// its visits grow by the factor widenGrowth. With a start of 100 and a growth of 2, 900 visits add
// 3 to widenBase, as log 9 / log 2 is about 3.2. This relies on the children being sorted by the
// model.
int TreeSearch::searchedChildren(const Node& parent) const {
  if (!parent.ranked) return parent.childCount;
  int width = settings_.widenBase;
  if (parent.visits > settings_.widenStart)
    width += static_cast<int>(std::log(parent.visits / settings_.widenStart) /
                              std::log(settings_.widenGrowth));
  return std::min(width, static_cast<int>(parent.childCount));
}

int TreeSearch::selectChild(int node) const {
  const Node& parent = nodes_[node];
  const double k = settings_.raveEquivalence;
  // The weight of the all-moves-as-first rate: 1 for an unvisited parent, 0.5 once its visits
  // equal k, and falling towards 0 as the children's own results become reliable.
  const double beta = std::sqrt(k / (3.0 * parent.visits + k));
  const double logVisits = std::log(std::max(1.0f, parent.visits));
  const double priorWeight = settings_.priorExplore * std::sqrt(parent.visits);
  int best = -1;
  double bestValue = -1;
  auto consider = [&](int i) {
    const Node& child = nodes_[parent.firstChild + i];
    const double q = child.wins / child.visits;
    const double r = child.raveVisits > 0 ? child.raveWins / child.raveVisits : q;
    // The model's term shrinks with the child's visits, faster than the square-root exploration
    // term, so it mainly steers the early choices.
    const double value = (1 - beta) * q + beta * r +
                         settings_.explore * std::sqrt(logVisits / child.visits) +
                         priorWeight * child.prior / child.visits;
    if (value > bestValue) {
      bestValue = value;
      best = parent.firstChild + i;
    }
  };
  const int width = searchedChildren(parent);
  for (int i = 0; i < width; i++) consider(i);
  // The pass, last of the root's children, stays open whatever the width.
  const int lastChild = parent.childCount - 1;
  // Only a pass beyond the width is considered here; within it, the loop has already done so.
  if (width <= lastChild && nodes_[parent.firstChild + lastChild].move == GoBoard::kPass)
    consider(lastChild);
  return best;
}

void TreeSearch::runOne(const GoBoard& root, PlayoutRng& rng, std::vector<PlayedMove>& moves,
                        std::vector<int>& path, std::vector<float>& ownership) {
  GoBoard board = root;
  moves.clear();
  path.clear();
  {
    std::lock_guard<std::mutex> guard(lock_);
    int node = root_;
    path.push_back(node);
    // `child` is an index because expand may reallocate the pool; for the same reason `path` holds
    // indices, which stay valid while the lock is released for the playout.
    auto step = [&](int child) {
      const Node& c = nodes_[child];
      if (c.move == GoBoard::kPass)
        board.pass();
      else
        board.playLegal(c.color, c.move);
      moves.push_back({c.move, c.color});
      // Visits rise now and wins only after the playout, so the line looks worse for a while and
      // other threads tend to spread to different moves.
      nodes_[child].visits += 1;  // virtual loss until the result is counted
      path.push_back(child);
    };
    while (nodes_[node].expanded && nodes_[node].childCount > 0) {
      node = selectChild(node);
      step(node);
    }
    // After two passes in a row the game is over, so the node is left a leaf. The visit just added
    // by step counts towards expandAfter.
    if (board.passes() < 2 &&
        nodes_[node].visits >= settings_.priorVisits + settings_.expandAfter) {
      expand(node, board, false, nullptr);
      if (nodes_[node].childCount > 0) {
        node = selectChild(node);
        step(node);
      }
    }
  }
  playOut(board, policy_, rng, defaultMoveCap(board.size()), moves);
  const PointOwners owners = areaOwners(board);
  int area = 0;
  for (int pt = 0; pt < GoBoard::kPoints; pt++) {
    if (owners[pt] == BLACK) {
      area++;
      ownership[pt] += 1;
    } else if (owners[pt] == WHITE) {
      area--;
      ownership[pt] -= 1;
    }
  }
  // A tie goes to White: with a komi of 7, an area difference of 7 is no win for Black.
  const bool blackWins = area - settings_.komi > 0;

  std::lock_guard<std::mutex> guard(lock_);
  // step counted the visits of the other path nodes on the way down; the root was never stepped
  // into.
  nodes_[path[0]].visits += 1;
  for (size_t i = 0; i < path.size(); i++) {
    Node& n = nodes_[path[i]];
    if ((n.color == BLACK) == blackWins) n.wins += 1;
  }
  // All moves as first: a child of a path node is credited when its colour played its
  // point first from that node on, in the tree or in the playout.
  static thread_local std::vector<int> first;
  static thread_local std::vector<uint8_t> firstColour;
  first.assign(GoBoard::kPoints, -1);
  firstColour.assign(GoBoard::kPoints, 0);
  int j = static_cast<int>(moves.size()) - 1;
  // moves[i] is the move made from path[i]. Walking back from the end and overwriting leaves in
  // `first` the earliest play on each point from path[i] onward, so one pass over the moves serves
  // all path nodes.
  for (int i = static_cast<int>(path.size()) - 1; i >= 0; i--) {
    for (; j >= i; j--) {
      const int pt = moves[j].point;
      if (pt > 0) {
        first[pt] = j;
        firstColour[pt] = moves[j].color;
      }
    }
    const Node& n = nodes_[path[i]];
    if (!n.expanded) continue;
    for (int c = 0; c < n.childCount; c++) {
      Node& child = nodes_[n.firstChild + c];
      // Only the first play on a point counts: if the other colour took it first and this colour
      // replayed there after a capture, the child gets no credit.
      if (child.move <= 0 || first[child.move] < 0 || firstColour[child.move] != child.color)
        continue;
      child.raveVisits += 1;
      if ((child.color == BLACK) == blackWins) child.raveWins += 1;
    }
  }
}

// Follows `movesSince` down from the old root and makes the node reached the new root. Any move
// without a child, or a final position that differs, returns false with the tree untouched, and
// search then starts a new one.
bool TreeSearch::keepTree(const GoBoard& board, const std::vector<int>& movesSince) {
  if (root_ < 0 || board.size() != rootBoard_.size()) return false;
  GoBoard replay = rootBoard_;
  int node = root_;
  for (int move : movesSince) {
    const Node& n = nodes_[node];
    int next = -1;
    for (int c = 0; c < n.childCount; c++)
      if (nodes_[n.firstChild + c].move == move) next = n.firstChild + c;
    if (next < 0) return false;
    if (move == GoBoard::kPass)
      replay.pass();
    else if (replay.play(replay.toMove(), move) != GoBoard::Fault::None)
      return false;
    node = next;
  }
  // The same stones are not enough: a different side to move or ko point would make the stored
  // children wrong.
  if (replay.hash() != board.hash() || replay.toMove() != board.toMove() ||
      replay.koPoint(board.toMove()) != board.koPoint(board.toMove()))
    return false;
  // Copy the kept subtree to the front of a new pool, breadth first.
  std::vector<Node> kept;
  // The reserve is needed for correctness: `n` below refers into `kept`, and a reallocation by
  // push_back would leave it dangling. A subtree never has more nodes than the pool.
  kept.reserve(std::min(nodes_.size(), kMaxNodes));
  kept.push_back(nodes_[node]);
  for (size_t i = 0; i < kept.size(); i++) {
    Node& n = kept[i];
    if (!n.expanded) continue;
    // The old index is saved before it is overwritten: children at 40 to 42 of the old pool may
    // become 1 to 3 of the new one.
    const int from = n.firstChild;
    n.firstChild = static_cast<int32_t>(kept.size());
    for (int c = 0; c < n.childCount; c++) kept.push_back(nodes_[from + c]);
  }
  nodes_ = std::move(kept);
  root_ = 0;
  return true;
}

SearchResult TreeSearch::search(const GoBoard& board, const RepeatTest& repeats,
                                const std::vector<int>& movesSince, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const double budget = seconds >= 0 ? seconds : settings_.seconds;
  SearchResult result;
  result.ownership.assign(GoBoard::kPoints, 0.0f);

  // With the opponent's pass and the area already won, the game is ours to end.
  const int color = board.toMove();
  if (board.lastMove() == GoBoard::kPass) {
    const double margin = areaScore(board) - settings_.komi;
    // A margin of exactly 0 is not taken as won by either side and goes on to the search.
    if ((color == BLACK && margin > 0) || (color == WHITE && margin < 0)) {
      result.move = GoBoard::kPass;
      result.winRate = 1.0;
      for (int b = 0; b < board.size(); b++)
        for (int a = 0; a < board.size(); a++) {
          const int pt = GoBoard::point(a, b);
          result.ownership[pt] = board.at(pt) == BLACK ? 1.0f : board.at(pt) == WHITE ? -1.0f : 0;
        }
      reset();
      return result;
    }
  }

  if (!keepTree(board, movesSince)) {
    nodes_.clear();
    nodes_.reserve(1 << 16);
    nodes_.push_back(Node{});
    // The root stands for a move already made by the opponent, so its wins are the opponent's, as
    // in every node whose children are ours.
    nodes_[0].color = static_cast<uint8_t>(other(color));
    root_ = 0;
  }
  rootBoard_ = board;
  // A kept root loses the children that would bring back an earlier position.
  if (!nodes_[root_].expanded) {
    expand(root_, board, true, &repeats);
  } else if (repeats) {
    Node& r = nodes_[root_];
    int kept = 0;
    for (int c = 0; c < r.childCount; c++) {
      const Node child = nodes_[r.firstChild + c];
      if (child.move > 0 && repeats(child.move)) continue;
      // Compacts in place: `kept` never runs ahead of `c`, and the order stays, so a ranked node
      // keeps its best moves in front.
      nodes_[r.firstChild + kept++] = child;
    }
    r.childCount = kept;
  }

  const bool timed = budget > 0;
  // Playouts and time may both limit the search, and the first one reached ends it; with neither,
  // 1000 playouts are made.
  const int target = settings_.playouts > 0 ? settings_.playouts : (timed ? 0 : 1000);
  std::atomic<int> reserved{0};
  std::atomic<int> made{0};
  std::atomic<bool> stop{false};
  const int threads = std::max(1, settings_.threads);
  // One ownership sum per thread, since runOne adds to it outside the lock.
  std::vector<std::vector<float>> owners(threads, std::vector<float>(GoBoard::kPoints, 0.0f));
  auto worker = [&](int t) {
    PlayoutRng rng(settings_.seed * 1000003 + searches_ * 7919 + static_cast<uint64_t>(t));
    std::vector<PlayedMove> moves;
    std::vector<int> path;
    moves.reserve(1024);
    for (;;) {
      // A playout is claimed before it is run, so several threads together do not exceed the
      // target. The clock is read only after a playout, so even a tiny budget yields one.
      if (target > 0 && reserved.fetch_add(1) >= target) break;
      if (stop.load(std::memory_order_relaxed)) break;
      runOne(board, rng, moves, path, owners[t]);
      made.fetch_add(1);
      if (timed && std::chrono::duration<double>(Clock::now() - start).count() >= budget)
        stop = true;
    }
  };
  if (threads == 1) {
    worker(0);
  } else {
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; t++) pool.emplace_back(worker, t);
    for (std::thread& th : pool) th.join();
  }
  searches_++;
  result.playouts = made.load();
  for (const auto& o : owners)
    for (int i = 0; i < GoBoard::kPoints; i++) result.ownership[i] += o[i];
  if (result.playouts > 0)
    for (float& v : result.ownership) v /= static_cast<float>(result.playouts);

  const Node& r = nodes_[root_];
  // A kept root brings its visits from earlier searches, so this can exceed result.playouts.
  result.rootVisits = static_cast<int>(r.visits);
  int best = -1;
  float bestVisits = -1;
  for (int c = 0; c < r.childCount; c++) {
    const Node& child = nodes_[r.firstChild + c];
    // The most visited child is chosen, not the one with the best rate, which may rest on a
    // handful of playouts. Ties go to the earlier child.
    if (child.visits > bestVisits) {
      bestVisits = child.visits;
      best = r.firstChild + c;
    }
  }
  if (best >= 0) {
    result.move = nodes_[best].move;
    result.winRate = nodes_[best].wins / nodes_[best].visits;
  }
  // A resignBelow of 0 turns resigning off. The 200 visits keep a thin search from giving up the
  // game; winRate is still reported.
  if (settings_.resignBelow > 0 && result.winRate < settings_.resignBelow &&
      result.rootVisits >= 200)
    result.move = SearchResult::kResign;
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

std::vector<TreeSearch::ChildStats> TreeSearch::rootChildren() const {
  std::vector<ChildStats> out;
  if (root_ < 0) return out;
  const Node& r = nodes_[root_];
  for (int c = 0; c < r.childCount; c++) {
    const Node& n = nodes_[r.firstChild + c];
    // The visits are shown without the prior, 20 stored with a prior of 8 giving 12, but the win
    // rates and the all-moves-as-first visits still include theirs.
    out.push_back({n.move, static_cast<int>(n.visits - settings_.priorVisits), n.wins / n.visits,
                   static_cast<int>(n.raveVisits),
                   n.raveVisits > 0 ? n.raveWins / n.raveVisits : 0.0});
  }
  return out;
}

}  // namespace wb
