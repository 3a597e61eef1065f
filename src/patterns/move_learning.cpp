/*
 * Learns a move model from game records and measures how well a model predicts the moves played.
 * Learning replays the games twice: first to count the large patterns around played moves, then to
 * turn positions into competitions that look up only the frequent ones, which trainMm fits.
 * Prediction replays games the same way and ranks the played move among the candidates. Games run
 * in parallel, with results kept apart per game and joined in game order.
 */
#include "patterns/move_learning.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/parallel.h"
#include "patterns/features.h"
#include "patterns/large_patterns.h"

namespace wb {

// Each played move contributes one hash per radius, from the view of the side to move. A hash is
// kept when its count over all games reaches minCount; without radii the result is empty.
std::unordered_set<uint64_t> harvestLargePatterns(const std::vector<GameMoves>& games,
                                                  const std::vector<int>& radii, int minCount,
                                                  int threads) {
  std::vector<std::vector<uint64_t>> played(games.size());
  if (!radii.empty()) {
    parallelTasks(static_cast<int32_t>(games.size()), threads, [&](int32_t g) {
      GoBoard board;
      LargePatterns large(radii);
      large.reset(board);
      replayGame(games[g], board, [&](const GoBoard& b, int i) {
        const int pt = games[g].moves[i].second;
        // A pass has no point to hash. Leaving before the update is fine, as the next update
        // catches up with all stones changed since.
        if (pt == GoBoard::kPass) return;
        large.update(b);
        for (size_t r = 0; r < radii.size(); r++)
          played[g].push_back(large.hashAt(pt, b.toMove(), static_cast<int>(r)));
      });
    });
  }
  std::unordered_map<uint64_t, int> counts;
  for (const auto& v : played)
    for (uint64_t h : v) counts[h]++;
  std::unordered_set<uint64_t> known;
  for (const auto& [h, n] : counts)
    if (n >= minCount) known.insert(h);
  return known;
}

TrainingSet trainingSetOf(const std::vector<GameMoves>& games, const std::vector<int>& radii,
                          const std::unordered_set<uint64_t>* known, int threads) {
  TrainingSet all;
  // Games are read in batches, each batch's sets joined in game order and let go, so
  // the whole set is held about once.
  const size_t batch = static_cast<size_t>(std::max(1, threads)) * 8;
  // With 4 threads a batch is 32 games, so 100 games are read as 32, 32, 32 and 4.
  for (size_t first = 0; first < games.size(); first += batch) {
    const size_t count = std::min(batch, games.size() - first);
    std::vector<TrainingSet> sets(count);
    parallelTasks(static_cast<int32_t>(count), threads, [&](int32_t k) {
      const GameMoves& game = games[first + static_cast<size_t>(k)];
      GoBoard board;
      LargePatterns large(radii);
      large.known = known;
      large.reset(board);
      Candidates c;
      replayGame(game, board, [&](const GoBoard& b, int i) {
        large.update(b);
        candidatesOf(b, c, radii.empty() ? nullptr : &large);
        const int pt = game.moves[i].second;
        const auto it = std::find(c.points.begin(), c.points.end(), pt);
        // A move that is not among the candidates adds no position, and the replay goes on with
        // the next one.
        if (it != c.points.end())
          sets[k].addPosition(c.features, static_cast<size_t>(it - c.points.begin()));
      });
    });
    // Joining in game order numbers teams and values as one serial pass would, so the set does not
    // depend on the thread count or on which task ends first.
    for (const TrainingSet& s : sets) all.append(s);
  }
  return all;
}

MoveModel learnMoveModel(const std::vector<GameMoves>& games, const LearnOptions& options) {
  auto say = [&](const std::string& s) {
    if (options.progress) options.progress(s);
  };
  const std::unordered_set<uint64_t> known =
      harvestLargePatterns(games, options.largeRadii, options.minPatternCount, options.threads);
  if (!options.largeRadii.empty())
    say("large patterns played at least " + std::to_string(options.minPatternCount) +
        " times: " + std::to_string(known.size()));
  const TrainingSet set = trainingSetOf(games, options.largeRadii, &known, options.threads);
  say("positions: " + std::to_string(set.positions()) +
      ", distinct candidates: " + std::to_string(set.teams()));
  // Works on a copy, in which the thread count of the learning options replaces the one in
  // options.mm.
  MmOptions mm = options.mm;
  mm.threads = options.threads;
  // Taken before mm.progress is replaced, so that the wrapper calls the caller's function and not
  // itself.
  const auto userProgress = mm.progress;
  mm.progress = [&](int sweep, double ll) {
    char line[96];
    std::snprintf(line, sizeof line, "MM sweep %d: mean log-likelihood %.4f", sweep, ll);
    say(line);
    if (userProgress) userProgress(sweep, ll);
  };
  const Gammas gammas = trainMm(set, mm);
  MoveModel model = modelOf(set, gammas);
  // Stored because ModelPolicy and predictGames build their diamonds from the model's radii, which
  // must match those the hashes were learned with.
  model.largeRadii = options.largeRadii;
  model.trainedGames = static_cast<int64_t>(games.size());
  return model;
}

// The hits may be fractions from rankCredit, so the totals are sums of credit, not counts. Growing
// the list also creates empty entries for phases skipped so far.
void PredictionReport::add(int moveIndex, double hit1, double hit5, double hit10) {
  positions++;
  top1 += hit1;
  top5 += hit5;
  top10 += hit10;
  const size_t phase = static_cast<size_t>(moveIndex / kPhaseMoves);
  if (phases.size() <= phase) phases.resize(phase + 1);
  PhaseRates& r = phases[phase];
  r.positions++;
  r.top1 += hit1;
  r.top5 += hit5;
  r.top10 += hit10;
}

// The phase list grows to the longer of the two, and phases the other report lacks stay unchanged.
void PredictionReport::merge(const PredictionReport& o) {
  positions += o.positions;
  top1 += o.top1;
  top5 += o.top5;
  top10 += o.top10;
  logEvidence += o.logEvidence;
  if (phases.size() < o.phases.size()) phases.resize(o.phases.size());
  for (size_t i = 0; i < o.phases.size(); i++) {
    phases[i].positions += o.phases[i].positions;
    phases[i].top1 += o.phases[i].top1;
    phases[i].top5 += o.phases[i].top5;
    phases[i].top10 += o.phases[i].top10;
  }
}

// Precondition: played < p.size(). Ties are found by exact comparison of the probabilities.
void rankCredit(const std::vector<double>& p, size_t played, double& hit1, double& hit5,
                double& hit10) {
  // `above` candidates are more probable, `equal` others as probable: the move played
  // takes each rank above + 1 .. above + equal + 1 with equal chance.
  int above = 0, equal = 0;
  for (size_t i = 0; i < p.size(); i++) {
    if (i == played) continue;
    if (p[i] > p[played])
      above++;
    else if (p[i] == p[played])
      equal++;
  }
  // With 3 above and 3 equal, the move takes ranks 4..7. Two of these four lie within the first 5,
  // so hit5 is 0.5, while hit1 is 0 and hit10 is 1.
  auto credit = [&](int k) {
    const int within = std::clamp(k - above, 0, equal + 1);
    return static_cast<double>(within) / (equal + 1);
  };
  hit1 = credit(1);
  hit5 = credit(5);
  hit10 = credit(10);
}

// LargePatterns looks hashes up in a set, so the keys of the model's large-pattern values are
// gathered once here for all evaluations.
ModelPolicy::ModelPolicy(const MoveModel& model) : model_(model) {
  for (const auto& [h, g] : model.values(static_cast<int>(FeatureGroup::LargePattern)))
    known_.insert(h);
}

// Hashes the whole board anew on each call, so calls need not follow a game's order. points and p
// are replaced, and p[i] belongs to points[i].
void ModelPolicy::evaluate(const GoBoard& board, std::vector<int>& points, std::vector<double>& p,
                           const RecentMoves* recent) {
  LargePatterns large(model_.largeRadii);
  large.known = &known_;
  large.reset(board);
  Candidates c;
  candidatesOf(board, c, model_.largeRadii.empty() ? nullptr : &large, recent);
  points = c.points;
  p = moveProbabilities(model_, c.features);
}

PredictionReport predictGames(const MoveModel& model, const std::vector<GameMoves>& games,
                              int threads) {
  std::unordered_set<uint64_t> known;
  for (const auto& [h, g] : model.values(static_cast<int>(FeatureGroup::LargePattern)))
    known.insert(h);
  std::vector<PredictionReport> reports(games.size());
  parallelTasks(static_cast<int32_t>(games.size()), threads, [&](int32_t g) {
    GoBoard board;
    LargePatterns large(model.largeRadii);
    large.known = &known;
    large.reset(board);
    Candidates c;
    replayGame(games[g], board, [&](const GoBoard& b, int i) {
      large.update(b);
      candidatesOf(b, c, model.largeRadii.empty() ? nullptr : &large);
      const int pt = games[g].moves[i].second;
      const auto it = std::find(c.points.begin(), c.points.end(), pt);
      // Such a move is left out of the position count as well, so it does not lower the rates.
      if (it == c.points.end()) return;
      const size_t played = static_cast<size_t>(it - c.points.begin());
      const std::vector<double> p = moveProbabilities(model, c.features);
      double h1, h5, h10;
      rankCredit(p, played, h1, h5, h10);
      reports[g].add(i, h1, h5, h10);
      // The floor keeps a probability of 0 from making the sum minus infinity; it then adds about
      // -690.8.
      reports[g].logEvidence += std::log(std::max(p[played], 1e-300));
    });
  });
  PredictionReport all;
  // Merging in game order keeps the rounding of the sums independent of which task ends first.
  for (const auto& r : reports) all.merge(r);
  return all;
}

}  // namespace wb
