#include "bittable/correlation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "bittable/stats_file.h"

namespace wb {

namespace {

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

}  // namespace

void Correlation::ensureWidth(int32_t w) {
  w = std::clamp(w, kMinWidth, BitTable::kMaxCols);
  if (w <= width) return;
  for (auto* v : {&zeroPos, &zeroNeg, &zeroAll, &vih}) regrow(*v, width, w, false);
  for (auto* m : {&agreePos, &agreeNeg}) regrow(*m, width, w, true);
  for (auto* m : {&expPos, &expNeg, &corr, &absCorr}) regrow(*m, width, w, true);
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
    an.zeroPos[c] = p.nPos == 0 ? 1.0 : static_cast<double>(zerosPos) / p.nPos;
    if (!an.positivesOnly)
      an.zeroNeg[c] = p.nNeg == 0 ? 1.0 : static_cast<double>(zerosNeg) / p.nNeg;
    an.zeroAll[c] = nAll == 0 ? 1.0 : static_cast<double>(zerosPos + zerosNeg) / nAll;
  }
}

void countStats(Correlation& an) {
  const PackedColumns& p = an.dtCopy;
  an.ensureWidth(static_cast<int32_t>(p.columns.size()));
  std::fill(an.agreePos.begin(), an.agreePos.end(), 0);
  std::fill(an.agreeNeg.begin(), an.agreeNeg.end(), 0);
  agreementMatrices(p, an.agreePos.data(), an.agreeNeg.data(), an.width);
  storeCounts(an, p);
}

void scoreColumns(Correlation& an, int32_t RAZz, std::span<const int32_t> iVER) {
  const int32_t n = analysisColumns(RAZz);
  an.ensureWidth(n);
  const bool posOnly = an.positivesOnly != 0;
  if (posOnly) std::fill(an.agreeNeg.begin(), an.agreeNeg.end(), 0);
  std::fill(an.expPos.begin(), an.expPos.end(), 0.0);
  std::fill(an.expNeg.begin(), an.expNeg.end(), 0.0);
  for (int32_t i = 0; i < n; i++)
    for (int32_t j = 0; j < n; j++)
      an.corr[an.at(i, j)] = static_cast<double>(an.agreePos[an.at(i, j)]) -
                             static_cast<double>(an.agreeNeg[an.at(i, j)]);
  for (int32_t i = 1; i < n; i++) {
    for (int32_t j = 1; j < n; j++) {
      an.expPos[an.at(i, j)] = (1 - 2 * an.zeroPos[i]) * an.nPos * (1 - 2 * an.zeroPos[j]);
      an.expNeg[an.at(i, j)] =
          posOnly ? 0.0 : (1 - 2 * an.zeroNeg[i]) * an.nNeg * (1 - 2 * an.zeroNeg[j]);
    }
  }
  for (int32_t j = 1; j < n; j++) {
    const double ep = (1 - 2 * an.zeroAll[j]) * an.nPos;
    const double en = posOnly ? 0.0 : (1 - 2 * an.zeroAll[j]) * an.nNeg;
    an.expPos[an.at(0, j)] = an.expPos[an.at(j, 0)] = ep;
    an.expNeg[an.at(0, j)] = an.expNeg[an.at(j, 0)] = en;
  }
  if (an.correction == 1)
    for (int32_t i = 0; i < n; i++)
      for (int32_t j = 0; j < n; j++)
        an.corr[an.at(i, j)] -= an.expPos[an.at(i, j)] - an.expNeg[an.at(i, j)];
  for (int32_t i = 0; i < n; i++)
    for (int32_t j = 0; j < n; j++) an.absCorr[an.at(i, j)] = std::fabs(an.corr[an.at(i, j)]);
  for (int32_t i = 0; i < n; i++) an.corr[an.at(i, i)] = an.absCorr[an.at(i, i)] = 0.0;
  for (int32_t i = 1; i < n; i++) {
    const double* row0 = &an.absCorr[an.at(0, 0)];
    const double* rowI = &an.absCorr[an.at(i, 0)];
    double sum = 0.0;
    for (int32_t j = 1; j < n; j++)
      if (j != i) sum += std::fabs(row0[j] - rowI[j]);
    an.vih[i] = sum;
  }
  std::vector<int32_t> columns(n);
  std::iota(columns.begin(), columns.end(), 0);
  pickBest(an, columns, iVER);
}

void pickBest(Correlation& an, std::span<const int32_t> columns, std::span<const int32_t> iVER) {
  auto search = [&](auto qualifies) {
    double best = 2147483647.0;
    int32_t pick = 0;
    for (int32_t i : columns)
      if (i >= 1 && qualifies(i) && an.vih[i] < best) {
        best = an.vih[i];
        pick = i;
      }
    return pick;
  };
  an.Nvih = search([](int32_t) { return true; });
  an.Nvih2 = search([&](int32_t i) { return iverAt(iVER, i) > an.GGG3 && i != an.Nvih; });
  an.Nvih3 =
      search([&](int32_t i) { return iverAt(iVER, i) > an.GGG3 && i != an.Nvih && i != an.Nvih2; });
}

FileStatus rashifrovat(Correlation& an, const BitTable& dt, std::span<const int32_t> iVER) {
  const int32_t cols = dt.usedCols();
  copyRows(an, dt);
  countStats(an);
  scoreColumns(an, cols, iVER);
  return an.isZAP ? saveStats(an, cols, iVER) : FileStatus{};
}

FileStatus rashifr2(Correlation& an, BitTable& dt, std::span<int32_t> iVER) {
  constexpr int32_t kStockColumns = 723;
  dt.RAZz = kStockColumns;
  dt.reserve(dt.rowCapacity(), kStockColumns);
  FileStatus st = loadStats(an, iVER);
  scoreColumns(an, kStockColumns, iVER);
  return st;
}

ChartSeries showScores(const Correlation& an, int32_t RAZz) {
  ChartSeries chart;
  const int32_t n = analysisColumns(RAZz);
  for (int32_t i = 0; i < n; i++) chart.add(i < an.width ? an.vih[i] : 0.0, colors::green);
  return chart;
}

ChartSeries qhust(std::span<const int32_t> iVER, int32_t RAZz) {
  constexpr int kBars = 35;
  int32_t count[kBars] = {};
  const int32_t n = std::min<int64_t>(analysisColumns(RAZz), iVER.size());
  for (int32_t c = 1; c < n; c++)
    if (iVER[c] >= 0 && iVER[c] < kBars) count[iVER[c]]++;
  ChartSeries chart;
  for (int v = 0; v < kBars; v++) chart.add(count[v], colors::green);
  return chart;
}

NvihTexts nvihTexts(const Correlation& an, std::span<const int32_t> iVER, int rank) {
  const int32_t col = rank == 3 ? an.Nvih3 : rank == 2 ? an.Nvih2 : an.Nvih;
  const double score = col >= 0 && col < an.width ? an.vih[col] : 0.0;
  return {std::to_string(col), std::to_string(iverAt(iVER, col)), realText(score)};
}

std::string realText(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

}  // namespace wb
