// "Занести 12" on the largest table: 65,536 rows of 800 columns classified by the full
// template, with rule 2. The figure covers the whole command: the rule's draws, one
// draw per cell, the classification, the listing of every row, the column statistics
// and the texts the window shows. The second figure leaves out the listing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bittable/random_registers.h"

namespace {

struct Setup {
  wb::RegisterState rs;
  wb::BitTable dt;
  wb::HeapTree treein{};
  wb::TableListing listing;
  wb::ColumnStats stats;
  wb::Rng rng;

  Setup() {
    wb::loadFullTemplate(dt, treein);
    wb::setColumnCount(dt, wb::BitTable::kMaxCols);
    wb::setRowCount(dt, wb::BitTable::kMaxRows);
    rng.seed(1);
  }
};

void BM_FillRandomTable65536x800(benchmark::State& state) {
  auto s = std::make_unique<Setup>();
  for (auto _ : state) {
    wb::RandomFill out =
        wb::fillRandomTable(s->rs, s->dt, s->treein, wb::kRuleLow, 1, s->listing, s->stats, s->rng);
    benchmark::DoNotOptimize(out);
    if (s->listing.lines.size() != 65536u)
      state.SkipWithError("the listing does not hold 65536 lines");
  }
  state.counters["cells"] = benchmark::Counter(65536.0 * 800.0);
}
BENCHMARK(BM_FillRandomTable65536x800)->Unit(benchmark::kMillisecond);

// The draws and the classification alone: setProbabilities, then per row drawRegister,
// classify and the copy into the table.
void BM_DrawAndClassify65536x800(benchmark::State& state) {
  auto s = std::make_unique<Setup>();
  for (auto _ : state) {
    wb::setProbabilities(s->rs, wb::kRuleLow, s->dt.RAZz, s->rng);
    for (int32_t r = 0; r < s->dt.usedRows(); r++) {
      wb::drawRegister(s->rs, s->dt.RAZz, s->rng);
      uint8_t* row = s->dt.row(r);
      row[0] = static_cast<uint8_t>(wb::classify(s->rs, s->treein, s->dt.RAZz));
      for (int32_t c = 1; c < s->dt.usedCols(); c++) row[c] = s->rs.randomRegister[c];
    }
    benchmark::DoNotOptimize(s->dt.row(0));
  }
}
BENCHMARK(BM_DrawAndClassify65536x800)->Unit(benchmark::kMillisecond);

// The listing ("пок dt0n  3") of the filled table and its column statistics alone.
void BM_ListTable65536x800(benchmark::State& state) {
  auto s = std::make_unique<Setup>();
  wb::fillRandomTable(s->rs, s->dt, s->treein, wb::kRuleLow, 1, s->listing, s->stats, s->rng);
  for (auto _ : state) {
    wb::TableListing fresh;
    wb::listTable(s->dt, 1, fresh, s->stats);
    benchmark::DoNotOptimize(fresh.lines.data());
  }
}
BENCHMARK(BM_ListTable65536x800)->Unit(benchmark::kMillisecond);

// What every command pays for a listed table it did not change: the rows compared with
// the listing's copy, no line remade.
void BM_FollowUnchanged65536x800(benchmark::State& state) {
  auto s = std::make_unique<Setup>();
  wb::fillRandomTable(s->rs, s->dt, s->treein, wb::kRuleLow, 1, s->listing, s->stats, s->rng);
  for (auto _ : state) {
    wb::followTable(s->dt, s->listing, wb::bitTableFormat(1));
    benchmark::DoNotOptimize(s->listing.lines.data());
  }
}
BENCHMARK(BM_FollowUnchanged65536x800)->Unit(benchmark::kMillisecond);

void BM_ColumnStats65536x800(benchmark::State& state) {
  auto s = std::make_unique<Setup>();
  wb::fillRandomTable(s->rs, s->dt, s->treein, wb::kRuleLow, 1, s->listing, s->stats, s->rng);
  for (auto _ : state) {
    wb::columnStats(s->dt, s->stats);
    benchmark::DoNotOptimize(s->stats.llVER.data());
  }
}
BENCHMARK(BM_ColumnStats65536x800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
