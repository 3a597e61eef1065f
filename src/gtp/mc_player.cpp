#include "gtp/mc_player.h"

namespace wb {

namespace {

int pointOf(GoMove m) { return m.isPass() ? GoBoard::kPass : GoBoard::point(m.a, m.b); }

}  // namespace

GoBoard fastBoardOf(const GoGame& game, int color) {
  GoBoard board(kBoardSize);
  board.setPosition(game.points(), kBoardSize, color);
  const BoardPoint ko = game.koPoint(color);
  if (onBoard(ko.a, ko.b)) board.setKo(color, GoBoard::point(ko.a, ko.b));
  const std::vector<std::pair<int, GoMove>> moves = game.moves();
  const int n = static_cast<int>(moves.size());
  int passes = 0;
  for (int i = n - 1; i >= 0 && moves[i].second.isPass(); i--) passes++;
  board.setRecentMoves(n > 0 ? pointOf(moves[n - 1].second) : -1,
                       n > 1 ? pointOf(moves[n - 2].second) : -1, passes);
  return board;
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
    for (size_t i = seen_.size(); i < moves.size(); i++) since.push_back(pointOf(moves[i].second));
  else
    search_.reset();
  seen_ = moves;
  const int points = board.size() * board.size();
  const GameClock& clock = clocks_[color == BLACK ? 1 : 0];
  const double seconds =
      thinkingTime(clock, board.emptyCount(), points, search_.settings().seconds);
  auto repeats = [&](int pt) {
    return game.repeatsEarlier(color, {GoBoard::column(pt), GoBoard::row(pt)});
  };
  last_ = search_.search(board, repeats, since, clock.limited ? seconds : -1);
  if (last_.move == SearchResult::kResign || last_.move == GoBoard::kPass) return {};
  const GoMove move{GoBoard::column(last_.move), GoBoard::row(last_.move)};
  // The game's own rules have the last word (its ko rule is the board window's).
  if (game.check(color, move) != MoveRefusal::None || game.repeatsEarlier(color, move)) return {};
  return move;
}

}  // namespace wb
