#include "trees/tree_growing.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "bittable/exact_scores.h"
#include "bittable/packed_columns.h"
#include "core/parallel.h"
#include "core/text.h"

namespace wb {

namespace {

// Work arrays of one node's analysis, indexed by the node's free columns in order.
struct NodeScratch {
  PackedColumns packed;
  std::vector<int32_t> agreePos, agreeNeg;  // free x free
  std::vector<double> xPos, uPos, xNeg, uNeg, absCorr0, vih;
  std::vector<uint64_t>
      byWord;                 // the packed words word by word: word w of column f at w * lanes + f
  std::vector<int32_t> diff;  // agreePos - agreeNeg, lanes x lanes
};

// What one node's analysis leaves in the analysis state, by free column: written there
// node after node in the order of the tree, as if the nodes had been analysed in turn.
struct NodeResult {
  int32_t nPos = 0, nNeg = 0;
  std::vector<double> zeroPos, zeroNeg, zeroAll, vih;
  int32_t Nvih = 0, Nvih2 = 0, Nvih3 = 0;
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

bool hasFusedScores() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512vpopcntdq");
  }();
  return has;
}

// The scores of a node in vector form: sixteen columns i side by side (two registers of
// eight), j running over all columns for them, so that each vih[i] sums its terms in
// increasing j; each term formed as nodeScores forms it. The count difference
// agreePos - agreeNeg of (i, j) is an integer, so it converts exactly: it comes from the
// packed bits (a node with few rows: popcounts of the words of column j against those of
// the sixteen columns, which a word-major copy holds side by side) or from a matrix of
// the differences made beforehand (a node with many rows, whose pairs are counted once).
struct VectorNode {
  const PackedColumns* packed;
  const uint64_t* byWord;  // word w of column f at w * lanes + f (bits source)
  const int32_t* diff;     // difference of (i, j) at j * lanes + i (matrix source)
  const double *xPos, *uPos, *xNeg, *uNeg, *absCorr0;
  double* vih;
  int32_t F, k0, lanes;
  bool correct, posOnly;
};

// kPw, kNw: the positive and negative words of a column when known at compile time
// (-1: from the node; kNw 0 with the positives-only flag); kDiff: from the matrix.
template <int kPw, int kNw, bool kDiff, bool kCorrect>
__attribute__((target("avx512f,avx512dq,avx512vpopcntdq"), always_inline)) inline __m512d
vectorTerm(const VectorNode& in, int32_t lane0, int32_t j, __m512d uP, __m512d uN, __m512i K) {
  __m512d c;
  if constexpr (!kDiff) {
    const PackedColumns& p = *in.packed;
    const int32_t pw = kPw >= 0 ? kPw : p.posWords;
    const int32_t nw = kNw >= 0 ? kNw : (in.posOnly ? 0 : p.negWords);
    const uint64_t* cj = p.column(j);
    const uint64_t* at = in.byWord + lane0;
    __m512i popPos = _mm512_setzero_si512(), popNeg = _mm512_setzero_si512();
    for (int32_t w = 0; w < pw; w++)
      popPos = _mm512_add_epi64(
          popPos, _mm512_popcnt_epi64(_mm512_xor_si512(_mm512_loadu_si512(at + w * in.lanes),
                                                       _mm512_set1_epi64(cj[w]))));
    for (int32_t w = pw; w < pw + nw; w++)
      popNeg = _mm512_add_epi64(
          popNeg, _mm512_popcnt_epi64(_mm512_xor_si512(_mm512_loadu_si512(at + w * in.lanes),
                                                       _mm512_set1_epi64(cj[w]))));
    // agreePos - agreeNeg = (nPos - 2 popPos) - (nNeg - 2 popNeg)
    const __m512i d = _mm512_sub_epi64(popPos, popNeg);
    c = _mm512_cvtepi64_pd(_mm512_sub_epi64(K, _mm512_add_epi64(d, d)));
  } else {
    c = _mm512_maskz_cvtepi32_pd(0xFF, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(
                                           in.diff + static_cast<size_t>(j) * in.lanes + lane0)));
  }
  if constexpr (kCorrect)
    c = _mm512_sub_pd(c, _mm512_sub_pd(_mm512_mul_pd(uP, _mm512_set1_pd(in.xPos[j])),
                                       _mm512_mul_pd(uN, _mm512_set1_pd(in.xNeg[j]))));
  const __m512d signBit = _mm512_set1_pd(-0.0);
  return _mm512_andnot_pd(
      signBit, _mm512_sub_pd(_mm512_set1_pd(in.absCorr0[j]), _mm512_andnot_pd(signBit, c)));
}

