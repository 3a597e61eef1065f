/*
 * Checks the files that hold trees and their side data by writing them, comparing raw bytes, and
 * reading them back into a separate store or table. Some writers overwrite the start of a file
 * that must already exist, so those tests lay the file down with put() first; others create or
 * replace the file. Most readers are given short, missing or out-of-range input as well: counts
 * are clipped to their capacity, while a short file must return a fault and leave the outputs
 * alone. Sentinel values set before a read reveal anything changed that should not be.
 */
#include "trees/tree_files.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/rng.h"
#include "support/work_dir.h"
#include "trees/node_numbers.h"
#include "trees/table_fixture.h"
#include "trees/tree_records.h"

namespace wb {
namespace {

class TreeFilesTest : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    // The folders must exist before a write: the round trip test below expects writeTreeFiles() to
    // fail for a folder that was not made.
    makeDirs({"XXX/PR", "XXX/data", "TR/data", "TRR"});
    s = std::make_unique<TreeStore>();
  }
  // Records i = 0..n-1 with numbers i+1 and fields that differ per record.
  void fillRecords(int32_t n, int32_t salt) {
    // The salt makes two fills differ in every record. With salt 2, record 1 gets number word 2,
    // velTR 201 and Nrat -3. Records from n on keep what an earlier fill left, so only kTRt tells
    // where the list ends.
    for (int32_t i = 0; i < n; i++) {
      TreeRecord& r = s->tRR[i];
      r.ikTR = i;
      // The top bit in the last word shows whether the words survive as unsigned values. Tests
      // that depend on parent links replace these numbers with nodeNumber().
      r.nomTR = {static_cast<uint32_t>(i + 1), static_cast<uint32_t>(salt), 0u, 0x80000000u};
      r.iLev = static_cast<int16_t>(-i);
      r.velTR = salt * 100 + i;
      r.Nrat = -salt - i;
    }
    s->kTRt = n;
  }
  // The store that is written from. Reads go into a second store, so a reader that does nothing
  // cannot pass by finding the old values.
  std::unique_ptr<TreeStore> s;
};

TEST_F(TreeFilesTest, RecordLayoutIsThirtyLittleEndianBytes) {
  // The fields are packed without padding: ikTR at byte 0, the four nomTR words at 4, iLev at 20,
  // velTR at 22 and Nrat at 26, 30 bytes in all. Up, Down0 and Down1 are not part of them.
  TreeRecord r;
  r.ikTR = 0x01020304;
  r.nomTR = {0x11121314, 0x21222324, 0x31323334, 0x41424344};
  r.iLev = -2;
  r.velTR = -10000;
  r.Nrat = 258;
  std::vector<uint8_t> bytes;
  encodeRecord(r, bytes);
  const std::vector<uint8_t> expected{0x04, 0x03, 0x02, 0x01, 0x14, 0x13, 0x12, 0x11, 0x24, 0x23,
                                      0x22, 0x21, 0x34, 0x33, 0x32, 0x31, 0x44, 0x43, 0x42, 0x41,
                                      0xFE, 0xFF, 0xF0, 0xD8, 0xFF, 0xFF, 0x02, 0x01, 0x00, 0x00};
  EXPECT_EQ(bytes, expected);
}

TEST_F(TreeFilesTest, ShorterRecordListKeepsTheOldTail) {
  for (const RecordPaths& paths : {kXxxRecords, kPrRecords}) {
    SCOPED_TRACE(paths.records);
    // The writer needs both files to exist, so empty ones come first.
    put(paths.count, {});
    put(paths.records, {});
    fillRecords(10, 1);
    ASSERT_TRUE(writeRecordList(*s, paths));
    const std::vector<uint8_t> ten = bytesOf(paths.records);
    ASSERT_EQ(ten.size(), 300u);

    // Three records cover bytes 0 to 89 of the 300, so records 3 to 9 of the first list must stay
    // in the file. The new salt makes the overwritten part differ from the old one.
    fillRecords(3, 2);
    ASSERT_TRUE(writeRecordList(*s, paths));
    const std::vector<uint8_t> after = bytesOf(paths.records);
    ASSERT_EQ(after.size(), 300u);
    EXPECT_TRUE(std::equal(after.begin() + 90, after.end(), ten.begin() + 90));
    EXPECT_FALSE(std::equal(after.begin(), after.begin() + 90, ten.begin()));
    EXPECT_EQ(bytesOf(paths.count), ints({3}));

    auto back = std::make_unique<TreeStore>();
    // First slot past the count. The file still holds ten records, so a reader that went by file
    // size instead of the count would overwrite this value.
    back->tRR[3].velTR = 4242;
    ASSERT_TRUE(readRecordList(*back, paths));
    EXPECT_EQ(back->kTRt, 3);
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(back->tRR[i].ikTR, s->tRR[i].ikTR);
      EXPECT_EQ(back->tRR[i].nomTR, s->tRR[i].nomTR);
      EXPECT_EQ(back->tRR[i].iLev, s->tRR[i].iLev);
      EXPECT_EQ(back->tRR[i].velTR, s->tRR[i].velTR);
      EXPECT_EQ(back->tRR[i].Nrat, s->tRR[i].Nrat);
    }
    EXPECT_EQ(back->tRR[3].velTR, 4242);
  }
}

