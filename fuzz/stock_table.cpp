// The table from the stock ("СУММИРУЕМ 9" over game 0, and "Read go 000"): the count
// and record files of stock game 0 and of the fixed set g0/g1. Input = one settings byte
// (bit 0: positives only; bits 1-3: the first record index; bits 4-7: the table's
// columns for the fixed set), then go_0u/000.dat, go_0/000.dat, go_1u/000.dat,
// go_1/000.dat, g0u/000.dat, g0/000.dat, g1u/000.dat and g1/000.dat, each after a
// separator. The rows added are exactly the whole records the counts allow, every cell
// is 0 or 1, and the class column says which stream a row came from.
#include "bittable/stock_table.h"

#include <sys/stat.h>

#include <algorithm>

#include "fuzz_support.h"
#include "stock/stock_files.h"
#include "table_support.h"

namespace {

// Whole records of `rowBytes` the count allows from `first` (a count file shorter than
// four bytes counts 0).
int64_t expectedRows(std::string_view count, std::string_view records, int64_t first, int64_t end,
                     int64_t rowBytes, bool countPresent) {
  if (!countPresent || count.size() < 4 || rowBytes <= 0) return 0;
  int32_t n = 0;
  std::memcpy(&n, count.data(), 4);
  const int64_t whole = static_cast<int64_t>(records.size()) / rowBytes;
  const int64_t last = std::min<int64_t>({n, end, whole});
  return std::max<int64_t>(last - first, 0);
}

}  // namespace

FUZZ_TARGET {
  using namespace wb;
  static const bool made = [] {
    for (const char* folder : {"go_0", "go_0u", "go_1", "go_1u", "g0", "g0u", "g1", "g1u"})
      ::mkdir(folder, 0700);
    return true;
  }();
  (void)made;
  if (size < 1) return;
  const bool positivesOnly = data[0] & 1;
  const int32_t first = (data[0] >> 1) & 7;
  const int32_t fixedCols = 2 + (data[0] >> 4);
  const char* paths[] = {"go_0u/000.dat", "go_0/000.dat", "go_1u/000.dat", "go_1/000.dat",
                         "g0u/000.dat",   "g0/000.dat",   "g1u/000.dat",   "g1/000.dat"};
  const auto parts = fuzz::splitInput(data + 1, size - 1, std::size(paths));
  for (size_t k = 0; k < std::size(paths); k++) fuzz::putPart(parts, k, paths[k]);
  auto part = [&](size_t k) { return k < parts.size() ? parts[k] : std::string_view(); };

  static fuzz::ReusedTable table;
  BitTable& dt = table.fresh();
  StockTableSettings s;
  s.NtpNAC = 0;
  s.NtpCON = 1;
  s.NNN0 = first;
  s.NNN1 = 60;
  StockCounts labels{};
  const AssemblyOutcome sum = sumStockFiles(dt, s, positivesOnly, labels);
  const int64_t rows0 =
      expectedRows(part(0), part(1), first, s.NNN1, kStockRecordBytes, parts.size() > 0);
  const int64_t rows1 = positivesOnly ? 0
                                      : expectedRows(part(2), part(3), first, s.NNN1,
                                                     kStockRecordBytes, parts.size() > 2);
  FUZZ_CHECK(!sum.full);
  FUZZ_CHECK(dt.RAZz == kStockTableColumns && dt.usedCols() == kStockTableColumns);
  FUZZ_CHECK(dt.nra == rows0 + rows1 && sum.rowsAdded == dt.nra);
  for (int32_t r = 0; r < dt.usedRows(); r++) {
    FUZZ_CHECK(dt.at(r, 0) == (r < rows0 ? 1 : 0));
    FUZZ_CHECK(fuzz::allBits(dt.row(r), kStockTableColumns));
  }

  // The fixed set on a narrow table: each row takes RAZz - 1 bytes of its file.
  dt.nra = 0;
  dt.RAZz = fixedCols;
  const AssemblyOutcome fixed = readFixedStock(dt);
  const int64_t fixed0 =
      expectedRows(part(4), part(5), 0, INT64_MAX, fixedCols - 1, parts.size() > 4);
  const int64_t fixed1 =
      expectedRows(part(6), part(7), 0, INT64_MAX, fixedCols - 1, parts.size() > 6);
  FUZZ_CHECK(!fixed.full);
  FUZZ_CHECK(dt.nra == fixed0 + fixed1 && fixed.rowsAdded == dt.nra);
  for (int32_t r = 0; r < dt.usedRows(); r++) {
    FUZZ_CHECK(dt.at(r, 0) == (r < fixed0 ? 1 : 0));
    FUZZ_CHECK(fuzz::allBits(dt.row(r), static_cast<size_t>(fixedCols)));
  }
}