template <int kPw, int kNw, bool kDiff, bool kCorrect>
__attribute__((target("avx512f,avx512dq,avx512vpopcntdq"))) void vectorScores(const VectorNode& in,
                                                                              int32_t pair) {
  const PackedColumns& p = *in.packed;
  const __m512i K = _mm512_set1_epi64(in.posOnly ? p.nPos : p.nPos - p.nNeg);
  // Lanes of the feature columns [k0, F).
  auto lanesOf = [&](int32_t first) {
    __mmask8 use = 0xFF;
    if (first < in.k0) use &= static_cast<__mmask8>(0xFF << std::min(8, in.k0 - first));
    if (first + 8 > in.F)
      use &= static_cast<__mmask8>(first >= in.F ? 0 : 0xFF >> (first + 8 - in.F));
    return use;
  };
  const int32_t lane0 = 16 * pair, lane1 = lane0 + 8;
  const __mmask8 use0 = lanesOf(lane0), use1 = lanesOf(lane1);
  const __m512d uP0 = _mm512_loadu_pd(in.uPos + lane0), uN0 = _mm512_loadu_pd(in.uNeg + lane0);
  const __m512d uP1 = _mm512_loadu_pd(in.uPos + lane1), uN1 = _mm512_loadu_pd(in.uNeg + lane1);
  __m512d v0 = _mm512_setzero_pd(), v1 = _mm512_setzero_pd();
#define WB_STEP(j, m0, m1)                                                               \
  do {                                                                                   \
    const __m512d t0 = vectorTerm<kPw, kNw, kDiff, kCorrect>(in, lane0, j, uP0, uN0, K); \
    const __m512d t1 = vectorTerm<kPw, kNw, kDiff, kCorrect>(in, lane1, j, uP1, uN1, K); \
    v0 = _mm512_mask_add_pd(v0, m0, v0, t0);                                             \
    v1 = _mm512_mask_add_pd(v1, m1, v1, t1);                                             \
  } while (0)
  // Column j's own lane takes no term: the j of these sixteen lanes apart.
  const int32_t mid0 = std::max(in.k0, lane0), mid1 = std::min(in.F, lane0 + 16);
  for (int32_t j = in.k0; j < std::min(mid0, in.F); j++) WB_STEP(j, use0, use1);
  for (int32_t j = mid0; j < mid1; j++) {
    const __mmask8 skip0 = j < lane1 ? static_cast<__mmask8>(1u << (j - lane0)) : 0;
    const __mmask8 skip1 = j >= lane1 ? static_cast<__mmask8>(1u << (j - lane1)) : 0;
    WB_STEP(j, use0 & ~skip0, use1 & ~skip1);
  }
  for (int32_t j = std::max(mid1, in.k0); j < in.F; j++) WB_STEP(j, use0, use1);
#undef WB_STEP
  _mm512_storeu_pd(in.vih + lane0, v0);
  _mm512_storeu_pd(in.vih + lane1, v1);
}

using PairScores = void (*)(const VectorNode&, int32_t);

// The kernel for a node: word counts of up to four each compiled in.
PairScores pairScoresFor(const VectorNode& in, bool fromDiff) {
  if (fromDiff)
    return in.correct ? &vectorScores<-1, -1, true, true> : &vectorScores<-1, -1, true, false>;
  const PackedColumns& p = *in.packed;
  const int nw = in.posOnly ? 0 : p.negWords;
  static constexpr PairScores kTable[5][5][2] = {
#define WB_ROW(pw)                                                                 \
  {                                                                                \
    {&vectorScores<pw, 0, false, false>, &vectorScores<pw, 0, false, true>},       \
        {&vectorScores<pw, 1, false, false>, &vectorScores<pw, 1, false, true>},   \
        {&vectorScores<pw, 2, false, false>, &vectorScores<pw, 2, false, true>},   \
        {&vectorScores<pw, 3, false, false>, &vectorScores<pw, 3, false, true>}, { \
      &vectorScores<pw, 4, false, false>, &vectorScores<pw, 4, false, true>        \
    }                                                                              \
  }
      WB_ROW(0), WB_ROW(1), WB_ROW(2), WB_ROW(3), WB_ROW(4)
#undef WB_ROW
  };
  if (p.posWords <= 4 && nw <= 4) return kTable[p.posWords][nw][in.correct ? 1 : 0];
  return in.correct ? &vectorScores<-1, -1, false, true> : &vectorScores<-1, -1, false, false>;
}

