/*
 * Fills a bit table with one row per index: the index's bits go into the columns from 1 on, and
 * column 0 gets a class computed from the index or, for cteporst, read from fsimpl.dat.
 * fillGenerator takes the sizes from layoutOf, then either replays the rows kept in GeneratorState
 * or computes them with fillRows and keeps them. The kept rows are tied to the generator and to
 * reverseBits. cteporst bypasses them, since its classes depend on a file.
 */
#include "bench/generators.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstring>

#include "core/binfile.h"
#include "core/text.h"

namespace wb {

namespace {

// razz counts the class column, so a row has razz - 1 input bits. bits is set apart from that:
// Nsqrt1024 has 256 rows and 8 input bits but nBits 10.
struct Layout {
  int32_t rows, razz, bits;  // nra, RAZz, nBits
  bool rev;                  // evaluates on the reversed index while reverseBits is set
};

Layout layoutOf(Generator g) {
  switch (g) {
    case Generator::Nsqrt16:
      return {16, 5, 4, false};
    case Generator::Nsqrt32:
      return {32, 6, 5, false};
    case Generator::Nsqrt64:
      return {64, 7, 6, true};
    case Generator::Nsqrt128:
      return {128, 8, 7, true};
    case Generator::Nsqrt256:
      return {256, 9, 8, true};
    case Generator::Nsqrt512:
      return {512, 10, 9, true};
    case Generator::Nsqrt1024:
      return {256, 9, 10, true};
    case Generator::Nsqrt2048:
      return {256, 9, 11, true};
    case Generator::cteporst:
      return {256, 9, 8, false};
    case Generator::N64:
      return {64, 7, 6, true};
    case Generator::N128:
      return {128, 8, 7, true};
    case Generator::N256:
      return {256, 9, 8, true};
    case Generator::N512:
      return {512, 10, 9, true};
  }
  // A value outside the enumerators gives no rows and just the class column.
  return {0, 1, 0, false};
}

// 8v+1 is one of the squares of 0..69.
bool triangular(uint32_t v) {
  // 8v+1 is an odd square (2k+1)^2 exactly when v = k(k+1)/2: v = 10 gives 81 = 9 * 9, v = 11
  // gives 89, no square. Roots up to 69 cover v up to 595, enough for the largest index here, 511;
  // more rows would need a higher limit.
  int64_t x = 8 * static_cast<int64_t>(v) + 1;
  for (int64_t s = 0; s <= 69; s++)
    if (s * s == x) return true;
  return false;
}

// Byte k of kSpread[v] (little-endian) is bit k of v.
constexpr std::array<uint64_t, 256> kSpread = [] {
  std::array<uint64_t, 256> t{};
  for (int v = 0; v < 256; v++)
    for (int k = 0; k < 8; k++) t[v] |= static_cast<uint64_t>((v >> k) & 1) << (8 * k);
  return t;
}();

// Stores bits 0..count-1 of value from column first on, dropping columns past 12.
// Where bytes are little-endian and the row has eight bytes from `first` on (rowWidth),
// eight columns at a time, leaving the bytes past the last column as they were.
void storeBits(uint8_t* row, int first, int count, uint32_t value, int rowWidth) {
  // count can drop to zero or below when first is at or past the limit; then neither loop runs.
  if (count > BitTable::RAZMAX - first) count = BitTable::RAZMAX - first;
  if constexpr (std::endian::native == std::endian::little) {
    while (count > 0 && first + 8 <= rowWidth) {
      uint64_t spread = kSpread[value & 255u];
      if (count < 8) {
        uint64_t old;
        std::memcpy(&old, row + first, 8);
        // count is 1 to 7 here, so the shift stays below 64. A count of 3 keeps bytes 3 to 7 of
        // the old row.
        const uint64_t keep = ~uint64_t{0} << (8 * count);
        spread = (spread & ~keep) | (old & keep);
      }
      std::memcpy(row + first, &spread, 8);
      // A partial group drives count below zero, which ends both loops. Otherwise value has lost
      // the bits already stored, so the byte loop can start again at bit 0.
      first += 8, count -= 8, value >>= 8;
    }
  }
  for (int k = 0; k < count; k++) row[first + k] = (value >> k) & 1u;
}

}  // namespace

const char* generatorCaption(Generator g) {
  switch (g) {
    case Generator::Nsqrt16:
      return "N sqrt 16";
    case Generator::Nsqrt32:
      return "N sqrt 32";
    case Generator::Nsqrt64:
      return "N sqrt 64";
    case Generator::Nsqrt128:
      return "N sqrt 128";
    case Generator::Nsqrt256:
      return "N sqrt 256";
    case Generator::Nsqrt512:
      return "N sqrt 512";
    case Generator::Nsqrt1024:
      return "N sqrt 1024";
    case Generator::Nsqrt2048:
      return "N sqrt 2048";
    case Generator::cteporst:
      return "cteporst";
    case Generator::N64:
      return "6- 64";
    case Generator::N128:
      return "7-128";
    case Generator::N256:
      return "8-256";
    case Generator::N512:
      return "9-512";
  }
  return "";
}

GeneratorTail generatorTail(Generator g) {
  return g == Generator::Nsqrt16 || g == Generator::Nsqrt256 ? GeneratorTail::Short
                                                             : GeneratorTail::Full;
}

uint32_t reverseLowBits(uint32_t a, int n) {
  // Without this, n = 0 would shift a 32-bit value by 32 below, which is undefined.
  if (n <= 0) return 0;
  // All 32 bits reversed by swapping ever larger groups, then the low n moved down.
  a = ((a >> 1) & 0x55555555u) | ((a & 0x55555555u) << 1);
  a = ((a >> 2) & 0x33333333u) | ((a & 0x33333333u) << 2);
  a = ((a >> 4) & 0x0F0F0F0Fu) | ((a & 0x0F0F0F0Fu) << 4);
  a = ((a >> 8) & 0x00FF00FFu) | ((a & 0x00FF00FFu) << 8);
  a = (a >> 16) | (a << 16);
  // Bits of a from n up fall out in this shift. For a = 6 and n = 8, 00000110 becomes 01100000,
  // which is 96.
  return n >= 32 ? a : a >> (32 - n);
}

// Skips 20 leading tokens, then reads 1024 records of three tokens, the class first. The classes
// are zeroed up front, so after any fault the records not reached are 0.
FileStatus readFsimpl(const std::string& path, GeneratorState& gen) {
  gen.fsimplClass.fill(0);
  std::string text;
  if (FileStatus st = files::readText(path, text, kFsimplMaxBytes); !st) return st;
  size_t pos = 0;
  auto nextToken = [&](std::string_view& tok) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) pos++;
    if (pos >= text.size()) return false;
    size_t start = pos;
    while (pos < text.size() && !std::isspace(static_cast<unsigned char>(text[pos]))) pos++;
    tok = std::string_view(text).substr(start, pos - start);
    return true;
  };
  auto cut = [&](int records) {
    return FileStatus::readFault(
        FileFault::tooShort, path, 0,
        "holds " + std::to_string(records) + " of 1024 records; the others read as 0");
  };
  std::string_view tok;
  for (int k = 0; k < 20; k++)
    if (!nextToken(tok)) return cut(0);
  for (int i = 0; i < 1024; i++) {
    // A record counts as held once its class is stored: a text of 20 + 10 * 3 + 1 = 51 tokens is
    // reported as 11 records.
    if (!nextToken(tok)) return cut(i);
    // The remainder keeps the sign, so the result is -3 to 3 and fits int8_t: 7 is stored as 3,
    // but -1 stays -1.
    gen.fsimplClass[i] = static_cast<int8_t>(atol32(tok) % 4);
    // The two other tokens are skipped; the last record needs only its class.
    for (int k = 0; k < 2; k++)
      if (!nextToken(tok)) return i == 1023 ? FileStatus{} : cut(i + 1);
  }
  return {};
}

