// The move model's speed: the candidates and features of every position of a folder of
// games, the training set, one MM sweep and the whole training; as the peer, GNU Go
// naming a move (reg_genmove, level 0) for the first positions of the first game.
// PATTERN_GAMES (the environment) names another folder than the test fixtures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gtp/engine_process.h"
#include "gtp/go_game.h"
#include "patterns/features.h"
#include "patterns/large_patterns.h"
#include "patterns/move_learning.h"

namespace wb {
namespace {

// Reads the folder on the first call and keeps the games for the rest of the process, so the
// benchmarks share one list. A file that readGameMoves turns down is left out, and the counters
// cover only the games that were read.
const std::vector<GameMoves>& games() {
  static const std::vector<GameMoves> all = [] {
    const char* dir = std::getenv("PATTERN_GAMES");
    std::string error;
    std::vector<GameMoves> g;
    // The bare PATTERN_GAMES is the compiled-in default folder; the quoted one above is the
    // environment variable that overrides it.
    for (const std::string& f : sgfFilesIn(dir ? dir : PATTERN_GAMES, error)) {
      GameMoves m;
      if (readGameMoves(f, m, error)) g.push_back(std::move(m));
    }
    return g;
  }();
  return all;
}

// One position per recorded move: games of 200 and 250 moves give 450.
int64_t positions() {
  int64_t n = 0;
  for (const GameMoves& g : games()) n += static_cast<int64_t>(g.moves.size());
  return n;
}

// Learned once from the same games. BM_Candidates asks for it before its timing loop, which keeps
// the training out of the measured time.
const MoveModel& model() {
  static const MoveModel m = learnMoveModel(games(), LearnOptions{});
  return m;
}

void BM_Candidates(benchmark::State& state) {
  const MoveModel& m = model();
  std::unordered_set<uint64_t> known;
  // Only the keys of the learned large patterns are kept; their values play no part in finding
  // candidates.
  for (const auto& [h, g] : m.values(static_cast<int>(FeatureGroup::LargePattern))) known.insert(h);
  int64_t candidates = 0;
  for (auto _ : state) {
    for (const GameMoves& g : games()) {
      GoBoard board;
      // Made anew for each game and reset to the empty board, since update() then follows the
      // replay position by position.
      LargePatterns large(m.largeRadii);
      large.known = &known;
      large.reset(board);
      Candidates c;
      replayGame(g, board, [&](const GoBoard& b, int) {
        // Must come before candidatesOf, which is handed the same object for this position.
        large.update(b);
        candidatesOf(b, c, &large);
        candidates += static_cast<int64_t>(c.points.size());
      });
    }
  }
  // positions() counts one pass over the games, so the library multiplies it by the iterations:
  // 450 positions, 10 iterations and 2 s give 2,250 per second. The candidates are already summed
  // over every iteration and take the plain rate.
  state.counters["positions/s"] = benchmark::Counter(static_cast<double>(positions()),
                                                     benchmark::Counter::kIsIterationInvariantRate);
  state.counters["candidates/s"] =
      benchmark::Counter(static_cast<double>(candidates), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Candidates)->Unit(benchmark::kMillisecond);

void BM_TrainingSet(benchmark::State& state) {
  const std::unordered_set<uint64_t> known = harvestLargePatterns(games(), {3, 4, 5, 6}, 3, 1);
  for (auto _ : state) benchmark::DoNotOptimize(trainingSetOf(games(), {3, 4, 5, 6}, &known, 1));
  state.counters["positions/s"] = benchmark::Counter(static_cast<double>(positions()),
                                                     benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TrainingSet)->Unit(benchmark::kMillisecond);

void BM_MmSweep(benchmark::State& state) {
  const std::unordered_set<uint64_t> known = harvestLargePatterns(games(), {3, 4, 5, 6}, 3, 1);
  const TrainingSet set = trainingSetOf(games(), {3, 4, 5, 6}, &known, 1);
  MmOptions options;
  // One iteration at most, so that each timed call is a single sweep over the same prepared set.
  options.maxIterations = 1;
  for (auto _ : state) benchmark::DoNotOptimize(trainMm(set, options));
  state.counters["teams"] = static_cast<double>(set.teams());
}
BENCHMARK(BM_MmSweep)->Unit(benchmark::kMillisecond);

void BM_Learn(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(learnMoveModel(games(), LearnOptions{}));
  state.counters["games"] = static_cast<double>(games().size());
}
BENCHMARK(BM_Learn)->Unit(benchmark::kMillisecond)->Iterations(1);

// The peer: GNU Go's reg_genmove on the first 20 positions of the first game.
void BM_GnuGoRegGenmove(benchmark::State& state) {
  // The test for an empty list also guards games().front() below.
  if (!std::filesystem::exists("/usr/games/gnugo") || games().empty()) {
    state.SkipWithError("GNU Go is not at /usr/games/gnugo (Debian gnugo)");
    return;
  }
  const GameMoves& g = games().front();
  const size_t n = std::min<size_t>(20, g.moves.size());
  for (auto _ : state) {
    // A new engine for every iteration, so its start-up and board set-up count in the time.
    EngineProcess gnugo;
    std::string error, reply;
    if (!gnugo.start("/usr/games/gnugo --mode gtp --level 0", error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    gnugo.send("boardsize 19", reply);
    gnugo.send("clear_board", reply);
    for (size_t i = 0; i < n; i++) {
      const auto [colour, pt] = g.moves[i];
      const std::string c = colour == BLACK ? "b" : "w";
      // reg_genmove names a move without playing it; the game's own move is played next, which
      // keeps the engine on the recorded positions.
      gnugo.send("reg_genmove " + c, reply);
      const std::string vertex =
          pt == GoBoard::kPass ? "pass" : vertexText(GoMove{GoBoard::column(pt), GoBoard::row(pt)});
      gnugo.send("play " + c + " " + vertex, reply);
    }
  }
  state.counters["positions/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
// Real time, because the engine thinks in another process, whose CPU time is not counted in this
// one's.
BENCHMARK(BM_GnuGoRegGenmove)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace wb

BENCHMARK_MAIN();
