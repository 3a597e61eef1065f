/*
 * Chooses moves in several ways that share one contract: candidates are filtered through the
 * game's legality and repetition tests, and a default GoMove means pass. One player asks the
 * game's generator again after barring refused answers, one draws at random, one ranks points by
 * correlation score with the smallest first, and one by model probability with the largest first.
 * The two ranking players need a successful load before they can rate moves.
 */
#include "gtp/players.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "bittable/move_proposal.h"
#include "bittable/stats_file.h"
#include "gtp/fast_board.h"
#include "stock/stock_files.h"

namespace wb {

GoMove GeneratorPlayer::choose(GoGame& game, int color) {
  Board board = game.board();
  board.blackToMove = color == BLACK ? 1 : 0;
  board.setRolesForMover();
  // The generator never proposes the point where the mover may not retake a ko.
  board.myKoPoint = game.koPoint(color);
  board.yourKoPoint = {-1, -1};
  MoveGenerator& gen = game.generator();
  std::vector<GoMove> excluded;
  // Runs at most 21 times: once with nothing barred, then with 1 to 20 barred points. The marks
  // are set anew each round because the copy below wipes them, together with anything the
  // generator wrote to the points.
  while (static_cast<int>(excluded.size()) <= kExcludedSlots) {
    for (const GoMove& m : excluded) board.p[m.a][m.b] = EXCLUDED;
    int32_t a = -1, b = -1;
    gen.generateMove(board, rng_, a, b);
    std::memcpy(board.p, game.points(), sizeof board.p);
    const GoMove move{a, b};
    if (a < 0 || !onBoard(a, b)) return {};
    if (game.check(color, move) == MoveRefusal::None && !game.repeatsEarlier(color, move))
      return move;
    excluded.push_back(move);
  }
  return {};
}

// Neighbours off the board do not count, so an empty corner needs just two stones of `color`.
// Diagonals are not looked at.
bool isSinglePointEye(const uint8_t (&p)[19][19], int a, int b, int color) {
  if (p[a][b] != EMPTY) return false;
  const int next[4][2] = {{a - 1, b}, {a + 1, b}, {a, b - 1}, {a, b + 1}};
  for (const auto& n : next)
    if (onBoard(n[0], n[1]) && p[n[0]][n[1]] != color && p[n[0]][n[1]] != EXCLUDED) return false;
  return true;
}

GoMove RandomPlayer::choose(GoGame& game, int color) {
  std::vector<GoMove> moves;
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++)
      if (!isSinglePointEye(game.points(), a, b, color) &&
          game.check(color, {a, b}) == MoveRefusal::None)
        moves.push_back({a, b});
  // Repetition is tested on the drawn move alone; a repeating one leaves the list, so the loop
  // ends after at most one round per move.
  while (!moves.empty()) {
    // Two draws make 30 bits, so every one of up to 361 moves is as likely as another.
    const uint32_t r =
        (static_cast<uint32_t>(rng_.rand()) << 15) | static_cast<uint32_t>(rng_.rand());
    const size_t k = r % moves.size();
    if (!game.repeatsEarlier(color, moves[k])) return moves[k];
    moves.erase(moves.begin() + static_cast<std::ptrdiff_t>(k));
  }
  return {};
}

bool ProposalPlayer::load(const std::string& path, std::string& error) {
  const FileStatus st = loadStats(an_, iVER_, path);
  if (!st.ok()) {
    error = st.message();
    return false;
  }
  scoreColumns(an_, 723, iVER_);
  return true;
}

std::vector<ScoredMove> ProposalPlayer::candidates(GoGame& game, int color) {
  StockState stock;
  const auto& p = game.points();
  // The side to move shows as Black, as in the stock's records.
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++) {
      const uint8_t c = p[a][b];
      stock.stockBoard[a][b] = c == EMPTY ? EMPTY : (c == color ? BLACK : WHITE);
    }
  normaliseStockBoard(stock);
  std::vector<BoardPoint> points;  // normalised points
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++) {
      if (stock.stockBoard[a][b] != EMPTY) continue;
      // The loop runs over normalised coordinates, but the tests below ask about the game's own
      // board, so each point is mapped back first. The normalised pair is stored because scoring
      // takes that form.
      const BoardPoint real = mapBack({a, b}, stock);
      if (isSinglePointEye(p, real.a, real.b, color)) continue;
      if (game.check(color, {real.a, real.b}) != MoveRefusal::None) continue;
      if (game.repeatsEarlier(color, {real.a, real.b})) continue;
      points.push_back({a, b});
    }
  std::vector<ScoredMove> scored;
  std::vector<double> scores(kCandidateSlots);
  // Scores in batches that fit the candidate slots. The last batch may be smaller, hence the count
  // and the span of n.
  for (size_t start = 0; start < points.size(); start += kCandidateSlots) {
    const size_t n = std::min<size_t>(kCandidateSlots, points.size() - start);
    for (size_t k = 0; k < n; k++) {
      stock.candidatePoints[0][k] = static_cast<uint8_t>(points[start + k].a);
      stock.candidatePoints[1][k] = static_cast<uint8_t>(points[start + k].b);
    }
    stock.candidateCount = static_cast<int32_t>(n);
    scoreCandidates(an_, stock, std::span<double>(scores.data(), n));
    for (size_t k = 0; k < n; k++) {
      const BoardPoint real = mapBack(points[start + k], stock);
      scored.push_back({{real.a, real.b}, scores[k]});
    }
  }
  // Equal scores keep the order of the normalised board: the first one is played. A
  // score that is not a number comes last.
  std::stable_sort(scored.begin(), scored.end(), [](const ScoredMove& x, const ScoredMove& y) {
    // With `<` alone NaN would tie with every number, which breaks the ordering stable_sort
    // requires. Here 3 goes before NaN, NaN never before 3, and two NaNs are equal.
    return x.score < y.score || (!std::isnan(x.score) && std::isnan(y.score));
  });
  return scored;
}

