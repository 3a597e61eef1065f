/*
 * Turns the bit table into list lines and per-column statistics, and holds the setters for its row
 * and column counts. listTable formats the rows in use and then has columnStats refill the
 * ColumnStats; showColumnStats only prints what that last run left there. The setters clamp a
 * count before reserving storage for it, so code that fills rows calls them first.
 */
#include "bittable/table_listing.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace wb {

void columnStats(const BitTable& dt, ColumnStats& stats) {
  const int32_t rows = dt.usedRows();
  const int32_t cols = dt.usedCols();
  // Counted 16 columns at a time down 255 rows into byte counters held in one vector
  // register (a byte cannot overflow in 255 rows), then added to the totals; columns
  // past the last whole 16 that fit in a row's storage are counted one by one.
  constexpr int32_t kLanes = 16, kBlock = 255;
  std::array<int32_t, BitTable::kMaxCols + kLanes> count{};
  // Rounding up is allowed only while whole groups of 16 fit in a row: 20 columns with a stride of
  // 32 take two chunks, with a stride of 20 only one, leaving columns 16 to 19 to the
  // single-column loop. Extra columns counted in the last chunk are ignored below.
  const int32_t chunks = std::min((cols + kLanes - 1) / kLanes, dt.stride() / kLanes);
  for (int32_t r0 = 0; r0 < rows; r0 += kBlock) {
    const int32_t r1 = std::min(rows, r0 + kBlock);
    for (int32_t k = 0; k < chunks; k++) {
      std::array<uint8_t, kLanes> lane{};
      for (int32_t r = r0; r < r1; r++) {
        const uint8_t* cell = dt.row(r) + k * kLanes;
        for (int32_t i = 0; i < kLanes; i++) lane[i] += cell[i] == 1;
      }
      for (int32_t i = 0; i < kLanes; i++) count[k * kLanes + i] += lane[i];
    }
  }
  for (int32_t c = chunks * kLanes; c < cols; c++)
    for (int32_t r = 0; r < rows; r++) count[c] += dt.at(r, c) == 1;
  // One 1 in three rows gives llVER 1, iVER 33, dVER 33.33... and devVER 17.
  for (int32_t c = 0; c < cols; c++) {
    const int32_t ones = count[c];
    stats.llVER[c] = ones;
    // nra is never 0 here; a negative nra (only possible when set from outside the
    // setters) still divides safely because no row is counted.
    stats.iVER[c] = dt.nra == 0 ? 0 : static_cast<int32_t>(100LL * ones / dt.nra);
    stats.dVER[c] = dt.nra == 0 ? 0.0 : 100.0 * ones / dt.nra;
    stats.devVER[c] = std::abs(50 - stats.iVER[c]);
  }
}

std::string tableLine(const BitTable& dt, int32_t r, int32_t NNac) {
  std::string line = std::to_string(r) + "   ";
  line += dt.at(r, 0) != 0 ? "1   " : "0  ";
  const int32_t cols = dt.usedCols();
  const int32_t first = std::max(NNac, 0);
  // Nothing to show from NNac on, so the line ends after the class; this also keeps cols - first
  // positive for the resize.
  if (first >= cols) return line;
  const size_t head = line.size();
  line.resize(head + (cols - first));
  const uint8_t* row = dt.row(r);
  for (int32_t c = first; c < cols; c++) line[head + (c - first)] = row[c] != 0 ? '1' : '0';
  return line;
}

void listTable(const BitTable& dt, int32_t NNac, std::vector<std::string>& lines,
               ColumnStats& stats) {
  // Returns before columnStats, so stats keeps the figures of the last listing that had rows.
  if (dt.nra == 0) {
    lines.clear();
    return;
  }
  const int32_t rows = dt.usedRows();
  for (int32_t r = 0; r < rows; r++) {
    std::string line = tableLine(dt, r, NNac);
    if (static_cast<size_t>(r) < lines.size())
      lines[r] = std::move(line);
    else
      lines.push_back(std::move(line));
  }
  columnStats(dt, stats);
}

StatsTexts showColumnStats(const BitTable& dt, const ColumnStats& stats, int32_t NNac) {
  StatsTexts texts;
  // Clamped here as well, so that c stays within the arrays of stats whatever RAZz holds.
  const int32_t cols = BitTable::clampCols(dt.RAZz);
  for (int32_t c = std::max(NNac, 0); c < cols; c++) {
    texts.iver += std::to_string(stats.iVER[c]) + "  ";
    texts.dver += std::to_string(static_cast<int64_t>(1000.0 * stats.dVER[c])) + " ";
    texts.llver += std::to_string(stats.llVER[c]) + " ";
  }
  return texts;
}

void setColumnCount(BitTable& dt, int32_t RAZz) {
  dt.RAZz = std::clamp<int32_t>(RAZz, 1, BitTable::kMaxCols);
  dt.reserve(dt.usedRows(), dt.RAZz);
}

int32_t setBitCount(BitTable& dt, int32_t value) {
  // value + 1 would overflow for INT32_MAX, so that value is passed as it is and clamped to the
  // same maximum.
  setColumnCount(dt, value == INT32_MAX ? value : value + 1);
  return dt.RAZz - 1;
}

int32_t setRowCount(BitTable& dt, int32_t value) {
  dt.nra = BitTable::clampRows(value);
  dt.reserve(dt.nra, dt.RAZz);
  return dt.nra;
}

int32_t doubleRows(BitTable& dt) {
  // Doubled in 64 bits and clamped before the cast, so a large nra cannot overflow: 40000 becomes
  // 80000 and then 65536.
  const int64_t doubled = 2 * static_cast<int64_t>(dt.nra);
  return setRowCount(dt, static_cast<int32_t>(std::clamp<int64_t>(doubled, 0, BitTable::kMaxRows)));
}

int32_t halveRows(BitTable& dt) {
  // Only the count changes, no cell is cleared. An odd count loses a row for good: 5 becomes 2,
  // and doubling that gives 4.
  dt.nra /= 2;
  return dt.nra;
}

void clearRows(BitTable& dt, int32_t NNac, std::vector<std::string>& lines, ColumnStats& stats) {
  dt.nra = 0;
  lines.clear();
  listTable(dt, NNac, lines, stats);
}

}  // namespace wb
