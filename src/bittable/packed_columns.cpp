#include "bittable/packed_columns.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>
#include <bit>

#include "core/parallel.h"

namespace wb {

namespace {

bool hasVectorPack() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") &&
           __builtin_cpu_supports("gfni");
  }();
  return has;
}

// The 64 x 64 bits of up to 64 rows (row pointers `ptr`, m of them) and the 64 table
// columns [c0, c0 + 64) (cells at or past `width` read as 0), turned into one word per
// column: words[i] bit t = cell (row t, column c0 + i) is not 0.
// Each row gives a 64-bit mask of its cells; byte C of row r holds the bits of the
// columns 8C..8C+7. Eight rows make a register; a byte shuffle puts the eight rows'
// bytes C of a register side by side (row order reversed, which the bit transpose
// undoes), an affine transform over GF(2) transposes each 8 x 8 bit block, a transpose
// of 64-bit lanes across the eight registers gathers the blocks of one column byte,
// and a last byte shuffle lines up each column's eight bytes.
__attribute__((target("avx512f,avx512bw,avx512vbmi,gfni"))) void transposeBlock64(
    const uint8_t* const* ptr, int32_t m, int32_t c0, int32_t width, uint64_t* words) {
  alignas(64) uint64_t masks[64];
  const int32_t avail = std::clamp(width - c0, 0, 64);
  const __mmask64 load = avail == 64 ? ~__mmask64{0} : (__mmask64{1} << avail) - 1;
  for (int32_t t = 0; t < 64; t++) {
    if (t < m) {
      const __m512i cells = _mm512_maskz_loadu_epi8(load, ptr[t] + c0);
      masks[t] = _mm512_test_epi8_mask(cells, cells);
    } else {
      masks[t] = 0;
    }
  }
  alignas(64) uint8_t idxA[64], idxC[64];
  for (int C = 0; C < 8; C++)
    for (int k = 0; k < 8; k++) {
      idxA[C * 8 + k] = static_cast<uint8_t>((7 - k) * 8 + C);
      idxC[C * 8 + k] = static_cast<uint8_t>(k * 8 + C);
    }
  const __m512i permA = _mm512_load_si512(idxA), permC = _mm512_load_si512(idxC);
  const __m512i flip = _mm512_set1_epi64(static_cast<int64_t>(0x8040201008040201ull));
  __m512i t[8];
  for (int R = 0; R < 8; R++) {
    const __m512i rows = _mm512_load_si512(masks + 8 * R);
    t[R] = _mm512_gf2p8affine_epi64_epi8(
        flip, _mm512_maskz_permutexvar_epi8(~__mmask64{0}, permA, rows), 0);
  }
  // Lane C of register R goes to lane R of register C: three rounds of exchanges.
  const __m512i lo1 = _mm512_set_epi64(14, 6, 12, 4, 10, 2, 8, 0),
                hi1 = _mm512_set_epi64(15, 7, 13, 5, 11, 3, 9, 1);
  const __m512i lo2 = _mm512_set_epi64(13, 12, 5, 4, 9, 8, 1, 0),
                hi2 = _mm512_set_epi64(15, 14, 7, 6, 11, 10, 3, 2);
  const __m512i lo4 = _mm512_set_epi64(11, 10, 9, 8, 3, 2, 1, 0),
                hi4 = _mm512_set_epi64(15, 14, 13, 12, 7, 6, 5, 4);
  __m512i u[8], v[8];
  for (int R = 0; R < 8; R += 2) {
    u[R] = _mm512_permutex2var_epi64(t[R], lo1, t[R + 1]);
    u[R + 1] = _mm512_permutex2var_epi64(t[R], hi1, t[R + 1]);
  }
  for (int R = 0; R < 8; R += 4)
    for (int q = 0; q < 2; q++) {
      v[R + q] = _mm512_permutex2var_epi64(u[R + q], lo2, u[R + q + 2]);
      v[R + q + 2] = _mm512_permutex2var_epi64(u[R + q], hi2, u[R + q + 2]);
    }
  for (int q = 0; q < 4; q++) {
    u[q] = _mm512_permutex2var_epi64(v[q], lo4, v[q + 4]);
    u[q + 4] = _mm512_permutex2var_epi64(v[q], hi4, v[q + 4]);
  }
  for (int C = 0; C < 8; C++)
    _mm512_storeu_si512(words + 8 * C, _mm512_maskz_permutexvar_epi8(~__mmask64{0}, permC, u[C]));
}

