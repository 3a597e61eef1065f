#include "bittable/table_listing.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace wb {

namespace {

// Rows compared eight cells at a time, in place: the rows are short, and a call to
// memcmp per row cost more than the compare.
// The first offset in [from, end) where a and b differ; end when none does. Equal
// blocks are skipped by memcmp, the rest compared eight bytes at a time.
size_t firstDifference(const uint8_t* a, const uint8_t* b, size_t from, size_t end) {
  constexpr size_t kBlock = 256;
  size_t i = from;
  while (i + kBlock <= end && std::memcmp(a + i, b + i, kBlock) == 0) i += kBlock;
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

std::string listingLine(const BitTable& dt, int32_t r, ListingFormat format) {
  std::string line = std::to_string(r) + "   ";
  if (format.wideClass)
    line += dt.at(r, 0) != 0 ? "1     " : "0    ";
  else
    line += dt.at(r, 0) != 0 ? "1   " : "0  ";
  const int32_t cols = dt.usedCols();
  const int32_t first = std::max(format.firstColumn, 0);
  if (first >= cols) return line;
  const size_t head = line.size();
  line.resize(head + (cols - first));
  const uint8_t* row = dt.row(r);
  for (int32_t c = first; c < cols; c++) line[head + (c - first)] = row[c] != 0 ? '1' : '0';
  return line;
}

std::string alignedListingLine(const std::string& line, size_t numberWidth, bool wideClass) {
  const size_t digits = line.find_first_not_of("0123456789");
  const size_t cls = digits + 3;
  if (digits == 0 || digits == std::string::npos || line.size() <= cls ||
      line.compare(digits, 3, "   ") != 0 || (line[cls] != '0' && line[cls] != '1'))
    return line;
  size_t rest = line.find_first_not_of(' ', cls + 1);
  if (rest == std::string::npos) rest = line.size();
  std::string out = line.substr(0, digits);
  if (digits < numberWidth) out.append(numberWidth - digits, ' ');
  out += "   ";
  out += line[cls];
  out.append(wideClass ? 4 : 2, ' ');
  out.append(line, rest, std::string::npos);
  return out;
}

std::string tableLine(const BitTable& dt, int32_t r, int32_t NNac) {
  return listingLine(dt, r, bitTableFormat(NNac));
}

int32_t relist(const BitTable& dt, TableListing& listing, ListingFormat format) {
  listing.listed = true;
  const int32_t rows = dt.usedRows(), cols = dt.usedCols();
  const size_t stride = static_cast<size_t>(dt.stride());
  if (cols != listing.cols || dt.stride() != listing.stride || format != listing.format) {
    listing.lines.clear();
    listing.cells.clear();
    listing.stamps.clear();
    listing.cols = cols;
    listing.stride = dt.stride();
    listing.format = format;
  }
  // Rows listed before (with their cells kept) that the table still has.
  const size_t kept =
      std::min({listing.lines.size(), listing.cells.size() / stride, static_cast<size_t>(rows)});
  listing.lines.resize(static_cast<size_t>(rows));
  listing.cells.resize(static_cast<size_t>(rows) * stride);
  listing.stamps.resize(static_cast<size_t>(rows));
  static std::atomic<uint64_t> lastStamp{0};
  uint64_t stamp = 0;
  uint8_t* was = listing.cells.data();
  auto list = [&](size_t r) {
    const uint8_t* row = dt.row(static_cast<int32_t>(r));
    std::copy(row, row + stride, was + r * stride);
    listing.lines[r] = listingLine(dt, static_cast<int32_t>(r), format);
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
    if (sameCells(now + r * stride, was + r * stride, cols))  // only cells past cols differ
      std::copy(now + r * stride, now + (r + 1) * stride, was + r * stride);
    else
      list(r);
    i = (r + 1) * stride;
  }
  for (size_t r = kept; r < static_cast<size_t>(rows); r++) list(r);
  int32_t ones = 0;
  for (int32_t r = 0; r < rows; r++) ones += dt.row(r)[0] != 0;
  return ones;
}

void followTable(const BitTable& dt, TableListing& listing, ListingFormat format) {
  if (listing.listed) relist(dt, listing, format);
}

void listTable(const BitTable& dt, int32_t NNac, TableListing& listing, ColumnStats& stats) {
  relist(dt, listing, bitTableFormat(NNac));
  if (dt.nra != 0) columnStats(dt, stats);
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

void clearRows(BitTable& dt, int32_t NNac, TableListing& listing, ColumnStats& stats) {
  dt.nra = 0;
  listTable(dt, NNac, listing, stats);
}

}  // namespace wb