GoMove ProposalPlayer::choose(GoGame& game, int color) {
  const std::vector<ScoredMove> scored = candidates(game, color);
  return scored.empty() ? GoMove{} : scored.front().move;
}

}  // namespace wb

namespace wb {

bool PatternsPlayer::load(const std::string& path, std::string& error) {
  if (!MoveModel::load(path, model_, error)) return false;
  policy_ = std::make_unique<ModelPolicy>(model_);
  return true;
}

void PatternsPlayer::rate(GoGame& game, int color, std::vector<GoMove>& moves,
                          std::vector<double>& p) {
  moves.clear();
  p.clear();
  GoBoard board(game.size());
  // Without a policy or an accepted position the pass is the sole entry. best and choose index the
  // lists without a check, so they must not be empty.
  if (!policy_ || !board.setPosition(game.points(), game.size(), color)) {
    moves.push_back({});
    p.push_back(1);
    return;
  }
  const auto& played = game.moves();
  RecentMoves recent;
  if (!played.empty()) recent.last = fastPointOf(played.back().second);
  if (played.size() > 1) recent.second = fastPointOf(played[played.size() - 2].second);
  std::vector<int> points;
  std::vector<double> all;
  policy_->evaluate(board, points, all, &recent);
  for (size_t i = 0; i < points.size(); i++) {
    const GoMove m = gameMoveAt(points[i]);
    // The pass skips the tests and stays. Dropped points take their probability with them, so the
    // rest may sum to less than 1.
    if (!m.isPass() && (game.check(color, m) != MoveRefusal::None || game.repeatsEarlier(color, m)))
      continue;
    moves.push_back(m);
    p.push_back(all[i]);
  }
}

GoMove PatternsPlayer::best(GoGame& game, int color) {
  std::vector<GoMove> moves;
  std::vector<double> p;
  rate(game, color, moves, p);
  size_t top = 0;
  for (size_t i = 1; i < p.size(); i++)
    if (p[i] > p[top]) top = i;
  return moves[top];
}

std::vector<ScoredMove> PatternsPlayer::candidates(GoGame& game, int color) {
  std::vector<GoMove> moves;
  std::vector<double> p;
  rate(game, color, moves, p);
  std::vector<ScoredMove> scored;
  for (size_t i = 0; i < moves.size(); i++)
    if (!moves[i].isPass()) scored.push_back({moves[i], p[i]});
  std::stable_sort(scored.begin(), scored.end(),
                   [](const ScoredMove& x, const ScoredMove& y) { return x.score > y.score; });
  return scored;
}

GoMove PatternsPlayer::choose(GoGame& game, int color) {
  if (temperature_ <= 0) return best(game, color);
  std::vector<GoMove> moves;
  std::vector<double> p;
  rate(game, color, moves, p);
  double sum = 0;
  // At temperature 0.5 the exponent is 2: 0.6 and 0.2 become 0.36 and 0.04, so the first is drawn
  // 90% of the time instead of 75%. The total is taken over the new weights, which need not sum to
  // 1.
  for (double& v : p) sum += v = std::pow(v, 1 / temperature_);
  // Thirty bits from two draws of the process's generator.
  const uint32_t high = static_cast<uint32_t>(rng_.rand()) << 15;
  // Drawing the high half in a statement of its own fixes the order of the two rand calls, which a
  // single expression would leave open.
  const double u = (high | static_cast<uint32_t>(rng_.rand())) / static_cast<double>(1u << 30);
  double acc = 0;
  for (size_t i = 0; i < p.size(); i++) {
    acc += p[i];
    if (u * sum < acc) return moves[i];
  }
  // Reached when no running total exceeds the draw, for instance when every weight underflows to 0
  // and the test compares 0 with 0.
  return moves.back();
}

}  // namespace wb