// Blocks of 64 rows fill their own word of every column: large tables share them out.
struct GroupBlocks {
  int32_t n;       // rows of the class
  int32_t blocks;  // blocks of 64 rows
  int threads;
};

GroupBlocks groupBlocks(std::span<const int32_t> rows, size_t columns) {
  constexpr int64_t kParallelCells = int64_t{1} << 20;
  const int32_t n = static_cast<int32_t>(rows.size());
  const int threads =
      int64_t{n} * static_cast<int64_t>(columns) >= kParallelCells ? workerThreads() : 1;
  return {n, (n + 63) / 64, threads};
}

// Packs the rows of one class into the words [offset, offset + ceil(rows / 64)) of
// every packed column by 64 x 64 bit transposes: windows of 64 table columns from each
// chosen column on, 64 rows at a time; column 0 is the constant.
void packGroupByWindows(const BitTable& dt, std::span<const int32_t> rows,
                        std::span<const int32_t> columns, PackedColumns& out, int32_t offset) {
  const size_t k = columns.size();
  const GroupBlocks g = groupBlocks(rows, k);
  const int32_t n = g.n;
  std::vector<size_t> windows;  // packed index of each window's first column
  for (size_t col = 0; col < k;) {
    if (columns[col] == 0) {
      col++;
      continue;
    }
    windows.push_back(col);
    const int32_t end = columns[col] + 64;
    while (col < k && columns[col] < end) col++;
  }
  parallelTasks(g.blocks, g.threads, [&](int32_t block) {
    const uint8_t* ptr[64];
    const int32_t m = std::min(64, n - block * 64);
    for (int32_t t = 0; t < m; t++) ptr[t] = dt.row(rows[block * 64 + t]);
    uint64_t* dst = out.bits.data() + offset + block;
    alignas(64) uint64_t words[64];
    for (size_t w = 0; w < windows.size(); w++) {
      const int32_t c0 = columns[windows[w]];
      transposeBlock64(ptr, m, c0, dt.stride(), words);
      const size_t last = w + 1 < windows.size() ? windows[w + 1] : k;
      for (size_t col = windows[w]; col < last; col++)
        if (columns[col] != 0) dst[col * out.stride] = words[columns[col] - c0];
    }
    const uint64_t full = m == 64 ? ~uint64_t{0} : (uint64_t{1} << m) - 1;
    for (size_t col = 0; col < k; col++)
      if (columns[col] == 0) dst[col * out.stride] = full;
  });
}

// Packs the rows of one class as packGroupByWindows does, 64 rows at a time. Runs of 16
// adjacent source columns go through vector compares: each row's 16 cells become a
// 16-bit mask (rows read in memory order), and 8 x 8 bit transposes turn the masks of
// eight rows into eight bits of each column's word. The other columns are packed a
// cell at a time.
void packGroupByRuns(const BitTable& dt, std::span<const int32_t> rows,
                     std::span<const int32_t> columns, PackedColumns& out, int32_t offset) {
  const size_t k = columns.size();
  const GroupBlocks split = groupBlocks(rows, k);
  const int32_t n = split.n;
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
  parallelTasks(split.blocks, split.threads, [&](int32_t block) {
    std::vector<uint16_t> masks(runs.size() * 64, 0);
    const __m128i zero = _mm_setzero_si128();
    const uint8_t* ptr[64];
    const int32_t m = std::min(64, n - block * 64);
    for (int32_t t = 0; t < m; t++) ptr[t] = dt.row(rows[block * 64 + t]);
    uint64_t* dst = out.bits.data() + offset + block;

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
  });
}

// The 64 x 64 transposes where the processor has them and `vector` asks for them.
void packGroup(const BitTable& dt, std::span<const int32_t> rows, std::span<const int32_t> columns,
               PackedColumns& out, int32_t offset, bool vector) {
  if (vector && hasVectorPack())
    packGroupByWindows(dt, rows, columns, out, offset);
  else
    packGroupByRuns(dt, rows, columns, out, offset);
}

