// Imported truth tables of 10 to 20 bits against BuDDy in one process: the reduction
// in the bench's order (BuDDy building the same function from its table), the exact
// order (10 to 16 bits) and sifting against BuDDy's bdd_reorder sifting, with the
// inner nodes each order leaves ("nodes"). Two families of functions: "pairs" (bit k
// AND bit k + n/2, summed over k: exponential in the bench's order, linear at best,
// with one row in 64 flipped) and "parity" (the exclusive or of the low half and the
// AND of the two top bits: smallest in the bench's order already).
#include <bdd.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "bench/function_orders.h"

namespace wb {
namespace {

TruthTable family(int bits, int which) {
  TruthTable t{bits, std::vector<uint8_t>(size_t{1} << bits)};
  uint32_t noise = 12345;
  for (size_t r = 0; r < t.f.size(); r++) {
    bool v = false;
    if (which == 0) {
      for (int k = 0; k < bits / 2; k++) v |= (r >> k & 1) && (r >> (k + bits / 2) & 1);
      noise = noise * 1103515245u + 12345u;
      if ((noise >> 16) % 64 == 0) v = !v;
    } else {
      for (int k = 0; k < bits / 2; k++) v ^= r >> k & 1;
      v ^= (r >> (bits - 1) & 1) && (r >> (bits - 2) & 1);
    }
    t.f[r] = v;
  }
  return t;
}

// The function of the benchmark's arguments (bits, family), built once.
const TruthTable& function(const benchmark::State& state) {
  const int bits = static_cast<int>(state.range(0)), which = static_cast<int>(state.range(1));
  static std::vector<TruthTable> cache(2 * (kMaxImportBits + 1));
  TruthTable& t = cache[2 * bits + which];
  if (t.bits == 0) t = family(bits, which);
  return t;
}

// Times order(t) and reports the inner nodes the order leaves.
template <class Order>
void ownOrder(benchmark::State& state, Order order) {
  const TruthTable& t = function(state);
  int32_t nodes = 0;
  for (auto _ : state) nodes = order(t).innerNodes;
  state.counters["nodes"] = nodes;
}

// BuDDy's variable k is the bench's level k: bit n-1-k of the row index.
bdd fromTable(const TruthTable& t, int v, uint32_t offset) {
  if (v == t.bits) return t.f[offset] ? bddtrue : bddfalse;
  const uint32_t half = 1u << (t.bits - v - 1);
  return bdd_ite(bdd_ithvar(v), fromTable(t, v + 1, offset + half), fromTable(t, v + 1, offset));
}

// A node table for the function's size (BuDDy grows it when needed): its garbage
// collections and reordering then work on a table of the function's scale.
void buddyStart(int bits) {
  bdd_init(std::max(1 << 12, 2 << bits), std::max(1 << 10, 1 << (bits - 2)));
  bdd_setvarnum(bits);
  bdd_gbc_hook(nullptr);
  bdd_varblockall();
}

void BM_Reduce(benchmark::State& state) {
  ownOrder(state, [](const TruthTable& t) { return truthTableOrderSize(t, benchOrder(t.bits)); });
}

void BM_BuddyBuild(benchmark::State& state) {
  const TruthTable& t = function(state);
  int32_t nodes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    buddyStart(t.bits);
    state.ResumeTiming();
    {
      bdd f = fromTable(t, 0, 0);
      nodes = bdd_nodecount(f);
    }
    state.PauseTiming();
    bdd_done();
    state.ResumeTiming();
  }
  state.counters["nodes"] = nodes;
}

void BM_ExactOrder(benchmark::State& state) {
  ownOrder(state, [](const TruthTable& t) { return truthTableExactOrder(t); });
}

void BM_Sift(benchmark::State& state) {
  ownOrder(state, [](const TruthTable& t) { return truthTableSiftedOrder(t); });
}

// BuDDy builds the function in the bench's order (untimed) and sifts it (timed).
void BM_BuddySift(benchmark::State& state) {
  const TruthTable& t = function(state);
  int32_t nodes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    buddyStart(t.bits);
    {
      bdd f = fromTable(t, 0, 0);
      state.ResumeTiming();
      bdd_reorder(BDD_REORDER_SIFT);
      state.PauseTiming();
      nodes = bdd_nodecount(f);
    }
    bdd_done();
    state.ResumeTiming();
  }
  state.counters["nodes"] = nodes;
}

void sizes(benchmark::internal::Benchmark* b, int maxBits) {
  for (int which : {0, 1})
    for (int bits = 10; bits <= maxBits; bits += 2) b->Args({bits, which});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Reduce)->Apply([](auto* b) { sizes(b, 20); });
BENCHMARK(BM_BuddyBuild)->Apply([](auto* b) { sizes(b, 20); });
BENCHMARK(BM_ExactOrder)->Apply([](auto* b) { sizes(b, 16); }) -> Iterations(1);
BENCHMARK(BM_Sift)->Apply([](auto* b) { sizes(b, 20); });
BENCHMARK(BM_BuddySift)->Apply([](auto* b) { sizes(b, 20); });

}  // namespace
}  // namespace wb

BENCHMARK_MAIN();
