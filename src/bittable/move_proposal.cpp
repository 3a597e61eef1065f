#include "bittable/move_proposal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bittable/stats_file.h"
#include "bittable/stock_table.h"
#include "core/parallel.h"
#include "core/stones.h"

namespace wb {

namespace {

constexpr int32_t kColumns = kStockTableColumns;
constexpr double kNoScore = 2147483647.0;

int32_t wrapAdd(int32_t a, int32_t d) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(d));
}

// The candidate's point, or none when it lies off the board.
bool candidatePoint(const StockState& s, int32_t k, int& a, int& b) {
  a = s.candidatePoints[0][k];
  b = s.candidatePoints[1][k];
  return onBoard(a, b);
}

// The trial row of candidate k: the base position with a BLACK stone on its point.
void candidateRow(const StockState& s, int32_t k, std::span<uint8_t> row) {
  uint8_t board[19][19];
  std::copy(&s.stockBoard[0][0], &s.stockBoard[0][0] + 361, &board[0][0]);
  int a = 0, b = 0;
  if (candidatePoint(s, k, a, b)) board[a][b] = BLACK;
  makeTrialRow(board, row);
}

// The smallest value below 2147483647.0 (the first of equal ones, which is the same
// value), or vih[0] when none is: vih[Nvih] as pickBest leaves it.
struct BestScore {
  double value = kNoScore;
  bool found = false;
  void offer(double v) {
    if (v < value) {
      value = v;
      found = true;
    }
  }
};

// The absolute corrected agreements of the base position with its trial row added (A)
// and with the row's agreement with every pair flipped (F), both as rows and as columns,
// and the ordered score sums S of A. A candidate's matrix takes F where its row's
// agreement of a pair differs from the base row's, A elsewhere.
struct SharedScores {
  int32_t n = kColumns;
  std::vector<uint8_t> t0;     // the base trial row
  std::vector<double> A, F;    // n x n, row-major
  std::vector<double> At, Ft;  // transposed
  std::vector<double> S;       // S[i]: vih[i] of A (i >= 1)
  bool finite = true;          // every entry of A, F and S is finite
  double vih0 = 0.0;           // vih[0]: the score of Nvih = 0
  double baseRowScore = 0.0;   // the score of A itself

  double a(int32_t i, int32_t j) const { return A[static_cast<size_t>(i) * n + j]; }
  double f(int32_t i, int32_t j) const { return F[static_cast<size_t>(i) * n + j]; }

  // The ordered sum vih[i] of the matrix of trial row t.
  double exactVih(int32_t i, const uint8_t* t) const {
    auto entry = [&](int32_t r, int32_t j) {
      if (r == j) return 0.0;
      const bool same = (t[r] == t[j]) == (t0[r] == t0[j]);
      return same ? a(r, j) : f(r, j);
    };
    double sum = 0.0;
    for (int32_t j = 1; j < n; j++)
      if (j != i) sum += std::fabs(entry(0, j) - entry(i, j));
    return sum;
  }

  double fullScore(const uint8_t* t) const {
    BestScore best;
    for (int32_t i = 1; i < n; i++) best.offer(exactVih(i, t));
    return best.found ? best.value : vih0;
  }
};

