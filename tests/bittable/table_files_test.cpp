#include "bittable/table_files.h"

#include <gtest/gtest.h>

#include "support/work_dir.h"
#include "core/rng.h"

namespace wb {
namespace {

class TableFilesTest : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    makeDirs({"TR/data"});
  }
  // Fills every stored byte of the first rows with varied values, beyond RAZz too.
  static void scribble(BitTable& dt, int32_t rows, uint32_t seed) {
    Rng rng;
    rng.seed(seed);
    for (int32_t r = 0; r < rows; r++)
      for (int32_t c = 0; c < dt.stride(); c++) dt.at(r, c) = static_cast<uint8_t>(rng.rand());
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

TEST_F(TableFilesTest, MissingFilesChangeNothing) {
  BitTable dt;
  dt.nra = 3;
  dt.RAZz = 4;
  dt.at(0, 0) = 1;
  EXPECT_FALSE(loadTable(dt));
  EXPECT_EQ(dt.nra, 3);
  EXPECT_EQ(dt.RAZz, 4);
  EXPECT_EQ(dt.at(0, 0), 1);

  // Only the rows file: read with the counts already in force.
  put("TR/data/DT.dat", std::vector<uint8_t>(13 * 3, 1));
  EXPECT_FALSE(loadTable(dt));
  EXPECT_EQ(dt.nra, 3);
  EXPECT_EQ(dt.at(2, 12), 1);
  EXPECT_EQ(dt.at(3, 0), 0);

  EXPECT_FALSE(writeTableFiles(dt, {"nowhere/n.dat", "nowhere/r.dat"}));
  EXPECT_FALSE(files::exists("nowhere"));
}

// Hostile counts and rows: each case gives the counts file, how many bytes of a
// 0x07-filled rows file exist, and the nra and RAZz after reading.
TEST_F(TableFilesTest, HostileFilesAreClippedAndReadAsFarAsTheyGo) {
  struct Case {
    const char* name;
    std::vector<uint8_t> counts;
    size_t rowBytes;
    int32_t nra, RAZz;
    int32_t filledRows;    // rows fully overwritten with 7
    int32_t partialBytes;  // bytes of the next row overwritten
  } cases[] = {
      {"empty counts", {}, 13 * 2, 4, 6, 2, 0},
      {"only nra", {3, 0, 0, 0}, 13 * 5, 3, 6, 3, 0},
      {"cut inside RAZz", {2, 0, 0, 0, 9, 0}, 13 * 5, 2, 6, 2, 0},
      {"row cut midway", ints({3, 5}), 13 * 2 + 5, 3, 5, 2, 5},
      {"empty rows", ints({3, 5}), 0, 3, 5, 0, 0},
      {"nra above capacity", ints({1 << 30, 5}), 13 * 4, 65536, 5, 4, 0},
      {"negative nra", ints({-3, 5}), 13 * 4, 0, 5, 0, 0},
      {"most negative nra", ints({INT32_MIN, INT32_MIN}), 13 * 4, 0, 1, 0, 0},
      {"RAZz zero", ints({2, 0}), 13 * 4, 2, 1, 2, 0},
      {"RAZz negative", ints({2, -40}), 13 * 4, 2, 1, 2, 0},
      {"RAZz above capacity", ints({2, 5000}), 800 + 10, 2, 800, 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("TR/data/nraRAZz.dat", c.counts);
    put("TR/data/DT.dat", std::vector<uint8_t>(c.rowBytes, 7));
    BitTable dt;
    dt.nra = 4;
    dt.RAZz = 6;
    loadTable(dt);
    EXPECT_EQ(dt.nra, c.nra);
    EXPECT_EQ(dt.RAZz, c.RAZz);
    EXPECT_GE(dt.rowCapacity(), dt.nra);
    EXPECT_GE(dt.stride(), dt.RAZz);
    const int32_t width = BitTable::fileRowWidth(dt.RAZz);
    for (int32_t r = 0; r < c.filledRows; r++) EXPECT_EQ(dt.at(r, width - 1), 7) << r;
    if (c.partialBytes > 0) {
      EXPECT_EQ(dt.at(c.filledRows, c.partialBytes - 1), 7);
      EXPECT_EQ(dt.at(c.filledRows, c.partialBytes), 0);
    } else if (c.filledRows < dt.rowCapacity()) {
      EXPECT_EQ(dt.at(c.filledRows, 0), 0);
    }
  }
}

}  // namespace
}  // namespace wb
