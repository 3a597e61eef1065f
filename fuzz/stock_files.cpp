// The stock files: a record file read at an index (readRecord), its count file
// (readCount, readClippedCount) and the record shown as a board. Input = four bytes of
// the index, then the record file, separator, count file. The files are those of the
// fixed read-only set g0/000.dat and g0u/000.dat.
#include "stock/stock_files.h"

#include <sys/stat.h>

#include <cstring>

#include "fuzz_support.h"

FUZZ_TARGET {
  using namespace wb;
  static const bool made = [] {
    ::mkdir("g0", 0700);
    ::mkdir("g0u", 0700);
    return true;
  }();
  (void)made;
  const std::string records = stockFileName(StockFamily::Fixed, StockFile::Records0);
  const std::string count = stockFileName(StockFamily::Fixed, StockFile::Count0);
  if (size < 4) return;
  int32_t index;
  std::memcpy(&index, data, 4);
  const auto parts = fuzz::splitInput(data + 4, size - 4, 2);
  fuzz::putPart(parts, 0, records.c_str());
  fuzz::putPart(parts, 1, count.c_str());

  const int64_t fileBytes = parts[0].size();
  const int32_t n = recordsInFile(records);
  FUZZ_CHECK(n == fileBytes / kStockRecordBytes);

  static StockState stock;
  std::memset(stock.stockRecord, 0x5A, sizeof stock.stockRecord);
  const bool read = readRecord(stock, records, index);
  if (!read) {
    FUZZ_CHECK(index < 0 || n == 0);
    for (uint8_t b : stock.stockRecord) FUZZ_CHECK(b == 0x5A);
  } else {
    FUZZ_CHECK(index >= 0 && n > 0);
    const int64_t at = int64_t{std::min(index, n - 1)} * kStockRecordBytes;
    FUZZ_CHECK(fuzz::sameBytes(stock.stockRecord,
                               reinterpret_cast<const uint8_t*>(parts[0].data()) + at,
                               kStockRecordBytes));
    uint8_t p[19][19];
    std::memset(p, 0xEE, sizeof p);
    recordToBoard(stock.stockRecord, p);
    for (auto& col : p)
      for (uint8_t v : col) FUZZ_CHECK(v == EMPTY || v == WHITE || v == BLACK);
  }

  const int32_t c = readCount(count);
  if (parts.size() < 2 || parts[1].size() < 4) {
    FUZZ_CHECK(c == 0);
  } else {
    int32_t expected;
    std::memcpy(&expected, parts[1].data(), 4);
    FUZZ_CHECK(c == expected);
  }
  const int32_t clipped = readClippedCount(count, records);
  FUZZ_CHECK(clipped >= 0 && clipped <= n);
  FUZZ_CHECK(clipped == std::max(0, std::min(c, n)));
}
