#include "bittable/table_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "bittable/table_listing.h"
#include "core/rng.h"
#include "support/file_limit.h"
#include "support/work_dir.h"

namespace wb {
namespace {

class TableFilesTest : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    makeDirs({"TR/data"});
  }
  // Fills every stored cell of the first rows with random bits, beyond RAZz too.
  static void scribble(BitTable& dt, int32_t rows, uint32_t seed) {
    Rng rng;
    rng.seed(seed);
    for (int32_t r = 0; r < rows; r++)
      for (int32_t c = 0; c < dt.stride(); c++) dt.at(r, c) = static_cast<uint8_t>(rng.rand() & 1);
  }
};

TEST_F(TableFilesTest, WriteThenReadRestoresNarrowTableByteForByte) {
  BitTable dt;
  dt.nra = 7;
  dt.RAZz = 5;
  scribble(dt, 8, 11);
  ASSERT_TRUE(saveTable(dt));

  EXPECT_EQ(bytesOf("TR/data/nraRAZz.dat"), ints({7, 5}));
  const std::vector<uint8_t> rows = bytesOf("TR/data/DT.dat");
  ASSERT_EQ(rows.size(), 13u * 7);
  for (int r = 0; r < 7; r++)
    for (int c = 0; c < 13; c++) ASSERT_EQ(rows[13 * r + c], dt.at(r, c)) << r << "," << c;

  BitTable back;
  back.nra = 100;
  back.RAZz = 9;
  scribble(back, 8, 99);
  back.at(7, 0) = 1;
  const uint8_t untouched = back.at(7, 0);
  ASSERT_TRUE(loadTable(back));
  EXPECT_EQ(back.nra, 7);
  EXPECT_EQ(back.RAZz, 5);
  for (int r = 0; r < 7; r++)
    for (int c = 0; c < 13; c++) ASSERT_EQ(back.at(r, c), dt.at(r, c));
  EXPECT_EQ(back.at(7, 0), untouched);

  ASSERT_TRUE(saveTable(back));
  EXPECT_EQ(bytesOf("TR/data/DT.dat"), rows);
}

TEST_F(TableFilesTest, WideTableKeepsWholeRowsAndReaderTakesWidthFromRAZz) {
  BitTable dt;
  dt.reserve(3000, 723);
  dt.nra = 3000;
  dt.RAZz = 723;
  scribble(dt, 3000, 5);
  ASSERT_TRUE(saveTable(dt));
  EXPECT_EQ(bytesOf("TR/data/DT.dat").size(), 723u * 3000);

  BitTable back;
  ASSERT_TRUE(loadTable(back));
  EXPECT_EQ(back.RAZz, 723);
  EXPECT_EQ(back.nra, 3000);
  ASSERT_GE(back.stride(), 723);
  for (int r = 0; r < 3000; r += 499)
    for (int c = 0; c < 723; c++) ASSERT_EQ(back.at(r, c), dt.at(r, c)) << r << "," << c;
}

TEST_F(TableFilesTest, WriterClampsRowsAndZeroFillsWhatTheTableDoesNotHold) {
  BitTable dt;
  // Both set directly, past the setters: 65536 rows of 20 bytes go to the file, the
  // table holding 2048 rows of 17 columns.
  dt.nra = 70000;
  dt.RAZz = 20;
  for (int32_t c = 0; c < dt.stride(); c++) dt.at(0, c) = 1;
  dt.at(2047, 0) = 1;
  ASSERT_TRUE(writeTableFiles(dt, {"TR/data/n.dat", "TR/data/r.dat"}));
  EXPECT_EQ(bytesOf("TR/data/n.dat"), ints({70000, 20}));
  const std::vector<uint8_t> rows = bytesOf("TR/data/r.dat");
  ASSERT_EQ(rows.size(), 20u * 65536);
  EXPECT_EQ(rows[16], 1);
  EXPECT_EQ(rows[17], 0);
  EXPECT_EQ(rows[20 * 2047], 1);
  EXPECT_EQ(rows[20 * 2048], 0);
}

