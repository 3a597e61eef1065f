/*
 * Edits the bit table in place and turns it into text lines. The column commands check their
 * operands with isFeatureColumn, which keeps the class column 0 out of their reach, and change the
 * width through growColumns and removeColumn. The edits do not touch the listing or the
 * statistics; tableView brings both up to date, with relist comparing the table against the cells
 * it kept last time to remake only changed lines.
 */
#include "bittable/table_edits.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace wb {

namespace {

bool isRow(const BitTable& dt, int32_t r) { return r >= 0 && r < dt.usedRows(); }

// Rows compared eight cells at a time, in place: the rows are short, and a call to
// memcmp per row cost more than the compare.
// The first offset in [from, end) where a and b differ; end when none does. Equal
// blocks are skipped by memcmp, the rest compared eight bytes at a time.
size_t firstDifference(const uint8_t* a, const uint8_t* b, size_t from, size_t end) {
  constexpr size_t kBlock = 256;
  size_t i = from;
  while (i + kBlock <= end && std::memcmp(a + i, b + i, kBlock) == 0) i += kBlock;
  // Stops at the eight bytes that hold a difference or when fewer than eight are left; the byte
  // loop after it finds the exact offset in both cases.
  for (; i + 8 <= end; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) break;
  }
  while (i < end && a[i] == b[i]) i++;
  return i;
}

bool sameCells(const uint8_t* a, const uint8_t* b, int32_t n) {
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return false;
  }
  for (; i < n; i++)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

// The callers here write the new last column in every row in use themselves.
bool growColumns(BitTable& dt) {
  const int32_t cols = dt.usedCols();
  if (cols + 1 > BitTable::kMaxCols) return false;
  setColumnCount(dt, cols + 1);
  return true;
}

void removeColumn(BitTable& dt, int32_t c) {
  const int32_t cols = dt.usedCols();
  if (cols <= 0) return;
  // RAZz is lowered first, so the loop below can read row[k + 1] up to the old last column: with 5
  // columns and c = 2, columns 3 and 4 move to 2 and 3.
  dt.RAZz = cols - 1;
  if (c < 0 || c >= dt.RAZz) return;
  const int32_t rows = dt.usedRows();
  for (int32_t r = 0; r < rows; r++) {
    uint8_t* row = dt.row(r);
    for (int32_t k = c; k < dt.RAZz; k++) row[k] = row[k + 1];
  }
}

std::string tableViewLine(const BitTable& dt, int32_t r) {
  std::string line = std::to_string(r) + "   ";
  line += dt.at(r, 0) != 0 ? "1     " : "0    ";
  const int32_t cols = dt.usedCols();
  for (int32_t c = 1; c < cols; c++) line += dt.at(r, c) != 0 ? '1' : '0';
  return line;
}

int32_t relist(const BitTable& dt, TableListing& listing) {
  const int32_t rows = dt.usedRows(), cols = dt.usedCols();
  const size_t stride = static_cast<size_t>(dt.stride());
  // A new width changes every line's text and a new stride moves every row's place in cells, so
  // nothing kept can be compared.
  if (cols != listing.cols || dt.stride() != listing.stride) {
    listing.lines.clear();
    listing.cells.clear();
    listing.stamps.clear();
    listing.cols = cols;
    listing.stride = dt.stride();
  }
  // Rows listed before (with their cells kept) that the table still has.
  const size_t kept = std::min({listing.lines.size(), listing.cells.size() / stride,
                                static_cast<size_t>(rows)});
  listing.lines.resize(static_cast<size_t>(rows));
  listing.cells.resize(static_cast<size_t>(rows) * stride);
  listing.stamps.resize(static_cast<size_t>(rows));
  static std::atomic<uint64_t> lastStamp{0};
  uint64_t stamp = 0;
  // Taken after the resize, which may move the cells.
  uint8_t* was = listing.cells.data();
  auto list = [&](size_t r) {
    const uint8_t* row = dt.row(static_cast<int32_t>(r));
    std::copy(row, row + stride, was + r * stride);
    listing.lines[r] = tableViewLine(dt, static_cast<int32_t>(r));
    // One stamp is drawn per listing, at the first line written; a listing that rewrites no line
    // leaves the stamp as it was.
    if (stamp == 0) stamp = listing.stamp = ++lastStamp;
    listing.stamps[r] = stamp;
  };
  // The kept rows are compared as one run of bytes, and only a row where it differs is
  // looked at: a table with a few changed rows costs about one memcmp of the table.
  const uint8_t* now = dt.row(0);
  const size_t end = kept * stride;
  for (size_t i = firstDifference(now, was, 0, end); i < end;
       i = firstDifference(now, was, i, end)) {
    const size_t r = i / stride;
    // The run covers whole strides, so it also meets differences past the used columns. Those
    // bytes are copied to keep them from being found again next time, but the line and its stamp
    // stay.
    if (sameCells(now + r * stride, was + r * stride, cols))  // only cells past cols differ
      std::copy(now + r * stride, now + (r + 1) * stride, was + r * stride);
    else
      list(r);
    // Goes on at the next row: with a stride of 16, a difference at byte 37 lies in row 2 and the
    // search resumes at byte 48.
    i = (r + 1) * stride;
  }
  for (size_t r = kept; r < static_cast<size_t>(rows); r++) list(r);
  int32_t ones = 0;
  for (int32_t r = 0; r < rows; r++) ones += dt.row(r)[0] != 0;
  return ones;
}

