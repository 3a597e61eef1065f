#include "bittable/correlation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>

#include "bittable/exact_scores.h"
#include "bittable/stats_file.h"
#include "core/parallel.h"

namespace wb {

namespace {

// A plain vector only gets zeros appended. A matrix is rebuilt because its row offsets depend on
// the width: going from 13 to 20, entry (2, 3) moves from index 29 to 43.
template <typename T>
void regrow(std::vector<T>& v, int32_t oldW, int32_t newW, bool matrix) {
  if (!matrix) {
    v.resize(newW, T{});
    return;
  }
  std::vector<T> wider(static_cast<size_t>(newW) * newW, T{});
  for (int32_t i = 0; i < oldW; i++)
    std::copy_n(v.begin() + static_cast<size_t>(i) * oldW, oldW,
                wider.begin() + static_cast<size_t>(i) * newW);
  v.swap(wider);
}

// The per-column factors of the expected agreements (see scoreColumns).
struct ScoreFactors {
  // These point into local vectors of scoreColumns, n entries each, so they are valid only during
  // that call.
  const double *xPos, *uPos, *xNeg, *uNeg, *allPos, *allNeg;
  int32_t n;
  bool posOnly, correct;
};

// Row i of expPos, expNeg, corr and absCorr. Element by element, so the vector forms
// give the same bits as the plain one.
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) void scoreRow(
    const ScoreFactors& f, int32_t i, const int32_t* __restrict ap, const int32_t* __restrict ag,
    double* __restrict ep, double* __restrict en, double* __restrict cr, double* __restrict ab) {
  const int32_t n = f.n;
  // Row 0 and column 0 pair the class with a feature and take the overall factors instead of a
  // product, so (0, j) and (j, 0) get the same expectation.
  if (i == 0) {
    ep[0] = en[0] = 0.0;
    for (int32_t j = 1; j < n; j++) ep[j] = f.allPos[j], en[j] = f.allNeg[j];
  } else {
    ep[0] = f.allPos[i], en[0] = f.allNeg[i];
    const double up = f.uPos[i], un = f.uNeg[i];
    if (f.posOnly)
      for (int32_t j = 1; j < n; j++) ep[j] = up * f.xPos[j], en[j] = 0.0;
    else
      for (int32_t j = 1; j < n; j++) ep[j] = up * f.xPos[j], en[j] = un * f.xNeg[j];
  }
  if (f.correct)
    for (int32_t j = 0; j < n; j++) {
      // With agreements 6 and -2 and expectations -2 and 1, the result is 8 - (-3) = 11.
      const double c = (static_cast<double>(ap[j]) - static_cast<double>(ag[j])) - (ep[j] - en[j]);
      cr[j] = c;
      ab[j] = std::fabs(c);
    }
  else
    for (int32_t j = 0; j < n; j++) {
      const double c = static_cast<double>(ap[j]) - static_cast<double>(ag[j]);
      cr[j] = c;
      ab[j] = std::fabs(c);
    }
  // A column always agrees with itself, which says nothing about the ranking, so the diagonal is
  // cleared after the loop has filled it.
  cr[i] = ab[i] = 0.0;
}

}  // namespace

void Correlation::ensureWidth(int32_t w) {
  w = std::clamp(w, kMinWidth, BitTable::kMaxCols);
  if (w <= width) return;
  for (auto* v : {&zeroPos, &zeroNeg, &zeroAll, &vih}) regrow(*v, width, w, false);
  for (auto* m : {&agreePos, &agreeNeg}) regrow(*m, width, w, true);
  for (auto* m : {&expPos, &expNeg, &corr, &absCorr}) regrow(*m, width, w, true);
  // Set last: regrow needs the old width to find the rows, and at() may use the new one only once
  // every matrix has been laid out again.
  width = w;
}

int32_t analysisColumns(int32_t RAZz) { return std::clamp(RAZz, 0, BitTable::kMaxCols); }

void copyRows(Correlation& an, const BitTable& dt) {
  std::vector<int32_t> columns(dt.usedCols());
  std::iota(columns.begin(), columns.end(), 0);
  packFirstRows(dt, dt.usedRows(), columns, an.dtCopy);
}

