#include "trees/tree_growing.h"

#include <algorithm>
#include <cmath>

#include "bittable/packed_columns.h"

namespace wb {

namespace {

// Work arrays of one node's analysis, indexed by the node's free columns in order.
struct NodeScratch {
  PackedColumns packed;
  std::vector<int32_t> agreePos, agreeNeg;  // free x free
  std::vector<double> xPos, uPos, xNeg, uNeg, absCorr0, vih;
};

// vih of the free feature columns [k0, F) into s.vih, for the flags as template
// arguments. Row j of the symmetric counts is read along i, so each vih[i] still sums
// its terms in increasing j, with the same operations as scoreColumns performs on the
// full matrices: corr = agreePos - agreeNeg, minus (expPos - expNeg) when correcting,
// |.|, then |absCorr[0][j] - absCorr[i][j]|.
template <bool kCorrect, bool kPosOnly>
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) void nodeScores(
    NodeScratch& s, int32_t F, int32_t k0) {
  double* __restrict vih = s.vih.data();
  const double* __restrict uPos = s.uPos.data();
  const double* __restrict uNeg = s.uNeg.data();
  for (int32_t i = k0; i < F; i++) vih[i] = 0.0;
  for (int32_t j = k0; j < F; j++) {
    const int32_t* __restrict rowPos = s.agreePos.data() + static_cast<size_t>(j) * F;
    const int32_t* __restrict rowNeg = s.agreeNeg.data() + static_cast<size_t>(j) * F;
    const double xPj = s.xPos[j], xNj = s.xNeg[j], a0 = s.absCorr0[j];
    auto term = [&](int32_t i) {
      double c = static_cast<double>(rowPos[i]) - (kPosOnly ? 0.0 : static_cast<double>(rowNeg[i]));
      if (kCorrect) c -= uPos[i] * xPj - uNeg[i] * xNj;
      return std::fabs(a0 - std::fabs(c));
    };
    for (int32_t i = k0; i < j; i++) vih[i] += term(i);
    for (int32_t i = j + 1; i < F; i++) vih[i] += term(i);
  }
}

// The correlation analysis of one node's rows restricted to its free columns; writes
// the per-column results into an and returns Nvih.
int32_t analyzeNode(const BitTable& dt, std::span<const int32_t> rows,
                    std::span<const int32_t> freeCols, Correlation& an,
                    std::span<const int32_t> iVER, NodeScratch& s) {
  const int32_t F = static_cast<int32_t>(freeCols.size());
  packColumns(dt, rows, freeCols, s.packed);
  s.agreePos.resize(static_cast<size_t>(F) * F);
  s.agreeNeg.resize(static_cast<size_t>(F) * F);
  agreementMatrices(s.packed, s.agreePos.data(), s.agreeNeg.data(), F);
  storeCounts(an, s.packed);

  const bool posOnly = an.positivesOnly != 0;
  const bool correct = an.correction == 1;
  const int32_t k0 = F > 0 && freeCols[0] == 0 ? 1 : 0;
  for (auto* v : {&s.xPos, &s.uPos, &s.xNeg, &s.uNeg, &s.absCorr0, &s.vih}) v->assign(F, 0.0);
  for (int32_t f = k0; f < F; f++) {
    const int32_t c = freeCols[f];
    s.xPos[f] = 1 - 2 * an.zeroPos[c];
    s.uPos[f] = s.xPos[f] * an.nPos;
    if (!posOnly) {
      s.xNeg[f] = 1 - 2 * an.zeroNeg[c];
      s.uNeg[f] = s.xNeg[f] * an.nNeg;
    }
    if (k0 == 1) {
      double c0 =
          static_cast<double>(s.agreePos[f]) - (posOnly ? 0.0 : static_cast<double>(s.agreeNeg[f]));
      if (correct) {
        const double ep = (1 - 2 * an.zeroAll[c]) * an.nPos;
        const double en = posOnly ? 0.0 : (1 - 2 * an.zeroAll[c]) * an.nNeg;
        c0 -= ep - en;
      }
      s.absCorr0[f] = std::fabs(c0);
    } else {
      s.absCorr0[f] = an.absCorr[an.at(0, c)];  // column 0 constrained: its row as it stands
    }
  }
  if (correct) {
    posOnly ? nodeScores<true, true>(s, F, k0) : nodeScores<true, false>(s, F, k0);
  } else {
    posOnly ? nodeScores<false, true>(s, F, k0) : nodeScores<false, false>(s, F, k0);
  }
  for (int32_t f = k0; f < F; f++) an.vih[freeCols[f]] = s.vih[f];
  pickBest(an, freeCols, iVER);
  return an.Nvih;
}

bool closed(int16_t code) { return code == node::kNone || code == node::kYes || code == node::kNo; }

}  // namespace

void TreeDecoding::ensureColumns(int32_t cols) {
  const int32_t stride = std::clamp(cols, BitTable::RAZMAX, BitTable::kMaxCols);
  if (static_cast<int32_t>(freeColumn.size()) < stride) freeColumn.resize(stride, 0);
  if (stride == colStride) return;
  std::vector<uint8_t> relaid(static_cast<size_t>(NBRANC) * stride, 0);
  const int32_t keep = std::min(stride, colStride);
  for (int32_t n = 0; n < NBRANC; n++)
    std::copy_n(colState.begin() + static_cast<size_t>(n) * colStride, keep,
                relaid.begin() + static_cast<size_t>(n) * stride);
  colState.swap(relaid);
  colStride = stride;
}