TEST_F(TreeFilesTest, ExistingFilesAreNeverCreated) {
  // The folders exist but the files do not, so a refusal here can only come from the missing
  // files.
  fillRecords(2, 1);
  EXPECT_FALSE(writeRecordList(*s, kXxxRecords));
  EXPECT_FALSE(writeMaM(*s, 3, treepaths::kMaM));
  EXPECT_FALSE(writeRowTemp(*s, 3, treepaths::kDTtemp));
  for (const char* path : {"XXX/Ntot.dat", "XXX/tRR.dat", treepaths::kMaM, treepaths::kDTtemp})
    EXPECT_FALSE(files::exists(path)) << path;
}

TEST_F(TreeFilesTest, ReadingRebuildsTheReferences) {
  put("XXX/Ntot.dat", {});
  put("XXX/tRR.dat", {});
  fillRecords(3, 0);  // numbers 1, 2, 3 with element 3 set: a root and its children
  // Links are not stored, so the reader has to derive them from the numbers: node n has the
  // children 2n and 2n+1. Number 1 at index 0 therefore finds 2 and 3 at indexes 1 and 2.
  for (int i = 0; i < 3; i++) s->tRR[i].nomTR = nodeNumber(i + 1);
  ASSERT_TRUE(writeRecordList(*s, kXxxRecords));
  auto back = std::make_unique<TreeStore>();
  // The list reader leaves kTR alone, so this value must survive.
  back->kTR = 77;
  (void)readRecordList(*back, kXxxRecords);
  EXPECT_EQ(back->tRR[0].Down0, 1);
  EXPECT_EQ(back->tRR[0].Down1, 2);
  EXPECT_EQ(back->tRR[2].Up, 0);
  EXPECT_EQ(back->kTR, 77);
}

