#include "stock/stock_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "core/rng.h"
#include "stock/literal_record.h"
#include "stock/stock_game.h"
#include "support/file_limit.h"
#include "support/random_game.h"
#include "support/work_dir.h"

namespace wb {
namespace {

using testing::literalGameStock;
using testing::literalMakeRecord;
using testing::LiteralRecord;

struct Stone {
  int a, b;
  uint8_t color;
};

// The record pairs that are not (0, 0), as (point, byte 2k, byte 2k + 1).
std::vector<std::array<int, 3>> occupiedPairs(const uint8_t (&record)[kStockRecordBytes]) {
  std::vector<std::array<int, 3>> out;
  for (int k = 0; k < 361; k++)
    if (record[2 * k] || record[2 * k + 1]) out.push_back({k, record[2 * k], record[2 * k + 1]});
  return out;
}

TEST(MakeRecord, WorkedPositions) {
  struct Case {
    const char* name;
    std::vector<Stone> stones;
    int mover;
    std::array<int32_t, 8> counts;
    int region;
    std::array<uint8_t, 3> flags;  // flipFirst, flipSecond, swapAxes
    std::vector<std::array<int, 3>> pairs;
  };
  const Case cases[] = {
      {"empty board", {}, BLACK, {0, 0, 0, 0, 0, 0, 0, 0}, 0, {0, 0, 0}, {}},
      // A corner point lies in both halves of its corner; region 1 wins the tie.
      {"black stone at (18, 0)",
       {{18, 0, BLACK}},
       BLACK,
       {0, 1, 1, 0, 0, 0, 0, 0},
       1,
       {1, 0, 0},
       {{0, 0, 1}}},
      // A diagonal point lies in regions 0 and 7; region 0 wins, nothing is reflected.
      {"stone at (3, 3)",
       {{3, 3, BLACK}},
       BLACK,
       {1, 0, 0, 0, 0, 0, 0, 1},
       0,
       {0, 0, 0},
       {{60, 0, 1}}},
      // After a White move the white stones are the mover's (byte 2k + 1).
      {"after a White move",
       {{3, 3, WHITE}, {4, 4, BLACK}},
       WHITE,
       {2, 0, 0, 0, 0, 0, 0, 2},
       0,
       {0, 0, 0},
       {{60, 0, 1}, {80, 1, 0}}},
      // The fullest region is the upper half of the lower right corner: all three flips.
      {"lower right corner",
       {{17, 15, BLACK}, {16, 12, WHITE}},
       BLACK,
       {0, 0, 0, 2, 0, 0, 0, 0},
       3,
       {1, 1, 1},
       {{19 * 3 + 1, 0, 1}, {19 * 6 + 2, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board;
    for (const Stone& s : c.stones) board.p[s.a][s.b] = s.color;
    StockState stock;
    std::memset(stock.stockRecord, 7, sizeof stock.stockRecord);  // every byte is rewritten
    makeRecord(stock, board.p, c.mover);
    EXPECT_EQ(std::vector<int32_t>(stock.cornerCounts, stock.cornerCounts + 8),
              std::vector<int32_t>(c.counts.begin(), c.counts.end()));
    EXPECT_EQ(stock.chosenRegion, c.region);
    EXPECT_EQ((std::array<uint8_t, 3>{stock.flipFirst, stock.flipSecond, stock.swapAxes}), c.flags);
    EXPECT_EQ(occupiedPairs(stock.stockRecord), c.pairs);
  }
}

// Every region, reflected by its flags, lands on region 0 point for point.
TEST(MakeRecord, EachRegionIsBroughtOntoRegionZero) {
  for (int r = 0; r < kCornerRegions; r++) {
    SCOPED_TRACE(r);
    Board board;
    for (int v = 0; v <= 7; v++)
      for (int u = v; u <= 9; u++)
        if ((u + 2 * v) % 3 == 0) {  // an asymmetric pattern, so a wrong reflection shows
          const BoardPoint q = cornerRegionPoint(r, u, v);
          board.p[q.a][q.b] = BLACK;
        }
    StockState stock;
    makeRecord(stock, board.p, BLACK);
    ASSERT_EQ(stock.chosenRegion, r);
    for (int v = 0; v <= 7; v++)
      for (int u = v; u <= 9; u++)
        EXPECT_EQ(stock.stockBoard[u][v], (u + 2 * v) % 3 == 0 ? BLACK : EMPTY) << u << "," << v;
  }
}

void expectSame(const StockState& fast, const LiteralRecord& slow, const std::string& where) {
  ASSERT_EQ(std::memcmp(fast.stockBoard, slow.board, sizeof slow.board), 0) << where;
  ASSERT_EQ(std::memcmp(fast.cornerCounts, slow.counts, sizeof slow.counts), 0) << where;
  ASSERT_EQ(fast.chosenRegion, slow.region) << where;
  ASSERT_EQ(fast.flipFirst, slow.flipFirst) << where;
  ASSERT_EQ(fast.flipSecond, slow.flipSecond) << where;
  ASSERT_EQ(fast.swapAxes, slow.swapAxes) << where;
  ASSERT_EQ(std::memcmp(fast.stockRecord, slow.record, sizeof slow.record), 0) << where;
}

// The one-pass record maker against the literal one: every position of many random
// games for the side that moved, then random boards of every density (with stray codes)
// for both movers, and the in-place normalisation of "Zap stockX".
TEST(MakeRecord, MatchesTheLiteralMakerOnEveryPosition) {
  Rng rng;
  rng.seed(1357);
  int64_t positions = 0;
  for (int g = 0; g < 60; g++) {
    const std::vector<std::string> entries = testing::randomGame(rng, 250, 2);
    Board board;
    board.blackToMove = 0;
    for (size_t k = 0; k < entries.size(); k++) {
      const uint8_t mover = playStockEntry(board, entries[k]);
      StockState fast;
      makeRecord(fast, board.p, mover);
      expectSame(fast, literalMakeRecord(board.p, mover),
                 "game " + std::to_string(g) + " entry " + std::to_string(k));
      positions++;
    }
  }
  EXPECT_EQ(positions, 60 * 250);
  for (int n = 0; n < 3000; n++) {
    Board board;
    const int density = rng.rand() % 101;
    for (auto& column : board.p)
      for (uint8_t& c : column)
        if (rng.rand() % 100 < density) c = static_cast<uint8_t>(1 + rng.rand() % 3);
    for (const int mover : {BLACK, WHITE}) {
      StockState fast;
      makeRecord(fast, board.p, mover);
      expectSame(fast, literalMakeRecord(board.p, mover), "board " + std::to_string(n));
    }
    StockState inPlace;
    std::memcpy(inPlace.stockBoard, board.p, sizeof board.p);
    normaliseStockBoard(inPlace);
    const LiteralRecord slow = literalMakeRecord(board.p, BLACK);
    ASSERT_EQ(std::memcmp(inPlace.stockBoard, slow.board, sizeof slow.board), 0) << n;
    ASSERT_EQ(inPlace.chosenRegion, slow.region) << n;
  }
}

TEST(StreamOf, WinnerToStreamZeroLoserToStreamOne) {
  struct Case {
    int mover;
    uint8_t whiteWon;
    int stream;
  };
  for (const Case& c : {Case{BLACK, 0, 0}, Case{WHITE, 0, 1}, Case{BLACK, 1, 1}, Case{WHITE, 1, 0}})
    EXPECT_EQ(streamOf(c.mover, c.whiteWon), c.stream) << c.mover << " " << int(c.whiteWon);
}

TEST(StockNames, PaddingOfEachFamily) {
  struct Case {
    StockFamily family;
    StockFile file;
    int32_t Ntek, NumDir;
    const char* name;
  };
  const Case cases[] = {
      {StockFamily::Go, StockFile::Records0, 7, 1, "go_0/007.dat"},
      {StockFamily::Go, StockFile::Count0, 42, 1, "go_0u/042.dat"},
      {StockFamily::Go, StockFile::Records1, 123, 1, "go_1/123.dat"},
      {StockFamily::Go, StockFile::Count1, 1234, 1, "go_1u/1234.dat"},
      {StockFamily::BB, StockFile::Records0, 7, 1, "BB/001/go_0/07.dat"},
      {StockFamily::BB, StockFile::Count0, 42, 12, "BB/012/go_0u/42.dat"},
      {StockFamily::BB, StockFile::Records1, 1234, 123, "BB/123/go_1/1234.dat"},
      {StockFamily::BB, StockFile::Count1, 0, 3, "BB/003/go_1u/00.dat"},
      {StockFamily::Fixed, StockFile::Records0, 99, 9, "g0/000.dat"},
      {StockFamily::Fixed, StockFile::Count0, 0, 1, "g0u/000.dat"},
      {StockFamily::Fixed, StockFile::Records1, 0, 1, "g1/000.dat"},
      {StockFamily::Fixed, StockFile::Count1, 0, 1, "g1u/000.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(stockFileName(c.family, c.file, c.Ntek, c.NumDir), c.name);
  EXPECT_EQ(velmaranGameName(7), "velmaran/velmaran007.sgf");
  EXPECT_EQ(velmaranGameName(1234), "velmaran/velmaran1234.sgf");
  EXPECT_EQ(strictGameName(3, 7), "BB/003/pp/07.sgf");
  EXPECT_EQ(strictGameName(1, 79), "BB/001/pp/79.sgf");
}

class StockFilesTest : public WorkDirTest {
 protected:
  // A record file of n records, record i holding the byte i + 1 everywhere.
  static std::vector<uint8_t> numberedRecords(int n) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < n; i++) bytes.insert(bytes.end(), kStockRecordBytes, uint8_t(i + 1));
    return bytes;
  }
  static uint8_t recordMark(const StockState& s) { return s.stockRecord[0]; }
};

// Reading record i gives record min(i, n - 1) and never reads past the end; the record
// held before stays when nothing can be read.
TEST_F(StockFilesTest, ReadRecordStopsAtTheLastWholeRecord) {
  put("three.dat", numberedRecords(3));
  std::vector<uint8_t> partial = numberedRecords(3);
  partial.insert(partial.end(), 100, 0xEE);  // a cut record at the end is never read
  put("partial.dat", partial);
  put("short.dat", std::vector<uint8_t>(721, 0xEE));
  put("empty.dat", {});
  struct Case {
    const char* file;
    int32_t i;
    uint8_t mark;  // 0x55: the record held before
  };
  const Case cases[] = {
      {"three.dat", 0, 1},    {"three.dat", 1, 2},         {"three.dat", 2, 3},
      {"three.dat", 3, 3},    {"three.dat", INT32_MAX, 3}, {"three.dat", -1, 0x55},
      {"partial.dat", 3, 3},  {"partial.dat", 1000, 3},    {"short.dat", 0, 0x55},
      {"empty.dat", 0, 0x55}, {"missing.dat", 0, 0x55},    {"no/folder.dat", 5, 0x55},
  };
  for (const Case& c : cases) {
    StockState s;
    std::memset(s.stockRecord, 0x55, sizeof s.stockRecord);
    readRecord(s, c.file, c.i);
    EXPECT_EQ(recordMark(s), c.mark) << c.file << " " << c.i;
    EXPECT_EQ(s.stockRecord[721], c.mark) << c.file << " " << c.i;
  }
}

TEST_F(StockFilesTest, CountsReadBackAndClipToTheRecords) {
  put("ten.dat", {0x0A, 0, 0, 0});
  put("twentysix.dat", {0x1A, 0, 0, 0});
  put("negative.dat", ints({-5}));
  put("huge.dat", ints({INT32_MAX}));
  put("long.dat", ints({3, 99}));
  put("short.dat", {0x0A, 0});
  put("empty.dat", {});
  put("records2.dat", numberedRecords(2));
  struct Case {
    const char* file;
    int32_t count;    // readCount
    int32_t clipped;  // against records2.dat
  };
  const Case cases[] = {
      {"ten.dat", 10, 2},         {"twentysix.dat", 26, 2}, {"negative.dat", -5, 0},
      {"huge.dat", INT32_MAX, 2}, {"long.dat", 3, 2},       {"short.dat", 0, 0},
      {"empty.dat", 0, 0},        {"missing.dat", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readCount(c.file), c.count) << c.file;
    EXPECT_EQ(readClippedCount(c.file, "records2.dat"), c.clipped) << c.file;
  }
  put("one.dat", ints({1}));
  EXPECT_EQ(readClippedCount("one.dat", "records2.dat"), 1);
  EXPECT_EQ(readClippedCount("huge.dat", "missing.dat"), 0);
}

TEST(RecordToBoard, OnlyTheTwoStonePairsMakeStones) {
  uint8_t record[kStockRecordBytes] = {};
  const uint8_t pairs[][2] = {{1, 0}, {0, 1}, {1, 1}, {2, 0}, {0, 2}, {255, 255}, {0, 0}};
  const uint8_t expected[] = {WHITE, BLACK, EMPTY, EMPTY, EMPTY, EMPTY, EMPTY};
  for (int k = 0; k < 7; k++) {
    record[2 * k] = pairs[k][0];
    record[2 * k + 1] = pairs[k][1];
  }
  uint8_t p[19][19];
  std::memset(p, BLACK, sizeof p);
  recordToBoard(record, p);
  for (int k = 0; k < 361; k++) EXPECT_EQ(p[k / 19][k % 19], k < 7 ? expected[k] : EMPTY) << k;
}

// The stock of whole games through the file writer against the literal records, both
// results, with more records than one buffer holds.
TEST_F(StockFilesTest, WrittenGamesMatchTheLiteralStock) {
  makeDirs({"go_0", "go_0u", "go_1", "go_1u"});
  Rng rng;
  rng.seed(24680);
  StockState stock;
  StockFiles files;
  StockReplay replay;
  for (int g = 0; g < 12; g++) {
    const std::vector<std::string> entries = testing::randomGame(rng, 40 + 37 * g, 3);
    const uint8_t whiteWon = g % 2;
    const auto names = stockFileNames(StockFamily::Go, g);
    EXPECT_TRUE(writeStockGame(stock, files, replay, entries, whiteWon, names).empty());
    const testing::LiteralStock expected = literalGameStock(entries, whiteWon);
    EXPECT_EQ(bytesOf(names[0]), expected.stream[0]) << g;
    EXPECT_EQ(bytesOf(names[2]), expected.stream[1]) << g;
    EXPECT_EQ(bytesOf(names[1]), ints({expected.count[0]})) << g;
    EXPECT_EQ(bytesOf(names[3]), ints({expected.count[1]})) << g;
    EXPECT_EQ(stock.stockCount0 + stock.stockCount1, static_cast<int32_t>(entries.size())) << g;
  }
}

// A missing folder: nothing is created there, its stream counts nothing, and the other
// stream is written and counted as usual.
TEST_F(StockFilesTest, MissingFolderDropsOnlyItsStreamAndIsNamed) {
  makeDirs({"go_0", "go_0u", "go_1u"});
  StockState stock;
  StockFiles files;
  const auto names = stockFileNames(StockFamily::Go, 5);
  const std::vector<std::string> failed = files.open(names);
  EXPECT_EQ(failed, std::vector<std::string>{"go_1/005.dat"});
  for (int n = 0; n < 3; n++) {
    EXPECT_TRUE(appendRecord(stock, files, 0));
    EXPECT_FALSE(appendRecord(stock, files, 1));
  }
  flushRecords(stock, files);
  files.finish();
  EXPECT_EQ(stock.stockCount0, 3);
  EXPECT_EQ(stock.stockCount1, 0);
  EXPECT_EQ(bytesOf("go_0u/005.dat"), ints({3}));
  EXPECT_EQ(bytesOf("go_1u/005.dat"), ints({0}));
  EXPECT_FALSE(files::exists("go_1"));
  EXPECT_EQ(describeUncreated(failed, 5),
            "Missing stock folder go_1: game 5 is not written there.");
  EXPECT_EQ(describeUncreated({}, 5), "");
}

// A write that fails part way (the file size limit here) keeps only whole records, and
// the count file claims exactly those.
TEST_F(StockFilesTest, FailedWriteCountsOnlyWholeRecords) {
  makeDirs({"go_0", "go_0u", "go_1", "go_1u"});
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit limited = old;
  limited.rlim_cur = 3 * kStockRecordBytes + 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  StockState stock;
  StockFiles files;
  files.open(stockFileNames(StockFamily::Go, 1));
  int taken = 0;
  for (int n = 0; n < 200; n++) taken += appendRecord(stock, files, 0);
  flushRecords(stock, files);
  files.finish();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(stock.stockCount0, 3);
  EXPECT_LE(taken, 200);
  EXPECT_EQ(bytesOf("go_0/001.dat").size(), 3u * kStockRecordBytes);
  EXPECT_EQ(bytesOf("go_0u/001.dat"), ints({3}));
  EXPECT_NE(files.failure().find("go_0/001.dat"), std::string::npos) << files.failure();
}

// A game that exists is rewritten beside its files: a write that fails part way (a size
// limit standing in for a full disk) leaves all four old files as they were and no new
// file behind; without the limit the same rewrite replaces all four, keeping the
// permissions of the old files.
TEST_F(StockFilesTest, RewriteIsWholeOrNothing) {
  makeDirs({"go_0", "go_0u", "go_1", "go_1u"});
  const auto names = stockFileNames(StockFamily::Go, 7);
  const std::vector<uint8_t> old[4] = {numberedRecords(2), ints({2}), numberedRecords(1),
                                       ints({1})};
  for (int k = 0; k < 4; k++) put(names[k], old[k]);
  ASSERT_EQ(::chmod(names[0].c_str(), 0640), 0);
  Rng rng;
  rng.seed(99);
  const std::vector<std::string> entries = testing::randomGame(rng, 300, 3);
  StockState stock;
  StockFiles files;
  StockReplay replay;
  {
    const FileSizeLimit limit(100 * kStockRecordBytes + 5);
    EXPECT_TRUE(writeStockGame(stock, files, replay, entries, 1, names).empty());
  }
  EXPECT_TRUE(files.rewriting());
  EXPECT_EQ(files.failure().rfind("Writing go_", 0), 0u) << files.failure();
  EXPECT_NE(files.failure().find("old files are kept"), std::string::npos) << files.failure();
  EXPECT_EQ(stock.stockCount0 + stock.stockCount1, 0);
  for (int k = 0; k < 4; k++) EXPECT_EQ(bytesOf(names[k]), old[k]) << names[k];
  for (const char* folder : {"go_0", "go_0u", "go_1", "go_1u"})
    EXPECT_EQ(namesIn(folder).size(), 1u) << folder;

  EXPECT_TRUE(writeStockGame(stock, files, replay, entries, 1, names).empty());
  EXPECT_EQ(files.failure(), "");
  const testing::LiteralStock expected = literalGameStock(entries, 1);
  EXPECT_EQ(bytesOf(names[0]), expected.stream[0]);
  EXPECT_EQ(bytesOf(names[1]), ints({expected.count[0]}));
  EXPECT_EQ(bytesOf(names[2]), expected.stream[1]);
  EXPECT_EQ(bytesOf(names[3]), ints({expected.count[1]}));
  struct stat info;
  ASSERT_EQ(::stat(names[0].c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  for (const char* folder : {"go_0", "go_0u", "go_1", "go_1u"})
    EXPECT_EQ(namesIn(folder).size(), 1u) << folder;
}

// A game written but not committed can be undone: a new game's files are removed, a
// rewrite leaves the old files as they were and nothing beside them.
TEST_F(StockFilesTest, AbandonUndoesAGameNotCommitted) {
  makeDirs({"go_0", "go_0u", "go_1", "go_1u"});
  Rng rng;
  rng.seed(7);
  GameStock game;
  StockReplay replay;
  StockRecorder recorder;
  makeGameStock(testing::randomGame(rng, 120, 3), 1, replay, recorder, game);
  StockFiles files;
  const auto fresh = stockFileNames(StockFamily::Go, 3);
  EXPECT_TRUE(files.open(fresh).empty());
  writeGameRecords(files, game);
  files.abandon();
  for (const char* folder : {"go_0", "go_0u", "go_1", "go_1u"})
    EXPECT_TRUE(namesIn(folder).empty()) << folder;

  const auto names = stockFileNames(StockFamily::Go, 4);
  const std::vector<uint8_t> old[4] = {numberedRecords(2), ints({2}), numberedRecords(1),
                                       ints({1})};
  for (int k = 0; k < 4; k++) put(names[k], old[k]);
  EXPECT_TRUE(files.open(names).empty());
  EXPECT_TRUE(files.rewriting());
  writeGameRecords(files, game);
  EXPECT_EQ(files.failure(), "");
  files.abandon();
  for (int k = 0; k < 4; k++) EXPECT_EQ(bytesOf(names[k]), old[k]) << names[k];
  for (const char* folder : {"go_0", "go_0u", "go_1", "go_1u"})
    EXPECT_EQ(namesIn(folder).size(), 1u) << folder;
  // Committed, the same game is in place.
  EXPECT_TRUE(files.open(names).empty());
  writeGameRecords(files, game);
  files.commit();
  EXPECT_EQ(bytesOf(names[1]), ints({game.count[0]}));
}

// A name that is not a regular file (a FIFO, a folder) is never opened, so nothing
// blocks; the game is not written and the files beside it keep their content. A
// rewrite left unfinished (the writer closed before finish) leaves the old game too.
TEST_F(StockFilesTest, IrregularNamesAreRefusedWithoutBlocking) {
  makeDirs({"go_0", "go_0u", "go_1", "go_1u", "go_1/003.dat"});
  ASSERT_EQ(::mkfifo("go_0/003.dat", 0600), 0);
  put("go_0u/003.dat", ints({4}));
  StockState stock;
  const auto names = stockFileNames(StockFamily::Go, 3);
  std::vector<std::string> failed;
  {
    StockFiles files;
    failed = files.open(names);
    EXPECT_TRUE(files.rewriting());
    EXPECT_FALSE(appendRecord(stock, files, 0));
    files.finish();
  }
  EXPECT_EQ(failed, (std::vector<std::string>{"go_0/003.dat", "go_1/003.dat"}));
  EXPECT_EQ(describeUncreated(failed, 3, true),
            "Not a regular file: go_0/003.dat, go_1/003.dat: game 3 is not rewritten; its old "
            "files are kept.");
  EXPECT_EQ(bytesOf("go_0u/003.dat"), ints({4}));
  EXPECT_FALSE(files::exists("go_1u/003.dat"));
  for (const char* folder : {"go_0", "go_0u", "go_1", "go_1u"})
    EXPECT_EQ(namesIn(folder).size(), std::string(folder) == "go_1u" ? 0u : 1u) << folder;

  put("go_1u/009.dat", ints({5}));
  {
    StockFiles files;
    EXPECT_TRUE(files.open(stockFileNames(StockFamily::Go, 9)).empty());
    EXPECT_TRUE(appendRecord(stock, files, 1));
    files.flush();
  }
  EXPECT_EQ(bytesOf("go_1u/009.dat"), ints({5}));
  for (const char* folder : {"go_0", "go_1"}) EXPECT_EQ(namesIn(folder).size(), 1u) << folder;
}

}  // namespace
}  // namespace wb