// A read that cannot complete changes nothing: not the counts, not a row. Each case
// gives the two files (a folder where asked) and the fault expected.
TEST_F(TableFilesTest, FailedReadLeavesTheTableAsItWas) {
  struct Case {
    const char* name;
    std::vector<uint8_t> counts;  // empty: no counts file
    size_t rowBytes;              // bytes of the rows file
    char rowsKind;                // 'f': a regular file, 'd': a folder, 'p': a FIFO
    FileFault fault;
    const char* path;
  } cases[] = {
      {"no files", {}, 0, 'f', FileFault::missing, "TR/data/nraRAZz.dat"},
      {"counts cut inside RAZz",
       {2, 0, 0, 0, 9, 0},
       13 * 5,
       'f',
       FileFault::tooShort,
       "TR/data/nraRAZz.dat"},
      {"rows file is a folder", ints({3, 5}), 0, 'd', FileFault::notRegular, "TR/data/DT.dat"},
      {"rows file is a FIFO", ints({3, 5}), 0, 'p', FileFault::notRegular, "TR/data/DT.dat"},
      {"no rows file", ints({3, 5}), 0, 'f', FileFault::missing, "TR/data/DT.dat"},
      {"row cut midway", ints({3, 5}), 13 * 2 + 5, 'f', FileFault::tooShort, "TR/data/DT.dat"},
      {"nra above capacity", ints({1 << 30, 5}), 13 * 4, 'f', FileFault::tooShort,
       "TR/data/DT.dat"},
      {"wide rows cut", ints({2, 5000}), 800 + 10, 'f', FileFault::tooShort, "TR/data/DT.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("TR/data");
    makeDirs({"TR/data"});
    if (!c.counts.empty()) put("TR/data/nraRAZz.dat", c.counts);
    if (c.rowsKind == 'd') {
      makeDirs({"TR/data/DT.dat"});
    } else if (c.rowsKind == 'p') {
      ASSERT_EQ(::mkfifo("TR/data/DT.dat", 0600), 0);
    } else if (c.rowBytes > 0 || c.fault != FileFault::missing) {
      put("TR/data/DT.dat", std::vector<uint8_t>(c.rowBytes, 7));
    }
    BitTable dt;
    dt.nra = 4;
    dt.RAZz = 6;
    scribble(dt, 6, 3);
    const BitTable before = dt;
    const FileStatus st = loadTable(dt);
    EXPECT_EQ(st.fault, c.fault);
    EXPECT_EQ(st.path, c.path);
    EXPECT_EQ(dt.nra, 4);
    EXPECT_EQ(dt.RAZz, 6);
    EXPECT_EQ(dt.stride(), before.stride());
    for (int32_t r = 0; r < 6; r++)
      for (int32_t c2 = 0; c2 < dt.stride(); c2++) ASSERT_EQ(dt.at(r, c2), before.at(r, c2));
  }
  EXPECT_EQ(writeTableFiles(BitTable{}, {"nowhere/n.dat", "nowhere/r.dat"}).fault,
            FileFault::unwritable);
  EXPECT_FALSE(files::exists("nowhere"));
}

// Hostile counts are clipped to the capacities before any row is read; a complete
// file then reads whole.
TEST_F(TableFilesTest, HostileCountsAreClippedBeforeTheRowsAreRead) {
  struct Case {
    const char* name;
    std::vector<uint8_t> counts;
    size_t rowBytes;
    int32_t nra, RAZz;
  } cases[] = {
      {"nra above capacity", ints({1 << 30, 5}), 13 * 65536, 65536, 5},
      {"negative nra", ints({-3, 5}), 0, 0, 5},
      {"most negative counts", ints({INT32_MIN, INT32_MIN}), 13 * 4, 0, 1},
      {"RAZz zero", ints({2, 0}), 13 * 2, 2, 1},
      {"RAZz negative", ints({2, -40}), 13 * 4, 2, 1},
      {"RAZz above capacity", ints({2, 5000}), 800 * 2, 2, 800},
      {"longer rows file", ints({3, 5}), 13 * 9, 3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("TR/data/nraRAZz.dat", c.counts);
    put("TR/data/DT.dat", std::vector<uint8_t>(c.rowBytes, 7));
    BitTable dt;
    dt.nra = 4;
    dt.RAZz = 6;
    ASSERT_TRUE(loadTable(dt));
    EXPECT_EQ(dt.nra, c.nra);
    EXPECT_EQ(dt.RAZz, c.RAZz);
    EXPECT_GE(dt.rowCapacity(), dt.nra);
    EXPECT_GE(dt.stride(), dt.RAZz);
    const int32_t width = BitTable::fileRowWidth(dt.RAZz);
    for (int32_t r = 0; r < dt.nra; r += 997)
      EXPECT_EQ(dt.at(r, width - 1), 1) << r;  // 7 in the file reads as 1
  }
}

// Cells other than 0 and 1 read as 1: the listing and the statistics see one table.
TEST_F(TableFilesTest, NonZeroCellsReadAsOne) {
  put("TR/data/nraRAZz.dat", ints({3, 3}));
  put("TR/data/DT.dat", {0, 2, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9,  //
                         1, 0, 128, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                         0, 0, 1,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  BitTable dt;
  ASSERT_TRUE(loadTable(dt));
  const uint8_t expected[3][13] = {{0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                                   {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                   {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 13; c++) EXPECT_EQ(dt.at(r, c), expected[r][c]) << r << "," << c;
  ColumnStats stats;
  TableListing listing;
  listTable(dt, 1, listing, stats);
  EXPECT_EQ(stats.llVER[2], 3);
  EXPECT_EQ(listing.lines[0], "0   0  11");
}

// With RAZz from 14 up, a rows file of 13 x nra bytes holds 13-byte rows and one of
// RAZz x nra bytes RAZz-byte rows: both read right.
TEST_F(TableFilesTest, RowWidthComesFromTheFileSize) {
  for (int32_t RAZz : {14, 15, 17}) {
    for (int32_t width : {13, RAZz}) {
      SCOPED_TRACE("RAZz " + std::to_string(RAZz) + ", rows of " + std::to_string(width));
      const int32_t nra = 5;
      std::vector<uint8_t> rows(static_cast<size_t>(width) * nra, 0);
      for (int32_t r = 0; r < nra; r++) {
        rows[static_cast<size_t>(r) * width] = r & 1;   // class
        rows[static_cast<size_t>(r) * width + 12] = 1;  // last narrow column
        if (width > 13) rows[static_cast<size_t>(r) * width + 13] = r == 2;
      }
      put("TR/data/nraRAZz.dat", ints({nra, RAZz}));
      put("TR/data/DT.dat", rows);
      BitTable dt;
      for (int32_t c = 0; c < dt.stride(); c++) dt.at(2, c) = 1;
      ASSERT_TRUE(loadTable(dt));
      for (int32_t r = 0; r < nra; r++) {
        EXPECT_EQ(dt.at(r, 0), r & 1) << r;
        EXPECT_EQ(dt.at(r, 12), 1) << r;
        EXPECT_EQ(dt.at(r, 13), width > 13 && r == 2 ? 1 : 0) << r;
        for (int32_t c = 14; c < RAZz; c++) EXPECT_EQ(dt.at(r, c), 0) << r << "," << c;
      }
    }
  }
}

// "Wr DT" that fails part-way (the file size limit stands in for a full disk) keeps
// both old files, so a later "Re DT" still reads the old table.
TEST_F(TableFilesTest, FailedSaveKeepsTheOldFiles) {
  BitTable small;
  small.nra = 3;
  small.RAZz = 5;
  scribble(small, 3, 8);
  ASSERT_TRUE(saveTable(small));
  const auto oldCounts = bytesOf("TR/data/nraRAZz.dat");
  const auto oldRows = bytesOf("TR/data/DT.dat");

  BitTable large;
  setRowCount(large, 4000);
  scribble(large, 4000, 9);
  FileStatus st;
  {
    FileSizeLimit limit(8 * 1024);
    st = saveTable(large);
  }
  EXPECT_EQ(st.fault, FileFault::unwritable);
  EXPECT_EQ(st.path, "TR/data/DT.dat");
  EXPECT_EQ(bytesOf("TR/data/nraRAZz.dat"), oldCounts);
  EXPECT_EQ(bytesOf("TR/data/DT.dat"), oldRows);
  EXPECT_EQ(namesIn("TR/data"), (std::vector<std::string>{"DT.dat", "nraRAZz.dat"}));
}

}  // namespace
}  // namespace wb