namespace {
void fillRows(Generator g, const Layout& lay, BitTable& dt, const GeneratorState& gen,
              int inputBits, int width);
int writtenColumns(Generator g, int inputBits);
void keepMemo(Generator g, const BitTable& dt, GeneratorState& gen, int32_t rows, int w);
void copyMemo(BitTable& dt, const GeneratorState& gen, int32_t rows);
}  // namespace

// The returned status concerns fsimpl.dat alone. When that read fails the table is still filled,
// with class 0 for the records not read.
FileStatus fillGenerator(Generator g, BitTable& dt, GeneratorState& gen) {
  Layout lay = layoutOf(g);
  FileStatus read;
  if (g == Generator::cteporst) {
    // Reads the classes, then sizes the table 1024 -> 512 -> 256 rows as the command does.
    read = readFsimpl("fsimpl.dat", gen);
    dt.RAZz = 11;
    gen.nBits = 10;
    dt.nra = 1024;
    for (int h = 0; h < 2; h++) dt.nra /= 2, gen.nBits--, dt.RAZz--;
    gen.nBits = 8;
  }
  // Room for RAZMAX columns is needed even where RAZz is smaller, because some generators also
  // write columns from RAZz on.
  dt.reserve(lay.rows, BitTable::RAZMAX);
  dt.nra = lay.rows;
  dt.RAZz = lay.razz;
  int inputBits = lay.razz - 1;  // feature columns 1..inputBits hold the row index
  const int width = dt.stride();
  // The size test keeps copyMemo from reading past the stored cells. Anything else that comes to
  // influence a row's cells must join this condition, or old rows would be replayed.
  const bool memoFits = g != Generator::cteporst && gen.memoGenerator == static_cast<int>(g) &&
                        gen.memoReverse == gen.reverseBits &&
                        gen.memoCells.size() == static_cast<size_t>(lay.rows) * gen.memoWidth;
  if (memoFits) {
    copyMemo(dt, gen, lay.rows);
  } else {
    fillRows(g, lay, dt, gen, inputBits, width);
    if (g != Generator::cteporst) keepMemo(g, dt, gen, lay.rows, writtenColumns(g, inputBits));
  }
  if (g != Generator::cteporst) gen.nBits = lay.bits;
  // For nBits 8 the order becomes 8, 7, ..., 1. Nsqrt16 leaves bitOrder as it was.
  if (g != Generator::Nsqrt16)
    for (int k = 0; k < gen.nBits && k < static_cast<int>(gen.bitOrder.size()); k++)
      gen.bitOrder[k] = static_cast<int16_t>(gen.nBits - k);
  return read;
}

