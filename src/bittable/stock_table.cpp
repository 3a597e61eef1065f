#include "bittable/stock_table.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "core/binfile.h"
#include "core/text.h"
#include "stock/stock_files.h"

namespace wb {

namespace {

// Rows [first, end) of a file of fixed-size rows (end clipped to the whole rows it
// holds), each copied after the class into the next table row, until the capacity.
// Returns the rows added; `full` when the capacity stopped the copy.
struct StreamRead {
  int32_t added = 0;
  bool full = false;
};

StreamRead appendRows(BitTable& dt, const std::string& path, int64_t first, int64_t end,
                      int32_t rowBytes, uint8_t cls, int32_t firstRow) {
  StreamRead out;
  first = std::max<int64_t>(first, 0);
  if (end <= first) return out;
  int64_t rows = end - first;
  const int64_t room = BitTable::kMaxRows - static_cast<int64_t>(firstRow);
  if (rows > room) {
    rows = std::max<int64_t>(room, 0);
    out.full = true;
  }
  if (rows == 0) return out;
  std::vector<uint8_t> bytes;
  if (rowBytes > 0) {
    if (!files::readAt(path, static_cast<uint64_t>(first) * rowBytes,
                       static_cast<size_t>(rows) * rowBytes, bytes))
      bytes.clear();
    const int64_t whole = static_cast<int64_t>(bytes.size()) / rowBytes;
    if (whole < rows) {
      // The file changed since its size was taken: only whole rows count.
      rows = whole;
      out.full = false;
    }
  }
  dt.reserve(static_cast<int32_t>(firstRow + rows), rowBytes + 1);
  for (int64_t k = 0; k < rows; k++) {
    uint8_t* row = dt.row(static_cast<int32_t>(firstRow + k));
    row[0] = cls;
    const uint8_t* src = bytes.data() + k * rowBytes;
    for (int32_t j = 0; j < rowBytes; j++) row[j + 1] = src[j] != 0;
  }
  out.added = static_cast<int32_t>(rows);
  return out;
}

// Whole rows of rowBytes in a file; with rowBytes 0 a file supplies any number.
int64_t wholeRows(const std::string& path, int32_t rowBytes) {
  uint64_t size = 0;
  if (!files::size(path, size)) return 0;
  return rowBytes > 0 ? static_cast<int64_t>(size / static_cast<uint64_t>(rowBytes)) : INT64_MAX;
}

// The game numbers in [from, to) that "СУММИРУЕМ 9" must read: those with a count file
// (a game without one adds no rows) and 0, 1, 2 (their labels show even a missing
// count). A small range is taken whole; a large one from the count folders' listings,
// so that a range of millions of numbers costs only the files that exist.
std::vector<int32_t> gamesToRead(int64_t from, int64_t to, bool positivesOnly) {
  std::vector<int32_t> games;
  constexpr int64_t kWholeRange = 64;
  if (to - from <= kWholeRange) {
    for (int64_t n = from; n < to; n++) games.push_back(static_cast<int32_t>(n));
    return games;
  }
  std::set<int32_t> found;
  for (int32_t n = 0; n <= 2; n++)
    if (n >= from && n < to) found.insert(n);
  for (StockFile file : {StockFile::Count0, StockFile::Count1}) {
    if (positivesOnly && file == StockFile::Count1) continue;
    const std::string folder = file == StockFile::Count0 ? "go_0u" : "go_1u";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::string name = it->path().filename().string();
      const int32_t n = atol32(name);
      if (n >= from && n < to && stockFileName(StockFamily::Go, file, n) == folder + "/" + name)
        found.insert(n);
    }
  }
  return {found.begin(), found.end()};
}

}  // namespace

std::string tableFullText(const std::string& where) {
  return "The table is full (" + std::to_string(BitTable::kMaxRows) + " rows): stopped in " +
         where + "; the rows read so far are kept";
}