void buildShared(const Correlation& an, const StockState& stock, SharedScores& sh) {
  const int32_t n = sh.n, w = an.width;
  sh.t0.assign(n, 0);
  makeTrialRow(stock.stockBoard, sh.t0);
  const size_t nn = static_cast<size_t>(n) * n;
  sh.A.assign(nn, 0.0);
  sh.F.assign(nn, 0.0);
  sh.At.assign(nn, 0.0);
  sh.Ft.assign(nn, 0.0);
  sh.S.assign(n, 0.0);
  sh.vih0 = an.vih[0];
  const bool correct = an.correction == 1;
  const int threads = workerThreads();
  std::vector<uint8_t> rowFinite(n, 1);
  // The same operations as scoreColumns on agreePos + d: (ap - ag) - (ep - en), |.|.
  parallelTasks(n, threads, [&](int32_t i) {
    const size_t src = static_cast<size_t>(i) * w, dst = static_cast<size_t>(i) * n;
    bool ok = true;
    for (int32_t j = 0; j < n; j++) {
      if (i == j) continue;
      const int32_t d = sh.t0[i] == sh.t0[j] ? 1 : -1;
      const double ag = static_cast<double>(an.agreeNeg[src + j]);
      const double ex = an.expPos[src + j] - an.expNeg[src + j];
      double cA = static_cast<double>(wrapAdd(an.agreePos[src + j], d)) - ag;
      double cF = static_cast<double>(wrapAdd(an.agreePos[src + j], -d)) - ag;
      if (correct) {
        cA = cA - ex;
        cF = cF - ex;
      }
      sh.A[dst + j] = std::fabs(cA);
      sh.F[dst + j] = std::fabs(cF);
      ok = ok && std::isfinite(cA) && std::isfinite(cF);
    }
    rowFinite[i] = ok;
  });
  parallelTasks(n, threads, [&](int32_t i) {
    for (int32_t j = 0; j < n; j++) {
      sh.At[static_cast<size_t>(j) * n + i] = sh.A[static_cast<size_t>(i) * n + j];
      sh.Ft[static_cast<size_t>(j) * n + i] = sh.F[static_cast<size_t>(i) * n + j];
    }
    if (i == 0) return;
    const double* r0 = &sh.A[0];
    const double* ri = &sh.A[static_cast<size_t>(i) * n];
    double sum = 0.0;
    for (int32_t j = 1; j < n; j++)
      if (j != i) sum += std::fabs(r0[j] - ri[j]);
    sh.S[i] = sum;
    if (!std::isfinite(sum)) rowFinite[i] = 0;
  });
  sh.finite = std::all_of(rowFinite.begin(), rowFinite.end(), [](uint8_t v) { return v != 0; });
  BestScore best;
  for (int32_t i = 1; i < n; i++) best.offer(sh.S[i]);
  sh.baseRowScore = best.found ? best.value : sh.vih0;
}

// The score of a trial row that differs from the base row in column c only. Every
// vih[i] but vih[c] changes in its one term j = c; that change applied to S[i] gives
// each sum within a bound of its exact ordered value, so only the columns whose bound
// reaches the smallest upper bound are summed again, in order.
double singleColumnScore(const SharedScores& sh, int32_t c, const uint8_t* t,
                         std::vector<double>& approx, std::vector<double>& tol) {
  const int32_t n = sh.n;
  // A sequential sum of m non-negative terms is within about m units of the last place
  // of its exact value; the bound allows four times that for each of the two sums.
  const double k = (n + 8) * std::ldexp(1.0, -51);
  const double a0c = sh.a(0, c), f0c = sh.f(0, c);
  const double* colA = &sh.At[static_cast<size_t>(c) * n];
  const double* colF = &sh.Ft[static_cast<size_t>(c) * n];
  const double vc = sh.exactVih(c, t);
  double upper = std::isfinite(vc) ? vc : std::numeric_limits<double>::infinity();
  for (int32_t i = 1; i < n; i++) {
    if (i == c) continue;
    const double oldTerm = std::fabs(a0c - colA[i]);
    const double newTerm = std::fabs(f0c - colF[i]);
    const double v = (sh.S[i] - oldTerm) + newTerm;
    approx[i] = v;
    tol[i] = k * (sh.S[i] + oldTerm + newTerm + std::fabs(v));
    if (std::isfinite(v) && std::isfinite(tol[i])) upper = std::min(upper, v + tol[i]);
  }
  BestScore best;
  for (int32_t i = 1; i < n; i++) {
    if (i == c) {
      best.offer(vc);
      continue;
    }
    const bool sure = std::isfinite(approx[i]) && std::isfinite(tol[i]);
    if (!sure || approx[i] - tol[i] <= upper) best.offer(sh.exactVih(i, t));
  }
  return best.found ? best.value : sh.vih0;
}

}  // namespace

void makeTrialRow(const uint8_t (&stockBoard)[19][19], std::span<uint8_t> row) {
  row[0] = 1;
  for (int x = 0; x < 19; x++)
    for (int y = 0; y < 19; y++) {
      const int i = 19 * x + y;
      const uint8_t v = stockBoard[x][y];
      row[2 * i + 1] = v == WHITE;
      row[2 * i + 2] = v == BLACK;
    }
}