void storeCounts(Correlation& an, const PackedColumns& p) {
  an.nPos = p.nPos;
  an.nNeg = p.nNeg;
  const int32_t nAll = p.nPos + p.nNeg;
  for (size_t k = 0; k < p.columns.size(); k++) {
    const int32_t c = p.columns[k];
    const int32_t zerosPos = p.nPos - p.onesPos[k];
    const int32_t zerosNeg = p.nNeg - p.onesNeg[k];
    // With 8 positive rows and 2 ones the fraction is 6 / 8 = 0.75. Without positive rows it is 1
    // to avoid a division by zero; the expectation still comes out 0, since scoring multiplies by
    // nPos.
    an.zeroPos[c] = p.nPos == 0 ? 1.0 : static_cast<double>(zerosPos) / p.nPos;
    // Under the flag zeroNeg keeps its earlier values, which do not reach the scores because the
    // negative expectations are then set to 0.
    if (!an.positivesOnly)
      an.zeroNeg[c] = p.nNeg == 0 ? 1.0 : static_cast<double>(zerosNeg) / p.nNeg;
    an.zeroAll[c] = nAll == 0 ? 1.0 : static_cast<double>(zerosPos + zerosNeg) / nAll;
  }
}

void countStats(Correlation& an) {
  const PackedColumns& p = an.dtCopy;
  const int32_t k = static_cast<int32_t>(p.columns.size());
  an.ensureWidth(k);
  // Every entry of both matrices ends 0 except the pairs of the analysed columns, which
  // are all written: only the others are cleared.
  for (std::vector<int32_t>* m : {&an.agreePos, &an.agreeNeg}) {
    for (int32_t i = 0; i < k; i++)
      std::fill(m->begin() + an.at(i, k), m->begin() + an.at(i, 0) + an.width, 0);
    std::fill(m->begin() + an.at(std::min(k, an.width), 0), m->end(), 0);
  }
  agreementMatrices(p, an.agreePos.data(), an.agreeNeg.data(), an.width);
  storeCounts(an, p);
}

void scoreColumns(Correlation& an, int32_t RAZz, std::span<const int32_t> iVER) {
  const int32_t n = analysisColumns(RAZz);
  an.ensureWidth(n);
  const int32_t w = an.width;
  const bool posOnly = an.positivesOnly != 0;
  const bool correct = an.correction == 1;
  if (posOnly) std::fill(an.agreeNeg.begin(), an.agreeNeg.end(), 0);
  // The expected values are 0 outside the analysed columns.
  for (std::vector<double>* m : {&an.expPos, &an.expNeg}) {
    for (int32_t i = 0; i < n; i++)
      std::fill(m->begin() + an.at(i, n), m->begin() + an.at(i, 0) + w, 0.0);
    std::fill(m->begin() + an.at(n, 0), m->end(), 0.0);
  }
  // Per column: 1 - 2 * zeroPos (and times nPos), the same for the negative rows, and
  // the factors of the class column's row and column (from the overall zero fractions).
  std::vector<double> xPos(n), uPos(n), xNeg(n), uNeg(n), allPos(n), allNeg(n);
  for (int32_t c = 0; c < n; c++) {
    xPos[c] = 1 - 2 * an.zeroPos[c];
    uPos[c] = xPos[c] * an.nPos;
    xNeg[c] = 1 - 2 * an.zeroNeg[c];
    uNeg[c] = xNeg[c] * an.nNeg;
    allPos[c] = (1 - 2 * an.zeroAll[c]) * an.nPos;
    allNeg[c] = posOnly ? 0.0 : (1 - 2 * an.zeroAll[c]) * an.nNeg;
  }
  // One row i of every matrix, the same operations in the same order as one step after
  // the other over the whole matrices: corr = agreePos - agreeNeg, minus (expPos -
  // expNeg) when correcting, absCorr = |corr|, the diagonal 0.
  const ScoreFactors f{xPos.data(),   uPos.data(), xNeg.data(), uNeg.data(), allPos.data(),
                       allNeg.data(), n,           posOnly,     correct};
  auto row = [&](int32_t i) {
    scoreRow(f, i, &an.agreePos[an.at(i, 0)], &an.agreeNeg[an.at(i, 0)], &an.expPos[an.at(i, 0)],
             &an.expNeg[an.at(i, 0)], &an.corr[an.at(i, 0)], &an.absCorr[an.at(i, 0)]);
  };
  if (n > 0) row(0);
  const double* row0 = &an.absCorr[an.at(0, 0)];
  // Rows in tasks of 16; the scores of eight rows are summed side by side (each still
  // term by term in increasing j), so that their additions overlap.
  constexpr int32_t kRowsPerTask = 16, kSideBySide = 8;
  const int32_t tasks = (n + kRowsPerTask - 1) / kRowsPerTask;
  const int threads = int64_t{n} * n >= (int64_t{1} << 16) ? workerThreads() : 1;
  parallelTasks(tasks, threads, [&](int32_t t) {
    const int32_t first = std::max(1, t * kRowsPerTask), end = std::min(n, (t + 1) * kRowsPerTask);
    for (int32_t i = first; i < end; i++) row(i);
    for (int32_t i0 = first; i0 < end; i0 += kSideBySide) {
      const int32_t m = std::min(kSideBySide, end - i0);
      const double* rows[kSideBySide];
      double sums[kSideBySide] = {};
      for (int32_t r = 0; r < kSideBySide; r++)
        rows[r] = &an.absCorr[an.at(i0 + std::min(r, m - 1), 0)];
      for (int32_t j = 1; j < n; j++)
        for (int32_t r = 0; r < kSideBySide; r++)
          if (j != i0 + r) sums[r] += std::fabs(row0[j] - rows[r][j]);
      for (int32_t r = 0; r < m; r++) an.vih[i0 + r] = sums[r];
    }
  });
  std::vector<int32_t> columns(n);
  std::iota(columns.begin(), columns.end(), 0);
  pickBest(an, columns, iVER);
}