// A count is clipped to 0..NBRANC before the records are read; a record file that
// holds fewer records than that, or a count file cut short, changes nothing.
TEST_F(TreeFilesTest, HostileRecordFilesAreClippedOrRefused) {
  fillRecords(5, 3);
  std::vector<uint8_t> five;
  for (int i = 0; i < 5; i++) encodeRecord(s->tRR[i], five);
  std::vector<uint8_t> full = five;
  // Zero padding up to NBRANC records lets a clipped count be read in full; records 5 and later
  // then decode with velTR 0.
  full.resize(static_cast<size_t>(NBRANC) * kTreeRecordBytes, 0);

  struct Case {
    const char* name;
    std::vector<uint8_t> count;
    const std::vector<uint8_t>* records;
    // Length of the prefix of records that goes into the file. 60 + 9 bytes are two whole records
    // and a piece of a third.
    size_t recordBytes;
    int32_t kTRt;  // after the read (9: unchanged)
    FileFault fault;
  } cases[] = {
      {"count above NBRANC", ints({5000}), &full, full.size(), NBRANC, FileFault::none},
      {"most positive count", ints({INT32_MAX}), &full, full.size(), NBRANC, FileFault::none},
      {"negative count", ints({-4}), &five, 150, 0, FileFault::none},
      {"fewer records than counted", ints({5}), &five, 60 + 9, 9, FileFault::tooShort},
      {"two records for a count of 20", ints({20}), &five, 60, 9, FileFault::tooShort},
      {"empty records", ints({5}), &five, 0, 9, FileFault::tooShort},
      {"empty count", {}, &five, 150, 9, FileFault::tooShort},
      {"count cut short", {2, 0}, &five, 150, 9, FileFault::tooShort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("XXX/Ntot.dat", c.count);
    put("XXX/tRR.dat",
        std::vector<uint8_t>(c.records->begin(), c.records->begin() + c.recordBytes));
    auto back = std::make_unique<TreeStore>();
    back->kTRt = 9;
    for (auto& r : back->tRR) r.velTR = -1;
    const FileStatus st = readRecordList(*back, kXxxRecords);
    EXPECT_EQ(st.fault, c.fault);
    EXPECT_EQ(back->kTRt, c.kTRt);
    for (int32_t i = 0; i < NBRANC; i++) {
      // On a fault nothing may change, even below the old count of 9, hence the test of st. With a
      // count of 5000, slot 7 lies below the clipped 1024 and past the five real records, so it
      // reads as 0.
      const int32_t expected = i >= back->kTRt || !st ? -1 : (i < 5 ? s->tRR[i].velTR : 0);
      ASSERT_EQ(back->tRR[i].velTR, expected) << i;
    }
  }
  // The message counts whole records: 60 bytes at 30 each are 2, set against the 20 the count file
  // asks for.
  put("XXX/Ntot.dat", ints({20}));
  put("XXX/tRR.dat", std::vector<uint8_t>(five.begin(), five.begin() + 60));
  auto back = std::make_unique<TreeStore>();
  EXPECT_EQ(readRecordList(*back, kXxxRecords).message(),
            "Could not read XXX/tRR.dat: holds 2 of 20 records");
}

TEST_F(TreeFilesTest, MaMFileRoundTripsAndClipsItsCounts) {
  // The values run from -80 to 88, so each of the 169 cells is distinct and fits an int8; a
  // swapped row and column would show.
  for (int i = 0; i < kMaMSize; i++)
    for (int j = 0; j < kMaMSize; j++) s->MaM[i][j] = static_cast<int8_t>(i * 13 + j - 80);
  s->RAZz0 = 7;
  // The file is longer than the 8 count bytes plus 169 matrix bytes, which shows that the write
  // happens in place and does not cut the file.
  put(treepaths::kMaM, std::vector<uint8_t>(200, 0xEE));
  ASSERT_TRUE(writeMaM(*s, 5, treepaths::kMaM));
  std::vector<uint8_t> bytes = bytesOf(treepaths::kMaM);
  ASSERT_EQ(bytes.size(), 200u);  // existing file: bytes 177.. keep their content
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), ints({7, 5}));
  // The matrix follows the counts row by row: byte 8 + k holds MaM[k / 13][k % 13].
  EXPECT_EQ(bytes[8], static_cast<uint8_t>(-80));
  EXPECT_EQ(bytes[8 + 168], static_cast<uint8_t>(168 - 80));
  EXPECT_EQ(bytes[177], 0xEE);

  auto back = std::make_unique<TreeStore>();
  BitTable dt;
  ASSERT_TRUE(readMaM(*back, dt, treepaths::kMaM));
  EXPECT_EQ(back->RAZz0, 7);
  EXPECT_EQ(dt.RAZz, 5);
  EXPECT_EQ(back->MaM, s->MaM);

  // Counts are clipped to 1..13; a file without all 177 bytes changes nothing.
  auto withMatrix = [&](std::vector<uint8_t> head) {
    // Only the eight count bytes vary; the matrix comes from the good file, so any difference in
    // the result is due to the counts.
    head.insert(head.end(), bytes.begin() + 8, bytes.begin() + 177);
    return head;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t RAZz0, RAZz;  // after the read (9 and 17: unchanged)
    FileFault fault;
  } cases[] = {
      {"negative counts", withMatrix(ints({-4, INT32_MIN})), 1, 1, FileFault::none},
      {"counts above 13", withMatrix(ints({14, INT32_MAX})), 13, 13, FileFault::none},
      {"zero counts", withMatrix(ints({0, 0})), 1, 1, FileFault::none},
      {"only RAZz0", ints({3}), 9, 17, FileFault::tooShort},
      {"empty", {}, 9, 17, FileFault::tooShort},
      {"cut in the matrix", {bytes.begin(), bytes.begin() + 28}, 9, 17, FileFault::tooShort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("XXX/PR/MaM.dat", c.bytes);
    auto m = std::make_unique<TreeStore>();
    // Sentinel for RAZz0. The table needs none, because a new BitTable starts with RAZz 17,
    // outside the clipped range of 1 to 13.
    m->RAZz0 = 9;
    BitTable table;
    EXPECT_EQ(readMaM(*m, table, treepaths::kPrMaM).fault, c.fault);
    EXPECT_EQ(m->RAZz0, c.RAZz0);
    EXPECT_EQ(table.RAZz, c.RAZz);
    for (int k = 0; k < kMaMSize * kMaMSize; k++)
      EXPECT_EQ(m->MaM[k / 13][k % 13], c.fault == FileFault::none ? s->MaM[k / 13][k % 13] : 0)
          << k;
  }
}

