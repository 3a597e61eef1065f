/*
 * Builds a BitTable from stock files one record at a time, as a slow peer to compare with the fast
 * assembly. The entry points share readStream, which advances a row cursor and dt.nra together and
 * reports false when the capacity ends it. sumStockFiles empties the table and lets addStockFile
 * append game after game, while readFixedStock writes from row 0. Rows written before a capacity
 * stop stay in the table and count in rowsAdded.
 */
#include "reference_stock_table.h"

#include <cstdio>
#include <vector>

#include "stock/stock_files.h"

namespace wb::ref {

namespace {

// Reads `count` rows of rowBytes from the file one after another; row i of the file goes
// to table row firstRow + (i - take0) when take0 <= i < take1. Stops at a short read and
// when a row or nra would pass the capacity. Returns false when the capacity stopped it.
bool readStream(BitTable& dt, const std::string& path, int64_t count, int32_t rowBytes,
                int64_t take0, int64_t take1, uint8_t cls, int32_t& nextRow, bool countsNra) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return true;
  std::vector<uint8_t> rec(rowBytes > 0 ? rowBytes : 1);
  bool ok = true;
  for (int64_t i = 0; i < count; i++) {
    if (rowBytes > 0 && std::fread(rec.data(), 1, rowBytes, f) != static_cast<size_t>(rowBytes))
      break;
    // Records outside the window are still read, because the read itself moves the file on to the
    // next one.
    if (i < take0 || i >= take1) continue;
    if (nextRow >= BitTable::kMaxRows || (countsNra && dt.nra >= BitTable::kMaxRows)) {
      ok = false;
      break;
    }
    dt.reserve(nextRow + 1, rowBytes + 1);
    dt.at(nextRow, 0) = cls;
    for (int32_t j = 0; j < rowBytes; j++) dt.at(nextRow, j + 1) = rec[j] != 0 ? 1 : 0;
    nextRow++;
    dt.nra++;
  }
  std::fclose(f);
  return ok;
}

}  // namespace

AssemblyOutcome addStockFile(BitTable& dt, const StockTableSettings& s, int32_t n,
                             bool positivesOnly, StockCounts& labels) {
  AssemblyOutcome out;
  dt.RAZz = kStockTableColumns;
  dt.reserve(dt.usedRows(), kStockTableColumns);
  dt.nra = dt.usedRows();
  const auto names = stockFileNames(StockFamily::Go, n);
  const int32_t c0 = readCount(names[1]);
  // There are two labels a game, so game 1 fills 2 and 3. Both counts are stored before any row is
  // read, so a capacity stop does not lose them.
  if (n >= 0 && n <= 2) labels[2 * n] = c0;
  int32_t c1 = 0;
  if (!positivesOnly) {
    c1 = readCount(names[3]);
    if (n >= 0 && n <= 2) labels[2 * n + 1] = c1;
  }
  for (int stream = 0; stream < (positivesOnly ? 1 : 2); stream++) {
    // row starts at nra and the two grow in step, so checking row against the capacity is enough
    // and countsNra is false.
    int32_t row = dt.nra;
    const int32_t before = dt.nra;
    const bool ok =
        readStream(dt, names[stream == 0 ? 0 : 2], stream == 0 ? c0 : c1, kStockTableColumns - 1,
                   s.NNN0, s.NNN1, stream == 0 ? 1 : 0, row, false);
    out.rowsAdded += dt.nra - before;
    if (!ok) {
      out.full = true;
      out.status = tableFullText(names[stream == 0 ? 0 : 2]);
      return out;
    }
  }
  out.status = std::to_string(n);
  return out;
}

// With NtpNAC >= NtpCON the loop does not run: nra is 0, RAZz stays, the status is empty and
// filesRead is false.
AssemblyOutcome sumStockFiles(BitTable& dt, const StockTableSettings& s, bool positivesOnly,
                              StockCounts& labels) {
  AssemblyOutcome out;
  dt.nra = 0;
  for (int64_t n = s.NtpNAC; n < s.NtpCON; n++) {
    // Without ref:: the call would also find wb::addStockFile, through its arguments' namespace.
    AssemblyOutcome file = ref::addStockFile(dt, s, static_cast<int32_t>(n), positivesOnly, labels);
    out.rowsAdded += file.rowsAdded;
    out.status = file.status;
    out.filesRead = true;
    if (file.full) {
      out.full = true;
      break;
    }
  }
  return out;
}

AssemblyOutcome readFixedStock(BitTable& dt) {
  AssemblyOutcome out;
  const int32_t rowBytes = dt.usedCols() > 1 ? dt.usedCols() - 1 : 0;
  if (dt.nra < 0) dt.nra = 0;
  // Kept across both streams, so class-0 rows follow the class-1 rows. With nra 10 and files of 3
  // and 2 records, rows 0 to 4 are written and nra ends at 15; nra can thus reach the capacity
  // before row does, which is why countsNra is true here.
  int32_t row = 0;
  for (int stream = 0; stream < 2; stream++) {
    const std::string records =
        stockFileName(StockFamily::Fixed, stream == 0 ? StockFile::Records0 : StockFile::Records1);
    const std::string count =
        stockFileName(StockFamily::Fixed, stream == 0 ? StockFile::Count0 : StockFile::Count1);
    const int32_t before = dt.nra;
    const bool ok = readStream(dt, records, readCount(count), rowBytes, 0, INT64_MAX,
                               stream == 0 ? 1 : 0, row, true);
    out.rowsAdded += dt.nra - before;
    if (!ok) {
      out.full = true;
      out.status = tableFullText(records);
      return out;
    }
  }
  return out;
}

}  // namespace wb::ref
