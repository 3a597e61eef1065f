#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/rng.h"
#include "stock/literal_record.h"
#include "stock/stock_fixture.h"
#include "support/file_limit.h"
#include "support/random_game.h"

namespace wb::testing {
namespace {

// A game without passes, as the velmaran files hold them.
std::vector<std::string> gameWithoutPasses(Rng& rng, int moves) {
  std::vector<std::string> entries = randomGame(rng, moves);
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [](const std::string& e) { return e.size() != 5; }),
                entries.end());
  return entries;
}

class BuildingTest : public StockTest {
 protected:
  // The stock files of a game equal its literal stock.
  void expectStock(StockFamily family, int32_t game, const std::vector<std::string>& entries,
                   uint8_t whiteWon, int numDir = 1) {
    const LiteralStock expected = literalGameStock(entries, whiteWon);
    const auto names = stockFileNames(family, game, numDir);
    EXPECT_EQ(bytesOf(names[0]), expected.stream[0]) << names[0];
    EXPECT_EQ(bytesOf(names[1]), ints({expected.count[0]})) << names[1];
    EXPECT_EQ(bytesOf(names[2]), expected.stream[1]) << names[2];
    EXPECT_EQ(bytesOf(names[3]), ints({expected.count[1]})) << names[3];
  }
};