BoardPoint mapBack(BoardPoint p, const StockState& stock) {
  if (stock.swapAxes) std::swap(p.a, p.b);
  if (stock.flipSecond) p.b = 18 - p.b;
  if (stock.flipFirst) p.a = 18 - p.a;
  return p;
}

std::array<int32_t, 3> chooseCandidates(std::span<const double> scores) {
  std::array<int32_t, 3> best{};
  for (int r = 0; r < 3; r++) {
    double value = kNoScore;
    int32_t pick = 0;
    for (size_t k = 1; k < scores.size(); k++) {
      const int32_t kk = static_cast<int32_t>(k);
      if ((r > 0 && kk == best[0]) || (r > 1 && kk == best[1])) continue;
      if (scores[k] < value) {
        value = scores[k];
        pick = kk;
      }
    }
    best[r] = pick;
  }
  return best;
}

void scoreCandidates(const Correlation& an, const StockState& stock, std::span<double> scores) {
  if (scores.empty()) return;
  SharedScores sh;
  buildShared(an, stock, sh);
  const int32_t n = sh.n;
  const int32_t count = static_cast<int32_t>(scores.size());
  parallelTasks(count, workerThreads(), [&](int32_t k) {
    std::vector<uint8_t> t(n);
    candidateRow(stock, k, t);
    int32_t changed = 0, c = 0;
    for (int32_t j = 0; j < n; j++)
      if (t[j] != sh.t0[j]) changed++, c = j;
    if (changed == 0) {
      scores[k] = sh.baseRowScore;
    } else if (changed == 1 && sh.finite) {
      std::vector<double> approx(n), tol(n);
      scores[k] = singleColumnScore(sh, c, t.data(), approx, tol);
    } else {
      scores[k] = sh.fullScore(t.data());
    }
  });
}

void addTrialRow(Correlation& an, std::span<const uint8_t> row, int32_t n, int sign) {
  for (int32_t i = 0; i < n; i++) {
    int32_t* ap = &an.agreePos[an.at(i, 0)];
    for (int32_t j = 0; j < n; j++) ap[j] = wrapAdd(ap[j], sign * (row[i] == row[j] ? 1 : -1));
  }
}

FileStatus proposeMoves(Correlation& an, BitTable& dt, std::span<int32_t> iVER,
                        const StockState& stock, ProposalState& out,
                        BoardPoint (&highlightPoints)[3]) {
  dt.RAZz = kColumns;
  dt.reserve(dt.rowCapacity(), kColumns);
  const FileStatus st = loadStats(an, iVER);
  scoreColumns(an, kColumns, iVER);
  out.baseScore = an.vih[an.Nvih];
  const int32_t count = std::clamp(stock.candidateCount, 0, kCandidateSlots);
  out.scored = count;
  scoreCandidates(an, stock, std::span<double>(out.candidateScore.data(), count));
  if (count > 0) {
    // The arrays as the last candidate's scoring leaves them.
    std::vector<uint8_t> row(kColumns);
    candidateRow(stock, count - 1, row);
    addTrialRow(an, row, kColumns, +1);
    scoreColumns(an, kColumns, iVER);
    addTrialRow(an, row, kColumns, -1);
  }
  out.best = chooseCandidates(std::span<const double>(out.candidateScore.data(), count));
  for (int r = 0; r < 3; r++) {
    const int32_t k = out.best[r];
    const BoardPoint p{stock.candidatePoints[0][k], stock.candidatePoints[1][k]};
    out.points[r] = mapBack(p, stock);
    highlightPoints[r] = out.points[r];
  }
  return st;
}

ChartSeries proposalChart(const ProposalState& p) {
  ChartSeries chart;
  for (int32_t k = 0; k < p.scored; k++)
    chart.add(p.candidateScore[k] - p.baseScore, colors::green);
  return chart;
}

std::array<std::string, 6> highlightTexts(const BoardPoint (&highlightPoints)[3]) {
  std::array<std::string, 6> texts;
  for (int r = 0; r < 3; r++) {
    texts[2 * r] = std::to_string(highlightPoints[r].a);
    texts[2 * r + 1] = std::to_string(highlightPoints[r].b);
  }
  return texts;
}

}  // namespace wb