// agreePos - agreeNeg of every pair of packed columns (agreePos alone with the
// positives-only flag) into diff[j * lanes + i], each unordered pair counted once.
__attribute__((target("avx512f,avx512vpopcntdq"))) void countDifferences(const PackedColumns& p,
                                                                         bool posOnly,
                                                                         int32_t lanes,
                                                                         int32_t* diff) {
  const int32_t k = static_cast<int32_t>(p.columns.size());
  // popPos - popNeg of each pair: agreePos - agreeNeg = K - 2 (popPos - popNeg).
  const int32_t K = posOnly ? p.nPos : p.nPos - p.nNeg;
  forEachBlockPair(
      p, workerThreads(),
      [&](const uint64_t* const* ca, const uint64_t* const* cb, int32_t A, int32_t B) {
        int64_t pop[16];
        xorCountDifferences4x4(ca, cb, p.posWords, posOnly ? p.posWords : p.stride, pop);
        for (int i = 0; i < 4; i++)
          for (int j = 0; j < 4; j++) {
            const int32_t a = 4 * A + i, b = 4 * B + j;
            if (a >= k || b >= k || a > b) continue;
            diff[static_cast<size_t>(a) * lanes + b] = diff[static_cast<size_t>(b) * lanes + a] =
                K - 2 * static_cast<int32_t>(pop[4 * i + j]);
          }
      });
}