__attribute__((target_clones("popcnt", "default"))) void countOnes(PackedColumns& p) {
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
               PackedColumns& out, bool vector) {
  out.columns.assign(columns.begin(), columns.end());
  out.nPos = static_cast<int32_t>(posRows.size());
  out.nNeg = static_cast<int32_t>(negRows.size());
  out.posWords = (out.nPos + 63) / 64;
  out.negWords = (out.nNeg + 63) / 64;
  out.stride = out.posWords + out.negWords;
  // Every word is written whole (bits past the last row as 0), so none is cleared first.
  out.bits.resize(columns.size() * static_cast<size_t>(out.stride));
  packGroup(dt, posRows, columns, out, 0, vector);
  packGroup(dt, negRows, columns, out, out.posWords, vector);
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

// Pairs of packed columns per thread task: column blocks of four against every block
// from their own on. Above this many word comparisons the work is shared out.
constexpr int64_t kParallelWords = int64_t{1} << 22;

void pairBlocksVector(const PackedColumns& p, int32_t* agreePos, int32_t* agreeNeg, size_t ld,
                      int threads) {
  const int32_t k = static_cast<int32_t>(p.columns.size());
  const int64_t words = int64_t{k} * (k + 1) / 2 * p.stride;
  forEachBlockPair(p, words >= kParallelWords ? threads : 1,
                   [&](const uint64_t* const* ca, const uint64_t* const* cb, int32_t A, int32_t B) {
                     int64_t pos[16], neg[16];
                     xorCounts4x4(ca, cb, 0, p.posWords, pos);
                     xorCounts4x4(ca, cb, p.posWords, p.stride, neg);
                     for (int i = 0; i < 4; i++)
                       for (int j = 0; j < 4; j++) {
                         const size_t a = 4 * A + i, b = 4 * B + j;
                         if (a >= static_cast<size_t>(k) || b >= static_cast<size_t>(k) || a > b)
                           continue;
                         agreePos[a * ld + b] = agreePos[b * ld + a] =
                             p.nPos - 2 * static_cast<int32_t>(pos[4 * i + j]);
                         agreeNeg[a * ld + b] = agreeNeg[b * ld + a] =
                             p.nNeg - 2 * static_cast<int32_t>(neg[4 * i + j]);
                       }
                   });
}

}  // namespace

bool hasVectorPopcount() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512vpopcntdq") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl");
  }();
  return has;
}

// The sixteen pair counts of a 4 x 4 block of columns in sixteen registers, eight words
// to a register: each word of the eight columns is loaded once for its sixteen pairs.
// WB_ACCUMULATE adds (OP add) or subtracts (OP sub) the counts of the words [w0, w1).
#define WB_PAIR(i, j, OP) \
  s##i##j = _mm512_##OP##_epi64(s##i##j, _mm512_popcnt_epi64(_mm512_xor_si512(x##i, y##j)))
#define WB_ACCUMULATE(w0, w1, OP)                                                        \
  for (int32_t w = (w0); w < (w1); w += 8) {                                             \
    const __mmask8 m = (w1)-w >= 8 ? 0xFF : static_cast<__mmask8>((1u << ((w1)-w)) - 1); \
    const __m512i x0 = _mm512_maskz_loadu_epi64(m, a0 + w),                              \
                  x1 = _mm512_maskz_loadu_epi64(m, a1 + w);                              \
    const __m512i x2 = _mm512_maskz_loadu_epi64(m, a2 + w),                              \
                  x3 = _mm512_maskz_loadu_epi64(m, a3 + w);                              \
    const __m512i y0 = _mm512_maskz_loadu_epi64(m, b0 + w),                              \
                  y1 = _mm512_maskz_loadu_epi64(m, b1 + w);                              \
    const __m512i y2 = _mm512_maskz_loadu_epi64(m, b2 + w),                              \
                  y3 = _mm512_maskz_loadu_epi64(m, b3 + w);                              \
    WB_PAIR(0, 0, OP);                                                                   \
    WB_PAIR(0, 1, OP);                                                                   \
    WB_PAIR(0, 2, OP);                                                                   \
    WB_PAIR(0, 3, OP);                                                                   \
    WB_PAIR(1, 0, OP);                                                                   \
    WB_PAIR(1, 1, OP);                                                                   \
    WB_PAIR(1, 2, OP);                                                                   \
    WB_PAIR(1, 3, OP);                                                                   \
    WB_PAIR(2, 0, OP);                                                                   \
    WB_PAIR(2, 1, OP);                                                                   \
    WB_PAIR(2, 2, OP);                                                                   \
    WB_PAIR(2, 3, OP);                                                                   \
    WB_PAIR(3, 0, OP);                                                                   \
    WB_PAIR(3, 1, OP);                                                                   \
    WB_PAIR(3, 2, OP);                                                                   \
    WB_PAIR(3, 3, OP);                                                                   \
  }

