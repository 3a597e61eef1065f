// Playouts per second of the tree search on 9 x 9 and 19 x 19 boards, empty and in a
// middle-game position, beside the move generator's moves per second on the same boards:
// the rate a Monte-Carlo player thinks at against the rate the generator plays at. With
// WORKBENCH_MODEL=FILE (a move model of workbench-learn) also the search with the model's
// priors and playout patterns.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "core/rng.h"
#include "gtp/go_game.h"
#include "gtp/mc_player.h"
#include "gtp/players.h"
#include "mc/tree_search.h"

namespace wb {
namespace {

// A position after `moves` playout moves from the empty board (fixed seed).
GoBoard middleGame(int size, int moves) {
  GoBoard board(size);
  PlayoutPolicy policy;
  PlayoutRng rng(2027);
  for (int i = 0; i < moves && board.passes() < 2; i++) {
    const int pt = policy.choose(board, rng);
    if (pt == GoBoard::kPass)
      board.pass();
    else
      board.playLegal(board.toMove(), pt);
  }
  return board;
}

// Whole searches of 2,000 playouts, the tree made anew each time.
void BM_SearchPlayouts(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const int moves = static_cast<int>(state.range(1));
  const GoBoard board = middleGame(size, moves);
  SearchSettings settings;
  settings.playouts = 2000;
  settings.threads = static_cast<int>(state.range(2));
  int64_t playouts = 0;
  for (auto _ : state) {
    TreeSearch search(settings);
    playouts += search.search(board, {}, {}).playouts;
  }
  state.counters["playouts_per_s"] =
      benchmark::Counter(static_cast<double>(playouts), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchPlayouts)
    ->ArgNames({"size", "moves", "threads"})
    ->Args({9, 0, 1})
    ->Args({9, 30, 1})
    ->Args({19, 0, 1})
    ->Args({19, 120, 1})
    ->Args({9, 0, 2})
    ->Args({19, 0, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Playouts alone, without the tree.
void BM_PlayoutsAlone(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const GoBoard start = middleGame(size, static_cast<int>(state.range(1)));
  PlayoutPolicy policy;
  PlayoutRng rng(1);
  std::vector<PlayedMove> moves;
  int64_t playouts = 0;
  for (auto _ : state) {
    GoBoard board = start;
    moves.clear();
    playOut(board, policy, rng, defaultMoveCap(size), moves);
    benchmark::DoNotOptimize(areaScore(board));
    playouts++;
  }
  state.counters["playouts_per_s"] =
      benchmark::Counter(static_cast<double>(playouts), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayoutsAlone)->ArgNames({"size", "moves"})->Args({9, 0})->Args({19, 0});

// The move generator choosing a move on the empty 19 x 19 board and in the middle game.
void BM_GeneratorMoves(benchmark::State& state) {
  const int moves = static_cast<int>(state.range(0));
  GoGame game;
  Rng rng;
  rng.seed(5);
  GeneratorPlayer player(rng);
  int color = BLACK;
  for (int i = 0; i < moves; i++) {
    game.play(color, player.choose(game, color));
    color = otherColor(color);
  }
  int64_t chosen = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(player.choose(game, color));
    chosen++;
  }
  state.counters["moves_per_s"] =
      benchmark::Counter(static_cast<double>(chosen), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GeneratorMoves)->ArgName("moves")->Arg(0)->Arg(120);

// The same searches with a move model: its priors at every new node, its 3 x 3 patterns in
// the playouts.
void searchWithModel(benchmark::State& state, const std::string& model) {
  const int size = static_cast<int>(state.range(0));
  const GoBoard board = middleGame(size, static_cast<int>(state.range(1)));
  SearchSettings settings;
  settings.playouts = 2000;
  settings.threads = static_cast<int>(state.range(2));
  MonteCarloPlayer player(settings);
  std::string error;
  if (!player.loadModel(model, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  int64_t playouts = 0;
  for (auto _ : state) {
    player.search().reset();
    playouts += player.search().search(board, {}, {}).playouts;
  }
  state.counters["playouts_per_s"] =
      benchmark::Counter(static_cast<double>(playouts), benchmark::Counter::kIsRate);
}

}  // namespace
}  // namespace wb

int main(int argc, char** argv) {
  if (const char* model = std::getenv("WORKBENCH_MODEL")) {
    benchmark::RegisterBenchmark("BM_SearchPlayoutsWithModel", wb::searchWithModel,
                                 std::string(model))
        ->ArgNames({"size", "moves", "threads"})
        ->Args({9, 0, 1})
        ->Args({19, 0, 1})
        ->Args({19, 120, 1})
        ->Args({19, 0, 2})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
