// The test bench's reduction against BuDDy building the same functions from their
// truth tables, in one process: "ALL " on the complete 9-bit tree, the whole flip
// series (512 rebuilds and reductions) plain, drawn at every tick and with deferred
// pictures, and the flip series at 6 to 9 bits for how the time grows with the bits.
// The bench's diagram holds 1024 node numbers, so 9 bits is its largest size; BuDDy
// also builds the 1024 functions of a 10-bit series for comparison.
#include <bdd.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "../must_succeed.h"
#include "bench/bench_fixture.h"
#include "bench/test_bench.h"

namespace wb {
namespace {

constexpr int kBits = 9;
constexpr int kBuddyMaxBits = 10;  // BuDDy also builds the 10-bit series

// The bench's tables switched to n bits, as after the window's start and the radio group.
struct Bench : BenchFixture {
  explicit Bench(int bits = kBits, bool draw = false) : BenchFixture(draw) {
    bench->open();
    bench->chooseBits(bits - 6);
  }
};

// Random truth tables, distinct enough that BuDDy's caches do not carry results over.
std::vector<std::vector<uint8_t>> randomFunctions(int count, int bits) {
  Rng rng;
  rng.seed(12345);
  std::vector<std::vector<uint8_t>> out(count, std::vector<uint8_t>(size_t{1} << bits));
  for (auto& f : out)
    for (auto& c : f) c = rng.rand() & 1;
  return out;
}

// The truth tables of the series over "n-bit n**2 (1-n)": class bit n of v * v (+ 6
// where the generator adds it) with row `flip` inverted, one table per row.
std::vector<std::vector<uint8_t>> flipSeriesFunctions(int bits) {
  const int rows = 1 << bits;
  std::vector<uint8_t> base(rows);
  if (bits <= 9) {
    BitTable dt;
    GeneratorState gen;
    mustSucceed(fillGenerator(TestBench::generatorFor(FileItem::N7bitn2171, bits), dt, gen));
    for (int r = 0; r < rows; r++) base[r] = dt.at(r, 0);
  } else {
    for (int r = 0; r < rows; r++) base[r] = ((static_cast<uint32_t>(r) * r + 6) >> bits) & 1;
  }
  std::vector<std::vector<uint8_t>> out(rows, base);
  for (int flip = 0; flip < rows; flip++) out[flip][flip] ^= 1;
  return out;
}

// A fresh BuDDy for each benchmark with as many variables as the functions have bits,
// so that no benchmark inherits another's nodes or garbage.
void buddyInit(int bits) {
  static bool running = false;
  if (running) bdd_done();
  bdd_init(1000000, 100000);
  bdd_setvarnum(bits);
  running = true;
}

// Variable 0 is the row index's most significant bit, as the bench tests it at the root.
bdd fromTable(const uint8_t* cls, int bits, int v, int offset) {
  if (v == bits) return cls[offset] ? bddtrue : bddfalse;
  int half = 1 << (bits - v - 1);
  return bdd_ite(bdd_ithvar(v), fromTable(cls, bits, v + 1, offset + half),
                 fromTable(cls, bits, v + 1, offset));
}

void loadAndRebuild(Bench& b, const std::vector<uint8_t>& f) {
  for (size_t r = 0; r < f.size(); r++) b.dt.at(static_cast<int32_t>(r), 0) = f[r];
  b.bench->redrawCompleteTree();
}

void BM_CompleteTree9(benchmark::State& state) {
  Bench b;
  auto fns = randomFunctions(256, kBits);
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
  auto fns = randomFunctions(256, kBits);
  size_t k = 0;
  int64_t nodes = 0;
  for (auto _ : state) {
    loadAndRebuild(b, fns[k++ % fns.size()]);
    b.bench->reduceTopDown();
    nodes += b.view.resultTotal;
  }
  state.counters["S"] = benchmark::Counter(static_cast<double>(nodes) / state.iterations());
}
BENCHMARK(BM_BenchAll9);

void BM_BuddyBuild9(benchmark::State& state) {
  buddyInit(kBits);
  auto fns = randomFunctions(256, kBits);
  size_t k = 0;
  int64_t nodes = 0;
  for (auto _ : state) {
    bdd f = fromTable(fns[k++ % fns.size()].data(), kBits, 0, 0);
    nodes += bdd_nodecount(f);
  }
  state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes) / state.iterations());
}
BENCHMARK(BM_BuddyBuild9);

// A whole flip series over the rows of "n-bit n**2 (1-n)", tick by tick as Timer2 runs
// it; the argument is n.
void BM_BenchFlipSeries(benchmark::State& state) {
  const int bits = static_cast<int>(state.range(0));
  Bench b(bits);
  for (auto _ : state) {
    b.bench->showSeriesGroup();
    b.bench->startFlipSeries();
    while (b.view.seriesTimerOn) b.bench->flipSeriesStep();
    benchmark::DoNotOptimize(b.view.log.size());
  }
  state.SetItemsProcessed(state.iterations() << bits);
}
BENCHMARK(BM_BenchFlipSeries)->DenseRange(6, kBits)->Unit(benchmark::kMillisecond);

// The 9-bit series as the window runs it: every tick also draws its picture on the
// window's canvas and lists the table (what the window then shows).
void BM_BenchFlipSeries9Drawn(benchmark::State& state) {
  Bench b(kBits, true);
  for (auto _ : state) {
    b.bench->showSeriesGroup();
    b.bench->startFlipSeries();
    while (b.view.seriesTimerOn) b.bench->flipSeriesStep();
    benchmark::DoNotOptimize(b.canvas->pixels().data());
  }
  state.SetItemsProcessed(state.iterations() << kBits);
}
BENCHMARK(BM_BenchFlipSeries9Drawn)->Unit(benchmark::kMillisecond);

// The same with deferred pictures: the ticks set only the pixels below the drawing area
// and list the table; the picture is painted once, when the series has ended (as a
// window that shows the canvas after the run, or once per frame rather than per tick).
void BM_BenchFlipSeries9Deferred(benchmark::State& state) {
  Bench b(kBits, true);
  b.env.deferPictures = true;
  for (auto _ : state) {
    b.bench->showSeriesGroup();
    b.bench->startFlipSeries();
    while (b.view.seriesTimerOn) b.bench->flipSeriesStep();
    b.bench->paint(*b.canvas);
    benchmark::DoNotOptimize(b.canvas->pixels().data());
  }
  state.SetItemsProcessed(state.iterations() << kBits);
}
BENCHMARK(BM_BenchFlipSeries9Deferred)->Unit(benchmark::kMillisecond);

// BuDDy building the functions of the series of n bits; the argument is n.
void BM_BuddyFlipSeries(benchmark::State& state) {
  const int bits = static_cast<int>(state.range(0));
  buddyInit(bits);
  auto fns = flipSeriesFunctions(bits);
  for (auto _ : state) {
    int64_t nodes = 0;
    for (const auto& f : fns) nodes += bdd_nodecount(fromTable(f.data(), bits, 0, 0));
    benchmark::DoNotOptimize(nodes);
  }
  state.SetItemsProcessed(state.iterations() << bits);
}
BENCHMARK(BM_BuddyFlipSeries)->DenseRange(6, kBuddyMaxBits)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wb

BENCHMARK_MAIN();
