#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "bittable/bit_table.h"
#include "core/parallel.h"

namespace wb {

// Chosen columns of a set of table rows packed 64 rows to a 64-bit word, column by
// column: the positive rows (class not 0) first, then the negative rows. A cell
// counts as 1 when it is not 0; the source column 0 stands for the constant 1 that
// the analysis puts in place of the class. Padding bits past the last row are 0 in
// every packed column, so they never count as a disagreement.
struct PackedColumns {
  std::vector<int32_t> columns;  // source column of each packed column, ascending
  int32_t nPos = 0;              // positive rows packed
  int32_t nNeg = 0;              // negative rows packed
  int32_t posWords = 0;          // words of the positive rows
  int32_t negWords = 0;          // words of the negative rows, after the positive ones
  int32_t stride = 0;            // words per packed column (posWords + negWords)
  std::vector<uint64_t> bits;    // packed column k at k * stride
  std::vector<int32_t> onesPos;  // per packed column: positive rows holding a 1
  std::vector<int32_t> onesNeg;  // per packed column: negative rows holding a 1

  const uint64_t* column(size_t k) const { return bits.data() + k * stride; }
};

// Every pair of column blocks A <= B of p (four columns a block; a block past the last
// column repeats the last one), in tasks of four blocks A against every block from
// theirs on (sixteen counts of a row fill a cache line), shared out over `threads`:
// blockPair(ca, cb, A, B) with the four columns of each block.
template <class BlockPair>
void forEachBlockPair(const PackedColumns& p, int threads, BlockPair blockPair) {
  const int32_t k = static_cast<int32_t>(p.columns.size());
  const int32_t blocks = (k + 3) / 4;
  constexpr int32_t kGroup = 4;
  const int32_t groups = (blocks + kGroup - 1) / kGroup;
  parallelTasks(groups, threads, [&](int32_t g) {
    const int32_t firstA = g * kGroup, endA = std::min(blocks, firstA + kGroup);
    const uint64_t* ca[kGroup][4];
    for (int32_t A = firstA; A < endA; A++)
      for (int i = 0; i < 4; i++) ca[A - firstA][i] = p.column(std::min(4 * A + i, k - 1));
    for (int32_t B = firstA; B < blocks; B++) {
      const uint64_t* cb[4];
      for (int j = 0; j < 4; j++) cb[j] = p.column(std::min(4 * B + j, k - 1));
      for (int32_t A = firstA; A < std::min(endA, B + 1); A++) blockPair(ca[A - firstA], cb, A, B);
    }
  });
}

// Transposes an 8 x 8 bit matrix: bit 8r + c moves to bit 8c + r.
inline uint64_t transpose8x8(uint64_t x) {
  uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
  x = x ^ t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
  x = x ^ t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
  return x ^ t ^ (t << 28);
}

// Packs the given rows (row indexes, ascending, each below dt.rowCapacity()) and
// columns (ascending, each below dt.stride()) of dt into out. Large tables are shared
// out over the threads. `vector` false: the portable code even where the processor
// has the vector instructions (the tests compare both).
void packColumns(const BitTable& dt, std::span<const int32_t> rows,
                 std::span<const int32_t> columns, PackedColumns& out, bool vector = true);

// The same for rows 0..nrows-1.
void packFirstRows(const BitTable& dt, int32_t nrows, std::span<const int32_t> columns,
                   PackedColumns& out, bool vector = true);

// Agreement of every pair (a, b) of packed columns, +1 for each row where both bits
// are equal and -1 where they differ, computed as n - 2 * popcount(a xor b): over the
// positive rows into agreePos[a * ld + b] and over the negative rows into
// agreeNeg[a * ld + b]. Both matrices come out symmetric. Large tables are shared out
// over up to `threads` threads; the counts do not depend on how many. `vector` as for
// packColumns.
void agreementMatrices(const PackedColumns& p, int32_t* agreePos, int32_t* agreeNeg, size_t ld,
                       int threads = workerThreads(), bool vector = true);

// Whether the processor has the vector popcount (AVX-512 VPOPCNTDQ) that
// xorCounts4x4 needs.
bool hasVectorPopcount();

// Sums of popcount(a ^ b) over the words [w0, w1) of the 4 x 4 pairs of columns ca[i]
// and cb[j], into out[4 * i + j]. Precondition: hasVectorPopcount().
void xorCounts4x4(const uint64_t* const* ca, const uint64_t* const* cb, int32_t w0, int32_t w1,
                  int64_t* out);

// The same summed over the words [0, split) minus the sum over [split, w1): the
// positive words' count less the negative words' in one pass.
void xorCountDifferences4x4(const uint64_t* const* ca, const uint64_t* const* cb, int32_t split,
                            int32_t w1, int64_t* out);

}  // namespace wb