TEST_F(BuildingTest, VelmaranReaderTakesEntriesAndTheResultWord) {
  struct Case {
    const char* result;
    uint8_t before;
    uint8_t whiteWon;
    const char* label13;
  };
  const Case cases[] = {
      {"W+R", 0, 1, "[W+R]"},
      {"B+3.5", 1, 0, "[B+3.5"},
      {"0", 1, 1, "[0]"},  // neither letter: whiteWon is kept
  };
  makeDirs({"velmaran"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    writeText("velmaran/velmaran004.sgf",
              "(;GM[1] Blackpd Black[pd] Comment[" + std::string(c.result) +
                  "] Black[zz] two three four White[dd] Blacks Black[pp]\n)");
    setGame(4, c.before);
    stock.readVelmaran();
    EXPECT_EQ(record.whiteWon, c.whiteWon);
    EXPECT_EQ(boardView.whiteWonText, std::to_string(c.whiteWon));
    EXPECT_EQ(boardView.comments[0], c.label13);
    // The four words after the result word are shown, not read as moves.
    EXPECT_EQ(boardView.comments[1], "Black[zz]");
    EXPECT_EQ(boardView.comments[4], "four");
    EXPECT_EQ(record.lines, (std::vector<std::string>{"B[pd]", "W[dd]", "B[pp]"}));
    EXPECT_EQ(std::string(record.moveList[2]), "B[pp]");
    EXPECT_EQ(entryText(), "B[pd]\r\nW[dd]\r\nB[pp]\r\n");
    EXPECT_EQ(boardView.moveCountText, "3");
    EXPECT_EQ(record.entryIndex, -1);
  }
  EXPECT_EQ(startGames, 3);
  // Result words count in turn: a later one naming neither side keeps the earlier one's.
  writeText("velmaran/velmaran004.sgf", "Comment[W+R] a b c d Black[pd] Comment[?] e f g h");
  setGame(4, 0);
  stock.readVelmaran();
  EXPECT_EQ(record.whiteWon, 1);
  EXPECT_EQ(boardView.comments[0], "[?]");
  // A missing game leaves an empty list and an empty entryText, so no old entry is
  // stepped through.
  setGame(5, 0);
  stock.readVelmaran();
  EXPECT_EQ(record.moveCount, 0);
  EXPECT_EQ(entryText(), "");
}

TEST_F(BuildingTest, StrictReaderReadsOneBoundedWord) {
  std::vector<std::string> many;
  for (int k = 0; k < 200; k++)
    many.push_back(std::string(k % 2 ? "W[" : "B[") + char('a' + k % 19) + char('a' + k / 19) +
                   "]");
  const std::string filler(34000, 'x');
  struct Case {
    const char* name;
    std::string text;
    uint8_t before;
    uint8_t whiteWon;
    size_t entries;
    bool warning;
  };
  const Case cases[] = {
      {"result and three moves", strictText({"B[pd]", "W[dd]", "B[pq]"}, "W+R"), 0, 1, 3, false},
      {"a node with a comment ends the list", "(;GM[1] RE[B+R];B[pd]C[nice];W[dd];B[pq])", 1, 0, 1,
       false},
      {"a draw keeps whiteWon and reads on", strictText({"B[pd]", "W[dd]"}, "0"), 1, 1, 2, true},
      {"no result property: no moves", "(;GM[1] ;B[pd];W[dd])", 1, 1, 0, true},
      {"200 moves give 130", strictText(many, "B+R"), 1, 0, 130, false},
      {"the result past 34000 characters is not found", "(;GM[1] " + filler + "RE[W+R];B[pd])", 0,
       0, 0, true},
      {"only the last word before ')' is read",
       "(;GM[1] RE[W+R];B[aa] PB[x] RE[B+R];B[pd];W[dd]) RE[W+R];B[cc]", 1, 0, 2, false},
  };
  makeBBDirs(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeText("BB/002/pp/03.sgf", c.text);
    setGame(3, c.before);
    stock.typeNumber(StockNumber::NumDir, "2");
    const std::optional<Message> message = stock.readStrict();
    EXPECT_EQ(record.whiteWon, c.whiteWon);
    EXPECT_EQ(boardView.whiteWonText, std::to_string(c.whiteWon));
    EXPECT_EQ(record.lines.size(), c.entries);
    EXPECT_EQ(record.moveCount, static_cast<int32_t>(c.entries));
    EXPECT_EQ(boardView.moveCountText, std::to_string(c.entries));
    EXPECT_EQ(record.moveList[0][0], 0) << "the strict reader fills no moveList";
    EXPECT_EQ(message.has_value(), c.warning);
    if (message) {
      EXPECT_EQ(*message, (Message{"Warning", RecordCommands::kMapModeWarning}));
    }
  }
}

// "R+W" and "R + W pp" through Timer3: one record per entry, split by the result, the
// counts written at the end; the labels follow the step.
TEST_F(BuildingTest, WholeGamesThroughTimer3MatchTheLiteralStock) {
  makeStockDirs();
  makeDirs({"velmaran"});
  makeBBDirs(1);
  Rng rng;
  rng.seed(99);
  for (const uint8_t whiteWon : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(int(whiteWon));
    const std::vector<std::string> entries = gameWithoutPasses(rng, 230);
    writeText("velmaran/velmaran00" + std::to_string(whiteWon) + ".sgf",
              velmaranText(entries, whiteWon ? "W+R" : "B+R"));
    setGame(whiteWon, 1 - whiteWon);
    stock.readAndWrite();
    EXPECT_TRUE(writing.stepping);
    EXPECT_EQ(runTimer3(), static_cast<int>(entries.size()));
    EXPECT_FALSE(writing.stepping);
    EXPECT_FALSE(writing.nextGameDue);
    EXPECT_EQ(data.stockCount0 + data.stockCount1, static_cast<int32_t>(entries.size()));
    expectStock(StockFamily::Go, whiteWon, entries, whiteWon);
    EXPECT_EQ(shown.step->entryBefore, static_cast<int32_t>(entries.size()) - 2);
    EXPECT_EQ(shown.step->letter, entries.back()[0]);
    EXPECT_EQ(shown.step->whiteWon, whiteWon);
    EXPECT_EQ(shown.normalisation->chosenRegion, data.chosenRegion);
    EXPECT_EQ(shown.normalisation->cornerCounts[3], data.cornerCounts[3]);
    EXPECT_EQ(boardView.entryIndexText, std::to_string(entries.size() - 1));

    // The strict family: at most 130 moves of the same game.
    writeText("BB/001/pp/0" + std::to_string(whiteWon) + ".sgf",
              strictText(entries, whiteWon ? "W+R" : "B+R"));
    EXPECT_FALSE(stock.readAndWriteBB());
    runTimer3();
    expectStock(StockFamily::BB, whiteWon,
                std::vector<std::string>(entries.begin(), entries.begin() + 130), whiteWon);
  }
}

// Passes and lines without a point: no stone, the turn handed over, a record made.
TEST_F(BuildingTest, EntriesWithoutAPointStillMakeRecords) {
  makeBBDirs(1);
  writeText("BB/001/pp/00.sgf", strictText({"B[pd]", "W[tt]", "B[dd]"}, "B+R"));
  stock.readAndWriteBB();
  stock.stepWriting();
  const std::vector<uint8_t> first(data.stockRecord, data.stockRecord + kStockRecordBytes);
  stock.stepWriting();
  EXPECT_EQ(board.blackToMove, 1);
  EXPECT_EQ(data.stockCount1, 1) << "White's pass went to the loser's stream";
  std::vector<uint8_t> swapped(first);
  for (int k = 0; k < 361; k++) std::swap(swapped[2 * k], swapped[2 * k + 1]);
  EXPECT_EQ(std::vector<uint8_t>(data.stockRecord, data.stockRecord + kStockRecordBytes), swapped);
  stock.stepWriting();
  EXPECT_FALSE(writing.stepping);
  expectStock(StockFamily::BB, 0, {"B[pd]", "W[tt]", "B[dd]"}, 0);
}

// A reader or a "Write to ..." started while Timer3 writes a game first finishes that
// game: its files hold every entry and their counts; the next game has files of its own.
TEST_F(BuildingTest, StartingAnotherGameFinishesTheOneBeingWritten) {
  makeStockDirs();
  makeDirs({"velmaran"});
  Rng rng;
  rng.seed(7);
  const std::vector<std::string> game0 = gameWithoutPasses(rng, 120);
  const std::vector<std::string> game1 = gameWithoutPasses(rng, 90);
  writeText("velmaran/velmaran000.sgf", velmaranText(game0, "B+R"));
  writeText("velmaran/velmaran001.sgf", velmaranText(game1, "W+R"));
  stock.readAndWrite();
  for (int k = 0; k < 10; k++) stock.stepWriting();
  stock.nextReadAndWrite();  // "+1 R W 42" in the middle of game 0
  expectStock(StockFamily::Go, 0, game0, 0);
  EXPECT_TRUE(writing.stepping);
  for (int k = 0; k < 30; k++) stock.stepWriting();
  EXPECT_EQ(bytesOf("go_0u/001.dat"), std::vector<uint8_t>{}) << "no count before the end";
  stock.typeNumber(StockNumber::Ntek, "2");
  stock.writeGo();  // "Write to 1 0 (Ntek)" in the middle of game 1
  expectStock(StockFamily::Go, 1, game1, 1);
  // The new files start after the last entry, so they stay empty.
  runTimer3();
  EXPECT_EQ(bytesOf("go_0u/002.dat"), ints({0}));
  EXPECT_EQ(bytesOf("go_1u/002.dat"), ints({0}));
  EXPECT_EQ(bytesOf("go_1/002.dat"), std::vector<uint8_t>{});
}

// A missing folder: nothing is created, its stream counts nothing, the status bar names
// the folder once for the game.
TEST_F(BuildingTest, MissingStockFolderIsNamedOncePerGame) {
  makeDirs({"velmaran", "go_0", "go_0u", "go_1u"});
  Rng rng;
  rng.seed(3);
  const std::vector<std::string> entries = gameWithoutPasses(rng, 60);
  writeText("velmaran/velmaran000.sgf", velmaranText(entries, "B+R"));
  stock.readAndWrite();
  EXPECT_EQ(boardView.statusText, "Missing stock folder go_1: game 0 is not written there.");
  boardView.statusText.clear();
  runTimer3();
  EXPECT_EQ(boardView.statusText, "");
  EXPECT_FALSE(files::exists("go_1"));
  EXPECT_EQ(data.stockCount1, 0);
  const LiteralStock expected = literalGameStock(entries, 0);
  EXPECT_EQ(bytesOf("go_0/000.dat"), expected.stream[0]);
  EXPECT_EQ(bytesOf("go_0u/000.dat"), ints({expected.count[0]}));
  EXPECT_EQ(bytesOf("go_1u/000.dat"), ints({0}));
}

TEST_F(BuildingTest, BatchEndsAfterGame79OrAtAMissingGame) {
  makeBBDirs(1);
  for (int n : {5, 6, 8, 78, 79, 80})
    writeText(strictGameName(1, n), strictText({"B[pd]", "W[dp]", "B[pp]"}, "W+R"));
  struct Case {
    int32_t start;
    std::vector<int> written;
    int32_t end;
    const char* status;
  };
  const Case cases[] = {
      {78, {78, 79}, 80, "Go(!) 46: the batch ended after game 79."},
      {5, {5, 6}, 7, "Go(!) 46: BB/001/pp/07.sgf is missing; the batch ended after game 6."},
      {80, {}, 80, "Go(!) 46: a batch ends after game 79; Ntek is 80, so nothing was written."},
      {7, {}, 7, "Go(!) 46: BB/001/pp/07.sgf is missing; nothing was written."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    for (int n : {5, 6, 7, 8, 78, 79, 80, 81})
      for (const std::string& name : stockFileNames(StockFamily::BB, n)) files::remove(name);
    stock.typeNumber(StockNumber::Ntek, std::to_string(c.start));
    stock.startBatch();
    runBatch();
    for (int n : {5, 6, 7, 8, 78, 79, 80, 81}) {
      const bool expected = std::count(c.written.begin(), c.written.end(), n) > 0;
      EXPECT_EQ(files::exists(stockFileName(StockFamily::BB, StockFile::Count1, n)), expected) << n;
      if (expected) {
        EXPECT_EQ(readCount(stockFileName(StockFamily::BB, StockFile::Count0, n)), 1);
      }
    }
    EXPECT_EQ(data.Ntek, c.end);
    EXPECT_FALSE(writing.batch);
    EXPECT_EQ(boardView.statusText, c.status);
  }
}

TEST_F(BuildingTest, NumCopiesNamesWithAnExtensionInListingOrder) {
  makeDirs({"BB/003/p3", "BB/003/pp", "BB/003/p3/sub.dir"});
  writeText("BB/003/p3/a.sgf", "game a");
  writeText("BB/003/p3/b.sgf", "game b");
  writeText("BB/003/p3/readme", "not a game");
  // The folder's listing order decides the numbers; a folder with an extension still
  // takes a number but cannot be copied.
  std::vector<std::string> listed;
  for (const auto& e : std::filesystem::directory_iterator("BB/003/p3"))
    if (e.path().filename().string().size() >= 4 &&
        e.path().filename().string()[e.path().filename().string().size() - 4] == '.')
      listed.push_back(e.path().filename().string());
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(stock.renumber(), 2);
  for (size_t i = 0; i < listed.size(); i++) {
    const std::string target = "BB/003/pp/" + pad2(static_cast<int>(i)) + ".sgf";
    if (listed[i] == "sub.dir") {
      EXPECT_FALSE(files::exists(target));
    } else {
      EXPECT_EQ(bytesOf(target), bytesOf("BB/003/p3/" + listed[i])) << target;
    }
  }
  EXPECT_FALSE(files::exists("BB/003/pp/03.sgf"));
  // Existing targets are kept.
  writeText("BB/003/pp/00.sgf", "kept");
  writeText("BB/003/pp/01.sgf", "kept");
  writeText("BB/003/pp/02.sgf", "kept");
  EXPECT_EQ(stock.renumber(), 0);
  for (const char* target : {"BB/003/pp/00.sgf", "BB/003/pp/01.sgf", "BB/003/pp/02.sgf"})
    EXPECT_EQ(bytesOf(target), std::vector<uint8_t>({'k', 'e', 'p', 't'})) << target;
}

TEST_F(BuildingTest, CandidatePointsAreTheEmptyInteriorPoints) {
  data.stockBoard[1][1] = BLACK;
  data.stockBoard[1][3] = WHITE;
  data.stockBoard[0][5] = BLACK;  // an edge point is never a candidate
  data.stockBoard[17][17] = WHITE;
  data.candidateCount = 99;
  stock.collectCandidates();
  EXPECT_EQ(data.candidateCount, 289 - 3);
  const std::vector<std::pair<int, int>> firstFour = {{1, 2}, {1, 4}, {1, 5}, {1, 6}};
  for (int k = 0; k < 4; k++)
    EXPECT_EQ(std::make_pair(int(data.candidatePoints[0][k]), int(data.candidatePoints[1][k])),
              firstFour[k]);
  EXPECT_EQ(data.candidatePoints[0][285], 17);
  EXPECT_EQ(data.candidatePoints[1][285], 16);
}

TEST_F(BuildingTest, ZapStockXPreparesTheSamePositionEachTime) {
  makeDirs({"velmaran"});
  Rng rng;
  rng.seed(11);
  const std::vector<std::string> entries = gameWithoutPasses(rng, 40);
  writeText("velmaran/velmaran092.sgf", velmaranText(entries, "W+R"));
  stock.typeNumber(StockNumber::Ntek, "92");
  std::vector<int32_t> counts;
  for (int run = 0; run < 2; run++) {
    stock.prepareCandidates();
    counts.push_back(data.candidateCount);
    EXPECT_EQ(data.iSek, 20);
    EXPECT_EQ(record.entryIndex, 19);
    // stockBoard is p normalised with its colours as they are.
    const LiteralRecord expected = literalMakeRecord(board.p, BLACK);
    EXPECT_EQ(std::memcmp(data.stockBoard, expected.board, sizeof expected.board), 0);
    EXPECT_EQ(shown.normalisation->chosenRegion, expected.region);
    int occupied = 0;
    for (int a = 1; a <= 17; a++)
      for (int b = 1; b <= 17; b++) occupied += data.stockBoard[a][b] != EMPTY;
    EXPECT_EQ(data.candidateCount, 289 - occupied);
  }
  EXPECT_EQ(counts[0], counts[1]);
  EXPECT_EQ(data.Ntek, 92);
}

// "+ 1 (stock) 39" by hand with no files open: the record is made and shown but not
// counted.
TEST_F(BuildingTest, StepWithoutOpenFilesCountsNothing) {
  makeBBDirs(1);
  writeText("BB/001/pp/00.sgf", strictText({"B[sa]"}, "B+R"));
  stock.readStrict();
  stock.step();
  EXPECT_EQ(board.p[18][0], BLACK);
  EXPECT_EQ(data.stockBoard[0][0], BLACK);
  EXPECT_EQ(shown.normalisation->flipFirst, 1);
  EXPECT_EQ(shown.step->letter, 'B');
  EXPECT_EQ(shown.step->entryBefore, -1);
  EXPECT_EQ(data.stockCount0 + data.stockCount1, 0);
  EXPECT_FALSE(writing.stepping);
}

// "R+W" over a game that exists: while Timer3 steps, the old game stays whole in its
// files; a write that fails leaves it so and the status bar says why; a rewrite that
// completes replaces all four files at the end.
TEST_F(BuildingTest, RewritingAGameKeepsTheOldOneUntilTheNewIsWhole) {
  makeStockDirs();
  makeDirs({"velmaran"});
  Rng rng;
  rng.seed(12);
  const std::vector<std::string> first = gameWithoutPasses(rng, 40);
  const std::vector<std::string> second = gameWithoutPasses(rng, 260);
  writeText("velmaran/velmaran000.sgf", velmaranText(first, "B+R"));
  stock.readAndWrite();
  runTimer3();
  expectStock(StockFamily::Go, 0, first, 0);

  writeText("velmaran/velmaran000.sgf", velmaranText(second, "W+R"));
  stock.readAndWrite();
  {
    const FileSizeLimit limit(60 * kStockRecordBytes);
    for (int k = 0; k < 200; k++) stock.stepWriting();
    expectStock(StockFamily::Go, 0, first, 0);
    runTimer3();
  }
  EXPECT_EQ(boardView.statusText.rfind("Writing go_", 0), 0u) << boardView.statusText;
  EXPECT_NE(boardView.statusText.find("the game's old files are kept."), std::string::npos);
  expectStock(StockFamily::Go, 0, first, 0);

  stock.readAndWrite();
  runTimer3();
  expectStock(StockFamily::Go, 0, second, 1);
  for (const char* folder : {"go_0", "go_0u", "go_1", "go_1u"})
    EXPECT_EQ(namesIn(folder).size(), 1u) << folder;
}

}  // namespace
}  // namespace wb::testing
