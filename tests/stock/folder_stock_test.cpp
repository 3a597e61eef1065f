#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/rng.h"
#include "records/sgf.h"
#include "stock/literal_record.h"
#include "stock/stock_fixture.h"
#include "support/file_limit.h"
#include "support/random_game.h"

namespace wb::testing {
namespace {

class FolderTest : public StockTest {
 protected:
  void SetUp() override {
    StockTest::SetUp();
    makeStockDirs();
    makeDirs({"games"});
    rng.seed(4242);
  }
  // A standard game file of a random game with the given result ("" for none).
  std::vector<std::string> writeGame(const std::string& name, int moves,
                                     const std::string& result) {
    GameRecord r;
    const std::vector<std::string> entries = randomGame(rng, moves, 2);
    for (const std::string& e : entries) r.appendLine(e);
    r.resultText = result;
    writeText("games/" + name, recordToSgf(r));
    return entries;
  }
  void expectGame(int32_t Ntek, const std::vector<std::string>& entries, uint8_t whiteWon) {
    const LiteralStock expected = literalGameStock(entries, whiteWon);
    const auto names = stockFileNames(StockFamily::Go, Ntek);
    EXPECT_EQ(bytesOf(names[0]), expected.stream[0]) << names[0];
    EXPECT_EQ(bytesOf(names[1]), ints({expected.count[0]})) << names[1];
    EXPECT_EQ(bytesOf(names[2]), expected.stream[1]) << names[2];
    EXPECT_EQ(bytesOf(names[3]), ints({expected.count[1]})) << names[3];
  }
  Rng rng;
};

// Every *.sgf by name; games that cannot be read, name no winner or are of another size
// are skipped and counted; the others become games Ntek, Ntek + 1, ...
TEST_F(FolderTest, WritesEveryReadableGameInNameOrder) {
  const auto upper = writeGame("G_UPPER.SGF", 50, "B+R");
  const auto whiteWins = writeGame("a_white.sgf", 80, "W+3.5");
  const auto blackWins = writeGame("b_black.sgf", 61, "B+T");
  writeGame("c_draw.sgf", 30, "0");
  writeGame("d_none.sgf", 30, "");
  writeText("games/e_small.sgf", "(;GM[1]SZ[9]RE[B+R];B[cc];W[gg])");
  writeText("games/f_garbage.sgf", "no game here");
  writeText("games/g_cut.sgf", "(;GM[1]SZ[19]RE[W+R];B[pd];W[dd];B[p");
  writeText("games/notes.txt", "(;GM[1]RE[B+R];B[pd])");
  // Entries named *.sgf that are no regular files are games that cannot be read.
  makeDirs({"games/h_folder.sgf"});
  ASSERT_EQ(::mkfifo("games/i_fifo.sgf", 0600), 0);
  ASSERT_EQ(::symlink("nowhere.sgf", "games/j_broken.sgf"), 0);
  // A backslash is part of an entry's name: this entry is read, not ../y.sgf.
  const std::string slanted = "k_x\\..\\..\\y.sgf";
  const auto outside = writeGame(slanted, 30, "W+R");
  std::filesystem::rename("games/" + slanted, "y.sgf");
  const auto inside = writeGame(slanted, 40, "B+R");
  stock.typeNumber(StockNumber::Ntek, "10");
  stock.startFolderStock("games");
  EXPECT_TRUE(writing.folder.running);
  EXPECT_EQ(boardView.statusText, "Stock from SGF folder: 0 of 12 games, 0 positions written.");
  runFolder();
  EXPECT_FALSE(writing.folder.running);
  expectGame(10, upper, 0);
  expectGame(11, whiteWins, 1);
  expectGame(12, blackWins, 0);
  expectGame(13, inside, 0);
  EXPECT_FALSE(files::exists("go_0u/014.dat"));
  EXPECT_EQ(data.Ntek, 14);
  EXPECT_EQ(boardView.statusText,
            "Stock from SGF folder games: 4 games written (Ntek 10 to 13), 231 positions; "
            "8 skipped: 5 unreadable, 2 without a result (written to neither stream), "
            "1 of another board size.");
  // The folder's games are replayed on a board of their own: the window's is untouched.
  for (auto& column : board.p)
    for (uint8_t c : column) EXPECT_EQ(c, EMPTY);
  EXPECT_EQ(record.moveCount, 0);
}

// The stock step writes a game's stock exactly as the folder run does.
TEST_F(FolderTest, SameStockAsTheStockStep) {
  makeDirs({"velmaran"});
  std::vector<std::string> entries = randomGame(rng, 150);
  GameRecord r;
  for (const std::string& e : entries) r.appendLine(e);
  r.resultText = "W+R";
  writeText("games/one.sgf", recordToSgf(r));
  writeText("velmaran/velmaran000.sgf", velmaranText(entries, "W+R"));
  stock.readAndWrite();
  runTimer3();
  stock.typeNumber(StockNumber::Ntek, "1");
  stock.startFolderStock("games");
  runFolder();
  for (const StockFile f : kStockFiles)
    EXPECT_EQ(bytesOf(stockFileName(StockFamily::Go, f, 0)),
              bytesOf(stockFileName(StockFamily::Go, f, 1)));
}

// Progress shows between ticks; Stop ends the run with every game written complete;
// a stock game started by hand also ends it.
TEST_F(FolderTest, StopEndsTheRunWithCompleteFiles) {
  for (int g = 0; g < 100; g++) writeGame("g" + pad3(g) + ".sgf", 250, g % 2 ? "W+R" : "B+R");
  stock.startFolderStock("games");
  stock.folderTick();
  const int32_t done = data.Ntek;
  ASSERT_GT(done, 0);
  ASSERT_LT(done, 100);
  EXPECT_EQ(boardView.statusText, "Stock from SGF folder: " + std::to_string(done) +
                                      " of 100 games, " + std::to_string(250 * done) +
                                      " positions written.");
  stock.stopFolderStock();
  EXPECT_FALSE(writing.folder.running);
  EXPECT_EQ(boardView.statusText.rfind("Stock from SGF folder games: stopped after " +
                                           std::to_string(done) + " of 100 games; " +
                                           std::to_string(done) + " games written",
                                       0),
            0u)
      << boardView.statusText;
  for (int32_t n = 0; n < done; n++) {
    const auto names = stockFileNames(StockFamily::Go, n);
    EXPECT_EQ(readCount(names[1]) + readCount(names[3]), 250) << n;
    EXPECT_EQ(readClippedCount(names[1], names[0]), readCount(names[1])) << n;
    EXPECT_EQ(readClippedCount(names[3], names[2]), readCount(names[3])) << n;
  }
  EXPECT_FALSE(files::exists(stockFileName(StockFamily::Go, StockFile::Records0, done)));

  stock.startFolderStock("games");
  stock.writeGo();
  EXPECT_FALSE(writing.folder.running);
  EXPECT_EQ(boardView.statusText.rfind("A stock game was started by hand. ", 0), 0u)
      << boardView.statusText;
}

// Starting a run finishes the game Timer3 is writing and ends a batch.
TEST_F(FolderTest, StartFinishesTheGameBeingWritten) {
  makeBBDirs(1);
  writeText(strictGameName(1, 0), strictText({"B[pd]", "W[dp]", "B[pp]", "W[dd]"}, "B+R"));
  writeGame("x.sgf", 20, "B+R");
  stock.startBatch();
  stock.stepWriting();
  stock.typeNumber(StockNumber::Ntek, "5");
  stock.startFolderStock("games");
  EXPECT_FALSE(writing.stepping);
  EXPECT_FALSE(writing.nextGameDue);
  EXPECT_FALSE(writing.batch);
  EXPECT_EQ(readCount(stockFileName(StockFamily::BB, StockFile::Count0, 0)), 2);
  EXPECT_EQ(readCount(stockFileName(StockFamily::BB, StockFile::Count1, 0)), 2);
  runFolder();
  EXPECT_EQ(data.Ntek, 6);
}

TEST_F(FolderTest, NothingStartsWithoutGamesOrStockFolders) {
  writeGame("x.sgf", 20, "B+R");
  struct Case {
    std::optional<std::string> folder;
    const char* status;
  };
  const Case cases[] = {
      {std::nullopt, ""},
      {"nowhere", "Stock from SGF folder: cannot list the folder nowhere."},
      {"go_0", "Stock from SGF folder: go_0 holds no .sgf file."},
  };
  for (const Case& c : cases) {
    boardView.statusText.clear();
    stock.startFolderStock(c.folder);
    EXPECT_FALSE(writing.folder.running);
    EXPECT_EQ(boardView.statusText, c.status);
  }
  std::filesystem::remove_all("go_1");
  std::filesystem::remove_all("go_1u");
  stock.startFolderStock("games");
  EXPECT_FALSE(writing.folder.running);
  EXPECT_EQ(boardView.statusText,
            "Stock from SGF folder: Missing stock folders go_1, go_1u; nothing was written.");
  EXPECT_FALSE(files::exists("go_0/000.dat"));
}

// Over a stock that exists: a FIFO where a stock file goes ends the run at once with
// the reason; a rewrite that cannot be written whole (a size limit for a full disk)
// ends it with the reason and leaves the old game as it was.
TEST_F(FolderTest, RewritesThatCannotBeCompletedEndTheRunAndKeepTheOldGame) {
  writeGame("a.sgf", 200, "B+R");
  writeGame("b.sgf", 200, "W+R");
  ASSERT_EQ(::mkfifo("go_1u/001.dat", 0600), 0);
  stock.startFolderStock("games");
  runFolder();
  EXPECT_EQ(boardView.statusText.rfind("Not a regular file: go_1u/001.dat: game 1 is not "
                                       "rewritten; its old files are kept. Stock from SGF "
                                       "folder games: stopped after 2 of 2 games; 1 game written",
                                       0),
            0u)
      << boardView.statusText;
  EXPECT_EQ(data.Ntek, 1);

  std::vector<std::vector<uint8_t>> old;
  for (const std::string& name : stockFileNames(StockFamily::Go, 0)) old.push_back(bytesOf(name));
  stock.typeNumber(StockNumber::Ntek, "0");
  {
    const FileSizeLimit limit(50 * kStockRecordBytes);
    stock.startFolderStock("games");
    runFolder();
  }
  EXPECT_EQ(boardView.statusText.rfind("Writing go_", 0), 0u) << boardView.statusText;
  EXPECT_NE(boardView.statusText.find("the game's old files are kept. Stock from SGF folder "
                                      "games: stopped after 1 of 2 games; 0 games written"),
            std::string::npos)
      << boardView.statusText;
  const auto names = stockFileNames(StockFamily::Go, 0);
  for (int k = 0; k < 4; k++) EXPECT_EQ(bytesOf(names[k]), old[k]) << names[k];
  for (const char* folder : {"go_0", "go_0u", "go_1"}) EXPECT_EQ(namesIn(folder).size(), 1u);
}

// Made on one thread or several, the run writes the same files in the same order and
// ends with the same summary and stock data, across ticks and skipped games.
TEST_F(FolderTest, SameStockOnAnyNumberOfThreads) {
  for (int g = 0; g < 150; g++) {
    if (g % 37 == 5) {
      writeText("games/g" + pad3(g) + ".sgf", "(;GM[1]SZ[19]RE[W+R];B[pd];W[dd];B[p");
      continue;
    }
    writeGame("g" + pad3(g) + ".sgf", 20 + (g * 53) % 300,
              g % 11 == 3 ? ""
              : g % 2     ? "W+R"
                          : "B+R");
  }
  std::vector<std::string> summaries;
  std::vector<StockState> states;
  for (const int threads : {1, 2, 3}) {
    stock.setFolderThreads(threads);
    stock.typeNumber(StockNumber::Ntek, std::to_string(1000 * threads));
    stock.startFolderStock("games");
    int ticks = 0;
    while (writing.folder.running) {
      stock.folderTick();
      ticks++;
    }
    EXPECT_GE(ticks, 2);  // games made ahead wait across a tick
    std::string summary = boardView.statusText;
    summary.replace(summary.find("(Ntek "), summary.find(')') - summary.find("(Ntek "), "");
    summaries.push_back(summary);
    states.push_back(data);
  }
  EXPECT_EQ(summaries[1], summaries[0]);
  EXPECT_EQ(summaries[2], summaries[0]);
  EXPECT_NE(summaries[0].find("4 unreadable"), std::string::npos) << summaries[0];
  for (int n = 0; files::exists(stockFileName(StockFamily::Go, StockFile::Count0, 1000 + n)); n++)
    for (const StockFile f : kStockFiles)
      for (const int threads : {2, 3})
        ASSERT_EQ(bytesOf(stockFileName(StockFamily::Go, f, 1000 + n)),
                  bytesOf(stockFileName(StockFamily::Go, f, 1000 * threads + n)))
            << n << " on " << threads << " threads";
  for (size_t k = 1; k < states.size(); k++) {
    EXPECT_EQ(std::memcmp(states[k].stockRecord, states[0].stockRecord, kStockRecordBytes), 0);
    EXPECT_EQ(states[k].chosenRegion, states[0].chosenRegion);
    EXPECT_EQ(states[k].stockCount0, states[0].stockCount0);
    EXPECT_EQ(states[k].stockCount1, states[0].stockCount1);
  }
}

// A run that ends at a game (here a FIFO where one of its files goes) ends the same on
// any number of threads: the games before it written, its old files kept, and no file
// of the games after it, although other threads may have opened and written them (how
// many depends on the threads' timing, so the run is repeated). The game chosen is the
// first of the second tick, where games made ahead wait in their slots.
TEST_F(FolderTest, ARunEndingAtAGameLeavesNoLaterGameOnAnyNumberOfThreads) {
  for (int g = 0; g < 400; g++)
    writeGame("g" + pad3(g) + ".sgf", 60 + g % 7, g % 2 ? "W+R" : "B+R");
  auto freshStock = [this] {
    for (const char* folder : {"go_0", "go_0u", "go_1", "go_1u"})
      std::filesystem::remove_all(folder);
    makeStockDirs();
    stock.typeNumber(StockNumber::Ntek, "0");
  };
  freshStock();
  stock.setFolderThreads(1);
  stock.startFolderStock("games");
  stock.folderTick();
  const int32_t second = static_cast<int32_t>(writing.folder.next);
  ASSERT_GT(second, 0);
  ASSERT_LT(second, 390);
  stock.stopFolderStock();
  std::vector<std::string> summaries;
  for (const int threads : {1, 2, 2, 2, 3, 3, 3}) {
    freshStock();
    const std::string fifo = stockFileName(StockFamily::Go, StockFile::Count1, second);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    stock.setFolderThreads(threads);
    stock.startFolderStock("games");
    runFolder();
    summaries.push_back(boardView.statusText);
    EXPECT_EQ(data.Ntek, second) << threads;
    for (const char* folder : {"go_0", "go_0u", "go_1"})
      EXPECT_EQ(namesIn(folder).size(), size_t(second))
          << folder << " on " << threads << " threads";
    EXPECT_EQ(namesIn("go_1u").size(), size_t(second) + 1) << threads;  // and the FIFO
  }
  for (const std::string& summary : summaries) EXPECT_EQ(summary, summaries[0]);
  EXPECT_EQ(summaries[0].rfind("Not a regular file: go_1u/" + pad3(second) + ".dat: game " +
                                   std::to_string(second) + " is not rewritten",
                               0),
            0u)
      << summaries[0];
}

}  // namespace
}  // namespace wb::testing
