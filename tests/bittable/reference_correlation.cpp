/*
 * Scores table columns by how closely their agreement pattern follows that of column 0, and grows
 * a decision tree from those scores. countStats turns rows into signed agreement counts and zero
 * shares; scoreColumns turns these into correlations, a distance per column and up to three picks.
 * Both work on the same Correlation, so counting must come before scoring. analyze runs the pair
 * over a whole table, while decodeTree runs it at each node it has to split, with a mask that
 * leaves out columns fixed higher on the path.
 */
#include "reference_correlation.h"

#include <algorithm>
#include <cmath>

namespace wb::ref {

namespace {
bool isFree(const std::vector<uint8_t>* freeColumn, int32_t c) {
  return freeColumn == nullptr || (*freeColumn)[c] != 0;
}
}  // namespace

void countStats(Correlation& an, const BitTable& rows, int32_t nrows, int32_t cols,
                const std::vector<uint8_t>* freeColumn) {
  an.ensureWidth(cols);
  if (freeColumn == nullptr) {
    std::fill(an.agreePos.begin(), an.agreePos.end(), 0);
    std::fill(an.agreeNeg.begin(), an.agreeNeg.end(), 0);
  } else {
    // Cells that touch a masked-out column keep whatever an earlier call left there, and
    // scoreColumns skips the same cells.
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
    // Column 0 is taken as constant 1, so agree(0, j) is the ones minus the zeros of column j
    // within a class: three ones and one zero give 2.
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
    for (int32_t i = 0; i < cols; i++)
      for (int32_t j = 0; j < cols; j++)
        if (isFree(freeColumn, i) && isFree(freeColumn, j))
          agree[an.at(i, j)] += b[i] == b[j] ? 1 : -1;
  }
  for (int32_t c = 0; c < cols; c++) {
    if (!isFree(freeColumn, c)) continue;
    // A class without rows gets share 1.0 instead of a division by zero; the expectation built
    // from it is still 0, because nPos is 0 too.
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
  // countStats counts the negative rows even in this mode, so they are cleared here or they would
  // still be subtracted from corr.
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
  for (int32_t i = 1; i < cols; i++)
    for (int32_t j = 1; j < cols; j++)
      if (pair(i, j)) {
        // 1 - 2 * zero is the mean of a column coded +1 and -1, so this is the agreement expected
        // of two independent columns: 10 rows with zero shares 0.2 and 0.4 give 0.6 * 10 * 0.2 =
        // 1.2.
        an.expPos[an.at(i, j)] = (1 - 2 * an.zeroPos[i]) * an.nPos * (1 - 2 * an.zeroPos[j]);
        if (an.positivesOnly)
          an.expNeg[an.at(i, j)] = 0;
        else
          an.expNeg[an.at(i, j)] = (1 - 2 * an.zeroNeg[i]) * an.nNeg * (1 - 2 * an.zeroNeg[j]);
      }
  for (int32_t j = 1; j < cols; j++)
    if (pair(0, j)) {
      // Column 0 counts as constant 1 and adds no factor of its own; the share over both classes
      // is used, so both expectations rest on the same column mean.
      an.expPos[an.at(0, j)] = (1 - 2 * an.zeroAll[j]) * an.nPos;
      an.expPos[an.at(j, 0)] = an.expPos[an.at(0, j)];
      if (an.positivesOnly)
        an.expNeg[an.at(0, j)] = 0;
      else
        an.expNeg[an.at(0, j)] = (1 - 2 * an.zeroAll[j]) * an.nNeg;
      an.expNeg[an.at(j, 0)] = an.expNeg[an.at(0, j)];
    }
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
  // Distance between the class's row of absCorr and column i's, without j == i: rows (4, 1) and
  // (3, 5) give 1 + 4 = 5.
  for (int32_t i = 1; i < cols; i++) {
    if (!isFree(freeColumn, i)) continue;
    an.vih[i] = 0;
    for (int32_t j = 1; j < cols; j++)
      if (j != i && isFree(freeColumn, j))
        an.vih[i] += std::fabs(an.absCorr[an.at(0, j)] - an.absCorr[an.at(i, j)]);
  }
  // The strict comparison gives a tie to the lower index, and an infinite or NaN distance is never
  // picked, which leaves 0.
  double best = 2147483647.0;
  an.Nvih = 0;
  for (int32_t i = 1; i < cols; i++)
    if (isFree(freeColumn, i) && an.vih[i] < best) {
      best = an.vih[i];
      an.Nvih = i;
    }
  // Columns past the end of iVER count as 0, which passes the test only while GGG3 is negative;
  // the first pick above ignores iVER.
  auto iv = [&](int32_t i) { return static_cast<size_t>(i) < iVER.size() ? iVER[i] : 0; };
  best = 2147483647.0;
  an.Nvih2 = 0;
  for (int32_t i = 1; i < cols; i++)
    if (isFree(freeColumn, i) && iv(i) > an.GGG3 && i != an.Nvih && an.vih[i] < best) {
      best = an.vih[i];
      an.Nvih2 = i;
    }
  best = 2147483647.0;
  an.Nvih3 = 0;
  for (int32_t i = 1; i < cols; i++)
    if (isFree(freeColumn, i) && iv(i) > an.GGG3 && i != an.Nvih && i != an.Nvih2 &&
        an.vih[i] < best) {
      best = an.vih[i];
      an.Nvih3 = i;
    }
}

void analyze(Correlation& an, const BitTable& dt, std::span<const int32_t> iVER) {
  ref::countStats(an, dt, dt.usedRows(), dt.usedCols());
  ref::scoreColumns(an, dt.usedCols(), iVER);
}

ChartSeries decodeTree(const BitTable& dt, Correlation& an, std::span<const int32_t> iVER,
                       int32_t NLEV, HeapTree& tree, TreeDecoding& dec) {
  ChartSeries rootChart;
  an.GGG3 = -1;
  const int32_t cols = dt.usedCols();
  const int32_t nrows = dt.usedRows();
  an.ensureWidth(cols);
  dec.ensureColumns(cols);
  // One working table serves all nodes, and rows past the current nodeCount are left over from
  // earlier ones, so the row count is passed explicitly.
  BitTable copy;
  copy.reserve(nrows, cols);

  tree[0] = node::kPending;
  // State 2 means the column is still free on the path; 0 or 1 is the value a split above demands.
  for (int32_t c = 0; c < cols; c++) dec.state(0, c) = 2;
  dec.nodeCount[0] = 0;
  const int32_t levels = std::clamp(NLEV, 0, 9);
  for (int32_t L = 0; L < levels; L++) {
    // Level L holds nodes 2^L - 1 to 2^(L+1) - 2, so level 2 is nodes 3 to 6; at most nine levels
    // put the last child at 1022.
    for (int32_t n = (1 << L) - 1; n <= (1 << (L + 1)) - 2; n++) {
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
      if (neg == 0) tree[n] = 10000;
      // A node that no row reaches has both counts zero, so this second assignment wins and it
      // becomes -10000.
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
      tree[2 * n + 1] = 11111;
      tree[2 * n + 2] = 11111;
      for (int32_t c = 0; c < dec.colStride; c++) {
        dec.state(2 * n + 1, c) = dec.state(n, c);
        dec.state(2 * n + 2, c) = dec.state(n, c);
      }
      // Both children inherit the whole path and differ only here: rows with 0 in the split column
      // go to 2n + 1, the others to 2n + 2.
      dec.state(2 * n + 1, split) = 0;
      dec.state(2 * n + 2, split) = 1;
      // The chart has to be taken now, because the next split node overwrites vih.
      if (n == 0)
        for (int32_t c = 0; c < cols; c++) rootChart.add(an.vih[c], colors::green);
    }
  }
  return rootChart;
}

}  // namespace wb::ref