void tableView(const BitTable& dt, TableListing& listing, ColumnStats& stats) {
  if (dt.nra == 0) {
    // Resetting cols to -1 makes the next relist start afresh. Stamps are still not reused, since
    // their counter lives in relist and not in the listing.
    listing = {};
    return;
  }
  relist(dt, listing);
  columnStats(dt, stats);
}

std::string statsLine(const BitTable& dt, const ColumnStats& stats, int32_t Nmno) {
  std::string line;
  const int32_t cols = BitTable::clampCols(dt.RAZz);
  for (int32_t c = 0; c < cols; c++) {
    // The product is formed in 64 bits and then cut to 16: 70 * 1000 = 70000 is shown as 4464.
    const int64_t product = int64_t{stats.iVER[c]} * Nmno;
    line += std::to_string(static_cast<int16_t>(product)) + "  ";
  }
  return line;
}

bool isFeatureColumn(const BitTable& dt, int32_t c) { return c >= 1 && c < dt.usedCols(); }

bool xorColumns(BitTable& dt, int32_t target, int32_t other) {
  if (!isFeatureColumn(dt, target) || !isFeatureColumn(dt, other)) return false;
  const int32_t rows = dt.usedRows();
  // With target equal to other the column becomes all zeros.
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
  // Growing comes last, so a bad operand leaves the width alone and i1 cannot name the column
  // about to be added.
  if (!isFeatureColumn(dt, i0) || !isFeatureColumn(dt, i1) || !growColumns(dt)) return false;
  const int32_t last = dt.RAZz - 1;
  const int32_t rows = dt.usedRows();
  for (int32_t r = 0; r < rows; r++) dt.at(r, last) = dt.at(r, i0) & dt.at(r, i1);
  return true;
}

bool dropLastColumn(BitTable& dt) {
  if (dt.usedCols() <= 1) return false;
  // Only RAZz goes down here; removeColumn moves no cells for the last column, so its old values
  // stay in the row storage.
  removeColumn(dt, dt.usedCols() - 1);
  return true;
}

bool insertOnesColumn(BitTable& dt, int32_t i0) {
  if (!isFeatureColumn(dt, i0) || !growColumns(dt)) return false;
  const int32_t rows = dt.usedRows();
  for (int32_t r = 0; r < rows; r++) {
    uint8_t* row = dt.row(r);
    // Runs from right to left so that each cell is read before it is overwritten: k x y with i0 =
    // 1 becomes k 1 x y.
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
  for (int32_t r = 0; r < rows; r++)
    for (int32_t c = i0; c < cols; c++) dt.at(r, c) = static_cast<uint8_t>(rng.rand() & 1);
  return true;
}

bool deleteColumnAt(BitTable& dt, int32_t I0) {
  if (dt.usedCols() <= 1) return false;
  // Unlike deleteColumn this accepts I0 = 0: the class column goes and column 1 takes its place as
  // the class.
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
  // The test of nra also keeps the modulo below from dividing by zero.
  for (int32_t n = 0; n < I1 && dt.nra > 0; n++) {
    const int32_t k = rng.rand() % dt.nra;
    dt.nra--;
    // Closes the gap from the top down: with 10 rows and k = 7, rows 8 and 9 move to 7 and 8.
    // Later draws pick among the rows that are left.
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
  // The limits are the allocated rows and stride, not nra and RAZz, so a cell outside the part in
  // use can be flipped too.
  if (r < 0 || r >= dt.rowCapacity() || c < 0 || c >= dt.stride()) return false;
  dt.at(r, c) = dt.at(r, c) == 0 ? 1 : 0;
  return true;
}

}  // namespace wb
