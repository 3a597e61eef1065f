// One whole leave-one-out series over "N sqrt 256" (256 one-step runs "1 st PR (3) 78",
// each on a freshly generated table), run headless by the runner's simulated clock.
// The timers' 10 ms pacing costs nothing here: the figure is the work of the series.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "ui/model/runner.h"

namespace {

namespace fs = std::filesystem;

void BM_LeaveOneOutSeriesNSqrt256(benchmark::State& state) {
  const fs::path home = fs::current_path();
  const fs::path dir =
      fs::temp_directory_path() / ("wb_bench_series_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "XXX/PR");
  fs::create_directories(dir / "XXX/data");
  fs::current_path(dir);
  int64_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::ostringstream out, err;
    wb::ui::Runner runner(out, err, 1u);
    runner.run({"open tree", "press tree 4", "press tree \"trin -> tRR 52\"", "choose tree GL 5",
                "choose tree \"iRRab (3)\" 3"});
    state.ResumeTiming();
    runner.run({"press tree \"DO 89\"", "settle 1000000"});
    state.PauseTiming();
    runs += runner.app().wb.run.nK;
    if (runner.app().wb.run.nK != 256) state.SkipWithError("the series did not make 256 runs");
    state.ResumeTiming();
  }
  state.counters["runs"] = benchmark::Counter(static_cast<double>(runs));
  state.counters["per_run_us"] = benchmark::Counter(
      static_cast<double>(runs), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  fs::current_path(home);
  fs::remove_all(dir);
}
BENCHMARK(BM_LeaveOneOutSeriesNSqrt256)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
