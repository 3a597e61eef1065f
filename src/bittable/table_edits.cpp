/*
 * Edits the bit table in place: columns are added, dropped, combined or randomised, rows removed
 * and classes changed. Column 0 is the class, and isFeatureColumn guards it in the commands meant
 * for the other columns. Width changes pass through growColumns and removeColumn, so code that
 * adds a column reads its index from RAZz afterwards.
 */
#include "bittable/table_edits.h"

#include <algorithm>
#include <cstring>

namespace wb {

namespace {

bool isRow(const BitTable& dt, int32_t r) { return r >= 0 && r < dt.usedRows(); }

}  // namespace

bool growColumns(BitTable& dt) {
  const int32_t cols = dt.usedCols();
  if (cols + 1 > BitTable::kMaxCols) return false;
  setColumnCount(dt, cols + 1);
  return true;
}

// RAZz is lowered first, so k + 1 in the shift reaches at most the old last column. With 5 columns
// and c = 2, RAZz becomes 4 and cells 3 and 4 move to 2 and 3; the byte in cell 4 stays behind.
void removeColumn(BitTable& dt, int32_t c) {
  const int32_t cols = dt.usedCols();
  if (cols <= 0) return;
  dt.RAZz = cols - 1;
  if (c < 0 || c >= dt.RAZz) return;
  const int32_t rows = dt.usedRows();
  for (int32_t r = 0; r < rows; r++) {
    uint8_t* row = dt.row(r);
    for (int32_t k = c; k < dt.RAZz; k++) row[k] = row[k + 1];
  }
}

std::string tableViewLine(const BitTable& dt, int32_t r) { return listingLine(dt, r, {}); }

void tableView(const BitTable& dt, TableListing& listing, ColumnStats& stats) {
  relist(dt, listing);
  if (dt.nra != 0) columnStats(dt, stats);
}

std::string statsLine(const BitTable& dt, const ColumnStats& stats, int32_t Nmno) {
  std::string line;
  const int32_t cols = BitTable::clampCols(dt.RAZz);
  for (int32_t c = 0; c < cols; c++) {
    const int64_t product = int64_t{stats.iVER[c]} * Nmno;
    // The cast keeps the low 16 bits: 50 * 1000 = 50000 prints as -15536.
    line += std::to_string(static_cast<int16_t>(product)) + "  ";
  }
  return line;
}

bool isFeatureColumn(const BitTable& dt, int32_t c) { return c >= 1 && c < dt.usedCols(); }

bool xorColumns(BitTable& dt, int32_t target, int32_t other) {
  if (!isFeatureColumn(dt, target) || !isFeatureColumn(dt, other)) return false;
  const int32_t rows = dt.usedRows();
  for (int32_t r = 0; r < rows; r++) dt.at(r, target) = dt.at(r, target) ^ dt.at(r, other);
  return true;
}

bool negateColumn(BitTable& dt, int32_t c) {
  if (!isFeatureColumn(dt, c)) return false;
  const int32_t rows = dt.usedRows();
  for (int32_t r = 0; r < rows; r++) dt.at(r, c) = dt.at(r, c) == 0 ? 1 : 0;
  return true;
}

bool appendAndColumn(BitTable& dt, int32_t i0, int32_t i1) {
  // growColumns comes last because it changes the table; a bad operand must fail before that.
  if (!isFeatureColumn(dt, i0) || !isFeatureColumn(dt, i1) || !growColumns(dt)) return false;
  const int32_t last = dt.RAZz - 1;
  const int32_t rows = dt.usedRows();
  for (int32_t r = 0; r < rows; r++) dt.at(r, last) = dt.at(r, i0) & dt.at(r, i1);
  return true;
}

bool dropLastColumn(BitTable& dt) {
  if (dt.usedCols() <= 1) return false;
  removeColumn(dt, dt.usedCols() - 1);
  return true;
}

bool insertOnesColumn(BitTable& dt, int32_t i0) {
  if (!isFeatureColumn(dt, i0) || !growColumns(dt)) return false;
  const int32_t rows = dt.usedRows();
  for (int32_t r = 0; r < rows; r++) {
    uint8_t* row = dt.row(r);
    // Runs right to left so each cell is read before it is overwritten; the other direction would
    // smear cell i0 across the row.
    for (int32_t c = dt.RAZz - 1; c > i0; c--) row[c] = row[c - 1];
    row[i0] = 1;
  }
  return true;
}

bool deleteColumn(BitTable& dt, int32_t i0) {
  if (!isFeatureColumn(dt, i0)) return false;
  removeColumn(dt, i0);
  return true;
}

bool randomColumns(BitTable& dt, Rng& rng, int32_t i0) {
  if (!isFeatureColumn(dt, i0)) return false;
  const int32_t rows = dt.usedRows();
  const int32_t cols = dt.usedCols();
  // The loop order decides which cell gets which random number; swapping the loops would give
  // another table from the same generator state.
  for (int32_t r = 0; r < rows; r++)
    for (int32_t c = i0; c < cols; c++) dt.at(r, c) = static_cast<uint8_t>(rng.rand() & 1);
  return true;
}

// Only the width is checked, so I0 = 0 is accepted: the class column goes and column 1 becomes the
// class.
bool deleteColumnAt(BitTable& dt, int32_t I0) {
  if (dt.usedCols() <= 1) return false;
  removeColumn(dt, I0);
  return true;
}

bool appendZeroColumn(BitTable& dt) {
  if (!growColumns(dt)) return false;
  const int32_t last = dt.RAZz - 1;
  const int32_t rows = dt.usedRows();
  for (int32_t r = 0; r < rows; r++) dt.at(r, last) = 0;
  return true;
}

int32_t countOnes(const BitTable& dt, int32_t I0) {
  if (I0 < 0 || I0 >= dt.usedCols()) return 0;
  int32_t ones = 0;
  const int32_t rows = dt.usedRows();
  for (int32_t r = 0; r < rows; r++) ones += dt.at(r, I0) != 0;
  return ones;
}

int32_t deleteRandomRows(BitTable& dt, Rng& rng, int32_t I1) {
  int32_t removed = 0;
  if (I1 < 0) return 0;
  dt.nra = dt.usedRows();
  const int32_t width = dt.usedCols();
  // nra > 0 is tested before each draw, so the modulo never divides by zero. With 5 rows and k =
  // 1, nra drops to 4 and rows 2..4 are copied to 1..3.
  for (int32_t n = 0; n < I1 && dt.nra > 0; n++) {
    const int32_t k = rng.rand() % dt.nra;
    dt.nra--;
    for (int32_t r = k; r < dt.nra; r++) std::copy_n(dt.row(r + 1), width, dt.row(r));
    removed++;
  }
  return removed;
}

bool swapClasses(BitTable& dt, int32_t r0, int32_t r1) {
  if (!isRow(dt, r0) || !isRow(dt, r1)) return false;
  std::swap(dt.at(r0, 0), dt.at(r1, 0));
  return true;
}

void randomClasses(BitTable& dt, Rng& rng) {
  const int32_t rows = dt.usedRows();
  for (int32_t r = 0; r < rows; r++) dt.at(r, 0) = rng.rand() < 16459 ? 0 : 1;
}

bool negateCell(BitTable& dt, int32_t r, int32_t c) {
  // The bounds are those of the storage, not of the rows and columns in use, so a cell outside the
  // used part can change too.
  if (r < 0 || r >= dt.rowCapacity() || c < 0 || c >= dt.stride()) return false;
  dt.at(r, c) = dt.at(r, c) == 0 ? 1 : 0;
  return true;
}

}  // namespace wb
