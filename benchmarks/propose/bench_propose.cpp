// The stock table and the move proposal, each against its literal version in the same run:
// - assembly: "СУММИРУЕМ 9" over 80 stock games of 220 random legal moves with the default
//   window 10..60 (about 8000 rows of 723 columns), the program's block reader against
//   the record-by-record C-stream reader (and the program's with the listing that
//   follows it in the window);
// - proposal: proposeMoves for all 289 candidates of an empty interior on the analysis of
//   that table (RESUL/DT.dat written by "Расшифровать 22"), the shared-matrix scoring
//   against the literal rescoring of the whole 723 x 723 matrix per candidate.
// The stock is written once into a working folder in the build folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "../must_succeed.h"
#include "bittable/correlation.h"
#include "bittable/move_proposal.h"
#include "bittable/stock_table.h"
#include "bittable/table_listing.h"
#include "core/rng.h"
#include "reference_proposal.h"
#include "reference_stock_table.h"
#include "stock/stock_game.h"
#include "support/random_game.h"

namespace {

namespace fs = std::filesystem;
using namespace wb;

constexpr int kGames = 80;
constexpr int kMoves = 220;

struct Fixture {
  StockState position;  // the position proposed on: 289 candidates
  int32_t rows = 0;

  Fixture() {
    const fs::path work(PROPOSE_WORK_DIR);
    fs::remove_all(work);
    for (const char* d : {"go_0", "go_0u", "go_1", "go_1u", "RESUL"})
      fs::create_directories(work / d);
    fs::current_path(work);
    Rng rng;
    rng.seed(80);
    StockState stock;
    StockFiles files;
    StockReplay replay;
    for (int n = 0; n < kGames; n++)
      writeStockGame(stock, files, replay, testing::randomGame(rng, kMoves), rng.rand() % 2,
                     stockFileNames(StockFamily::Go, n));
    BitTable dt;
    StockCounts labels{};
    sumStockFiles(dt, StockTableSettings{.NtpNAC = 0, .NtpCON = kGames}, false, labels);
    rows = dt.nra;
    ColumnStats stats;
    columnStats(dt, stats);
    Correlation an;
    mustSucceed(rankColumns(an, dt, stats.iVER, true));
    // The empty board's interior: every one of the 289 candidate slots in use.
    for (int a = 1; a <= 17; a++)
      for (int b = 1; b <= 17; b++) {
        position.candidatePoints[0][position.candidateCount] = static_cast<uint8_t>(a);
        position.candidatePoints[1][position.candidateCount] = static_cast<uint8_t>(b);
        position.candidateCount++;
      }
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

const StockTableSettings kWindow{.NtpNAC = 0, .NtpCON = kGames};

void BM_AssemblyBlocks(benchmark::State& state) {
  fixture();
  BitTable dt;
  for (auto _ : state) {
    StockCounts labels{};
    sumStockFiles(dt, kWindow, false, labels);
    benchmark::DoNotOptimize(dt.row(0));
  }
  state.counters["rows"] = dt.nra;
}

// The whole command as the window runs it: the table, then its listing and statistics.
void BM_AssemblyWithListing(benchmark::State& state) {
  fixture();
  BitTable dt;
  ColumnStats stats;
  for (auto _ : state) {
    StockCounts labels{};
    sumStockFiles(dt, kWindow, false, labels);
    TableListing listing;
    listTable(dt, 1, listing, stats);
    benchmark::DoNotOptimize(listing.lines.data());
  }
  state.counters["rows"] = dt.nra;
}

void BM_AssemblyLiteral(benchmark::State& state) {
  fixture();
  BitTable dt;
  for (auto _ : state) {
    StockCounts labels{};
    ref::sumStockFiles(dt, kWindow, false, labels);
    benchmark::DoNotOptimize(dt.row(0));
  }
  state.counters["rows"] = dt.nra;
}

void BM_ProposalShared(benchmark::State& state) {
  Fixture& f = fixture();
  BitTable dt;
  Correlation an;
  std::vector<int32_t> iVER(BitTable::kMaxCols);
  ProposalState p;
  BoardPoint points[3];
  for (auto _ : state) {
    mustSucceed(proposeMoves(an, dt, iVER, f.position, p, points));
    benchmark::DoNotOptimize(p.candidateScore.data());
  }
  state.counters["candidates"] = p.scored;
  state.counters["tableRows"] = f.rows;
}

void BM_ProposalLiteral(benchmark::State& state) {
  Fixture& f = fixture();
  BitTable dt;
  Correlation an;
  std::vector<int32_t> iVER(BitTable::kMaxCols);
  ProposalState p;
  BoardPoint points[3];
  StockState stock = f.position;
  for (auto _ : state) {
    mustSucceed(ref::proposeMoves(an, dt, iVER, stock, p, points));
    benchmark::DoNotOptimize(p.candidateScore.data());
  }
  state.counters["candidates"] = p.scored;
}

BENCHMARK(BM_AssemblyBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssemblyWithListing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssemblyLiteral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProposalShared)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProposalLiteral)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