TEST_F(TreeFilesTest, MaMTextShowsTheMatrixTransposed) {
  // Line j shows column j of the matrix for j from 1 to RAZz0 - 1, with one entry per row from 1
  // to RAZz - 1. Row 0 and column 0 are left out.
  s->RAZz0 = 3;
  s->MaM[1][1] = 1;
  s->MaM[2][2] = 1;
  EXPECT_EQ(mamText(*s, 3), " 1 0\n 0 1\n");

  s->RAZz0 = 4;
  s->MaM[2][3] = -1;
  s->MaM[1][3] = 12;
  // Entries are two characters wide with nothing between them, so 12 and -1 touch.
  EXPECT_EQ(mamText(*s, 3), " 1 0\n 0 1\n12-1\n");
  // With RAZz 1 no row is left to show, but each of the three columns still gives its empty line.
  EXPECT_EQ(mamText(*s, 1), "\n\n\n");
  s->RAZz0 = 1;
  EXPECT_EQ(mamText(*s, 3), "");

  // Counts outside 1..13 never reach outside the matrix.
  s->RAZz0 = 1000;
  // Both counts clip to 13, which gives 12 lines of 12 two-character entries and a line feed, 300
  // characters.
  EXPECT_EQ(mamText(*s, 1000).size(), 12u * (12 * 2 + 1));
  s->RAZz0 = -7;
  EXPECT_EQ(mamText(*s, -7), "");

  s->RAZz0 = 3;
  // Old content longer than the new text must vanish completely, unlike in the binary matrix file.
  // The second text file does not exist yet and has to be created.
  put("XXX/MaMt.txt", std::vector<uint8_t>(100, 'x'));
  ASSERT_TRUE(writeMaMText(*s, 3, treepaths::kMaMt));
  ASSERT_TRUE(writeMaMText(*s, 3, treepaths::kMaMtp));
  std::string text;
  ASSERT_TRUE(files::readText("XXX/MaMt.txt", text));
  EXPECT_EQ(text, " 1 0\n 0 1\n");
  ASSERT_TRUE(files::readText("XXX/MaMtp.txt", text));
  EXPECT_EQ(text, " 1 0\n 0 1\n");
}

TEST_F(TreeFilesTest, TablePairsAreCreatedAnew) {
  for (const TablePaths& paths : {kXxxTable, kXxxTable2, kPrTable}) {
    SCOPED_TRACE(paths.rows);
    // The old 1000 bytes must shrink to 39, since a table's row file is replaced and not
    // overwritten in place.
    put(paths.rows, std::vector<uint8_t>(1000, 9));
    BitTable dt;
    dt.nra = 3;
    dt.RAZz = 4;
    // The last cell of the last row, at byte 2 * 13 + 12 = 38. It lies past the 4 used columns, so
    // this also checks that rows are stored at their full width of 13.
    dt.at(2, 12) = 1;
    ASSERT_TRUE(writeTableFiles(dt, paths));
    EXPECT_EQ(bytesOf(paths.counts), ints({3, 4}));
    const std::vector<uint8_t> rows = bytesOf(paths.rows);
    ASSERT_EQ(rows.size(), 39u);
    EXPECT_EQ(rows[38], 1);
    BitTable back;
    (void)readTableFiles(back, paths);
    EXPECT_EQ(back.nra, 3);
    EXPECT_EQ(back.at(2, 12), 1);
  }
}

