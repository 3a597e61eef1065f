#include "bittable/exact_scores.h"

#include <utility>

namespace wb {

namespace {

ExactScore absolute(ExactScore v) { return v < 0 ? -v : v; }

}  // namespace

ExactScores::ExactScores(int32_t nPos, int32_t nNeg, bool positivesOnly, bool correction,
                         std::vector<int64_t> dPos, std::vector<int64_t> dNeg,
                         std::vector<int64_t> dAll,
                         std::function<int64_t(int32_t, int32_t)> agreement)
    : nPos_(nPos),
      nNeg_(nNeg),
      P_(nPos > 0 ? nPos : 1),
      N_(nNeg > 0 ? nNeg : 1),
      A_(nPos + nNeg > 0 ? nPos + nNeg : 1),
      posOnly_(positivesOnly),
      correct_(correction),
      dPos_(std::move(dPos)),
      dNeg_(std::move(dNeg)),
      dAll_(std::move(dAll)),
      agreement_(std::move(agreement)) {}

// corr[i][j] = agreement - (expPos - expNeg) with expPos = dPos_i dPos_j / nPos and
// expNeg = dNeg_i dNeg_j / nNeg (0 when there are no such rows or only positives
// count); row 0 expects dAll_j / nAll times nPos (less the same times nNeg).
ExactScore ExactScores::corrTimesD(int32_t i, int32_t j) const {
  const ExactScore D = ExactScore{P_} * N_ * A_;
  ExactScore c = ExactScore{agreement_(i, j)} * D;
  if (!correct_) return c;
  if (i == 0) {
    if (nPos_ + nNeg_ > 0) {
      const int64_t weight = nPos_ - (posOnly_ ? 0 : nNeg_);
      c -= ExactScore{dAll_[j]} * weight * P_ * N_;
    }
    return c;
  }
  if (nPos_ > 0) c -= ExactScore{dPos_[i]} * dPos_[j] * N_ * A_;
  if (nNeg_ > 0 && !posOnly_) c += ExactScore{dNeg_[i]} * dNeg_[j] * P_ * A_;
  return c;
}

ExactScore ExactScores::score(int32_t i) const {
  const int32_t n = static_cast<int32_t>(dPos_.size());
  if (row0_.empty()) {
    row0_.resize(n);
    for (int32_t j = 1; j < n; j++) row0_[j] = absolute(corrTimesD(0, j));
  }
  ExactScore sum = 0;
  for (int32_t j = 1; j < n; j++)
    if (j != i) sum += absolute(row0_[j] - absolute(corrTimesD(i, j)));
  return sum;
}

}  // namespace wb