namespace {

// The integer count behind a zero fraction: zeros with zeros / rows == fraction as the
// count leaves it, or -1 when the fraction is no such quotient (a stored analysis).
int64_t zerosBehind(double fraction, int32_t rows) {
  if (rows <= 0) return fraction == 1.0 ? 0 : -1;
  const double scaled = fraction * rows;
  if (!(scaled >= 0.0 && scaled <= rows)) return -1;
  const int64_t zeros = std::llround(scaled);
  return static_cast<double>(zeros) / rows == fraction ? zeros : -1;
}

// The exact scores of the columns 0..n-1 from the counts in an, when every zero fraction
// is a quotient of counts; nullopt for counts read from a file that are not.
std::optional<ExactScores> exactScoresOf(const Correlation& an, int32_t n) {
  const bool posOnly = an.positivesOnly != 0;
  const int32_t nAll = an.nPos + an.nNeg;
  std::vector<int64_t> dPos(n), dNeg(n), dAll(n);
  for (int32_t c = 0; c < n; c++) {
    const int64_t zp = zerosBehind(an.zeroPos[c], an.nPos);
    const int64_t zn = posOnly ? 0 : zerosBehind(an.zeroNeg[c], an.nNeg);
    const int64_t za = zerosBehind(an.zeroAll[c], nAll);
    if (zp < 0 || zn < 0 || za < 0) return std::nullopt;
    dPos[c] = an.nPos - 2 * zp;
    dNeg[c] = posOnly ? 0 : an.nNeg - 2 * zn;
    dAll[c] = nAll - 2 * za;
  }
  auto agreement = [&an, posOnly](int32_t i, int32_t j) -> int64_t {
    return int64_t{an.agreePos[an.at(i, j)]} - (posOnly ? 0 : an.agreeNeg[an.at(i, j)]);
  };
  return ExactScores(an.nPos, an.nNeg, posOnly, an.correction == 1, std::move(dPos),
                     std::move(dNeg), std::move(dAll), agreement);
}

}  // namespace