TEST_F(TreeFilesTest, SpecialRowGoesToTheStartOfAnExistingFile) {
  for (const char* path : {treepaths::kDTtemp, treepaths::kDTtempRaw, treepaths::kDTDTtemp}) {
    SCOPED_TRACE(path);
    put(path, std::vector<uint8_t>(20, 0xAA));
    for (int c = 0; c < 20; c++) s->rowTemp[c] = static_cast<uint8_t>(c);
    // Thirteen bytes are written although the table has only 5 columns, so byte 13 of the file
    // keeps its 0xAA.
    ASSERT_TRUE(writeRowTemp(*s, 5, path));
    std::vector<uint8_t> bytes = bytesOf(path);
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(bytes[12], 12);
    EXPECT_EQ(bytes[13], 0xAA);

    auto back = std::make_unique<TreeStore>();
    back->rowTemp[13] = 5;
    ASSERT_TRUE(readRowTemp(*back, 5, path));
    EXPECT_TRUE(std::equal(back->rowTemp.begin(), back->rowTemp.begin() + 13, s->rowTemp.begin()));
    EXPECT_EQ(back->rowTemp[13], 5);
  }
  // A wide table keeps the whole row; a short file changes nothing.
  ASSERT_TRUE(writeRowTemp(*s, 20, treepaths::kDTtemp));
  EXPECT_EQ(bytesOf(treepaths::kDTtemp)[19], 19);
  // Three bytes are fewer than the 13 needed. Not even the bytes present may be copied, so element
  // 0 stays 4 instead of becoming 1.
  put(treepaths::kDTtemp, {1, 1, 1});
  auto back = std::make_unique<TreeStore>();
  back->rowTemp[0] = 4;
  EXPECT_EQ(readRowTemp(*back, 5, treepaths::kDTtemp).fault, FileFault::tooShort);
  EXPECT_EQ(back->rowTemp[0], 4);
  EXPECT_EQ(back->rowTemp[1], 0);
}

TEST_F(TreeFilesTest, ResultLinesEndWithCarriageReturnAndLineFeed) {
  // An empty string still yields a line end, which gives the blank first line.
  ASSERT_TRUE(writeResultText({"", " I0= 3", "x"}, treepaths::kResult));
  std::string text;
  ASSERT_TRUE(files::readText("XXX/result.txt", text));
  EXPECT_EQ(text, "\r\n I0= 3\r\nx\r\n");
}

TEST_F(TreeFilesTest, TreeFileNamesAreZeroPadded) {
  EXPECT_EQ(treeFileName("TR", 42), "TR/042.dat");
  EXPECT_EQ(treeFileName("TR", 100), "TR/100.dat");
  EXPECT_EQ(treeFileName("TRR", 7), "TRR/007.dat");
  EXPECT_EQ(levelFileName("TR", 7), "TR/l007.dat");
  // Three digits are a minimum width, so larger numbers are not cut.
  EXPECT_EQ(levelFileName("TR", 1000), "TR/l1000.dat");
  EXPECT_EQ(treeCountFileName("TRR"), "TRR/NumTr.dat");
}

TEST_F(TreeFilesTest, TreeFilesRoundTrip) {
  HeapTree tree{};
  for (int h = 0; h < NBRANC; h++) tree[h] = static_cast<int16_t>(h % 3 == 0 ? -10000 : h);
  std::vector<uint8_t> state(NBRANC);
  for (int i = 0; i < NBRANC; i++) state[i] = static_cast<uint8_t>(i * 7);
  ASSERT_TRUE(writeTreeFiles(tree, state, 6, 42));
  ASSERT_TRUE(writeTreeCount(43));
  EXPECT_EQ(bytesOf("TR/l042.dat"), ints({6}));
  EXPECT_EQ(bytesOf("TR/NumTr.dat"), ints({43}));
  std::vector<uint8_t> bytes = bytesOf("TR/042.dat");
  // 1024 two-byte node codes come first, then 1024 builder state bytes from byte 2048 on. Byte 2
  // is the low byte of slot 1.
  ASSERT_EQ(bytes.size(), 3072u);
  EXPECT_EQ(bytes[0], 0xF0);  // -10000 = 0xD8F0
  EXPECT_EQ(bytes[1], 0xD8);
  EXPECT_EQ(bytes[2], 1);
  EXPECT_EQ(bytes[2048 + 1], 7);

  HeapTree back{};
  std::vector<uint8_t> backState(NBRANC);
  int32_t NLEV = 0;
  ASSERT_TRUE(readTreeFiles(back, backState, NLEV, 42));
  EXPECT_EQ(back, tree);
  EXPECT_EQ(backState, state);
  EXPECT_EQ(NLEV, 6);

  // Tree 43 does not exist yet, although the count file says 43; the count file plays no part in
  // reading a single tree.
  NLEV = 3;
  EXPECT_FALSE(readTreeFiles(back, backState, NLEV, 43));
  EXPECT_EQ(NLEV, 3);
  // A tree file without its builder state, or without its level file, changes nothing.
  put("TR/043.dat", std::vector<uint8_t>(2048, 0));
  // The level file is valid here, so the fault comes from the tree file alone, and the 9 must not
  // reach NLEV.
  put("TR/l043.dat", ints({9}));
  EXPECT_EQ(readTreeFiles(back, backState, NLEV, 43).fault, FileFault::tooShort);
  files::remove("TR/l043.dat");
  put("TR/043.dat", std::vector<uint8_t>(3072, 0));
  EXPECT_EQ(readTreeFiles(back, backState, NLEV, 43).fault, FileFault::missing);
  EXPECT_EQ(back, tree);
  EXPECT_EQ(backState, state);
  EXPECT_EQ(NLEV, 3);
  EXPECT_FALSE(writeTreeFiles(tree, state, 6, 1, "nowhere"));
}

