// The best order of a function's bits, exactly, and sifting, against BuDDy's sifting
// (bdd_reorder) of the same functions in one process: the 9-bit function the bench
// starts its 9-bit mode with ("n-bit n**2 (1-n)") and random 9-bit functions. Each
// benchmark reports the mean inner nodes of the orders it found ("nodes"); BuDDy's
// benchmarks also count the functions where its order had fewer inner nodes than the
// exact one ("exact_worse", which must stay 0).
#include <bdd.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "../must_succeed.h"
#include "bench/best_order.h"
#include "bench/generators.h"
#include "bench/test_bench.h"
#include "core/rng.h"

namespace wb {
namespace {

constexpr int kBits = 9;
using Classes = std::vector<uint8_t>;

std::vector<Classes> defaultFunction() {
  BitTable dt;
  GeneratorState gen;
  mustSucceed(fillGenerator(TestBench::generatorFor(FileItem::N7bitn2171, kBits), dt, gen));
  return {functionClasses(dt, kBits)};
}

std::vector<Classes> randomFunctions() {
  Rng rng;
  rng.seed(2026);
  std::vector<Classes> out(64, Classes(size_t{1} << kBits));
  for (auto& f : out)
    for (auto& c : f) c = rng.rand() & 1;
  return out;
}

const std::vector<Classes>& functions(int which) {
  static const std::vector<Classes> def = defaultFunction(), rnd = randomFunctions();
  return which == 0 ? def : rnd;
}

void exactOrSift(benchmark::State& state, bool exact) {
  const auto& fns = functions(static_cast<int>(state.range(0)));
  size_t k = 0;
  int64_t nodes = 0;
  for (auto _ : state) {
    const Classes& f = fns[k++ % fns.size()];
    nodes += (exact ? exactBestOrder(f, kBits) : siftedOrder(f, kBits)).innerNodes;
  }
  state.counters["nodes"] = static_cast<double>(nodes) / static_cast<double>(state.iterations());
}

// Argument 0: the bench's 9-bit default function; 1: random 9-bit functions.
void BM_ExactOrder9(benchmark::State& state) { exactOrSift(state, true); }
BENCHMARK(BM_ExactOrder9)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SiftOrder9(benchmark::State& state) { exactOrSift(state, false); }
BENCHMARK(BM_SiftOrder9)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Variable 0 is the row index's most significant bit, as the bench tests it at the root.
bdd fromTable(const uint8_t* cls, int v, int offset) {
  if (v == kBits) return cls[offset] ? bddtrue : bddfalse;
  const int half = 1 << (kBits - v - 1);
  return bdd_ite(bdd_ithvar(v), fromTable(cls, v + 1, offset + half),
                 fromTable(cls, v + 1, offset));
}

// A fresh BuDDy (untimed) for each function: its variables one block each, as sifting
// needs, in the bench's order.
void buddyStart() {
  bdd_init(20000, 5000);
  bdd_setvarnum(kBits);
  bdd_gbc_hook(nullptr);
  bdd_varblockall();
}

// BuDDy builds the function in the bench's order and sifts it.
void BM_BuddySift9(benchmark::State& state) {
  const auto& fns = functions(static_cast<int>(state.range(0)));
  std::vector<int32_t> exact;
  for (const Classes& f : fns) exact.push_back(exactBestOrder(f, kBits).innerNodes);
  size_t k = 0;
  int64_t nodes = 0, worse = 0;
  for (auto _ : state) {
    state.PauseTiming();
    buddyStart();
    state.ResumeTiming();
    const size_t i = k++ % fns.size();
    int n = 0;
    {
      bdd f = fromTable(fns[i].data(), 0, 0);
      bdd_reorder(BDD_REORDER_SIFT);
      n = bdd_nodecount(f);
    }
    nodes += n;
    worse += n < exact[i];
    state.PauseTiming();
    bdd_done();
    state.ResumeTiming();
  }
  state.counters["nodes"] = static_cast<double>(nodes) / static_cast<double>(state.iterations());
  state.counters["exact_worse"] = static_cast<double>(worse);
}
BENCHMARK(BM_BuddySift9)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wb

BENCHMARK_MAIN();