// The correlation analysis of one node's rows restricted to its free columns (the flags
// and absCorr[0] as they stand in an, which this does not change).
void analyzeNode(const BitTable& dt, std::span<const int32_t> rows,
                 std::span<const int32_t> freeCols, const Correlation& an,
                 std::span<const int32_t> iVER, NodeScratch& s, NodeResult& out, bool vector) {
  const int32_t F = static_cast<int32_t>(freeCols.size());
  packColumns(dt, rows, freeCols, s.packed, vector);
  const PackedColumns& p = s.packed;
  const bool posOnly = an.positivesOnly != 0;
  const bool correct = an.correction == 1;

  out.nPos = p.nPos;
  out.nNeg = p.nNeg;
  for (auto* v : {&out.zeroPos, &out.zeroNeg, &out.zeroAll, &out.vih}) v->resize(F);
  const int32_t nAll = p.nPos + p.nNeg;
  for (int32_t f = 0; f < F; f++) {
    const int32_t zerosPos = p.nPos - p.onesPos[f], zerosNeg = p.nNeg - p.onesNeg[f];
    out.zeroPos[f] = p.nPos == 0 ? 1.0 : static_cast<double>(zerosPos) / p.nPos;
    out.zeroNeg[f] = p.nNeg == 0 ? 1.0 : static_cast<double>(zerosNeg) / p.nNeg;
    out.zeroAll[f] = nAll == 0 ? 1.0 : static_cast<double>(zerosPos + zerosNeg) / nAll;
  }

  const int32_t k0 = F > 0 && freeCols[0] == 0 ? 1 : 0;
  const int32_t lanes = (F + 15) / 16 * 16;
  // Lanes 0..k0-1 and F..lanes-1 stay 0; the rest is written below.
  for (auto* v : {&s.xPos, &s.uPos, &s.xNeg, &s.uNeg, &s.absCorr0, &s.vih}) {
    v->resize(lanes);
    std::fill(v->begin(), v->begin() + k0, 0.0);
    std::fill(v->begin() + F, v->end(), 0.0);
    if (posOnly && (v == &s.xNeg || v == &s.uNeg)) std::fill(v->begin(), v->end(), 0.0);
  }
  for (int32_t f = k0; f < F; f++) {
    const int32_t c = freeCols[f];
    s.xPos[f] = 1 - 2 * out.zeroPos[f];
    s.uPos[f] = s.xPos[f] * p.nPos;
    if (!posOnly) {
      s.xNeg[f] = 1 - 2 * out.zeroNeg[f];
      s.uNeg[f] = s.xNeg[f] * p.nNeg;
    }
    if (k0 == 1) {
      // Column 0 (the constant) against column c: its counts are the counts of c.
      const int32_t agreePos = p.nPos - 2 * (p.nPos - p.onesPos[f]);
      const int32_t agreeNeg = p.nNeg - 2 * (p.nNeg - p.onesNeg[f]);
      double c0 = static_cast<double>(agreePos) - (posOnly ? 0.0 : static_cast<double>(agreeNeg));
      if (correct) {
        const double ep = (1 - 2 * out.zeroAll[f]) * p.nPos;
        const double en = posOnly ? 0.0 : (1 - 2 * out.zeroAll[f]) * p.nNeg;
        c0 -= ep - en;
      }
      s.absCorr0[f] = std::fabs(c0);
    } else {
      s.absCorr0[f] = an.absCorr[an.at(0, c)];  // column 0 constrained: its row as it stands
    }
  }

  if (vector && hasFusedScores()) {
    // Up to a few thousand rows the counts come from the bits, term by term (each pair
    // twice, but no matrix to write and read); with more, the differences first.
    const bool fromBits = p.stride < 48;
    if (fromBits) {
      s.byWord.resize(static_cast<size_t>(p.stride) * lanes);
      for (int32_t w = 0; w < p.stride; w++) {
        uint64_t* row = s.byWord.data() + static_cast<size_t>(w) * lanes;
        for (int32_t f = 0; f < F; f++) row[f] = p.column(f)[w];
        std::fill(row + F, row + lanes, 0);
      }
    } else {
      s.diff.resize(static_cast<size_t>(lanes) * lanes);
      countDifferences(p, posOnly, lanes, s.diff.data());
    }
    const VectorNode node{&p,
                          s.byWord.data(),
                          s.diff.data(),
                          s.xPos.data(),
                          s.uPos.data(),
                          s.xNeg.data(),
                          s.uNeg.data(),
                          s.absCorr0.data(),
                          s.vih.data(),
                          F,
                          k0,
                          lanes,
                          correct,
                          posOnly};
    // Sixteen columns i to a pair of registers; a node that is the only work going
    // shares its pairs out.
    const PairScores scores = pairScoresFor(node, !fromBits);
    parallelTasks(lanes / 16, workerThreads(), [&](int32_t t) { scores(node, t); });
  } else {
    s.agreePos.resize(static_cast<size_t>(F) * F);
    s.agreeNeg.resize(static_cast<size_t>(F) * F);
    agreementMatrices(p, s.agreePos.data(), s.agreeNeg.data(), F, workerThreads(), vector);
    if (correct) {
      posOnly ? nodeScores<true, true>(s, F, k0) : nodeScores<true, false>(s, F, k0);
    } else {
      posOnly ? nodeScores<false, true>(s, F, k0) : nodeScores<false, false>(s, F, k0);
    }
  }
  for (int32_t f = k0; f < F; f++) out.vih[f] = s.vih[f];

  // Nvih, Nvih2, Nvih3 as pickBest chooses them among the free columns, equal scores
  // told apart exactly. With column 0 constrained no feature column is free.
  std::optional<ExactScores> exact;
  if (k0 == 1) {
    std::vector<int64_t> dPos(F), dNeg(F), dAll(F);
    for (int32_t f = 0; f < F; f++) {
      dPos[f] = 2 * int64_t{p.onesPos[f]} - p.nPos;
      dNeg[f] = posOnly ? 0 : 2 * int64_t{p.onesNeg[f]} - p.nNeg;
      dAll[f] = 2 * (int64_t{p.onesPos[f]} + p.onesNeg[f]) - nAll;
    }
    auto agreement = [&p, posOnly](int32_t a, int32_t b) -> int64_t {
      const uint64_t *ca = p.column(a), *cb = p.column(b);
      int64_t differPos = 0, differNeg = 0;
      for (int32_t w = 0; w < p.posWords; w++) differPos += __builtin_popcountll(ca[w] ^ cb[w]);
      for (int32_t w = p.posWords; w < p.stride; w++)
        differNeg += __builtin_popcountll(ca[w] ^ cb[w]);
      const int64_t agreePos = p.nPos - 2 * differPos, agreeNeg = p.nNeg - 2 * differNeg;
      return agreePos - (posOnly ? 0 : agreeNeg);
    };
    exact.emplace(p.nPos, p.nNeg, posOnly, correct, std::move(dPos), std::move(dNeg),
                  std::move(dAll), agreement);
  }
  const std::array<int32_t, 3> best =
      bestThree(freeCols, out.vih.data(), exact ? &*exact : nullptr, nAll, iVER, an.GGG3);
  out.Nvih = best[0];
  out.Nvih2 = best[1];
  out.Nvih3 = best[2];
}