TEST_F(TreeFilesTest, TreesFromTrrReadOnlyTheirFirstLevels) {
  HeapTree stored{};
  for (int h = 0; h < NBRANC; h++) stored[h] = static_cast<int16_t>(h + 1);
  // An empty state leaves out the state bytes, so the file ends after the 2048 bytes of node
  // codes.
  ASSERT_TRUE(writeTreeFiles(stored, {}, 2, 5, "TRR"));
  EXPECT_EQ(bytesOf("TRR/005.dat").size(), 2048u);

  struct Case {
    const char* name;
    std::vector<uint8_t> level;  // empty: no level file
    int32_t before, L;
    // 2^L slots are read, one more than the L levels hold: L = 2 reads slots 0 to 3, where slot 3
    // already belongs to the next level. L = 0 still reads the root.
    int slotsRead;
  } cases[] = {
      {"two levels", ints({2}), 0, 2, 4},        {"all ten", ints({10}), 0, 10, 1024},
      {"above ten", ints({50}), 0, 10, 1024},    {"most positive", ints({INT32_MAX}), 0, 10, 1024},
      {"negative", ints({-3}), 0, 0, 1},         {"missing level file", {}, 3, 3, 0},
      {"level file cut short", {1, 0}, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file of the previous case has to go, or the case without a level file would read it.
    files::remove("TRR/l005.dat");
    if (!c.level.empty()) put("TRR/l005.dat", c.level);
    HeapTree tree;
    tree.fill(-1);
    int32_t L = c.before;
    EXPECT_EQ(readTreeLevels(tree, L, 5).ok(), c.slotsRead > 0);
    EXPECT_EQ(L, c.L);
    for (int h = 0; h < NBRANC; h++) ASSERT_EQ(tree[h], h < c.slotsRead ? h + 1 : -1) << h;
  }
  // A tree file holding fewer than 2^L values changes nothing.
  put("TRR/l006.dat", ints({3}));
  // Five bytes hold two whole node values and half of a third, while level 3 asks for 2^3 = 8.
  put("TRR/006.dat", {9, 0, 8, 0, 7});
  HeapTree tree;
  tree.fill(-1);
  int32_t L = 0;
  const FileStatus st = readTreeLevels(tree, L, 6);
  EXPECT_EQ(st.message(), "Could not read TRR/006.dat: holds 2 of 8 node values");
  EXPECT_EQ(tree[0], -1);
  EXPECT_EQ(L, 0);
  EXPECT_EQ(readTreeLevels(tree, L, 7).fault, FileFault::missing);
}

TEST_F(TreeFilesTest, TreeCountIsClipped) {
  struct Case {
    std::vector<uint8_t> bytes;
    int32_t count;
  } cases[] = {
      {ints({4}), 4}, {ints({-4}), 0}, {ints({1 << 30}), kMaxTreeFiles}, {{}, 77}, {{1, 2, 3}, 77}};
  for (const Case& c : cases) {
    put("TRR/NumTr.dat", c.bytes);
    int32_t count = 77;
    // A clipped count is still a successful read; only a file with fewer than the four bytes of
    // the count fails and leaves the 77.
    EXPECT_EQ(readTreeCount(count).ok(), c.bytes.size() >= 4);
    EXPECT_EQ(count, c.count);
  }
}

// Random bytes of random length in every input file: every reader must stay inside
// its tables and leave the counts within their capacities.
TEST_F(TreeFilesTest, RandomFilesNeverEscapeTheTables) {
  Rng rng;
  // The fixed seed makes a failing round repeatable.
  rng.seed(2024);
  const char* inputs[] = {"XXX/Ntot.dat",      "XXX/tRR.dat",          "XXX/MaM.dat",
                          "XXX/PR/DTtemp.dat", "XXX/data/nraRAZz.dat", "XXX/data/DT.dat",
                          "TRR/l000.dat",      "TRR/000.dat",          "TRR/NumTr.dat"};
  for (int round = 0; round < 60; round++) {
    for (const char* path : inputs) {
      // Every third round keeps the files to at most 8 bytes, around the sizes of the count
      // headers; the other rounds go up to 399.
      const int length = rng.rand() % (round % 3 == 0 ? 9 : 400);
      std::vector<uint8_t> bytes(length);
      for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng.rand());
      put(path, bytes);
    }
    auto t = std::make_unique<TreeStore>();
    BitTable dt;
    (void)readRecordList(*t, kXxxRecords);
    EXPECT_GE(t->kTRt, 0);
    EXPECT_LE(t->kTRt, NBRANC);
    // The result is ignored: the walk over links derived from random numbers only has to end and
    // stay inside its arrays.
    for (int32_t k = 0; k < t->kTRt; k++) recordPath(*t, k);
    dt.RAZz = 5;  // a MaM file shorter than 8 bytes leaves it
    (void)readMaM(*t, dt, treepaths::kMaM);
    EXPECT_GE(dt.RAZz, 1);
    EXPECT_LE(dt.RAZz, 13);
    mamText(*t, dt.RAZz);
    (void)readTableFiles(dt, kXxxTable);
    // These bounds hold whether or not the table was read, because a failed read leaves the RAZz
    // checked above.
    EXPECT_GE(dt.RAZz, 1);
    EXPECT_LE(dt.RAZz, BitTable::kMaxCols);
    EXPECT_LE(dt.nra, BitTable::kMaxRows);
    EXPECT_GE(dt.nra, 0);
    (void)readRowTemp(*t, dt.RAZz, treepaths::kDTtemp);
    int32_t L = rng.rand() - 16000, count = 0;
    // L starts at an arbitrary value that a failed read keeps, so its bound is checked only after
    // a success.
    if (readTreeLevels(t->tree, L, 0)) {
      EXPECT_LE(L, 10);
    }
    (void)readTreeCount(count);
    for (int32_t h = 0; h < NBRANC; h++) slotPath(*t, h);
  }
}

