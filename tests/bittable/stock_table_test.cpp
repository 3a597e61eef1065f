#include "bittable/stock_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bittable/stock_table_commands.h"
#include "bittable/table_listing.h"
#include "core/rng.h"
#include "reference_stock_table.h"
#include "stock/stock_files.h"
#include "support/work_dir.h"
#include "table_fixture.h"

namespace wb {
namespace {

constexpr int kRec = kStockRecordBytes;

// The bytes of record i of a stream: the record number in the first sixteen bytes (one
// bit a byte), the stream and game in the next ones, then a fixed pattern.
std::vector<uint8_t> recordBytes(int game, int stream, int i) {
  std::vector<uint8_t> r(kRec, 0);
  for (int b = 0; b < 16; b++) r[b] = (i >> b) & 1;
  r[16] = static_cast<uint8_t>(stream);
  for (int b = 0; b < 8; b++) r[17 + b] = (game >> b) & 1;
  for (int j = 25; j < kRec; j++) r[j] = (j * 7 + i + game) % 5 == 0;
  return r;
}

// Record number of a table row (inverse of recordBytes).
int recordOf(const BitTable& dt, int row) {
  int i = 0;
  for (int b = 0; b < 16; b++) i |= dt.at(row, 1 + b) << b;
  return i;
}

class StockTableTest : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    makeDirs({"go_0", "go_0u", "go_1", "go_1u", "g0", "g0u", "g1", "g1u"});
  }
  // Writes `records` records of a stream and the count `count` (none when count < -1000).
  void writeStream(StockFamily family, int game, int stream, int records, int32_t count) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < records; i++) {
      const auto r = recordBytes(game, stream, i);
      bytes.insert(bytes.end(), r.begin(), r.end());
    }
    const auto names = stockFileNames(family, game);
    put(names[stream == 0 ? 0 : 2], bytes);
    if (count > -1000) put(names[stream == 0 ? 1 : 3], ints({count}));
  }
  void writeGame(int game, int c0, int c1) {
    writeStream(StockFamily::Go, game, 0, c0, c0);
    writeStream(StockFamily::Go, game, 1, c1, c1);
  }
  // (stream, record) of every row in use.
  static std::vector<std::pair<int, int>> rowsRead(const BitTable& dt) {
    std::vector<std::pair<int, int>> rows;
    for (int r = 0; r < dt.usedRows(); r++) {
      EXPECT_EQ(dt.at(r, 0), dt.at(r, 17) == 0 ? 1 : 0) << "class of row " << r;
      rows.push_back({dt.at(r, 17), recordOf(dt, r)});
    }
    return rows;
  }
  static std::vector<std::pair<int, int>> expected(
      std::initializer_list<std::tuple<int, int, int>> runs) {
    std::vector<std::pair<int, int>> rows;
    for (auto [stream, from, to] : runs)
      for (int i = from; i < to; i++) rows.push_back({stream, i});
    return rows;
  }

  BitTable dt;
  StockTableSettings s;
  StockCounts labels{-7, -7, -7, -7, -7, -7};
};

