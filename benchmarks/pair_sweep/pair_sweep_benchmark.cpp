// "3 v od 62" on tables of 65,536 rows of random bits, two ways in one run: the
// program's bit-parallel sweep and the commands run pair by pair (the literal loops).
// The argument is the number of feature bits (RAZz - 1).

#include <benchmark/benchmark.h>

#include "bittable/table_edits.h"
#include "core/rng.h"
#include "reference_pair_sweep.h"

namespace wb {
namespace {

constexpr int32_t kRows = 65536;

BitTable randomTable(int32_t bits) {
  BitTable t;
  t.reserve(kRows, bits + 2);
  t.nra = kRows;
  t.RAZz = bits + 1;
  Rng rng;
  rng.seed(62);
  for (int32_t r = 0; r < kRows; r++)
    for (int32_t c = 0; c <= bits; c++) t.at(r, c) = static_cast<uint8_t>(rng.rand() & 1);
  return t;
}

void BM_BitParallel(benchmark::State& state) {
  const BitTable start = randomTable(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    BitTable dt = start;
    TableOperands ops;
    state.ResumeTiming();
    benchmark::DoNotOptimize(pairSweep(dt, SweepItems{}, ops));
  }
}

void BM_Literal(benchmark::State& state) {
  const BitTable start = randomTable(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    BitTable dt = start;
    TableOperands ops;
    state.ResumeTiming();
    benchmark::DoNotOptimize(reference::literalPairSweep(dt, SweepItems{}, ops));
  }
}

BENCHMARK(BM_BitParallel)->Arg(99)->Arg(199)->Arg(399)->Arg(799)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Literal)->Arg(99)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wb

BENCHMARK_MAIN();
