/*
 * Recomputes the correlation analysis and the tree decoding in the slowest, most direct way, so
 * that faster code can be compared with it. countStats turns rows into agreement counts and zero
 * fractions inside the Correlation object, and scoreColumns turns these into scores and picks the
 * best columns, so the counts must be there first. Near ties are settled in exact fractions, since
 * rounding could otherwise change the pick. decodeTree runs both steps for each node it splits,
 * passing a mask of the columns not yet fixed on the node's path.
 */
#include "reference_correlation.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace wb::ref {

namespace {
bool isFree(const std::vector<uint8_t>* freeColumn, int32_t c) {
  return freeColumn == nullptr || (*freeColumn)[c] != 0;
}

// Euclid's algorithm on absolute values, so the result is never negative. With a = 0 it returns b,
// which is why a zero fraction is reduced to 0 / 1.
__int128 gcd128(__int128 a, __int128 b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    const __int128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// A rational number in lowest terms, denominator positive.
struct Fraction {
  __int128 num = 0, den = 1;
  Fraction(__int128 n = 0, __int128 d = 1) : num(n), den(d) {
    // The sign moves to the numerator before reducing: 6 / -4 becomes -6 / 4 and then -3 / 2. The
    // comparison below multiplies crosswise and is right only for positive denominators.
    if (den < 0) num = -num, den = -den;
    const __int128 g = gcd128(num, den);
    if (g > 1) num /= g, den /= g;
  }
  // The result passes through the constructor and is reduced there, which holds down the size of
  // the numbers. The products are formed before that and have to fit 128 bits.
  Fraction operator+(const Fraction& o) const { return {num * o.den + o.num * den, den * o.den}; }
  Fraction operator-(const Fraction& o) const { return {num * o.den - o.num * den, den * o.den}; }
  Fraction operator*(const Fraction& o) const { return {num * o.num, den * o.den}; }
  bool operator<(const Fraction& o) const { return num * o.den < o.num * den; }
  Fraction abs() const { return {num < 0 ? -num : num, den}; }
};

// The fraction a zero fraction stands for: zeros / rows, with the zeros found again
// from the real; nullopt when the real is no such quotient.
std::optional<Fraction> countFraction(double real, int32_t rows) {
  // countStats stores 1.0 for a column without rows, so that is the one value accepted here.
  if (rows <= 0) return real == 1.0 ? std::optional<Fraction>(Fraction{1}) : std::nullopt;
  // Rounds to the nearest count, then repeats the division to confirm it. With 3 rows the real 1.0
  // / 3 gives back 1 / 3, while 0.4 rounds to one zero, fails the comparison and gives nullopt.
  const long long zeros = std::llround(real * rows);
  if (static_cast<double>(zeros) / rows != real) return std::nullopt;
  return Fraction{zeros, rows};
}

// vih of the free columns 1..cols-1 in exact arithmetic, by the same formulas as the
// reals, each worked out the first time a choice asks for it: only columns whose real
// scores come within rounding of each other need it, and a whole table of them would
// cost a pass of rational arithmetic over every column pair. Not available when a zero
// fraction is not a quotient of counts.
class ExactScores {
 public:
  // Keeps a reference to an and the pointer to the mask, so both must outlive this object, and the
  // counts must not change once scores are being asked for.
  ExactScores(const Correlation& an, int32_t cols, const std::vector<uint8_t>* freeColumn)
      : an_(an), cols_(cols), free_(freeColumn), zp_(cols), zn_(cols), za_(cols), vih_(cols) {
    const int32_t nAll = an.nPos + an.nNeg;
    for (int32_t c = 0; c < cols && ok_; c++) {
      if (!isFree(freeColumn, c)) continue;
      const auto p = countFraction(an.zeroPos[c], an.nPos);
      // With positivesOnly the negative fractions are not read by corr, so a plain 0 stands in and
      // an old zeroNeg cannot make the scores unavailable.
      const auto n = an.positivesOnly ? std::optional<Fraction>(Fraction{})
                                      : countFraction(an.zeroNeg[c], an.nNeg);
      const auto a = countFraction(an.zeroAll[c], nAll);
      if (!p || !n || !a) {
        ok_ = false;
        break;
      }
      zp_[c] = *p, zn_[c] = *n, za_[c] = *a;
    }
  }
  bool available() const { return ok_; }
  // Call only while available() is true. The returned reference stays valid when another column is
  // worked out, because vih_ is never resized; the comparison of two scores relies on that.
  const Fraction& of(int32_t i) {
    if (!vih_[i]) {
      Fraction sum;
      for (int32_t j = 1; j < cols_; j++)
        if (j != i && isFree(free_, j)) sum = sum + (corr(0, j).abs() - corr(i, j).abs()).abs();
      vih_[i] = sum;
    }
    return *vih_[i];
  }

 private:
  Fraction corr(int32_t i, int32_t j) const {
    const Correlation& an = an_;
    // Starts from the integer counts instead of the stored reals. The caller has already zeroed
    // agreeNeg when positivesOnly is set, so the subtraction is right in both modes.
    Fraction c{static_cast<__int128>(an.agreePos[an.at(i, j)]) - an.agreeNeg[an.at(i, j)]};
    if (an.correction != 1) return c;
    const Fraction one{1}, two{2}, nPos{an.nPos}, nNeg{an.nNeg};
    Fraction expPos, expNeg;
    // Pairs with column 0 use the zero fraction over all rows, for the positive and the negative
    // part alike. With za = 1/4 and nPos = 8 the expected value is (1 - 1/2) * 8 = 4.
    if (i == 0) {
      expPos = (one - two * za_[j]) * nPos;
      if (!an.positivesOnly) expNeg = (one - two * za_[j]) * nNeg;
    } else {
      // Two ordinary columns use the fractions within their class: 1/4 in both with nPos = 8 gives
      // 1/2 * 8 * 1/2 = 2.
      expPos = (one - two * zp_[i]) * nPos * (one - two * zp_[j]);
      if (!an.positivesOnly) expNeg = (one - two * zn_[i]) * nNeg * (one - two * zn_[j]);
    }
    return c - (expPos - expNeg);
  }

  const Correlation& an_;
  int32_t cols_;
  const std::vector<uint8_t>* free_;
  bool ok_ = true;
  std::vector<Fraction> zp_, zn_, za_;
  std::vector<std::optional<Fraction>> vih_;
};
}  // namespace

void countStats(Correlation& an, const BitTable& rows, int32_t nrows, int32_t cols,
                const std::vector<uint8_t>* freeColumn) {
  an.ensureWidth(cols);
  if (freeColumn == nullptr) {
    std::fill(an.agreePos.begin(), an.agreePos.end(), 0);
    std::fill(an.agreeNeg.begin(), an.agreeNeg.end(), 0);
  } else {
    for (int32_t i = 0; i < cols; i++)
      for (int32_t j = 0; j < cols; j++)
        if (isFree(freeColumn, i) && isFree(freeColumn, j))
          an.agreePos[an.at(i, j)] = an.agreeNeg[an.at(i, j)] = 0;
  }
  std::vector<int32_t> countPos(cols, 0), zerosPos(cols, 0), countNeg(cols, 0), zerosNeg(cols, 0),
      countAll(cols, 0), zerosAll(cols, 0);
  an.nPos = an.nNeg = 0;
  std::vector<uint8_t> b(cols);
  for (int32_t r = 0; r < nrows; r++) {
    // Column 0 counts as a constant 1, and the class only decides which matrix a row goes to.
    // Agreement with column 0 is thus ones minus zeros: the bits 1, 1, 0 in three positive rows
    // give agreePos(0, c) = 1.
    for (int32_t c = 0; c < cols; c++) b[c] = c == 0 ? 1 : (rows.at(r, c) != 0 ? 1 : 0);
    const bool positive = rows.at(r, 0) != 0;
    if (positive)
      an.nPos++;
    else
      an.nNeg++;
    std::vector<int32_t>& count = positive ? countPos : countNeg;
    std::vector<int32_t>& zeros = positive ? zerosPos : zerosNeg;
    std::vector<int32_t>& agree = positive ? an.agreePos : an.agreeNeg;
    for (int32_t c = 0; c < cols; c++) {
      if (!isFree(freeColumn, c)) continue;
      count[c]++;
      countAll[c]++;
      if (b[c] == 0) {
        zeros[c]++;
        zerosAll[c]++;
      }
    }
    // Adds 1 for equal and -1 for different bits over both orders of each pair, so the matrices
    // are symmetric and a diagonal entry equals the row count of its class.
    for (int32_t i = 0; i < cols; i++)
      for (int32_t j = 0; j < cols; j++)
        if (isFree(freeColumn, i) && isFree(freeColumn, j))
          agree[an.at(i, j)] += b[i] == b[j] ? 1 : -1;
  }
  for (int32_t c = 0; c < cols; c++) {
    if (!isFree(freeColumn, c)) continue;
    // Without rows of a class the fraction is set to 1.0 to avoid 0 / 0.
    an.zeroPos[c] = countPos[c] == 0 ? 1.0 : static_cast<double>(zerosPos[c]) / countPos[c];
    if (!an.positivesOnly)
      an.zeroNeg[c] = countNeg[c] == 0 ? 1.0 : static_cast<double>(zerosNeg[c]) / countNeg[c];
    an.zeroAll[c] = countAll[c] == 0 ? 1.0 : static_cast<double>(zerosAll[c]) / countAll[c];
  }
}

void scoreColumns(Correlation& an, int32_t cols, std::span<const int32_t> iVER,
                  const std::vector<uint8_t>* freeColumn) {
  an.ensureWidth(cols);
  const bool whole = freeColumn == nullptr;
  auto pair = [&](int32_t i, int32_t j) { return isFree(freeColumn, i) && isFree(freeColumn, j); };
  // Clearing the negative agreements first makes corr below the positive agreement alone, and lets
  // the exact scores read the same zeros.
  if (an.positivesOnly) {
    if (whole) std::fill(an.agreeNeg.begin(), an.agreeNeg.end(), 0);
    for (int32_t i = 0; i < cols; i++)
      for (int32_t j = 0; j < cols; j++)
        if (pair(i, j)) an.agreeNeg[an.at(i, j)] = 0;
  }
  if (whole) {
    std::fill(an.expPos.begin(), an.expPos.end(), 0.0);
    std::fill(an.expNeg.begin(), an.expNeg.end(), 0.0);
  }
  for (int32_t i = 0; i < cols; i++)
    for (int32_t j = 0; j < cols; j++)
      if (pair(i, j)) {
        an.corr[an.at(i, j)] = static_cast<double>(an.agreePos[an.at(i, j)]) -
                               static_cast<double>(an.agreeNeg[an.at(i, j)]);
        an.expPos[an.at(i, j)] = 0.0;
        an.expNeg[an.at(i, j)] = 0.0;
      }
  // Starts at 1 because the pairs with column 0 take their expectation from zeroAll in the next
  // loop, which also mirrors it to (j, 0).
  for (int32_t i = 1; i < cols; i++)
    for (int32_t j = 1; j < cols; j++)
      if (pair(i, j)) {
        an.expPos[an.at(i, j)] = (1 - 2 * an.zeroPos[i]) * an.nPos * (1 - 2 * an.zeroPos[j]);
        if (an.positivesOnly)
          an.expNeg[an.at(i, j)] = 0;
        else
          an.expNeg[an.at(i, j)] = (1 - 2 * an.zeroNeg[i]) * an.nNeg * (1 - 2 * an.zeroNeg[j]);
      }
  for (int32_t j = 1; j < cols; j++)
    if (pair(0, j)) {
      an.expPos[an.at(0, j)] = (1 - 2 * an.zeroAll[j]) * an.nPos;
      an.expPos[an.at(j, 0)] = an.expPos[an.at(0, j)];
      if (an.positivesOnly)
        an.expNeg[an.at(0, j)] = 0;
      else
        an.expNeg[an.at(0, j)] = (1 - 2 * an.zeroAll[j]) * an.nNeg;
      an.expNeg[an.at(j, 0)] = an.expNeg[an.at(0, j)];
    }
  // Any correction other than 1 leaves the plain difference of the agreements; the expected values
  // are stored all the same.
  if (an.correction == 1)
    for (int32_t i = 0; i < cols; i++)
      for (int32_t j = 0; j < cols; j++)
        if (pair(i, j)) an.corr[an.at(i, j)] -= an.expPos[an.at(i, j)] - an.expNeg[an.at(i, j)];
  for (int32_t i = 0; i < cols; i++)
    for (int32_t j = 0; j < cols; j++)
      if (pair(i, j)) an.absCorr[an.at(i, j)] = std::fabs(an.corr[an.at(i, j)]);
  for (int32_t i = 0; i < cols; i++)
    if (isFree(freeColumn, i)) {
      an.corr[an.at(i, i)] = 0;
      an.absCorr[an.at(i, i)] = 0;
    }
  // A score sums how far column i's absolute correlations lie from those of column 0, so a small
  // one means that i relates to the others much as the class does. Distances 5 against 4 and 3
  // against 3 give 1 + 0 = 1. vih[0] is not written.
  for (int32_t i = 1; i < cols; i++) {
    if (!isFree(freeColumn, i)) continue;
    an.vih[i] = 0;
    for (int32_t j = 1; j < cols; j++)
      if (j != i && isFree(freeColumn, j))
        an.vih[i] += std::fabs(an.absCorr[an.at(0, j)] - an.absCorr[an.at(i, j)]);
  }
  // The choices compare the scores as exact fractions, the formulas above evaluated in
  // rational arithmetic from the integer counts behind the zero fractions. Scores apart by
  // more than any rounding are ordered by their reals, which the exact values then agree
  // with.
  ExactScores exact(an, cols, freeColumn);
  auto smaller = [&](int32_t i, int32_t best, double bestReal) {
    // The band grows with the score: around 50 it is 0.000005. Only scores closer than this go to
    // the exact comparison.
    const double tolerance = 1e-7 * std::max(1.0, std::fabs(bestReal));
    // With no pick yet there is no exact score to compare with, so the first candidate is measured
    // against the start value by its real.
    if (best == 0 || !exact.available() || std::fabs(an.vih[i] - bestReal) > tolerance)
      return an.vih[i] < bestReal;
    return exact.of(i) < exact.of(best);
  };
  // Candidates come in rising order and must be strictly smaller to win, so the lowest column
  // number keeps a tie. The result is 0 when no column qualifies.
  auto search = [&](auto qualifies) {
    double bestReal = 2147483647.0;
    int32_t pick = 0;
    for (int32_t i = 1; i < cols; i++)
      if (isFree(freeColumn, i) && qualifies(i) && smaller(i, pick, bestReal)) {
        bestReal = an.vih[i];
        pick = i;
      }
    return pick;
  };
  // Columns past the end of iVER count as 0.
  auto iv = [&](int32_t i) { return static_cast<size_t>(i) < iVER.size() ? iVER[i] : 0; };
  // The order matters, as each later search excludes the earlier picks. The first one ignores the
  // iVER limit.
  an.Nvih = search([](int32_t) { return true; });
  an.Nvih2 = search([&](int32_t i) { return iv(i) > an.GGG3 && i != an.Nvih; });
  an.Nvih3 = search([&](int32_t i) { return iv(i) > an.GGG3 && i != an.Nvih && i != an.Nvih2; });
}

void analyze(Correlation& an, const BitTable& dt, std::span<const int32_t> iVER) {
  ref::countStats(an, dt, dt.usedRows(), dt.usedCols());
  ref::scoreColumns(an, dt.usedCols(), iVER);
}

ChartSeries decodeTree(const BitTable& dt, Correlation& an, std::span<const int32_t> iVER,
                       int32_t NLEV, HeapTree& tree, TreeDecoding& dec) {
  ChartSeries rootChart;
  // With the limit at -1 a column whose iVER entry is 0 or missing still qualifies for the second
  // and third pick.
  an.GGG3 = -1;
  const int32_t cols = dt.usedCols();
  const int32_t nrows = dt.usedRows();
  an.ensureWidth(cols);
  dec.ensureColumns(cols);
  BitTable copy;
  // Room for all rows is enough for each node, so the one table is reused. Rows past nodeCount[n]
  // may be left from an earlier node, which is why the row count is passed on explicitly.
  copy.reserve(nrows, cols);

  tree[0] = node::kPending;
  // State 2 marks a column still free; 0 or 1 is the value the path to the node has fixed.
  for (int32_t c = 0; c < cols; c++) dec.state(0, c) = 2;
  dec.nodeCount[0] = 0;
  // At most nine levels are split. The last node is then 510 and its right child 1022, so tree and
  // dec need 1023 slots.
  const int32_t levels = std::clamp(NLEV, 0, 9);
  for (int32_t L = 0; L < levels; L++) {
    for (int32_t n = (1 << L) - 1; n <= (1 << (L + 1)) - 2; n++) {
      // Under a leaf or an empty slot both children are cleared, so the next level passes over
      // them in turn and old contents of tree do not survive there.
      if (tree[n] == 0 || tree[n] == 10000 || tree[n] == -10000) {
        tree[2 * n + 1] = 0;
        tree[2 * n + 2] = 0;
        continue;
      }
      dec.nodeCount[n] = 0;
      int32_t pos = 0, neg = 0;
      for (int32_t r = 0; r < nrows; r++) {
        bool reaches = true;
        for (int32_t c = 1; c < cols; c++) {
          const uint8_t s = dec.state(n, c);
          if (s != 2 && s != (dt.at(r, c) != 0 ? 1 : 0)) reaches = false;
        }
        if (!reaches) continue;
        for (int32_t c = 0; c < cols; c++) copy.at(dec.nodeCount[n], c) = dt.at(r, c);
        dec.nodeCount[n]++;
        if (dt.at(r, 0) == 0)
          neg++;
        else
          pos++;
      }
      // The order decides a node that no row reaches: both tests hold and the second leaves
      // -10000.
      if (neg == 0) tree[n] = 10000;
      if (pos == 0) tree[n] = -10000;
      if (neg == 0 || pos == 0) {
        tree[2 * n + 1] = 0;
        tree[2 * n + 2] = 0;
        continue;
      }
      for (int32_t c = 0; c < cols; c++) dec.freeColumn[c] = dec.state(n, c) == 2 ? 1 : 0;
      ref::countStats(an, copy, dec.nodeCount[n], cols, &dec.freeColumn);
      ref::scoreColumns(an, cols, iVER, &dec.freeColumn);
      const int32_t split = an.Nvih;
      tree[n] = static_cast<int16_t>(split);
      // 11111 is neither 0 nor a leaf code, so the next level takes the children up.
      tree[2 * n + 1] = 11111;
      tree[2 * n + 2] = 11111;
      for (int32_t c = 0; c < dec.colStride; c++) {
        dec.state(2 * n + 1, c) = dec.state(n, c);
        dec.state(2 * n + 2, c) = dec.state(n, c);
      }
      // The left child keeps the rows with a 0 in the split column, the right one those with a 1.
      // Fixing the state also takes the column out of the mask for all descendants.
      dec.state(2 * n + 1, split) = 0;
      dec.state(2 * n + 2, split) = 1;
      // Taken right after the root is scored, because the following nodes overwrite an.vih. The
      // bars start at column 0.
      if (n == 0)
        for (int32_t c = 0; c < cols; c++) rootChart.add(an.vih[c], colors::green);
    }
  }
  return rootChart;
}

}  // namespace wb::ref