// Uses its own fixture because it needs no shared store and only one folder.
class KeepRow : public WorkDirTest {};

TEST_F(KeepRow, CopiesTheRowIntoRowTempAndItsExistingFile) {
  makeDirs({"XXX/PR"});
  put("XXX/PR/DTtemp", std::vector<uint8_t>(20, 7));
  BitTable dt = tableOf({"000", "101"});
  auto s = std::make_unique<TreeStore>();
  // Lies past the table's three columns. keepRow() copies only those columns, so the 9 stays in
  // rowTemp and also appears in the file, whose write covers 13 bytes.
  s->rowTemp[5] = 9;
  EXPECT_TRUE(keepRow(*s, dt, 1));
  EXPECT_EQ(s->rowTemp[0], 1);
  EXPECT_EQ(s->rowTemp[2], 1);
  const std::vector<uint8_t> bytes = bytesOf("XXX/PR/DTtemp");
  ASSERT_EQ(bytes.size(), 20u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[5], 9);
  EXPECT_EQ(bytes[13], 7);  // past the 13 bytes written
  EXPECT_EQ(dt.nra, 2);     // no row is deleted
  // Valid rows run from 0 to nra - 1, so 2 is the first index past the end.
  EXPECT_FALSE(keepRow(*s, dt, 2));
  EXPECT_FALSE(keepRow(*s, dt, -1));
}

}  // namespace
}  // namespace wb
