/*
 * Fills the matrix MaM, which says which source columns are xored into which transformed column,
 * applies it to the table or to the single row rowTemp, and writes it out as text. RAZz bounds the
 * matrix rows (the transformed columns) and RAZz0 its columns (the sources). Both are one past the
 * last index because the loops start at 1, so a count of 1 means nothing to do. The matrix stays
 * in the store between calls, and when a table column is removed its matrix row goes too, which
 * keeps rows and columns matched. The record tree helpers only read the store.
 */
#include "trees/transform.h"

#include <algorithm>

#include "bittable/table_edits.h"
#include "trees/node_numbers.h"
#include "trees/tree_records.h"

namespace wb {

namespace {

// Columns of MaM a count may address: 1..last-1 with last <= 13.
int32_t mamBound(int32_t count) { return std::clamp(count, 1, kMaMSize); }

// Appends a MaM row at index RAZz holding 1 in the given columns (those past 12 are
// dropped); no row is appended once RAZz has reached 13.
class RowAppender {
 public:
  RowAppender(TreeStore& s, BitTable& dt) : s_(s), dt_(dt) {}
  void row(std::initializer_list<int32_t> cols) {
    // RAZz is at once the count and the index of the next free row, so a full matrix leaves both
    // it and the rows untouched.
    if (dt_.RAZz < 1 || dt_.RAZz >= kMaMSize) return;
    auto& r = s_.MaM[dt_.RAZz];
    std::fill(r.begin() + 1, r.end(), int8_t{0});
    for (int32_t c : cols)
      if (c >= 1 && c < kMaMSize) r[c] = 1;
    dt_.RAZz++;
  }
  // A row with ones in columns first..first+count-1.
  void run(int32_t first, int32_t count) {
    if (dt_.RAZz < 1 || dt_.RAZz >= kMaMSize) return;
    auto& r = s_.MaM[dt_.RAZz];
    std::fill(r.begin() + 1, r.end(), int8_t{0});
    for (int32_t c = first; c < first + count; c++)
      if (c >= 1 && c < kMaMSize) r[c] = 1;
    dt_.RAZz++;
  }