int32_t decodeLevels(int32_t NLEV) { return std::clamp(NLEV, 0, TreeDecoding::kMaxLevels); }

std::span<uint8_t> colStateBytes(TreeDecoding& dec) {
  return {dec.colState.data() + TreeDecoding::kStateOffset, TreeDecoding::kStateBytes};
}

std::span<const uint8_t> colStateBytes(const TreeDecoding& dec) {
  return {dec.colState.data() + TreeDecoding::kStateOffset, TreeDecoding::kStateBytes};
}

DecodeView decodeTree(const BitTable& dt, Correlation& an, std::span<const int32_t> iVER,
                      int32_t NLEV, HeapTree& tree, TreeDecoding& dec) {
  DecodeView view;
  an.GGG3 = -1;
  const int32_t cols = dt.usedCols();
  const int32_t nrows = dt.usedRows();
  an.ensureWidth(cols);
  dec.ensureColumns(cols);

  tree[0] = node::kPending;
  for (int32_t c = 0; c < cols; c++) dec.state(0, c) = 2;
  dec.nodeCount[0] = 0;
  view.xLabels.fill("x");

  // Rows of the nodes of the current level: a node's rows are its parent's rows with
  // the split column's bit; both children of a column-0 split share their parent's.
  std::vector<std::vector<int32_t>> lists(1), nextLists;
  std::array<int32_t, NBRANC> listOf;
  listOf.fill(-1);
  lists[0].resize(nrows);
  for (int32_t r = 0; r < nrows; r++) lists[0][r] = r;
  listOf[0] = 0;

  NodeScratch scratch;
  std::vector<int32_t> freeCols;
  const int32_t levels = decodeLevels(NLEV);
  for (int32_t L = 0; L < levels; L++) {
    nextLists.clear();
    const int32_t first = (1 << L) - 1, last = (1 << (L + 1)) - 2;
    for (int32_t n = first; n <= last; n++) {
      const int32_t zero = 2 * n + 1, one = 2 * n + 2;
      if (closed(tree[n])) {
        tree[zero] = tree[one] = node::kNone;
        continue;
      }
      static const std::vector<int32_t> kNoRows;
      const std::vector<int32_t>& rows = listOf[n] >= 0 ? lists[listOf[n]] : kNoRows;
      dec.nodeCount[n] = static_cast<int32_t>(rows.size());
      int32_t pos = 0;
      for (int32_t r : rows) pos += dt.at(r, 0) != 0;
      const int32_t neg = static_cast<int32_t>(rows.size()) - pos;

      if (neg == 0 || pos == 0) {
        if (neg == 0) tree[n] = node::kYes;
        if (pos == 0) tree[n] = node::kNo;
        tree[zero] = tree[one] = node::kNone;
      } else {
        freeCols.clear();
        for (int32_t c = 0; c < cols; c++) {
          dec.freeColumn[c] = dec.state(n, c) == 2 ? 1 : 0;
          if (dec.freeColumn[c]) freeCols.push_back(c);
        }
        const int32_t split = analyzeNode(dt, rows, freeCols, an, iVER, scratch);
        view.Label8 = "aaa";
        tree[n] = static_cast<int16_t>(split);
        tree[zero] = tree[one] = node::kPending;
        std::copy_n(dec.colState.begin() + static_cast<size_t>(n) * dec.colStride, dec.colStride,
                    dec.colState.begin() + static_cast<size_t>(zero) * dec.colStride);
        std::copy_n(dec.colState.begin() + static_cast<size_t>(n) * dec.colStride, dec.colStride,
                    dec.colState.begin() + static_cast<size_t>(one) * dec.colStride);
        dec.state(zero, split) = 0;
        dec.state(one, split) = 1;
        if (split == 0) {
          listOf[zero] = listOf[one] = static_cast<int32_t>(nextLists.size());
          nextLists.push_back(rows);
        } else {
          std::vector<int32_t> rows0, rows1;
          for (int32_t r : rows) (dt.at(r, split) != 0 ? rows1 : rows0).push_back(r);
          listOf[zero] = static_cast<int32_t>(nextLists.size());
          nextLists.push_back(std::move(rows0));
          listOf[one] = static_cast<int32_t>(nextLists.size());
          nextLists.push_back(std::move(rows1));
        }
        if (n == 0) {
          view.rootSplit = true;
          for (int32_t c = 0; c < cols; c++) view.rootChart.add(an.vih[c], colors::green);
        }
      }
      view.statusNode = n;
    }
    lists.swap(nextLists);
  }

  view.Label9 = std::to_string((1 << levels) - 1);
  const int32_t shown[6] = {1, 2, 3, 2, 3, 4};
  for (int k = 0; k < 6; k++) view.stateLabels[k] = std::to_string(dec.state(0, shown[k]));
  return view;
}

}  // namespace wb
