// The test bench's reduction of 9-bit functions against BuDDy building the same
// functions from their truth tables, in one process.
#include <bdd.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_fixture.h"
#include "bench/test_bench.h"

namespace wb {
namespace {

constexpr int kBits = 9;
constexpr int kRows = 1 << kBits;

// The bench's tables switched to 9 bits, as after the window's start and the radio group.
struct Bench : BenchFixture {
  explicit Bench(bool draw = false) : BenchFixture(draw) {
    bench.open();
    bench.chooseBits(kBits - 6);
  }
};

// Random truth tables, distinct enough that BuDDy's caches do not carry results over.
std::vector<std::vector<uint8_t>> randomFunctions(int count) {
  Rng rng;
  rng.seed(12345);
  std::vector<std::vector<uint8_t>> out(count, std::vector<uint8_t>(kRows));
  for (auto& f : out)
    for (auto& c : f) c = rng.rand() & 1;
  return out;
}

// The truth table of "n-bit n**2 (1-n)" for 9 bits with row `flip` inverted.
std::vector<std::vector<uint8_t>> flipSeriesFunctions() {
  BitTable dt;
  GeneratorState gen;
  fillGenerator(Generator::Nsqrt512, dt, gen);
  std::vector<std::vector<uint8_t>> out(kRows, std::vector<uint8_t>(kRows));
  for (int flip = 0; flip < kRows; flip++)
    for (int r = 0; r < kRows; r++) out[flip][r] = dt.at(r, 0) ^ (r == flip);
  return out;
}

void buddyInit() {
  static bool ready = false;
  if (ready) return;
  bdd_init(1000000, 100000);
  bdd_setvarnum(kBits);
  ready = true;
}

bdd fromTable(const uint8_t* cls, int v, int offset) {
  if (v == kBits) return cls[offset] ? bddtrue : bddfalse;
  int half = 1 << (kBits - v - 1);
  return bdd_ite(bdd_ithvar(v), fromTable(cls, v + 1, offset + half), fromTable(cls, v + 1, offset));
}

void loadAndRebuild(Bench& b, const std::vector<uint8_t>& f) {
  for (int r = 0; r < kRows; r++) b.dt.at(r, 0) = f[r];
  b.bench.redrawCompleteTree();
}

void BM_CompleteTree9(benchmark::State& state) {
  Bench b;
  auto fns = randomFunctions(256);
  size_t k = 0;
  for (auto _ : state) {
    loadAndRebuild(b, fns[k++ % fns.size()]);
    benchmark::DoNotOptimize(b.d.alive.data());
  }
}
BENCHMARK(BM_CompleteTree9);

// Complete tree plus "ALL " (the tree has to be rebuilt before every reduction).
void BM_BenchAll9(benchmark::State& state) {
  Bench b;
  auto fns = randomFunctions(256);
  size_t k = 0;
  int64_t nodes = 0;
  for (auto _ : state) {
    loadAndRebuild(b, fns[k++ % fns.size()]);
    b.bench.reduceTopDown();
    nodes += b.view.resultTotal;
  }
  state.counters["S"] = benchmark::Counter(static_cast<double>(nodes) / state.iterations());
}
BENCHMARK(BM_BenchAll9);

void BM_BuddyBuild9(benchmark::State& state) {
  buddyInit();
  auto fns = randomFunctions(256);
  size_t k = 0;
  int64_t nodes = 0;
  for (auto _ : state) {
    bdd f = fromTable(fns[k++ % fns.size()].data(), 0, 0);
    nodes += bdd_nodecount(f);
  }
  state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes) / state.iterations());
}
BENCHMARK(BM_BuddyBuild9);

// A whole flip series over the 512 rows of "n-bit n**2 (1-n)", tick by tick as Timer2 runs it.
void BM_BenchFlipSeries9(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.bench.showSeriesGroup();
    b.bench.startFlipSeries();
    while (b.view.timer2On) b.bench.flipSeriesStep();
    benchmark::DoNotOptimize(b.view.log.size());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BenchFlipSeries9)->Unit(benchmark::kMillisecond);

// The same series as the window runs it: every tick also draws its picture on the
// window's canvas and lists the table (what the window then shows).
void BM_BenchFlipSeries9Drawn(benchmark::State& state) {
  Bench b(true);
  for (auto _ : state) {
    b.bench.showSeriesGroup();
    b.bench.startFlipSeries();
    while (b.view.timer2On) b.bench.flipSeriesStep();
    benchmark::DoNotOptimize(b.canvas->pixels().data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BenchFlipSeries9Drawn)->Unit(benchmark::kMillisecond);

// The same with deferred pictures: the ticks set only the pixels below the drawing area
// and list the table; the picture is painted once, when the series has ended (as a
// window that shows the canvas after the run, or once per frame rather than per tick).
void BM_BenchFlipSeries9Deferred(benchmark::State& state) {
  Bench b(true);
  b.env.deferPictures = true;
  for (auto _ : state) {
    b.bench.showSeriesGroup();
    b.bench.startFlipSeries();
    while (b.view.timer2On) b.bench.flipSeriesStep();
    b.bench.paint(*b.canvas);
    benchmark::DoNotOptimize(b.canvas->pixels().data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BenchFlipSeries9Deferred)->Unit(benchmark::kMillisecond);

void BM_BuddyFlipSeries9(benchmark::State& state) {
  buddyInit();
  auto fns = flipSeriesFunctions();
  for (auto _ : state) {
    int64_t nodes = 0;
    for (const auto& f : fns) nodes += bdd_nodecount(fromTable(f.data(), 0, 0));
    benchmark::DoNotOptimize(nodes);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BuddyFlipSeries9)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wb

BENCHMARK_MAIN();