AssemblyOutcome addStockFile(BitTable& dt, const StockTableSettings& s, int32_t n,
                             bool positivesOnly, StockCounts& counts) {
  AssemblyOutcome out;
  out.filesRead = true;
  dt.RAZz = kStockTableColumns;
  dt.reserve(dt.usedRows(), kStockTableColumns);
  const auto names = stockFileNames(StockFamily::Go, n);
  const int32_t c0 = readCount(names[1]);
  if (n >= 0 && n <= 2) counts[2 * n] = c0;
  int32_t c1 = 0;
  if (!positivesOnly) {
    c1 = readCount(names[3]);
    if (n >= 0 && n <= 2) counts[2 * n + 1] = c1;
  }
  for (int stream = 0; stream < (positivesOnly ? 1 : 2); stream++) {
    const std::string& records = names[stream == 0 ? 0 : 2];
    const int32_t count = stream == 0 ? c0 : c1;
    const int64_t end = std::min<int64_t>({count, s.NNN1, wholeRows(records, kStockRecordBytes)});
    const StreamRead r =
        appendRows(dt, records, s.NNN0, end, kStockRecordBytes, stream == 0 ? 1 : 0, dt.usedRows());
    dt.nra = dt.usedRows() + r.added;
    out.rowsAdded += r.added;
    if (r.full) {
      out.full = true;
      out.status = tableFullText(records);
      return out;
    }
  }
  out.status = std::to_string(n);
  return out;
}

AssemblyOutcome sumStockFiles(BitTable& dt, const StockTableSettings& s, bool positivesOnly,
                              StockCounts& counts, const AssemblyMonitor& monitor) {
  AssemblyOutcome out;
  dt.nra = 0;
  if (s.NtpCON <= s.NtpNAC) return out;
  // Every game of the range runs addStockFile, which sets RAZz and lists the table,
  // even when the game has no files.
  out.filesRead = true;
  dt.RAZz = kStockTableColumns;
  dt.reserve(0, kStockTableColumns);
  const std::vector<int32_t> games = gamesToRead(s.NtpNAC, s.NtpCON, positivesOnly);
  const int64_t total = static_cast<int64_t>(games.size());
  for (int64_t k = 0; k < total; k++) {
    const AssemblyOutcome file = addStockFile(dt, s, games[k], positivesOnly, counts);
    out.rowsAdded += file.rowsAdded;
    if (file.full) {
      out.full = true;
      out.status = file.status;
      return out;
    }
    if (k + 1 < total && monitor && !monitor({k + 1, total})) {
      out.stopped = true;
      out.gamesDone = k + 1;
      out.gamesTotal = total;
      return out;
    }
  }
  // The status bar ends showing the last game number of the range.
  out.status = std::to_string(static_cast<int64_t>(s.NtpCON) - 1);
  return out;
}

AssemblyOutcome readFixedStock(BitTable& dt) {
  AssemblyOutcome out;
  out.filesRead = true;
  const int32_t rowBytes = std::max(dt.usedCols() - 1, 0);
  int32_t nextRow = 0;
  for (int stream = 0; stream < 2; stream++) {
    const std::string records =
        stockFileName(StockFamily::Fixed, stream == 0 ? StockFile::Records0 : StockFile::Records1);
    const std::string countFile =
        stockFileName(StockFamily::Fixed, stream == 0 ? StockFile::Count0 : StockFile::Count1);
    const int64_t count = std::min<int64_t>(readCount(countFile), wholeRows(records, rowBytes));
    // Both the row written and nra must stay within the capacity.
    const int64_t nraRoom = BitTable::kMaxRows - static_cast<int64_t>(std::max(dt.nra, 0));
    const int64_t want = std::max<int64_t>(count, 0);
    const int64_t take = std::min(want, std::max<int64_t>(nraRoom, 0));
    StreamRead r = appendRows(dt, records, 0, take, rowBytes, stream == 0 ? 1 : 0, nextRow);
    nextRow += r.added;
    dt.nra = std::max(dt.nra, 0) + r.added;
    out.rowsAdded += r.added;
    if (r.full || take < want) {
      out.full = true;
      out.status = tableFullText(records);
      return out;
    }
  }
  return out;
}

}  // namespace wb