// A node's results into the analysis state, as its analysis in turn would leave them.
void applyNode(Correlation& an, std::span<const int32_t> freeCols, const NodeResult& r) {
  const int32_t F = static_cast<int32_t>(freeCols.size());
  const int32_t k0 = F > 0 && freeCols[0] == 0 ? 1 : 0;
  an.nPos = r.nPos;
  an.nNeg = r.nNeg;
  for (int32_t f = 0; f < F; f++) {
    const int32_t c = freeCols[f];
    an.zeroPos[c] = r.zeroPos[f];
    if (!an.positivesOnly) an.zeroNeg[c] = r.zeroNeg[f];
    an.zeroAll[c] = r.zeroAll[f];
  }
  for (int32_t f = k0; f < F; f++) an.vih[freeCols[f]] = r.vih[f];
  an.Nvih = r.Nvih;
  an.Nvih2 = r.Nvih2;
  an.Nvih3 = r.Nvih3;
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

std::string decodeLevelsNote(int32_t NLEV) {
  const int32_t levels = decodeLevels(NLEV);
  return levels == NLEV ? "" : clampNote("NLEV=", NLEV, levels, kDecodeLevelsWhy);
}

std::span<uint8_t> colStateBytes(TreeDecoding& dec) {
  return {dec.colState.data() + TreeDecoding::kStateOffset, TreeDecoding::kStateBytes};
}

std::span<const uint8_t> colStateBytes(const TreeDecoding& dec) {
  return {dec.colState.data() + TreeDecoding::kStateOffset, TreeDecoding::kStateBytes};
}

DecodeResult decodeTree(const BitTable& dt, Correlation& an, std::span<const int32_t> iVER,
                        int32_t NLEV, HeapTree& tree, TreeDecoding& dec, bool vector) {
  return decodeTree(dt, an, iVER, NLEV, tree, dec, DecodeOptions{.vector = vector});
}

DecodeResult decodeTree(const BitTable& dt, Correlation& an, std::span<const int32_t> iVER,
                        int32_t NLEV, HeapTree& tree, TreeDecoding& dec,
                        const DecodeOptions& options) {
  const bool vector = options.vector;
  DecodeResult view;
  an.GGG3 = -1;
  const int32_t cols = dt.usedCols();
  const int32_t nrows = dt.usedRows();
  an.ensureWidth(cols);
  dec.ensureColumns(cols);

  tree[0] = node::kPending;
  for (int32_t c = 0; c < cols; c++) dec.state(0, c) = 2;
  dec.nodeCount[0] = 0;

  // Rows of the nodes of the current level: a node's rows are its parent's rows with
  // the split column's bit; both children of a column-0 split share their parent's.
  std::vector<std::vector<int32_t>> lists(1), nextLists;
  std::array<int32_t, NBRANC> listOf;
  listOf.fill(-1);
  lists[0].resize(nrows);
  for (int32_t r = 0; r < nrows; r++) lists[0][r] = r;
  listOf[0] = 0;

  // Each level in three passes: which nodes close and which split (in order), the
  // analyses of the splitting nodes (side by side: they only read), then the splits and
  // the analysis results in the order of the tree.
  struct Split {
    int32_t node;
    const std::vector<int32_t>* rows;
    std::vector<int32_t> freeCols;
    NodeResult result;
  };
  std::vector<Split> splits;  // kept from level to level, so that their arrays are reused
  size_t splitCount = 0;
  std::vector<NodeScratch> scratch(static_cast<size_t>(workerThreads()));  // one per thread
  static const std::vector<int32_t> kNoRows;
  const int32_t levels = decodeLevels(NLEV);
  for (int32_t L = 0; L < levels; L++) {
    nextLists.clear();
    splitCount = 0;
    const int32_t first = (1 << L) - 1, last = (1 << (L + 1)) - 2;
    for (int32_t n = first; n <= last; n++) {
      const int32_t zero = 2 * n + 1, one = 2 * n + 2;
      if (closed(tree[n])) {
        tree[zero] = tree[one] = node::kNone;
        continue;
      }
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
        if (splitCount == splits.size()) splits.emplace_back();
        Split& sp = splits[splitCount++];
        sp.node = n;
        sp.rows = &rows;
        sp.freeCols.clear();
        for (int32_t c = 0; c < cols; c++)
          if (dec.state(n, c) == 2) sp.freeCols.push_back(c);
      }
      view.statusNode = n;
    }

    // The nodes side by side (a level of one or two large nodes shares the work inside
    // each node instead).
    parallelTasksOn(static_cast<int32_t>(splitCount), workerThreads(), [&](int32_t k, int worker) {
      Split& sp = splits[k];
      analyzeNode(dt, *sp.rows, sp.freeCols, an, iVER, scratch[worker], sp.result, vector);
    });

    for (size_t k = 0; k < splitCount; k++) {
      Split& sp = splits[k];
      const int32_t n = sp.node, zero = 2 * n + 1, one = 2 * n + 2;
      for (int32_t c = 0; c < cols; c++) dec.freeColumn[c] = dec.state(n, c) == 2 ? 1 : 0;
      applyNode(an, sp.freeCols, sp.result);
      const int32_t split = an.Nvih;
      view.nodeSplit = true;
      tree[n] = static_cast<int16_t>(split);
      tree[zero] = tree[one] = node::kPending;
      std::copy_n(dec.colState.begin() + static_cast<size_t>(n) * dec.colStride, dec.colStride,
                  dec.colState.begin() + static_cast<size_t>(zero) * dec.colStride);
      std::copy_n(dec.colState.begin() + static_cast<size_t>(n) * dec.colStride, dec.colStride,
                  dec.colState.begin() + static_cast<size_t>(one) * dec.colStride);
      dec.state(zero, split) = 0;
      dec.state(one, split) = 1;
      const std::vector<int32_t>& rows = *sp.rows;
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
    lists.swap(nextLists);
  }

  if (options.majorityLeaves) {
    // The nodes of level `levels` that their parents left pending: lists holds their rows.
    const int32_t first = (1 << levels) - 1, last = (1 << (levels + 1)) - 2;
    for (int32_t n = first; n <= last && n < NBRANC; n++) {
      if (tree[n] != node::kPending) continue;
      const std::vector<int32_t>& rows = listOf[n] >= 0 ? lists[listOf[n]] : kNoRows;
      int32_t pos = 0;
      for (int32_t r : rows) pos += dt.at(r, 0) != 0;
      const int32_t neg = static_cast<int32_t>(rows.size()) - pos;
      tree[n] = pos > neg ? node::kYes : node::kNo;
      dec.nodeCount[n] = static_cast<int32_t>(rows.size());
      view.majorityLeaves++;
    }
  }

  view.nodesExamined = (1 << levels) - 1;
  const int32_t shown[6] = {1, 2, 3, 2, 3, 4};
  for (int k = 0; k < 6; k++) view.rootStates[k] = dec.state(0, shown[k]);
  return view;
}

void growLearnedTree(const BitTable& dt, const Correlation& flags, int32_t NLEV,
                     const DecodeOptions& options, HeapTree& tree, TreeDecoding& dec) {
  Correlation an;
  an.correction = flags.correction;
  an.positivesOnly = flags.positivesOnly;
  const std::vector<int32_t> iVER(std::max(dt.usedCols(), 1), 0);  // Nvih2 and Nvih3 shape no tree
  tree.fill(0);
  decodeTree(dt, an, iVER, NLEV, tree, dec, options);
}

}  // namespace wb
