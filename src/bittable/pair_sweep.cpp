#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bittable/packed_columns.h"
#include "bittable/table_edits.h"

namespace wb {

namespace {

// Bit k of the result is the lowest bit of byte k of v.
inline uint8_t gatherLowBits(uint64_t v) {
  return static_cast<uint8_t>(((v & 0x0101010101010101ull) * 0x0102040810204080ull) >> 56);
}

// Byte k of the result is bit k of b (0 or 1).
inline uint64_t spreadBits(uint8_t b) {
  const uint64_t x = (b * 0x0101010101010101ull) & 0x8040201008040201ull;
  return ((x + 0x7F7F7F7F7F7F7F7Full) & 0x8080808080808080ull) >> 7;
}

// The columns 1..cols-1 of rows 0..rows-1, one bit of every cell (a bit plane), 64
// rows to a word: column c at words [(c - 1) * stride, c * stride). Eight rows of
// eight columns go through one 8 x 8 bit transpose each way.
class PlaneColumns {
 public:
  PlaneColumns(const BitTable& dt, int32_t rows, int32_t cols, int bit)
      : rows_(rows),
        cols_(cols),
        stride_((rows + 63) / 64),
        words_(static_cast<size_t>(std::max(cols - 1, 0)) * stride_, 0) {
    for (int32_t c = 1; c < cols; c += 8) {
      const int32_t n = std::min(8, cols - c);
      for (int32_t g = 0; g < rows; g += 8) {
        uint64_t x = 0;  // byte r: bit k is the plane's bit of cell (g + r, c + k)
        for (int32_t r = 0; r < 8 && g + r < rows; r++) {
          uint64_t cells = 0;
          std::memcpy(&cells, dt.row(g + r) + c, n);
          x |= uint64_t{gatherLowBits(cells >> bit)} << (8 * r);
        }
        x = transpose8x8(x);  // byte k: bit r is the plane's bit of cell (g + r, c + k)
        const size_t w = static_cast<size_t>(g / 64);
        for (int32_t k = 0; k < n; k++)
          words_[static_cast<size_t>(c - 1 + k) * stride_ + w] |= ((x >> (8 * k)) & 0xFF)
                                                                  << (g & 63);
      }
    }
  }
  uint64_t* column(int32_t c) { return words_.data() + static_cast<size_t>(c - 1) * stride_; }

  // Adds this plane's bits into the cells of the table (which hold 0 in the plane).
  void store(BitTable& dt, int bit) const {
    for (int32_t c = 1; c < cols_; c += 8) {
      const int32_t n = std::min(8, cols_ - c);
      for (int32_t g = 0; g < rows_; g += 8) {
        const size_t w = static_cast<size_t>(g / 64);
        uint64_t x = 0;
        for (int32_t k = 0; k < n; k++)
          x |= ((words_[static_cast<size_t>(c - 1 + k) * stride_ + w] >> (g & 63)) & 0xFF)
               << (8 * k);
        x = transpose8x8(x);
        for (int32_t r = 0; r < 8 && g + r < rows_; r++) {
          uint8_t* cells = dt.row(g + r) + c;
          const uint64_t add = spreadBits(static_cast<uint8_t>(x >> (8 * r))) << bit;
          for (int32_t k = 0; k < n; k++)
            cells[k] = static_cast<uint8_t>(cells[k] | (add >> (8 * k)));
        }
      }
    }
  }

 private:
  int32_t rows_, cols_, stride_;
  std::vector<uint64_t> words_;
};

// The rows of pairs first..end-1 on one plane: each pair's checked XORs, then the
// same again. The words go in chunks small enough that every column's chunk stays in
// the cache while all the pairs run on it; words of different rows never meet, so any
// chunking gives the same result.
template <bool AbB, bool BbA>
inline void pairWords(uint64_t* a, uint64_t* b, int32_t n) {
  int32_t w = 0;
  for (; w + 2 <= n; w += 2) {  // two words at a time in a vector register
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + w));
    __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + w));
    if (AbB) x = _mm_xor_si128(x, y);
    if (BbA) y = _mm_xor_si128(y, x);
    if (AbB) x = _mm_xor_si128(x, y);
    if (BbA) y = _mm_xor_si128(y, x);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(a + w), x);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(b + w), y);
  }
  for (; w < n; w++) {
    uint64_t x = a[w], y = b[w];
    if (AbB) x ^= y;
    if (BbA) y ^= x;
    if (AbB) x ^= y;
    if (BbA) y ^= x;
    a[w] = x;
    b[w] = y;
  }
}

template <bool AbB, bool BbA>
void sweepRows(PlaneColumns& plane, int32_t first, int32_t end, int32_t cols, int32_t words) {
  constexpr int32_t kChunkWords = 32;
  for (int32_t w0 = 0; w0 < words; w0 += kChunkWords) {
    const int32_t n = std::min(kChunkWords, words - w0);
    for (int32_t i = first; i < end; i++) {
      uint64_t* a = plane.column(i) + w0;
      for (int32_t j = i + 1; j < cols; j++) {
        // A whole chunk has a fixed length, which lets the compiler use vector words.
        if (n == kChunkWords)
          pairWords<AbB, BbA>(a, plane.column(j) + w0, kChunkWords);
        else
          pairWords<AbB, BbA>(a, plane.column(j) + w0, n);
      }
    }
  }
}

using RowsKernel = void (*)(PlaneColumns&, int32_t, int32_t, int32_t, int32_t);