// The record window of one game, positive rows first.
TEST_F(StockTableTest, OneGameTakesTheWindowOfEachStream) {
  struct Case {
    const char* name;
    int c0, c1, NNN0, NNN1;
    std::vector<std::pair<int, int>> rows;
  };
  const Case cases[] = {
      {"70 and 68 records, 10..60", 70, 68, 10, 60, expected({{0, 10, 60}, {1, 10, 60}})},
      {"30 and none", 30, 0, 10, 60, expected({{0, 10, 30}})},
      {"empty window", 70, 68, 60, 60, {}},
      {"reversed window", 70, 68, 50, 20, {}},
      {"negative start", 3, 2, -5, 2, expected({{0, 0, 2}, {1, 0, 2}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeGame(0, c.c0, c.c1);
    s.NNN0 = c.NNN0;
    s.NNN1 = c.NNN1;
    const AssemblyOutcome out = sumStockFiles(dt, s, false, labels);
    EXPECT_EQ(dt.RAZz, 723);
    EXPECT_EQ(dt.nra, static_cast<int32_t>(c.rows.size()));
    EXPECT_EQ(rowsRead(dt), c.rows);
    EXPECT_FALSE(out.full);
    EXPECT_EQ(out.status, "0");
    EXPECT_EQ(labels[0], c.c0);
    EXPECT_EQ(labels[1], c.c1);
  }
}

TEST_F(StockTableTest, GamesFollowEachOtherAndFillTheCountTable) {
  writeGame(0, 12, 11);
  writeGame(1, 13, 12);
  writeGame(2, 4, 3);
  writeGame(3, 14, 14);
  s = {.NtpNAC = 0, .NtpCON = 4, .NNN0 = 10, .NNN1 = 60};
  const AssemblyOutcome out = sumStockFiles(dt, s, false, labels);
  EXPECT_EQ(
      rowsRead(dt),
      expected({{0, 10, 12}, {1, 10, 11}, {0, 10, 13}, {1, 10, 12}, {0, 10, 14}, {1, 10, 14}}));
  // The game number is in columns 18..25.
  EXPECT_EQ(dt.at(0, 18), 0);
  EXPECT_EQ(dt.at(3, 18), 1);
  EXPECT_EQ(dt.at(dt.nra - 1, 18), 1);
  EXPECT_EQ(dt.at(dt.nra - 1, 19), 1);
  EXPECT_EQ(labels, (StockCounts{12, 11, 13, 12, 4, 3}));
  EXPECT_EQ(out.status, "3");

  // The widest range reads the same games at once (only the games that exist are
  // looked at); misnamed count files are not games.
  put("go_0u/7.dat", ints({5}));
  put("go_0u/x12.dat", ints({5}));
  BitTable wide;
  StockCounts wideLabels{};
  const AssemblyOutcome all = sumStockFiles(
      wide, {.NtpNAC = INT32_MIN, .NtpCON = INT32_MAX, .NNN0 = 10, .NNN1 = 60}, false, wideLabels);
  EXPECT_EQ(rowsOf(wide), rowsOf(dt));
  EXPECT_EQ(wideLabels, labels);
  EXPECT_EQ(all.status, "2147483646");

  // NtpNAC >= NtpCON only empties the table: no file, no listing, RAZz kept.
  dt = BitTable{};
  s.NtpNAC = 4;
  const AssemblyOutcome none = sumStockFiles(dt, s, false, labels);
  EXPECT_EQ(dt.nra, 0);
  EXPECT_EQ(dt.RAZz, 17);
  EXPECT_FALSE(none.filesRead);
  EXPECT_EQ(none.status, "");
}

TEST_F(StockTableTest, PositivesOnlyReadsGo0AndKeepsTheGo1Labels) {
  writeGame(0, 15, 15);
  s.NNN0 = 2;
  s.NNN1 = 5;
  sumStockFiles(dt, s, true, labels);
  EXPECT_EQ(rowsRead(dt), expected({{0, 2, 5}}));
  EXPECT_EQ(labels, (StockCounts{15, -7, -7, -7, -7, -7}));
}

TEST_F(StockTableTest, ColumnOneIsTheRecordsFirstByte) {
  // Record 0: the point (0, 0) holds a stone of the side that did not move.
  std::vector<uint8_t> rec(kRec, 0);
  rec[0] = 1;
  rec[721] = 1;
  put("go_0/000.dat", rec);
  put("go_0u/000.dat", ints({1}));
  s.NNN0 = 0;
  sumStockFiles(dt, s, false, labels);
  ASSERT_EQ(dt.nra, 1);
  EXPECT_EQ(dt.at(0, 0), 1);
  EXPECT_EQ(dt.at(0, 1), 1);
  EXPECT_EQ(dt.at(0, 2), 0);
  EXPECT_EQ(dt.at(0, 722), 1);
}

// Counts are trusted only as far as the record file holds whole records.
TEST_F(StockTableTest, HostileStockFilesReadOnlyWholeRecords) {
  struct Case {
    const char* name;
    int records;     // whole records in go_0
    int extraBytes;  // bytes of a cut record after them
    int32_t count;   // go_0u (none below -1000)
    int rows;
  };
  const Case cases[] = {
      {"huge count", 12, 0, 1000000000, 12},      {"count past the end", 12, 0, 40, 12},
      {"negative count", 12, 0, -7, 0},           {"cut last record", 5, 300, 6, 5},
      {"empty record file", 0, 0, 9, 0},          {"missing count file", 8, 0, -2000, 0},
      {"count of INT32_MIN", 3, 0, INT32_MIN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("go_0u/000.dat");
    writeStream(StockFamily::Go, 0, 0, c.records, c.count);
    if (c.extraBytes) {
      auto bytes = bytesOf("go_0/000.dat");
      bytes.insert(bytes.end(), c.extraBytes, 1);
      put("go_0/000.dat", bytes);
    }
    s = {.NtpNAC = 0, .NtpCON = 1, .NNN0 = 0, .NNN1 = 1 << 30};
    sumStockFiles(dt, s, true, labels);
    EXPECT_EQ(dt.nra, c.rows);
    EXPECT_EQ(rowsRead(dt), expected({{0, 0, c.rows}}));
  }
  // A missing record file with a count gives no rows; bytes other than 0 read as 1.
  std::filesystem::remove("go_0/000.dat");
  put("go_0u/000.dat", ints({3}));
  sumStockFiles(dt, s, true, labels);
  EXPECT_EQ(dt.nra, 0);
  put("go_0/000.dat", std::vector<uint8_t>(kRec, 7));
  sumStockFiles(dt, s, true, labels);
  ASSERT_EQ(dt.nra, 1);
  for (int c = 0; c < 723; c++) ASSERT_EQ(dt.at(0, c), 1) << c;
}

// At the capacity the command stops, keeps the rows and says so.
TEST_F(StockTableTest, CapacityStopsTheCommandAndKeepsTheRows) {
  writeGame(0, 20, 20);
  writeGame(1, 20, 20);
  s.NNN0 = 0;
  dt.reserve(BitTable::kMaxRows, 723);
  dt.nra = BitTable::kMaxRows - 6;
  const AssemblyOutcome out = addStockFile(dt, s, 0, false, labels);
  EXPECT_TRUE(out.full);
  EXPECT_EQ(out.rowsAdded, 6);
  EXPECT_EQ(dt.nra, BitTable::kMaxRows);
  EXPECT_EQ(recordOf(dt, BitTable::kMaxRows - 1), 5);
  EXPECT_NE(out.status.find("full"), std::string::npos);
  EXPECT_NE(out.status.find("go_0/000.dat"), std::string::npos);

  // "Read go 000" adds to nra: it stops where nra reaches the capacity.
  writeStream(StockFamily::Fixed, 0, 0, 10, 10);
  dt.nra = BitTable::kMaxRows - 4;
  dt.RAZz = 723;
  const AssemblyOutcome fixed = readFixedStock(dt);
  EXPECT_TRUE(fixed.full);
  EXPECT_EQ(dt.nra, BitTable::kMaxRows);
  EXPECT_EQ(recordOf(dt, 3), 3);
}

TEST_F(StockTableTest, ReadGo000TakesRazzMinusOneBytesARow) {
  writeStream(StockFamily::Fixed, 0, 0, 3, 3);
  writeStream(StockFamily::Fixed, 0, 1, 2, 2);
  dt.nra = 0;
  setColumnCount(dt, 723);
  readFixedStock(dt);
  EXPECT_EQ(rowsRead(dt), expected({{0, 0, 3}, {1, 0, 2}}));

  // With 5 columns a row is the next 4 bytes: row 1 holds bytes 4..7 of record 0.
  dt = BitTable{};
  dt.nra = 0;
  setColumnCount(dt, 5);
  const auto r0 = recordBytes(0, 0, 0);
  readFixedStock(dt);
  EXPECT_EQ(dt.RAZz, 5);
  EXPECT_EQ(dt.nra, 3 + 2);  // g0 counts 3 rows of 4 bytes, g1 2
  for (int j = 0; j < 4; j++) EXPECT_EQ(dt.at(1, 1 + j), r0[4 + j]);
  EXPECT_EQ(dt.at(3, 0), 0);

  // It writes from row 0 but adds to nra.
  dt.nra = 10;
  setColumnCount(dt, 723);
  readFixedStock(dt);
  EXPECT_EQ(dt.nra, 15);
  EXPECT_EQ(recordOf(dt, 4), 1);
}

// The window's commands: fields, listing, status bar and the count labels.
TEST_F(StockTableTest, CommandsListTheTableAndShowTheLastGame) {
  writeGame(0, 12, 12);
  writeGame(1, 12, 13);
  ColumnStats stats;
  Correlation an;
  TableWindowState window;
  const TableWindowShown& view = window.shown;
  StockTableCommands cmd({dt, stats, an, s, window});
  cmd.typeNumber(StockTableNumber::NtpCON, "2");
  cmd.typeNumber(StockTableNumber::NNN0, "10");
  cmd.typeNumber(StockTableNumber::NNN1, "abc");  // not a number: 0, so no rows
  cmd.sumStockFiles();
  EXPECT_EQ(dt.nra, 0);
  EXPECT_TRUE(view.listing.lines.empty());
  cmd.typeNumber(StockTableNumber::NNN1, "60");
  cmd.sumStockFiles();
  EXPECT_EQ(dt.nra, 9);
  ASSERT_EQ(view.listing.lines.size(), 9u);
  EXPECT_EQ(view.listing.lines[0].substr(0, 8), "0   1   ");
  EXPECT_EQ(view.listing.lines[0].size(), 8u + 722);
  EXPECT_EQ(view.status, "1");
  EXPECT_EQ(view.stockCounts[3], 13);
  EXPECT_EQ(stats.llVER[0], 4);  // positive rows
  EXPECT_EQ(s.NNN1, 60);

  cmd.typeNumber(StockTableNumber::NtpCON,
                 "0");  // an empty range: nra = 0, the list and the status as they were
  cmd.sumStockFiles();
  EXPECT_EQ(dt.nra, 0);
  EXPECT_EQ(view.listing.lines.size(), 9u);
  EXPECT_EQ(view.status, "1");
  cmd.typeNumber(StockTableNumber::NtpCON, "2");
  cmd.sumStockFiles();

  cmd.readFixedStock();  // no fixed files: the list is cleared and nothing is added
  EXPECT_EQ(dt.nra, 9);
  EXPECT_EQ(view.listing.lines.size(), 9u);
}

// The fast reader and the literal record-by-record one leave the same table.
TEST_F(StockTableTest, FastAssemblyMatchesTheLiteralReader) {
  Rng rng;
  rng.seed(77);
  for (int round = 0; round < 12; round++) {
    SCOPED_TRACE(round);
    const int games = 1 + rng.rand() % 4;
    for (int g = 0; g < games; g++)
      for (int stream = 0; stream < 2; stream++) {
        const int records = rng.rand() % 40;
        int32_t count = records;
        switch (rng.rand() % 5) {
          case 0:
            count = records + rng.rand() % 30;
            break;
          case 1:
            count = records - rng.rand() % 10;
            break;
          case 2:
            count = -2000;
            break;  // no count file
          default:
            break;
        }
        std::filesystem::remove(
            stockFileName(StockFamily::Go, stream ? StockFile::Count1 : StockFile::Count0, g));
        writeStream(StockFamily::Go, g, stream, records, count);
        if (rng.rand() % 4 == 0) {
          auto bytes = bytesOf(stockFileName(
              StockFamily::Go, stream ? StockFile::Records1 : StockFile::Records0, g));
          bytes.resize(bytes.size() / 2);
          for (auto& b : bytes) b = static_cast<uint8_t>(rng.rand() % 3);
          put(stockFileName(StockFamily::Go, stream ? StockFile::Records1 : StockFile::Records0, g),
              bytes);
        }
      }
    StockTableSettings settings{.NtpNAC = rng.rand() % 2,
                                .NtpCON = games + rng.rand() % 2,
                                .NNN0 = rng.rand() % 15 - 3,
                                .NNN1 = rng.rand() % 45};
    const bool posOnly = rng.rand() % 3 == 0;
    BitTable fast, slow;
    StockCounts lf{}, ls{};
    const AssemblyOutcome a = sumStockFiles(fast, settings, posOnly, lf);
    const AssemblyOutcome b = ref::sumStockFiles(slow, settings, posOnly, ls);
    ASSERT_EQ(fast.nra, slow.nra);
    ASSERT_EQ(fast.RAZz, slow.RAZz);
    for (int r = 0; r < fast.nra; r++)
      for (int c = 0; c < 723; c++) ASSERT_EQ(fast.at(r, c), slow.at(r, c)) << r << "," << c;
    EXPECT_EQ(lf, ls);
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.rowsAdded, b.rowsAdded);
    EXPECT_EQ(a.filesRead, b.filesRead);

    // "Read go 000" on the same files copied to the fixed names, at a random width.
    for (int stream = 0; stream < 2; stream++)
      for (StockFile f : {StockFile::Records0, StockFile::Count0}) {
        const StockFile file =
            stream == 0 ? f : (f == StockFile::Records0 ? StockFile::Records1 : StockFile::Count1);
        const std::string from = stockFileName(StockFamily::Go, file, 0);
        const std::string to = stockFileName(StockFamily::Fixed, file);
        std::filesystem::remove(to);
        if (std::filesystem::exists(from)) put(to, bytesOf(from));
      }
    const int32_t width = 1 + rng.rand() % 800;
    for (BitTable* t : {&fast, &slow}) {
      t->RAZz = width;
      t->reserve(0, width);
      t->nra = rng.rand() % 2 ? 0 : 7;
    }
    slow.nra = fast.nra;
    const AssemblyOutcome fa = readFixedStock(fast);
    const AssemblyOutcome fb = ref::readFixedStock(slow);
    ASSERT_EQ(fast.nra, slow.nra);
    for (int r = 0; r < fa.rowsAdded; r++)
      for (int c = 0; c < width; c++) ASSERT_EQ(fast.at(r, c), slow.at(r, c)) << r << "," << c;
    EXPECT_EQ(fa.rowsAdded, fb.rowsAdded);
    EXPECT_EQ(fa.full, fb.full);
  }
}

}  // namespace
}  // namespace wb
