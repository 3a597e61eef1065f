/*
 * Checks the binary statistics file that rankColumns saves and loadStats reads: byte offsets,
 * round trips at several widths, unusable files, a failed save and scoring from stored counts. The
 * fixture's analysed() ranks a random table from a given seed, which leaves the file on disk and
 * returns the Correlation to compare it with. The layout test decodes bytes with its own
 * little-endian helpers, so a mistake shared by writer and reader would still show.
 */
#include "bittable/stats_file.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <filesystem>

#include "analysis_fixtures.h"
#include "support/file_limit.h"
#include "support/work_dir.h"

namespace wb {
namespace {

using testing_tables::randomTable;
using testing_tables::TestRng;

// Building the value from the lowest byte up makes the check independent of the host's byte order:
// 01 02 00 00 reads as 513.
int32_t i32At(const std::vector<uint8_t>& b, size_t off) {
  uint32_t u = 0;
  for (int k = 0; k < 4; k++) u |= static_cast<uint32_t>(b[off + k]) << (8 * k);
  return static_cast<int32_t>(u);
}
double f64At(const std::vector<uint8_t>& b, size_t off) {
  uint64_t u = 0;
  for (int k = 0; k < 8; k++) u |= static_cast<uint64_t>(b[off + k]) << (8 * k);
  double v;
  // Copying the bits keeps the exact value and avoids reading an integer through a double pointer.
  std::memcpy(&v, &u, 8);
  return v;
}

class StatsFileTest : public WorkDirTest {
 protected:
  void SetUp() override {
    WorkDirTest::SetUp();
    makeDirs({"RESUL"});
    // Varied values expose a shifted or misplaced entry; they must be set before analysed() runs,
    // because it passes iVER to the ranking.
    for (int c = 0; c < BitTable::kMaxCols; c++) iVER[c] = (c * 7) % 60;
  }
  // An analysis of a random table of `cols` columns, saved by "Расшифровать 22".
  Correlation analysed(int32_t cols, int32_t rows, uint32_t seed) {
    TestRng rng(seed);
    BitTable dt = randomTable(rng, rows, cols, 1);
    Correlation an;
    (void)rankColumns(an, dt, iVER, true);
    return an;
  }
  std::array<int32_t, BitTable::kMaxCols> iVER{};
};

TEST_F(StatsFileTest, NarrowLayoutIsByteExact) {
  Correlation an = analysed(9, 120, 1);
  const std::vector<uint8_t> b = bytesOf(kStatsPath);
  // Nine columns are still stored 13 wide: 8 bytes of counts, 3 * 104 of shares and 52 of iVER
  // make 372, and two blocks of 2560000 bytes follow.
  ASSERT_EQ(b.size(), 5120372u);
  EXPECT_EQ(statsFileSize(13), 5120372);
  EXPECT_EQ(i32At(b, 0), an.nPos);
  EXPECT_EQ(i32At(b, 4), an.nNeg);
  for (int c = 0; c < 13; c++) {
    // Each array of 13 doubles takes 104 bytes, hence the offsets 8, 112 and 216, with the
    // negative shares first.
    EXPECT_EQ(f64At(b, 8 + 8 * c), an.zeroNeg[c]) << c;
    EXPECT_EQ(f64At(b, 112 + 8 * c), an.zeroPos[c]) << c;
    EXPECT_EQ(f64At(b, 216 + 8 * c), an.zeroAll[c]) << c;
    EXPECT_EQ(i32At(b, 320 + 4 * c), iVER[c]) << c;
  }
  EXPECT_EQ(i32At(b, 376), an.agreePosAt(0, 1));
  // Without a nonzero value here, matrices full of zeros could pass the comparisons below.
  EXPECT_NE(an.agreePosAt(0, 1), 0);
  for (int i = 0; i < 13; i++)
    for (int j = 0; j < 13; j++) {
      ASSERT_EQ(i32At(b, 372 + 4 * (13 * i + j)), an.agreePosAt(i, j));
      ASSERT_EQ(i32At(b, 2560372 + 4 * (13 * i + j)), an.agreeNegAt(i, j));
    }
  // Columns past RAZz hold zeros in the matrices; the padding is zeros.
  EXPECT_EQ(i32At(b, 372 + 4 * (13 * 2 + 11)), 0);
  // The 169 entries use 676 bytes of the block and the rest is sampled; the odd step visits every
  // byte position within a 4-byte word.
  for (size_t k = 372 + 676; k < 2560372; k += 997) ASSERT_EQ(b[k], 0) << k;
  for (size_t k = 2560372 + 676; k < b.size(); k += 997) ASSERT_EQ(b[k], 0) << k;
}

TEST_F(StatsFileTest, IsZapUncheckedWritesNothing) {
  TestRng rng(2);
  BitTable dt = randomTable(rng, 50, 5);
  Correlation an;
  (void)rankColumns(an, dt, iVER, false);
  EXPECT_FALSE(std::filesystem::exists(kStatsPath));
  (void)rankColumns(an, dt, iVER, true);
  EXPECT_TRUE(std::filesystem::exists(kStatsPath));
}

TEST_F(StatsFileTest, SaveReplacesAnOlderLongerFile) {
  // The old file is longer than the new one, so overwriting it in place without cutting it would
  // leave 6000000 bytes.
  put(kStatsPath, std::vector<uint8_t>(6000000, 0xAB));
  analysed(5, 40, 3);
  EXPECT_EQ(bytesOf(kStatsPath).size(), 5120372u);
}

TEST_F(StatsFileTest, RoundTripNarrowAndWide) {
  // The widths lie on both sides of the minimum of 13: 6 and 13 are stored 13 wide, 14 is the
  // first width above it.
  for (int32_t cols : {6, 13, 14, 723}) {
    SCOPED_TRACE(cols);
    Correlation an = analysed(cols, cols > 100 ? 300 : 80, 4);
    EXPECT_EQ(static_cast<int64_t>(bytesOf(kStatsPath).size()), statsFileSize(std::max(13, cols)));
    Correlation back;
    std::array<int32_t, BitTable::kMaxCols> iv{};
    ASSERT_TRUE(loadStats(back, iv));
    const int32_t W = std::max(13, cols);
    EXPECT_EQ(back.nPos, an.nPos);
    EXPECT_EQ(back.nNeg, an.nNeg);
    for (int c = 0; c < W; c++) {
      ASSERT_EQ(back.zeroPos[c], an.zeroPos[c]);
      ASSERT_EQ(back.zeroNeg[c], an.zeroNeg[c]);
      ASSERT_EQ(back.zeroAll[c], an.zeroAll[c]);
      ASSERT_EQ(iv[c], iVER[c]);
    }
    for (int i = 0; i < W; i++)
      for (int j = 0; j < W; j++) {
        ASSERT_EQ(back.agreePosAt(i, j), an.agreePosAt(i, j));
        ASSERT_EQ(back.agreeNegAt(i, j), an.agreeNegAt(i, j));
      }
    // Scoring the stored counts gives the scores of the analysis.
    back.GGG3 = an.GGG3;
    // GGG3 has no place in the file, so it is copied over by hand; it decides which columns may
    // become Nvih2.
    scoreColumns(back, cols, iv);
    for (int c = 1; c < cols; c++) ASSERT_EQ(back.vih[c], an.vih[c]);
    EXPECT_EQ(back.Nvih, an.Nvih);
    EXPECT_EQ(back.Nvih2, an.Nvih2);
  }
}

TEST_F(StatsFileTest, ReaderTakesTheWidthFromTheFileSize) {
  Correlation narrow = analysed(8, 60, 5);
  Correlation back;
  back.ensureWidth(723);
  // This cell lies outside a 13-wide file and shows whether loading clears more than it read.
  back.agreePosAt(20, 20) = 99;
  std::array<int32_t, BitTable::kMaxCols> iv{};
  ASSERT_TRUE(loadStats(back, iv));  // a 13-wide file while RAZz is 723
  EXPECT_EQ(back.agreePosAt(0, 1), narrow.agreePosAt(0, 1));
  EXPECT_EQ(back.agreePosAt(12, 12), narrow.agreePosAt(12, 12));
  EXPECT_EQ(back.agreePosAt(20, 20), 99);  // past the file's width: kept
  // The saved iVER holds 13 * 7 % 60 = 31 at this index, so a zero proves that the reader stopped
  // at entry 12.
  EXPECT_EQ(iv[13], 0);

  analysed(40, 60, 6);
  Correlation wide;
  ASSERT_TRUE(loadStats(wide, iv));  // a 40-wide file while RAZz is 5
  EXPECT_EQ(wide.width, 40);
}

// A file that cannot be read whole changes nothing, and says why.
TEST_F(StatsFileTest, FilesThatCannotBeReadWholeChangeNothing) {
  analysed(10, 50, 7);
  const std::vector<uint8_t> b = bytesOf(kStatsPath);

  Correlation before;
  // These marker values differ from what the file would bring, so even a partly applied load
  // becomes visible.
  before.nPos = -1;
  before.zeroNeg[0] = 0.5;
  before.agreePosAt(0, 1) = 77;
  before.agreeNegAt(0, 0) = 55;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // the file's content
    bool present;
    FileFault fault;
  } cases[] = {
      {"missing", {}, false, FileFault::missing},
      {"empty", {}, true, FileFault::badLayout},
      {"counts and one entry", {b.begin(), b.begin() + 20}, true, FileFault::badLayout},
      {"cut inside agreePos", {b.begin(), b.begin() + 372 + 8}, true, FileFault::badLayout},
      {"one byte short", {b.begin(), b.end() - 1}, true, FileFault::badLayout},
      {"odd size",
       [&] {
         auto more = b;
         // The layout consists of 4-byte and 8-byte values, and 27 extra bytes cannot be a whole
         // number of either.
         more.resize(b.size() + 27);
         return more;
       }(),
       true, FileFault::badLayout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the previous case's file first is what makes the missing case real.
    std::filesystem::remove(kStatsPath);
    if (c.present) put(kStatsPath, c.bytes);
    Correlation an = before;
    std::array<int32_t, BitTable::kMaxCols> iv{};
    iv[0] = -3;
    const FileStatus st = loadStats(an, iv);
    EXPECT_EQ(st.fault, c.fault);
    EXPECT_EQ(an.width, before.width);
    EXPECT_EQ(an.nPos, -1);
    EXPECT_EQ(an.zeroNeg[0], 0.5);
    EXPECT_EQ(an.agreePosAt(0, 1), 77);
    EXPECT_EQ(an.agreeNegAt(0, 0), 55);
    EXPECT_EQ(iv[0], -3);
  }
  std::filesystem::remove(kStatsPath);
  // A directory takes the file's name, so the path exists but cannot be read as a regular file.
  makeDirs({"RESUL/DT.dat"});
  Correlation an = before;
  std::array<int32_t, BitTable::kMaxCols> iv{};
  EXPECT_EQ(loadStats(an, iv).fault, FileFault::notRegular);
  EXPECT_EQ(an.nPos, -1);
}

// "Расшифровать 22" that cannot write its file whole keeps the old one.
TEST_F(StatsFileTest, FailedSaveKeepsTheOldFile) {
  put(kStatsPath, {1, 2, 3});
  TestRng rng(9);
  BitTable dt = randomTable(rng, 40, 6);
  Correlation an;
  FileStatus st;
  {
    // One MiB is less than the 5120372 bytes needed, so the save must fail; the inner scope lifts
    // the limit before the checks.
    FileSizeLimit limit(1 << 20);
    st = rankColumns(an, dt, iVER, true);
  }
  EXPECT_EQ(st.fault, FileFault::unwritable);
  EXPECT_EQ(bytesOf(kStatsPath), (std::vector<uint8_t>{1, 2, 3}));
  // Finding DT.dat alone also shows that the failed save left no temporary file behind.
  EXPECT_EQ(namesIn("RESUL"), std::vector<std::string>{"DT.dat"});
}

TEST_F(StatsFileTest, OverflowingValuesScoreWithoutACrash) {
  ByteWriter w;
  w.i32(INT_MAX);
  w.i32(INT_MIN);
  // With these shares 1 - 2 * zero goes past the range of a double and becomes infinite, and
  // differences of infinities are NaN.
  for (int k = 0; k < 3 * 13; k++) w.f64(-1e308);
  for (int k = 0; k < 13; k++) w.i32(INT_MAX);
  for (int m = 0; m < 2; m++) {
    for (int k = 0; k < 169; k++) w.i32(m == 0 ? INT_MAX : INT_MIN);
    w.zeros(2560000 - 676);
  }
  put(kStatsPath, w.bytes());
  Correlation an;
  std::array<int32_t, BitTable::kMaxCols> iv{};
  ASSERT_TRUE(loadStats(an, iv));
  scoreColumns(an, 13, iv);
  EXPECT_EQ(an.Nvih, 0);  // every score is inf or nan: none below 2147483647
  EXPECT_EQ(an.Nvih2, 0);
  NvihTexts t = nvihTexts(an, iv, 1);
  EXPECT_EQ(t.column, "0");

  // Plain huge counts without the correction: corr = INT_MAX - INT_MIN exactly.
  an.correction = 0;
  ASSERT_TRUE(loadStats(an, iv));
  scoreColumns(an, 13, iv);
  EXPECT_EQ(an.corr[an.at(0, 1)], 4294967295.0);
  // All correlations off the diagonal are equal, so every distance is 0 and the tie goes to column
  // 1.
  EXPECT_EQ(an.vih[1], 0.0);
  EXPECT_EQ(an.Nvih, 1);
}

TEST_F(StatsFileTest, Rashifr2ScoresTheStoredStockAnalysis) {
  Correlation saved = analysed(723, 256, 8);
  BitTable dt;
  // Starting narrow shows that the call itself widens the table to 723 columns.
  dt.RAZz = 5;
  Correlation an;
  std::array<int32_t, BitTable::kMaxCols> iv{};
  (void)scoreStoredAnalysis(an, dt, iv);
  EXPECT_EQ(dt.RAZz, 723);
  EXPECT_GE(dt.stride(), 723);
  EXPECT_EQ(an.Nvih, saved.Nvih);
  EXPECT_EQ(an.vih[400], saved.vih[400]);
  EXPECT_EQ(iv[100], iVER[100]);
}

TEST_F(StatsFileTest, Rashifr2WithoutAFileScoresWhatTheArraysHold) {
  Correlation an;
  an.correction = 0;
  an.ensureWidth(723);
  an.agreePosAt(0, 7) = 50;  // column 7 shares the class column's pattern best
  an.agreePosAt(7, 0) = 50;
  BitTable dt;
  std::array<int32_t, BitTable::kMaxCols> iv{};
  (void)scoreStoredAnalysis(an, dt, iv);
  EXPECT_FALSE(std::filesystem::exists(kStatsPath));
  EXPECT_EQ(an.Nvih, 7);
  // Column 7 skips its own entry, and its other entries match the class row at 0; column 8 meets
  // the 50 at j = 7 with a 0 of its own.
  EXPECT_EQ(an.vih[7], 0.0);
  EXPECT_EQ(an.vih[8], 50.0);
}

}  // namespace
}  // namespace wb
