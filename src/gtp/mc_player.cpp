/*
 * Picks moves by tree search, optionally steered by a learned move model. Loading the model
 * installs two callbacks in the search: a table lookup that weighs playout moves and a function
 * that turns model strengths into priors. Choosing a move compares the game's move list with the
 * one kept from the previous search to decide whether the tree can go on, then searches, logs if
 * asked, and checks the answer against the game's own rules.
 */
#include "gtp/mc_player.h"

#include <algorithm>
#include <cstdio>

#include "gtp/fast_board.h"
#include "patterns/features.h"
#include "patterns/move_model.h"

namespace wb {

bool MonteCarloPlayer::loadModel(const std::string& path, std::string& error) {
  auto model = std::make_shared<MoveModel>();
  if (!MoveModel::load(path, *model, error)) return false;
  model_ = model;
  // Every raw code: 16 bits of colours and 8 of liberty counts. A canonical code's strength
  // goes to each of its symmetric copies; a code that is not canonical matches no move.
  patternGamma_.assign(size_t{1} << 24, 1.0f);
  for (const auto& [code, gamma] : model->values(static_cast<int>(FeatureGroup::Pattern3x3))) {
    if (code >= patternGamma_.size()) continue;
    const auto raw = static_cast<uint32_t>(code);
    if (canonicalPatternCode(raw) != raw) continue;
    for (int s = 0; s < 8; s++)
      patternGamma_[transformPatternCode(raw, s)] = static_cast<float>(gamma);
  }
  PlayoutPolicy policy;
  // The callback reads the table through `this`, so the player must stay at the same address for
  // as long as the search may call it.
  policy.weight = [this](const GoBoard& board, int color, int pt) -> double {
    return patternGamma_[rawPatternCode(neighbourhoodAt(board, pt, color))];
  };
  search_.setPolicy(policy);
  search_.setPriors(
      [model](const GoBoard& board, const std::vector<int>& points, std::vector<double>& relative) {
        const int color = board.toMove();
        relative.resize(points.size());
        double total = 0;
        for (size_t i = 0; i < points.size(); i++) {
          relative[i] = model->strength(featuresOfMove(board, color, points[i]));
          total += relative[i];
        }
        // Scales the strengths to an average of 1: 1, 2 and 3 sum to 6, the factor is 3 / 6, and
        // 0.5, 1 and 1.5 come out. A zero total, as from an empty point list, clears the output
        // instead of dividing by zero.
        if (total <= 0) return relative.clear();
        const double scale = static_cast<double>(points.size()) / total;
        for (double& r : relative) r *= scale;
      });
  return true;
}

namespace {

std::string pointName(int pt, int size) {
  if (pt == GoBoard::kPass) return "pass";
  if (pt == SearchResult::kResign) return "resign";
  const int a = GoBoard::column(pt), b = GoBoard::row(pt);
  return std::string(1, "ABCDEFGHJKLMNOPQRST"[a]) + std::to_string(size - b);
}

}  // namespace

bool MonteCarloPlayer::openSearchLog(const std::string& path, std::string& error) {
  log_.open(path, std::ios::app);
  if (!log_) error = "cannot write the search log " + path;
  return static_cast<bool>(log_);
}

GoMove MonteCarloPlayer::choose(GoGame& game, int color) {
  const GoBoard board = fastBoardOf(game, color);
  const std::vector<std::pair<int, GoMove>> moves = game.moves();
  // The moves since the last search, when the game went on from it.
  std::vector<int> since;
  // An undone or replaced move breaks the prefix and drops the tree. With 10 moves seen and 12
  // now, the last two go into `since`; with 8 now, the search is reset.
  bool continues = moves.size() >= seen_.size();
  for (size_t i = 0; continues && i < seen_.size(); i++)
    continues = moves[i].first == seen_[i].first && moves[i].second == seen_[i].second;
  if (continues)
    for (size_t i = seen_.size(); i < moves.size(); i++)
      since.push_back(fastPointOf(moves[i].second));
  else
    search_.reset();
  // Stored before the chosen move is played, so that move arrives in `since` next time along with
  // the reply.
  seen_ = moves;
  const int points = board.size() * board.size();
  const GameClock& clock = clocks_[color == BLACK ? 1 : 0];
  const double seconds =
      thinkingTime(clock, board.emptyCount(), points, search_.settings().seconds);
  auto repeats = [&](int pt) { return game.repeatsEarlier(color, gameMoveAt(pt)); };
  last_ = search_.search(board, repeats, since, clock.limited ? seconds : -1);
  if (log_.is_open()) {
    std::vector<TreeSearch::ChildStats> children = search_.rootChildren();
    std::sort(children.begin(), children.end(),
              [](const auto& x, const auto& y) { return x.visits > y.visits; });
    char line[160];
    std::snprintf(line, sizeof line, "%zu %s %s %.3f playouts %d visits %d %.2fs |",
                  moves.size() + 1, color == BLACK ? "B" : "W",
                  pointName(last_.move, board.size()).c_str(), last_.winRate, last_.playouts,
                  last_.rootVisits, last_.seconds);
    log_ << line;
    for (size_t i = 0; i < children.size() && i < 5; i++) {
      std::snprintf(line, sizeof line, " %s %d %.3f/%d %.3f",
                    pointName(children[i].move, board.size()).c_str(), children[i].visits,
                    children[i].winRate, children[i].raveVisits, children[i].raveRate);
      log_ << line;
    }
    log_ << std::endl;
  }
  // Both come back as a pass; resigned() tells them apart by last_.move, which keeps the raw
  // search result.
  if (last_.move == SearchResult::kResign || last_.move == GoBoard::kPass) return {};
  const GoMove move = gameMoveAt(last_.move);
  // The game's own rules have the last word (its ko rule is the board window's).
  if (game.check(color, move) != MoveRefusal::None || game.repeatsEarlier(color, move)) return {};
  return move;
}

}  // namespace wb
