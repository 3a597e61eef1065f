#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace wb {

// The scores of the correlation analysis as exact numbers. Every count a score is made
// of is an integer, so a score times D = P * N * A (the positive, negative and all rows,
// each taken as 1 when there are none) is an integer as well. The rounded sums are what
// the labels and charts show; where the first of equal scores decides, the decision is
// taken on these.
using ExactScore = __int128;

class ExactScores {
 public:
  // The analysed columns by position 0..n-1, position 0 the constant column. dPos, dNeg
  // and dAll: per position, rows with a 1 less rows with a 0, over the positive, the
  // negative and all rows. agreement(i, j): agreePos - agreeNeg of positions i and j
  // (agreePos alone with positivesOnly).
  ExactScores(int32_t nPos, int32_t nNeg, bool positivesOnly, bool correction,
              std::vector<int64_t> dPos, std::vector<int64_t> dNeg, std::vector<int64_t> dAll,
              std::function<int64_t(int32_t, int32_t)> agreement);

  // vih of position i (1 <= i < n) times D.
  ExactScore score(int32_t i) const;

 private:
  ExactScore corrTimesD(int32_t i, int32_t j) const;

  int64_t nPos_, nNeg_, P_, N_, A_;
  bool posOnly_, correct_;
  std::vector<int64_t> dPos_, dNeg_, dAll_;
  std::function<int64_t(int32_t, int32_t)> agreement_;
  mutable std::vector<ExactScore> row0_;  // |corr[0][j]| times D, made at the first score
};

// The first position of the smallest score among the positions 0..n-1 that qualify,
// each score below 2147483647.0; -1 when none qualifies. The rounded scores `vih` find
// the candidates (every score within the rounding error of the smallest); `exact`, when
// given, decides among several; without it the first of the smallest rounded one wins.
// `rows` bounds the rounding error (the rows analysed).
template <class Qualifies>
int32_t firstSmallest(int32_t n, const double* vih, Qualifies qualifies, const ExactScores* exact,
                      int64_t rows) {
  double best = 2147483647.0;
  int32_t pick = -1, near = 0;
  for (int32_t i = 0; i < n; i++)
    if (qualifies(i) && vih[i] < best) best = vih[i], pick = i;
  if (pick < 0 || !exact) return pick;
  // Each term of a sum is off by a few units in the last place of numbers up to about
  // 2 * rows; the margin is many times that.
  const double margin = 1e-10 * (static_cast<double>(n) * (rows + 1) + std::fabs(best));
  for (int32_t i = 0; i < n; i++)
    near += qualifies(i) && vih[i] < 2147483647.0 && vih[i] <= best + margin;
  if (near < 2) return pick;
  ExactScore exactBest = 0;
  pick = -1;
  for (int32_t i = 0; i < n; i++) {
    if (!qualifies(i) || !(vih[i] < 2147483647.0) || vih[i] > best + margin) continue;
    const ExactScore s = exact->score(i);
    if (pick < 0 || s < exactBest) exactBest = s, pick = i;
  }
  return pick;
}

}  // namespace wb
