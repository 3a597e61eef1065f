#include "bittable/packed_columns.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>

namespace wb {

namespace {

// Packs the rows of one class into the words [offset, offset + ceil(rows / 64)) of
// every packed column, 64 rows at a time. Runs of 16 adjacent source columns go
// through vector compares: each row's 16 cells become a 16-bit mask (rows read in
// memory order), and 8 x 8 bit transposes turn the masks of eight rows into eight bits
// of each column's word. The other columns are packed a cell at a time.
void packGroup(const BitTable& dt, std::span<const int32_t> rows, std::span<const int32_t> columns,
               PackedColumns& out, int32_t offset) {
  const int32_t n = static_cast<int32_t>(rows.size());
  const size_t k = columns.size();
  std::vector<size_t> runs, singles;  // packed index of each run's first column / of others
  for (size_t col = 0; col < k;) {
    const int32_t c = columns[col];
    if (c >= 1 && col + 16 <= k && columns[col + 15] == c + 15 && c + 16 <= dt.stride()) {
      runs.push_back(col);
      col += 16;
    } else {
      singles.push_back(col++);
    }
  }
  std::vector<uint16_t> masks(runs.size() * 64);
  const __m128i zero = _mm_setzero_si128();
  const uint8_t* ptr[64];
  for (int32_t block = 0; block * 64 < n; block++) {
    const int32_t m = std::min(64, n - block * 64);
    for (int32_t t = 0; t < m; t++) ptr[t] = dt.row(rows[block * 64 + t]);
    uint64_t* dst = out.bits.data() + offset + block;

    std::fill(masks.begin(), masks.end(), 0);
    for (int32_t t = 0; t < m; t++)
      for (size_t u = 0; u < runs.size(); u++) {
        const __m128i cells =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(ptr[t] + columns[runs[u]]));
        masks[u * 64 + t] = static_cast<uint16_t>(~_mm_movemask_epi8(_mm_cmpeq_epi8(cells, zero)));
      }
    for (size_t u = 0; u < runs.size(); u++) {
      uint64_t words[16] = {};
      const uint16_t* mu = &masks[u * 64];
      for (int32_t g = 0; g < m; g += 8) {
        uint64_t lo = 0, hi = 0;
        for (int r = 0; r < 8; r++) {
          lo |= static_cast<uint64_t>(mu[g + r] & 0xFF) << (8 * r);
          hi |= static_cast<uint64_t>(mu[g + r] >> 8) << (8 * r);
        }
        lo = transpose8x8(lo);
        hi = transpose8x8(hi);
        for (int j = 0; j < 8; j++) {
          words[j] |= ((lo >> (8 * j)) & 0xFF) << g;
          words[8 + j] |= ((hi >> (8 * j)) & 0xFF) << g;
        }
      }
      for (int j = 0; j < 16; j++) dst[(runs[u] + j) * out.stride] = words[j];
    }

    const uint64_t full = m == 64 ? ~uint64_t{0} : (uint64_t{1} << m) - 1;
    for (size_t col : singles) {
      const int32_t c = columns[col];
      uint64_t word = 0;
      if (c == 0) {
        word = full;
      } else {
        for (int32_t t = 0; t < m; t++) word |= static_cast<uint64_t>(ptr[t][c] != 0) << t;
      }
      dst[col * out.stride] = word;
    }
  }
}

void countOnes(PackedColumns& p) {
  const size_t k = p.columns.size();
  p.onesPos.assign(k, 0);
  p.onesNeg.assign(k, 0);
  for (size_t col = 0; col < k; col++) {
    const uint64_t* w = p.column(col);
    int32_t pos = 0, neg = 0;
    for (int32_t i = 0; i < p.posWords; i++) pos += std::popcount(w[i]);
    for (int32_t i = p.posWords; i < p.stride; i++) neg += std::popcount(w[i]);
    p.onesPos[col] = pos;
    p.onesNeg[col] = neg;
  }
}

void packSplit(const BitTable& dt, std::span<const int32_t> posRows,
               std::span<const int32_t> negRows, std::span<const int32_t> columns,
               PackedColumns& out) {
  out.columns.assign(columns.begin(), columns.end());
  out.nPos = static_cast<int32_t>(posRows.size());
  out.nNeg = static_cast<int32_t>(negRows.size());
  out.posWords = (out.nPos + 63) / 64;
  out.negWords = (out.nNeg + 63) / 64;
  out.stride = out.posWords + out.negWords;
  out.bits.assign(columns.size() * static_cast<size_t>(out.stride), 0);
  packGroup(dt, posRows, columns, out, 0);
  packGroup(dt, negRows, columns, out, out.posWords);
  countOnes(out);
}

// Sum of popcount(a[i] ^ b[i]) over n words.
__attribute__((always_inline)) inline int32_t xorCount(const uint64_t* a, const uint64_t* b,
                                                       int32_t n) {
  uint64_t sum = 0;
  for (int32_t i = 0; i < n; i++) sum += static_cast<uint64_t>(std::popcount(a[i] ^ b[i]));
  return static_cast<int32_t>(sum);
}

// The pair loop in tiles of columns so that both tiles, and the mirrored stores, stay
// in the first-level cache. kPw and kNw fix the word counts of small nodes at compile
// time (plain unrolled popcounts); -1 takes them from p.
template <int kPw, int kNw>
__attribute__((always_inline)) inline void pairTiles(const PackedColumns& p, int32_t* agreePos,
                                                     int32_t* agreeNeg, size_t ld) {
  const size_t k = p.columns.size();
  const int32_t pw = kPw >= 0 ? kPw : p.posWords;
  const int32_t nw = kNw >= 0 ? kNw : p.negWords;
  const size_t tile = std::clamp<size_t>(p.stride > 0 ? 16384 / (p.stride * 8) : 64, 8, 64);
  for (size_t a0 = 0; a0 < k; a0 += tile) {
    const size_t a1 = std::min(k, a0 + tile);
    for (size_t b0 = a0; b0 < k; b0 += tile) {
      const size_t b1 = std::min(k, b0 + tile);
      for (size_t a = a0; a < a1; a++) {
        const uint64_t* ca = p.column(a);
        for (size_t b = std::max(a, b0); b < b1; b++) {
          const uint64_t* cb = p.column(b);
          const int32_t pos = p.nPos - 2 * xorCount(ca, cb, pw);
          const int32_t neg = p.nNeg - 2 * xorCount(ca + pw, cb + pw, nw);
          agreePos[a * ld + b] = pos;
          agreePos[b * ld + a] = pos;
          agreeNeg[a * ld + b] = neg;
          agreeNeg[b * ld + a] = neg;
        }
      }
    }
  }
}

__attribute__((always_inline)) inline void pairLoopBody(const PackedColumns& p, int32_t* agreePos,
                                                        int32_t* agreeNeg, size_t ld) {
  const int32_t pw = p.posWords, nw = p.negWords;
  if (pw > 2 || nw > 2) return pairTiles<-1, -1>(p, agreePos, agreeNeg, ld);
  switch (pw * 3 + nw) {
    case 0:
      return pairTiles<0, 0>(p, agreePos, agreeNeg, ld);
    case 1:
      return pairTiles<0, 1>(p, agreePos, agreeNeg, ld);
    case 2:
      return pairTiles<0, 2>(p, agreePos, agreeNeg, ld);
    case 3:
      return pairTiles<1, 0>(p, agreePos, agreeNeg, ld);
    case 4:
      return pairTiles<1, 1>(p, agreePos, agreeNeg, ld);
    case 5:
      return pairTiles<1, 2>(p, agreePos, agreeNeg, ld);
    case 6:
      return pairTiles<2, 0>(p, agreePos, agreeNeg, ld);
    case 7:
      return pairTiles<2, 1>(p, agreePos, agreeNeg, ld);
    default:
      return pairTiles<2, 2>(p, agreePos, agreeNeg, ld);
  }
}

// The same loop compiled for several instruction sets: the vector popcount of AVX-512
// where the processor has it, else the best of the others, chosen at load time.
__attribute__((target("avx512vpopcntdq,avx512f,avx512vl,avx512bw,avx2,popcnt"))) void
pairLoopVectorPopcount(const PackedColumns& p, int32_t* agreePos, int32_t* agreeNeg, size_t ld) {
  pairLoopBody(p, agreePos, agreeNeg, ld);
}

__attribute__((target_clones("arch=x86-64-v3", "popcnt", "default"))) void pairLoop(
    const PackedColumns& p, int32_t* agreePos, int32_t* agreeNeg, size_t ld) {
  pairLoopBody(p, agreePos, agreeNeg, ld);
}

bool hasVectorPopcount() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512vpopcntdq") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl");
  }();
  return has;
}

}  // namespace

void packColumns(const BitTable& dt, std::span<const int32_t> rows,
                 std::span<const int32_t> columns, PackedColumns& out) {
  std::vector<int32_t> posRows, negRows;
  posRows.reserve(rows.size());
  negRows.reserve(rows.size());
  for (int32_t r : rows) (dt.at(r, 0) != 0 ? posRows : negRows).push_back(r);
  packSplit(dt, posRows, negRows, columns, out);
}

void packFirstRows(const BitTable& dt, int32_t nrows, std::span<const int32_t> columns,
                   PackedColumns& out) {
  std::vector<int32_t> posRows, negRows;
  for (int32_t r = 0; r < nrows; r++) (dt.at(r, 0) != 0 ? posRows : negRows).push_back(r);
  packSplit(dt, posRows, negRows, columns, out);
}

void agreementMatrices(const PackedColumns& p, int32_t* agreePos, int32_t* agreeNeg, size_t ld) {
  if (hasVectorPopcount())
    pairLoopVectorPopcount(p, agreePos, agreeNeg, ld);
  else
    pairLoop(p, agreePos, agreeNeg, ld);
}

}  // namespace wb
