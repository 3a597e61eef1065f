#include "gtp/mc_player.h"

#include "gtp/fast_board.h"
#include "patterns/features.h"
#include "patterns/move_model.h"

namespace wb {

bool MonteCarloPlayer::loadModel(const std::string& path, std::string& error) {
  auto model = std::make_shared<MoveModel>();
  if (!MoveModel::load(path, *model, error)) return false;
  model_ = model;
  patternGamma_.clear();
  for (const auto& [code, gamma] : model->values(static_cast<int>(FeatureGroup::Pattern3x3)))
    patternGamma_[static_cast<uint32_t>(code)] = static_cast<float>(gamma);
  PlayoutPolicy policy;
  policy.weight = [this](const GoBoard& board, int color, int pt) -> double {
    const auto it = patternGamma_.find(pattern3x3Code(neighbourhoodAt(board, pt, color)));
    return it == patternGamma_.end() ? 1.0 : it->second;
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
        if (total <= 0) return relative.clear();
        const double scale = static_cast<double>(points.size()) / total;
        for (double& r : relative) r *= scale;
      });
  return true;
}

GoMove MonteCarloPlayer::choose(GoGame& game, int color) {
  const GoBoard board = fastBoardOf(game, color);
  const std::vector<std::pair<int, GoMove>> moves = game.moves();
  // The moves since the last search, when the game went on from it.
  std::vector<int> since;
  bool continues = moves.size() >= seen_.size();
  for (size_t i = 0; continues && i < seen_.size(); i++)
    continues = moves[i].first == seen_[i].first && moves[i].second == seen_[i].second;
  if (continues)
    for (size_t i = seen_.size(); i < moves.size(); i++)
      since.push_back(fastPointOf(moves[i].second));
  else
    search_.reset();
  seen_ = moves;
  const int points = board.size() * board.size();
  const GameClock& clock = clocks_[color == BLACK ? 1 : 0];
  const double seconds =
      thinkingTime(clock, board.emptyCount(), points, search_.settings().seconds);
  auto repeats = [&](int pt) { return game.repeatsEarlier(color, gameMoveAt(pt)); };
  last_ = search_.search(board, repeats, since, clock.limited ? seconds : -1);
  if (last_.move == SearchResult::kResign || last_.move == GoBoard::kPass) return {};
  const GoMove move = gameMoveAt(last_.move);
  // The game's own rules have the last word (its ko rule is the board window's).
  if (game.check(color, move) != MoveRefusal::None || game.repeatsEarlier(color, move)) return {};
  return move;
}

}  // namespace wb