#define WB_BLOCK_START                                                                            \
  const uint64_t *a0 = ca[0], *a1 = ca[1], *a2 = ca[2], *a3 = ca[3];                              \
  const uint64_t *b0 = cb[0], *b1 = cb[1], *b2 = cb[2], *b3 = cb[3];                              \
  __m512i s00 = _mm512_setzero_si512(), s01 = s00, s02 = s00, s03 = s00, s10 = s00, s11 = s00,    \
          s12 = s00, s13 = s00, s20 = s00, s21 = s00, s22 = s00, s23 = s00, s30 = s00, s31 = s00, \
          s32 = s00, s33 = s00;

#define WB_BLOCK_END                                                            \
  typedef int64_t Lanes __attribute__((vector_size(64)));                       \
  const __m512i sums[16] = {s00, s01, s02, s03, s10, s11, s12, s13,             \
                            s20, s21, s22, s23, s30, s31, s32, s33};            \
  for (int k = 0; k < 16; k++) {                                                \
    const Lanes v = reinterpret_cast<Lanes>(sums[k]);                           \
    out[k] = ((v[0] + v[4]) + (v[1] + v[5])) + ((v[2] + v[6]) + (v[3] + v[7])); \
  }

__attribute__((target("avx512f,avx512vpopcntdq"))) void xorCounts4x4(const uint64_t* const* ca,
                                                                     const uint64_t* const* cb,
                                                                     int32_t w0, int32_t w1,
                                                                     int64_t* out) {
  WB_BLOCK_START
  WB_ACCUMULATE(w0, w1, add)
  WB_BLOCK_END
}

__attribute__((target("avx512f,avx512vpopcntdq"))) void xorCountDifferences4x4(
    const uint64_t* const* ca, const uint64_t* const* cb, int32_t split, int32_t w1, int64_t* out) {
  WB_BLOCK_START
  WB_ACCUMULATE(0, split, add)
  WB_ACCUMULATE(split, w1, sub)
  WB_BLOCK_END
}

#undef WB_PAIR
#undef WB_ACCUMULATE
#undef WB_BLOCK_START
#undef WB_BLOCK_END

void packColumns(const BitTable& dt, std::span<const int32_t> rows,
                 std::span<const int32_t> columns, PackedColumns& out, bool vector) {
  std::vector<int32_t> posRows, negRows;
  posRows.reserve(rows.size());
  negRows.reserve(rows.size());
  for (int32_t r : rows) (dt.at(r, 0) != 0 ? posRows : negRows).push_back(r);
  packSplit(dt, posRows, negRows, columns, out, vector);
}

void packFirstRows(const BitTable& dt, int32_t nrows, std::span<const int32_t> columns,
                   PackedColumns& out, bool vector) {
  std::vector<int32_t> posRows, negRows;
  for (int32_t r = 0; r < nrows; r++) (dt.at(r, 0) != 0 ? posRows : negRows).push_back(r);
  packSplit(dt, posRows, negRows, columns, out, vector);
}

void agreementMatrices(const PackedColumns& p, int32_t* agreePos, int32_t* agreeNeg, size_t ld,
                       int threads, bool vector) {
  if (p.columns.empty()) return;
  if (vector && hasVectorPopcount() && p.stride >= 4)
    pairBlocksVector(p, agreePos, agreeNeg, ld, threads);
  else if (vector && hasVectorPopcount())
    pairLoopVectorPopcount(p, agreePos, agreeNeg, ld);
  else
    pairLoop(p, agreePos, agreeNeg, ld);
}

}  // namespace wb