 private:
  TreeStore& s_;
  BitTable& dt_;
};

}  // namespace

void setupMaM(TreeStore& s, BitTable& dt, MaMItem item, int32_t nBits,
              std::span<const int16_t> bitOrder, int8_t Iobr) {
  const int32_t G = nBits;
  // Orders missing from bitOrder count as 0, so a span shorter than G is not read past its end.
  auto cnt = [&](int32_t g) -> int32_t {
    return g >= 0 && g < G && g < static_cast<int32_t>(bitOrder.size()) ? bitOrder[g] : 0;
  };
  if (item == MaMItem::Unit) {
    const int32_t n = mamBound(s.RAZz0);
    for (int32_t i = 1; i < n; i++)
      for (int32_t j = 1; j < n; j++) s.MaM[i][j] = i == j ? 1 : 0;
    return;
  }
  if (G < 1) {
    dt.RAZz = 1;
    return;
  }
  // Clearing of the rows the matrix will use, over the source columns.
  const int32_t rows = mamBound(G * (G + 1) / 2 + 1);
  const int32_t sources = mamBound(s.RAZz0);
  for (int32_t i = 1; i < rows; i++)
    for (int32_t j = 1; j < sources; j++) s.MaM[i][j] = 0;
  dt.RAZz = 1;
  RowAppender add(s, dt);
  switch (item) {
    case MaMItem::Pairs:
      if (Iobr == 0) {
        // With G = 2 and bitOrder {3, 2} this gives 3 + 2 = 5 single rows, then 2 + 2 = 4 pairs
        // {1,2} to {4,5}, and RAZz ends at 10.
        for (int32_t i = 0; i < cnt(0) + G; i++) add.row({1 + i});
        for (int32_t i = 0; i < cnt(1) + G; i++) add.row({1 + i, 2 + i});
        // The extra G rows of each kind reach G columns further right, so the source count grows
        // with them: 4 becomes 6, which makes columns 1..5 readable.
        s.RAZz0 = std::min(s.RAZz0 + G, kMaMSize);
      } else {
        // Here the columns run downwards and nothing is added: bitOrder {3, 2} gives 3, 2, 1, then
        // {2,3}, {1,2}.
        for (int32_t i = 0; i < cnt(0); i++) add.row({cnt(0) - i});
        for (int32_t i = 0; i < cnt(1); i++) add.row({cnt(1) - i, cnt(1) - i + 1});
      }
      break;
    case MaMItem::Runs:
      // Shorter runs come first: bitOrder {3, 2} gives rows 1, 2, 3, then 1-2 and 2-3, so RAZz
      // ends at 6.
      for (int32_t g = 0; g < G; g++)
        for (int32_t i = 0; i < cnt(g); i++) add.run(1 + i, g + 1);
      break;
    case MaMItem::OnePlus22:
      std::fill(s.MaM[1].begin() + 1, s.MaM[1].end(), int8_t{0});
      s.MaM[1][1] = 1;
      dt.RAZz = 2;
      for (int32_t i = 0; i < cnt(1); i++) add.row({1 + i, 2 + i});
      break;
    case MaMItem::Unit:
      break;
  }
}

void convertTable(TreeStore& s, BitTable& dt) {
  BitTable& dt2 = s.dt2;
  const int32_t rows = dt.usedRows();
  const int32_t cols = dt.usedCols();
  dt2.reserve(std::max(rows, 1), std::max(cols, 1));
  dt2.nra = dt.nra;
  dt2.RAZz = dt.RAZz;
  const int32_t targets = std::min(cols, kMaMSize);
  // Source columns may lie past RAZz: the generators' further columns.
  const int32_t sources = std::min(mamBound(s.RAZz0), dt.stride());
  // Results are collected in dt2 because a source column may also be a target; writing into dt at
  // once would feed changed bits to later rows of the matrix.
  for (int32_t i = 1; i < targets; i++) {
    bool first = true;
    for (int32_t j = 1; j < sources; j++) {
      const int8_t m = s.MaM[i][j];
      if (m == 0) continue;
      // A negative entry feeds in the negated bit: entries 1 and -1 over bits 1 and 1 give 1 ^ 0 =
      // 1, where two positive entries would give 0.
      const uint8_t flip = m < 0 ? 1 : 0;
      for (int32_t r = 0; r < rows; r++) {
        const uint8_t v = (dt.at(r, j) != 0 ? 1 : 0) ^ flip;
        dt2.at(r, i) = first ? v : static_cast<uint8_t>(dt2.at(r, i) ^ v);
      }
      first = false;
    }
  }
  if (cols > 1)
    for (int32_t r = 0; r < rows; r++) std::copy_n(dt2.row(r) + 1, cols - 1, dt.row(r) + 1);
}

void transformRowTemp(TreeStore& s, int32_t RAZz) {
  const int32_t targets = mamBound(RAZz);
  const int32_t sources = mamBound(s.RAZz0);
  // Collected apart for the same reason as in convertTable: rowTemp is both source and target. Its
  // class entry 0 stays as it is.
  uint8_t t[kMaMSize] = {};
  for (int32_t i = 1; i < targets; i++)
    for (int32_t j = 1; j < sources; j++)
      if (s.MaM[i][j] != 0) t[i] ^= s.rowTemp[j] != 0 ? 1 : 0;
  for (int32_t i = 1; i < targets; i++) s.rowTemp[i] = t[i];
}

int32_t recordTreeAnswer(const TreeStore& s, const uint8_t* cells, int32_t width) {
  NodeNumber k = nodeNumber(1);
  for (int step = 0; step <= kPathMax; step++) {
    const int32_t rec = findRecord(s, k);
    if (rec == kNoRecord) return 0;
    const int32_t v = s.tRR[rec].velTR;
    // The leaf codes are tested before the range check, so they are not taken for column numbers.
    if (v == node::kYes) return 1;
    if (v == node::kNo) return 0;
    if (v < 0 || v >= width) return 0;
    k = cells[v] == 1 ? child1(k) : child0(k);
  }
  return 0;
}

int32_t removeUnusedColumns(TreeStore& s, BitTable& dt) {
  int32_t removed = 0;
  const int32_t sources = mamBound(s.RAZz0);
  while (true) {
    // Read again each round because the removal shrinks the table. The search may restart at 1:
    // columns left of the last gap are in use, and the neighbour that moved into the gap still has
    // to be tested.
    const int32_t cols = dt.usedCols();
    int32_t c = 1;
    while (c < cols && s.colUsed[c] != 0) c++;
    if (c >= cols) break;
    removeColumn(dt, c);
    // RAZz has already dropped by one here, so p + 1 reaches the former last column. Flags 1, 0, 1
    // become 1, 1, and the freed entry is set to 0.
    for (int32_t p = c; p < dt.RAZz; p++) s.colUsed[p] = s.colUsed[p + 1];
    s.colUsed[dt.RAZz] = 0;
    for (int32_t p = c; p < dt.RAZz && p < kMaMSize; p++)
      for (int32_t j = 1; j < sources; j++)
        s.MaM[p][j] = p + 1 < kMaMSize ? s.MaM[p + 1][j] : int8_t{0};
    removed++;
  }
  return removed;
}

bool recordsUnchanged(const TreeStore& s) {
  bool eq = true;
  for (int32_t i = 0; i < s.recordCount(); i++)
    if (s.velTRold[i] != s.tRR[i].velTR) eq = false;
  return eq;
}

int32_t mamRowSum(const TreeStore& s, int32_t i) {
  if (i < 0 || i >= kMaMSize) return 0;
  int32_t sum = 0;
  const int32_t sources = mamBound(s.RAZz0);
  // Signs count, so a row with entries 1 and -1 sums to 0 like an empty one.
  for (int32_t j = 1; j < sources; j++) sum += s.MaM[i][j];
  return sum;
}

std::vector<std::string> mamLines(const TreeStore& s, int32_t RAZz) {
  std::vector<std::string> lines;
  const int32_t sources = mamBound(s.RAZz0);
  // Columns from kMaMSize on lie outside the matrix: each is "0" with row sum 0, so only
  // the first of them can follow a separator and the rest of a line is a run of "0".
  const int32_t last = BitTable::clampCols(RAZz);
  const int32_t inside = std::min(last, kMaMSize);
  const bool outsideSeparated = last > kMaMSize && mamRowSum(s, kMaMSize - 1) != 0;
  for (int32_t j = 1; j < sources; j++) {
    std::string line =
        groupedLine(s, inside, [&](int32_t i) { return std::to_string(mamAt(s, i, j)); });
    if (last > kMaMSize) {
      if (outsideSeparated) line += "  ";
      // With RAZz = 16 the matrix gives the texts of columns 1..12 and this adds three zeros for
      // 13..15.
      line.append(static_cast<size_t>(last - kMaMSize), '0');
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string specialRowLine(const TreeStore& s, int32_t RAZz) {
  std::string line = "-1   ";
  // The text for class 1 is one blank longer than that for 0, so the digits after it start one
  // place further right.
  line += s.rowTemp[0] != 0 ? "1     " : "0    ";
  const int32_t cols = BitTable::clampCols(RAZz);
  for (int32_t c = 1; c < cols; c++) line += s.rowTemp[c] != 0 ? '1' : '0';
  return line;
}

}  // namespace wb