void pickBest(Correlation& an, std::span<const int32_t> columns, std::span<const int32_t> iVER) {
  // Positions of `columns` are the columns themselves when they run 0, 1, 2, ...
  const int32_t n = static_cast<int32_t>(columns.size());
  bool dense = true;
  for (int32_t k = 0; k < n; k++) dense &= columns[k] == k;
  std::optional<ExactScores> exact;
  if (dense && n > 0) exact = exactScoresOf(an, n);
  std::vector<double> scores(n);
  for (int32_t k = 0; k < n; k++) scores[k] = an.vih[columns[k]];
  const std::array<int32_t, 3> best = bestThree(columns, scores.data(), exact ? &*exact : nullptr,
                                                int64_t{an.nPos} + an.nNeg, iVER, an.GGG3);
  an.Nvih = best[0];
  an.Nvih2 = best[1];
  an.Nvih3 = best[2];
}

std::array<int32_t, 3> bestThree(std::span<const int32_t> columns, const double* scores,
                                 const ExactScores* exact, int64_t rows,
                                 std::span<const int32_t> iVER, int32_t GGG3) {
  const int32_t n = static_cast<int32_t>(columns.size());
  auto search = [&](auto qualifies) {
    const int32_t k = firstSmallest(
        n, scores, [&](int32_t k) { return columns[k] >= 1 && qualifies(columns[k]); }, exact,
        rows);
    return k < 0 ? 0 : columns[k];
  };
  std::array<int32_t, 3> best{};
  best[0] = search([](int32_t) { return true; });
  best[1] = search([&](int32_t i) { return iverAt(iVER, i) > GGG3 && i != best[0]; });
  best[2] =
      search([&](int32_t i) { return iverAt(iVER, i) > GGG3 && i != best[0] && i != best[1]; });
  return best;
}

FileStatus rankColumns(Correlation& an, const BitTable& dt, std::span<const int32_t> iVER,
                       bool save) {
  const int32_t cols = dt.usedCols();
  copyRows(an, dt);
  countStats(an);
  scoreColumns(an, cols, iVER);
  return save ? saveStats(an, cols, iVER) : FileStatus{};
}

FileStatus scoreStoredAnalysis(Correlation& an, BitTable& dt, std::span<int32_t> iVER) {
  constexpr int32_t kStockColumns = 723;
  dt.RAZz = kStockColumns;
  dt.reserve(dt.rowCapacity(), kStockColumns);
  // Scoring runs even if loading fails, on whatever the arrays then hold; the caller learns of the
  // failure only from the returned status.
  FileStatus st = loadStats(an, iVER);
  scoreColumns(an, kStockColumns, iVER);
  return st;
}

ChartSeries scoreChart(const Correlation& an, int32_t RAZz) {
  ChartSeries chart;
  const int32_t n = analysisColumns(RAZz);
  // RAZz may exceed the width analysed so far; such columns get a bar of height 0.
  for (int32_t i = 0; i < n; i++) chart.add(i < an.width ? an.vih[i] : 0.0, colors::green);
  return chart;
}

ChartSeries iverHistogram(std::span<const int32_t> iVER, int32_t RAZz) {
  constexpr int kBars = 35;
  int32_t count[kBars] = {};
  // Columns without an iVER entry are not counted, and values outside 0..34 fall in no bar.
  const int32_t n = std::min<int64_t>(analysisColumns(RAZz), iVER.size());
  for (int32_t c = 1; c < n; c++)
    if (iVER[c] >= 0 && iVER[c] < kBars) count[iVER[c]]++;
  ChartSeries chart;
  for (int v = 0; v < kBars; v++) chart.add(count[v], colors::green);
  return chart;
}

NvihTexts nvihTexts(const Correlation& an, std::span<const int32_t> iVER, int rank) {
  // Any rank other than 2 or 3 selects Nvih. A pick of 0 means no column qualified, and the texts
  // then show the entries of column 0.
  const int32_t col = rank == 3 ? an.Nvih3 : rank == 2 ? an.Nvih2 : an.Nvih;
  const double score = col >= 0 && col < an.width ? an.vih[col] : 0.0;
  return {std::to_string(col), std::to_string(iverAt(iVER, col)), realText(score)};
}

std::string realText(double v) {
  char buf[40];
  // Rounding to 15 digits hides binary noise, so 0.1 + 0.2 prints as 0.3; large values switch to
  // exponent form, such as 1e+20.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

}  // namespace wb
