#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bittable/bit_table.h"
#include "trees/tree_store.h"

namespace wb {

// Items of the radio group "in MaM": how "0 82" sets up the matrix.
enum class MaMItem : uint8_t {
  Unit = 0,       // "1": the unit matrix over the source columns
  Pairs = 1,      // "2": single columns, then neighbouring pairs
  Runs = 2,       // "P": runs of 1..nBits neighbouring columns
  OnePlus22 = 3,  // "1+22": column 1, then neighbouring pairs
};

// "0 82": sets up MaM from the generated function's nBits and bitOrder (bitOrder[g]
// for g < nBits; entries past nBits are not read). Every appended row is written
// whole: its listed columns 1, the others 0. MaM has 13 rows and columns, so rows
// that would pass row 12 are dropped (RAZz stops at 13), entries past column 12 are
// dropped and RAZz0 is kept to 13. With nBits below 1 (no generator run yet) the
// items "2", "P" and "1+22" leave an empty matrix: RAZz = 1. "1" leaves RAZz alone.
void setupMaM(TreeStore& s, BitTable& dt, MaMItem item, int32_t nBits,
              std::span<const int16_t> bitOrder, int8_t Iobr);

// "conv MA 85": for every transformed column i = 1..RAZz-1 (rows of MaM, so i < 13)
// the exclusive or of the source columns j = 1..RAZz0-1 with MaM[i][j] != 0, each
// negated where the entry is negative, goes into dt2; a row without entries leaves
// dt2's column as it was. Then columns 1..RAZz-1 of every row are copied from dt2
// back into dt; column 0 is not touched. dt2 is grown to dt's geometry first.
void convertTable(TreeStore& s, BitTable& dt);

// Step 3 of "ch s zap 21": rowTemp[i] := exclusive or of rowTemp[j] over the j with
// MaM[i][j] != 0, signs ignored (a row without entries gives 0), i = 1..RAZz-1.
void transformRowTemp(TreeStore& s, int32_t RAZz);

// The answer of the record tree for a row (cells[c] = column c, `width` cells): from
// number 1, a YES leaf answers 1 and a NO leaf 0; an inner node goes to 2k+1 when
// the row holds 1 in its column, else 2k. A number no record carries, a column
// outside the row and a walk of more than 128 steps answer 0.
int32_t recordTreeAnswer(const TreeStore& s, const uint8_t* cells, int32_t width);

// "VIK 94": removes, one by one from the left, every column 1..RAZz-1 whose
// column-used flag is 0; the flags, the MaM rows and the table's columns right of it
// move left by one. Returns the number of columns removed.
int32_t removeUnusedColumns(TreeStore& s, BitTable& dt);

// Eq: every record's velTR equals its velTRold.
bool recordsUnchanged(const TreeStore& s);

// Sum of MaM row i over the source columns 1..RAZz0-1.
int32_t mamRowSum(const TreeStore& s, int32_t i);

// MaM[i][j], 0 for an index outside the 13 x 13 matrix.
inline int32_t mamAt(const TreeStore& s, int32_t i, int32_t j) {
  return i >= 0 && i < kMaMSize && j >= 0 && j < kMaMSize ? s.MaM[i][j] : 0;
}

// A matrix-list line over the transformed columns i = 1..RAZz-1: the text of each
// column, with "  " before column i when i > 1 and its MaM row sum differs from
// row i-1's, so that transformed columns of the same order stand together.
template <class CellText>
std::string groupedLine(const TreeStore& s, int32_t RAZz, CellText cell) {
  std::string line;
  const int32_t last = BitTable::clampCols(RAZz);
  int32_t before = mamRowSum(s, 1);
  for (int32_t i = 1; i < last; i++) {
    const int32_t sum = i > 1 ? mamRowSum(s, i) : before;
    if (sum != before) line += "  ";
    before = sum;
    line += cell(i);
  }
  return line;
}

// The lines of MaM for the matrix list: one per source column j = 1..RAZz0-1, the
// decimal entries MaM[i][j] grouped as groupedLine does.
std::vector<std::string> mamLines(const TreeStore& s, int32_t RAZz);

// Line of the special-row list: "-1", three blanks, then rowTemp in the table view's
// format ("0    " or "1     " for the class, then the digits of columns 1..RAZz-1).
std::string specialRowLine(const TreeStore& s, int32_t RAZz);

}  // namespace wb