namespace {

void fillRows(Generator g, const Layout& lay, BitTable& dt, const GeneratorState& gen,
              int inputBits, int width) {
  for (int32_t a = 0; a < lay.rows; a++) {
    uint8_t* row = dt.row(a);
    uint32_t ua = static_cast<uint32_t>(a);
    // The columns hold the plain index even when the class is computed from the reversed one.
    storeBits(row, 1, inputBits, ua, width);
    uint32_t v = lay.rev && gen.reverseBits ? reverseLowBits(ua, inputBits) : ua;
    uint32_t sq = v * v;
    switch (g) {
      case Generator::Nsqrt16:
      case Generator::Nsqrt32:
      case Generator::Nsqrt64:
      case Generator::Nsqrt512:
        // The class is the bit just above the low inputBits bits of the sum. For Nsqrt16, row 5
        // gives 25 + 6 = 31, so bit 4 makes class 1 and the low bits 1111 go to columns 5 to 8.
        row[0] = ((sq + 6) >> inputBits) & 1u;
        storeBits(row, inputBits + 1, inputBits, sq + 6, width);
        break;
      case Generator::Nsqrt128:
        row[0] = (sq >> inputBits) & 1u;
        break;
      case Generator::Nsqrt256:
      case Generator::Nsqrt1024:
      case Generator::Nsqrt2048:
        row[0] = (sq >> inputBits) & 1u;
        storeBits(row, inputBits + 1, inputBits, sq, width);
        break;
      case Generator::cteporst:
        // Rows 0 to 255 use just the first 256 of the 1024 classes.
        row[0] = gen.fsimplClass[a] == 3 ? 1 : 0;
        break;
      case Generator::N64:
      case Generator::N128:
      case Generator::N256:
      case Generator::N512:
        row[0] = triangular(v) ? 1 : 0;
        break;
    }
  }
}

// Columns 0..w-1 are what the generator writes in every row.
int writtenColumns(Generator g, int inputBits) {
  int further = 0;
  switch (g) {
    case Generator::Nsqrt16:
    case Generator::Nsqrt32:
    case Generator::Nsqrt64:
    case Generator::Nsqrt512:
    case Generator::Nsqrt256:
    case Generator::Nsqrt1024:
    case Generator::Nsqrt2048:
      further = inputBits;
      break;
    default:
      break;
  }
  return std::min(1 + inputBits + further, static_cast<int>(BitTable::RAZMAX));
}

// Rows are packed w bytes apart, without the table's stride. The copy is taken right after the
// fill, so later changes to dt do not reach it.
void keepMemo(Generator g, const BitTable& dt, GeneratorState& gen, int32_t rows, int w) {
  gen.memoCells.resize(static_cast<size_t>(rows) * w);
  for (int32_t a = 0; a < rows; a++)
    std::memcpy(&gen.memoCells[static_cast<size_t>(a) * w], dt.row(a), w);
  gen.memoGenerator = static_cast<int>(g);
  gen.memoReverse = gen.reverseBits;
  gen.memoWidth = w;
}

void copyMemo(BitTable& dt, const GeneratorState& gen, int32_t rows) {
  const int w = gen.memoWidth;
  const uint8_t* src = gen.memoCells.data();
  // The full width gets its own loop so that memcpy has a constant size. Both loops leave the
  // columns from w on untouched, as a computed fill does.
  if (w == BitTable::RAZMAX) {
    for (int32_t a = 0; a < rows; a++, src += BitTable::RAZMAX)
      std::memcpy(dt.row(a), src, BitTable::RAZMAX);
  } else {
    for (int32_t a = 0; a < rows; a++, src += w) std::memcpy(dt.row(a), src, w);
  }
}

}  // namespace

}  // namespace wb
