// The correlation analysis of a stock-shaped table (723 columns, 8192 rows, about one
// bit in eight set, positive rows first) three ways in one run: bit-parallel (the
// program's), the literal triple loop, and OpenBLAS dgemm computing the agreement
// matrices as the Gram matrix of the +-1 table; then the whole decoding to 9 levels.
// The bit-parallel and dgemm lines also run on 16384, 32768 and 65536 rows (the
// table's capacity), for how the time grows with the rows.

#include <benchmark/benchmark.h>
#include <cblas.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "bittable/correlation.h"
#include "core/rng.h"
#include "reference_correlation.h"
#include "trees/tree_growing.h"

namespace wb {
namespace {

constexpr int32_t kRows = 8192;
constexpr int32_t kCols = 723;

BitTable makeStockTable(int32_t rows) {
  BitTable t;
  t.reserve(rows, kCols);
  t.nra = rows;
  t.RAZz = kCols;
  Rng rng;
  rng.seed(2024);
  for (int32_t r = 0; r < rows; r++) {
    t.at(r, 0) = r < rows / 2 ? 1 : 0;
    for (int32_t c = 1; c < kCols; c++) t.at(r, c) = rng.rand() % 8 == 0 ? 1 : 0;
  }
  return t;
}

const BitTable& stockTable(int32_t rows = kRows) {
  static std::map<int32_t, BitTable> tables;
  auto it = tables.find(rows);
  if (it == tables.end()) it = tables.emplace(rows, makeStockTable(rows)).first;
  return it->second;
}

const std::array<int32_t, BitTable::kMaxCols>& stockIver() {
  static const auto iVER = [] {
    std::array<int32_t, BitTable::kMaxCols> v{};
    v.fill(12);
    return v;
  }();
  return iVER;
}

// The agreement matrices as a numpy user would get them: X = 2 * dt - 1 with the class
// column replaced by ones, one X per class, G = X^T X by dgemm; the zero fractions
// from the first row of G (sum of each column = 2 * ones - n); then the same scoring.
void dgemmAnalysis(Correlation& an, const BitTable& dt, std::span<const int32_t> iVER) {
  const int32_t cols = dt.usedCols();
  std::vector<int32_t> rowsOf[2];
  for (int32_t r = 0; r < dt.usedRows(); r++) rowsOf[dt.at(r, 0) != 0 ? 1 : 0].push_back(r);
  an.ensureWidth(cols);
  std::vector<double> x, g(static_cast<size_t>(cols) * cols);
  int32_t ones[2][BitTable::kMaxCols];
  for (int cls = 0; cls < 2; cls++) {
    const int32_t n = static_cast<int32_t>(rowsOf[cls].size());
    x.assign(static_cast<size_t>(n) * cols, 1.0);
    for (int32_t k = 0; k < n; k++) {
      const uint8_t* row = dt.row(rowsOf[cls][k]);
      double* out = &x[static_cast<size_t>(k) * cols];
      for (int32_t c = 1; c < cols; c++) out[c] = row[c] ? 1.0 : -1.0;
    }
    cblas_dgemm(CblasRowMajor, CblasTrans, CblasNoTrans, cols, cols, n, 1.0, x.data(), cols,
                x.data(), cols, 0.0, g.data(), cols);
    std::vector<int32_t>& agree = cls == 1 ? an.agreePos : an.agreeNeg;
    for (int32_t i = 0; i < cols; i++)
      for (int32_t j = 0; j < cols; j++)
        agree[an.at(i, j)] = static_cast<int32_t>(g[static_cast<size_t>(i) * cols + j]);
    for (int32_t c = 0; c < cols; c++) ones[cls][c] = (static_cast<int32_t>(g[c]) + n) / 2;
  }
  an.nPos = static_cast<int32_t>(rowsOf[1].size());
  an.nNeg = static_cast<int32_t>(rowsOf[0].size());
  const int32_t nAll = an.nPos + an.nNeg;
  for (int32_t c = 0; c < cols; c++) {
    const int32_t zp = an.nPos - ones[1][c], zn = an.nNeg - ones[0][c];
    an.zeroPos[c] = an.nPos == 0 ? 1.0 : static_cast<double>(zp) / an.nPos;
    an.zeroNeg[c] = an.nNeg == 0 ? 1.0 : static_cast<double>(zn) / an.nNeg;
    an.zeroAll[c] = nAll == 0 ? 1.0 : static_cast<double>(zp + zn) / nAll;
  }
  scoreColumns(an, cols, iVER);
}

void bitParallelAnalysis(Correlation& an, const BitTable& dt, std::span<const int32_t> iVER) {
  copyRows(an, dt);
  countStats(an);
  scoreColumns(an, dt.usedCols(), iVER);
}

// The three lines must agree before their times mean anything.
void checkAgreement() {
  static bool checked = false;
  if (checked) return;
  checked = true;
  Correlation fast, blas;
  bitParallelAnalysis(fast, stockTable(), stockIver());
  dgemmAnalysis(blas, stockTable(), stockIver());
  if (fast.agreePos != blas.agreePos || fast.agreeNeg != blas.agreeNeg || fast.vih != blas.vih ||
      fast.Nvih != blas.Nvih) {
    std::fprintf(stderr, "dgemm and bit-parallel analyses differ\n");
    std::abort();
  }
}

// The argument is the number of rows.
void BM_AnalysisBitParallel(benchmark::State& state) {
  checkAgreement();
  const BitTable& dt = stockTable(static_cast<int32_t>(state.range(0)));
  Correlation an;
  for (auto _ : state) {
    bitParallelAnalysis(an, dt, stockIver());
    benchmark::DoNotOptimize(an.Nvih);
  }
}
BENCHMARK(BM_AnalysisBitParallel)
    ->RangeMultiplier(2)
    ->Range(kRows, 65536)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_AnalysisDgemm(benchmark::State& state) {
  checkAgreement();
  const BitTable& dt = stockTable(static_cast<int32_t>(state.range(0)));
  Correlation an;
  for (auto _ : state) {
    dgemmAnalysis(an, dt, stockIver());
    benchmark::DoNotOptimize(an.Nvih);
  }
}
BENCHMARK(BM_AnalysisDgemm)->Arg(kRows)->Arg(65536)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnalysisLiteral(benchmark::State& state) {
  Correlation an;
  for (auto _ : state) {
    ref::analyze(an, stockTable(), stockIver());
    benchmark::DoNotOptimize(an.Nvih);
  }
}
BENCHMARK(BM_AnalysisLiteral)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_DecodeTree9Levels(benchmark::State& state) {
  Correlation an;
  TreeDecoding dec;
  HeapTree tree{};
  int32_t nodes = 0;
  for (auto _ : state) {
    DecodeResult view = decodeTree(stockTable(), an, stockIver(), 9, tree, dec);
    benchmark::DoNotOptimize(view.statusNode);
    nodes = view.statusNode;
  }
  state.counters["lastNode"] = nodes;
}
BENCHMARK(BM_DecodeTree9Levels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace wb

BENCHMARK_MAIN();