RowsKernel kernelFor(const SweepItems& items) {
  if (items.AbB) return items.BbA ? sweepRows<true, true> : sweepRows<true, false>;
  return items.BbA ? sweepRows<false, true> : sweepRows<false, false>;
}

// The AND column "R+ 0*1" made between the two halves of a pair, from the pair's two
// columns as the pair left them: the second half undone (its XORs in reverse order),
// then the AND.
void andBetweenHalves(const SweepItems& items, const uint64_t* a, const uint64_t* b, int32_t words,
                      uint64_t* out) {
  for (int32_t w = 0; w < words; w++) {
    uint64_t x = a[w], y = b[w];
    if (items.BbA) y ^= x;
    if (items.AbB) x ^= y;
    out[w] = x & y;
  }
}

// The sweep through the column commands themselves, pair by pair: for a table whose
// RAZz passes its storage, which no command leaves but the fields allow.
int32_t sweepByCommands(BitTable& dt, const SweepItems& items, TableOperands& ops,
                        const SweepMonitor& monitor) {
  int32_t lastJ = -1;
  int64_t done = 0;
  const int64_t total = dt.RAZz < 3 ? 0 : int64_t{dt.RAZz - 1} * (dt.RAZz - 2) / 2;
  for (int32_t i = 1; i < dt.RAZz; i++) {
    for (int32_t j = i + 1; j < dt.RAZz; j++) {
      ops.i0 = i;
      ops.i1 = j;
      if (items.AbB) xorColumns(dt, i, j);
      if (items.BbA) xorColumns(dt, j, i);
      const bool added = items.dAB && appendAndColumn(dt, i, j);
      if (items.AbB) xorColumns(dt, i, j);
      if (items.BbA) xorColumns(dt, j, i);
      if (added) dropLastColumn(dt);
      lastJ = j;
      done++;
      const bool rowEnds = j + 1 >= dt.RAZz && i + 2 < dt.RAZz;
      if (rowEnds && monitor && !monitor({done, total, i, j})) return lastJ;
    }
  }
  return lastJ;
}

}  // namespace

int32_t pairSweep(BitTable& dt, const SweepItems& items, TableOperands& ops,
                  const SweepMonitor& monitor) {
  if (dt.RAZz > dt.stride()) return sweepByCommands(dt, items, ops, monitor);
  const int32_t cols = dt.RAZz;  // no step changes it: every added column is dropped again
  if (cols < 3) return -1;
  const int32_t rows = dt.usedRows();
  const int64_t total = int64_t{cols - 1} * (cols - 2) / 2;

  // "R+ 0*1" grows the table by a column whenever it has room; the column stays in the
  // storage after "R-- 28" and holds the last pair's AND.
  const bool andColumn = items.dAB && cols + 1 <= BitTable::kMaxCols;
  if (andColumn) dt.reserve(rows, cols + 1);

  // XOR and AND work on each bit of a cell apart, so the sweep runs once per bit plane
  // that some cell uses (one plane for a table of 0 and 1).
  uint8_t usedBits = 0;
  for (int32_t r = 0; r < rows; r++) {
    const uint8_t* row = dt.row(r);
    for (int32_t c = 1; c < cols; c++) usedBits |= row[c];
  }
  std::vector<PlaneColumns> planes;
  std::vector<int> planeBits;
  for (int bit = 0; bit < 8; bit++)
    if ((usedBits >> bit) & 1) {
      planes.emplace_back(dt, rows, cols, bit);
      planeBits.push_back(bit);
    }

  // The pairs run in stretches of whole rows of pairs (all j of an i), about 64 in a
  // sweep, the monitor asked between two stretches.
  const RowsKernel kernel = kernelFor(items);
  const int32_t words = (rows + 63) / 64;
  const int64_t stretchPairs = std::max<int64_t>(total / 64, 1);
  int64_t done = 0;
  int32_t lastI = 0, lastJ = 0;
  for (int32_t first = 1; first + 1 < cols;) {
    int32_t end = first;  // the stretch is the rows of pairs first..end-1
    int64_t pairs = 0;
    while (end + 1 < cols && pairs < stretchPairs) pairs += cols - 1 - end++;
    for (PlaneColumns& plane : planes) kernel(plane, first, end, cols, words);
    done += pairs;
    lastI = end - 1;
    lastJ = cols - 1;
    first = end;
    if (done < total && monitor && !monitor({done, total, lastI, lastJ})) break;
  }

  std::vector<std::vector<uint64_t>> andWords(planes.size(), std::vector<uint64_t>(words, 0));
  if (andColumn)
    for (size_t k = 0; k < planes.size(); k++)
      andBetweenHalves(items, planes[k].column(lastI), planes[k].column(lastJ), words,
                       andWords[k].data());
  for (int32_t r = 0; r < rows; r++) std::fill_n(dt.row(r) + 1, cols - 1, uint8_t{0});
  for (size_t k = 0; k < planes.size(); k++) planes[k].store(dt, planeBits[k]);
  if (andColumn) {
    for (int32_t r = 0; r < rows; r++) {
      uint8_t cell = 0;
      for (size_t k = 0; k < planes.size(); k++)
        cell =
            static_cast<uint8_t>(cell | (((andWords[k][r / 64] >> (r & 63)) & 1) << planeBits[k]));
      dt.at(r, cols) = cell;
    }
  }
  dt.RAZz = cols;
  ops.i0 = lastI;
  ops.i1 = lastJ;
  return lastJ;
}

}  // namespace wb
