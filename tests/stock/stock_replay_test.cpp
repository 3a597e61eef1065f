#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/rng.h"
#include "records/sgf.h"
#include "stock/literal_record.h"
#include "stock/stock_game.h"
#include "support/random_game.h"

namespace wb {
namespace {

// Replays the same lines with playStockEntry on a Board (the whole board examined by
// removeDead) and with StockReplay, comparing position, turn and mover after each.
void expectSameReplay(const std::vector<std::string>& entries, const std::string& name) {
  Board board;
  board.blackToMove = 0;
  StockReplay replay;
  for (size_t k = 0; k < entries.size(); k++) {
    const uint8_t expected = playStockEntry(board, entries[k]);
    ASSERT_EQ(replay.play(entries[k]), expected) << name << " line " << k;
    ASSERT_EQ(std::memcmp(replay.p(), board.p, sizeof board.p), 0)
        << name << " line " << k << " \"" << entries[k] << "\"";
    ASSERT_EQ(replay.blackToMove(), board.blackToMove) << name << " line " << k;
  }
}

TEST(StockReplay, SamePositionsAsTheBoardOnLegalGames) {
  Rng rng;
  rng.seed(777);
  for (int g = 0; g < 150; g++)
    expectSameReplay(testing::randomGame(rng, 300, 3), "game " + std::to_string(g));
}

// Lines no legal game holds: stones on occupied points (of either colour), suicides,
// the same colour many times, passes, lines without a colour letter, crowded boards.
std::vector<std::string> anyLines(Rng& rng) {
  const int span = 3 + rng.rand() % 17;  // a small area crowds the stones
  std::vector<std::string> entries;
  for (int k = 0; k < 500; k++) {
    const int kind = rng.rand() % 100;
    std::string e;
    const char colour = rng.rand() % 2 ? 'B' : 'W';
    if (kind < 80) {
      e = std::string(1, colour) + "[" + char('a' + rng.rand() % span) +
          char('a' + rng.rand() % span) + "]";
    } else if (kind < 88) {
      e = std::string(1, colour) + " PASS";
    } else if (kind < 92) {
      e = std::string(1, colour) + "[" + char('a' + rng.rand() % 26) + "z]";
    } else if (kind < 96) {
      e = "X[" + std::string(1, char('a' + rng.rand() % span)) + "a]";
    } else if (kind < 98) {
      e = "";
    } else {
      e = std::string(1, colour);
    }
    entries.push_back(e);
  }
  return entries;
}

TEST(StockReplay, SamePositionsAsTheBoardOnAnyLines) {
  Rng rng;
  rng.seed(31337);
  for (int g = 0; g < 400; g++) expectSameReplay(anyLines(rng), "sequence " + std::to_string(g));
}

// The records of a whole game made in memory against the literal per-move path (the
// whole board replayed, each record copied, counted, reflected through temporaries):
// the example games, random legal games (captures and ko among them) and lines no game
// holds, both results. The stock data after the game is the literal last record's.
void expectLiteralStock(const std::vector<std::string>& entries, uint8_t whiteWon,
                        const std::string& name) {
  // One replay, record maker and buffer for every game, as a folder run keeps them.
  static StockReplay replay;
  static StockRecorder recorder;
  static GameStock game;
  makeGameStock(entries, whiteWon, replay, recorder, game);
  const testing::LiteralStock expected = testing::literalGameStock(entries, whiteWon);
  for (int s = 0; s < 2; s++) {
    ASSERT_EQ(game.count[s], expected.count[s]) << name << " stream " << s;
    ASSERT_GE(game.stream[s].size(), expected.stream[s].size()) << name << " stream " << s;
    ASSERT_TRUE(
        std::equal(expected.stream[s].begin(), expected.stream[s].end(), game.stream[s].begin()))
        << name << " stream " << s;
  }
}

TEST(GameStock, SameRecordsAsTheLiteralPath) {
  int real = 0;
  for (const auto& e : std::filesystem::directory_iterator(WB_SOURCE_DIR "/examples/games")) {
    const SgfGame game = readSgfFile(e.path().string());
    ASSERT_EQ(game.outcome, SgfGame::Outcome::Complete) << e.path();
    for (uint8_t whiteWon : {0, 1}) expectLiteralStock(game.entries, whiteWon, e.path().string());
    real++;
  }
  EXPECT_GT(real, 0);
  Rng rng;
  rng.seed(8080);
  for (int g = 0; g < 60; g++)
    expectLiteralStock(testing::randomGame(rng, 350, 3), g % 2, "game " + std::to_string(g));
  for (int g = 0; g < 60; g++)
    expectLiteralStock(anyLines(rng), g % 2, "lines " + std::to_string(g));
}

// The last record's data (board, counts, region, flags, record) as the step leaves it,
// against the literal maker on the position of the last "B" or "W" line: a legal game,
// the same with lines after its last move that place nothing, and lines no game holds.
TEST(GameStock, LeavesTheLastRecordInTheStockData) {
  Rng rng;
  rng.seed(515);
  std::vector<std::string> trailing = testing::randomGame(rng, 120);
  for (const char* e : {"X[aa]", "", "B"}) trailing.push_back(e);
  const std::vector<std::vector<std::string>> games = {testing::randomGame(rng, 120), trailing,
                                                       anyLines(rng)};
  StockReplay replay;
  StockRecorder recorder;
  GameStock game;  // reused, as a folder run reuses it
  for (size_t g = 0; g < games.size(); g++) {
    SCOPED_TRACE(g);
    makeGameStock(games[g], static_cast<uint8_t>(g % 2), replay, recorder, game);
    Board board;
    board.blackToMove = 0;
    testing::LiteralRecord expected{};
    int lastMover = EMPTY;
    for (const std::string& e : games[g]) {
      const uint8_t mover = playStockEntry(board, e);
      if (mover == EMPTY) continue;
      expected = testing::literalMakeRecord(board.p, mover);
      lastMover = mover;
    }
    ASSERT_EQ(game.lastMover, lastMover);
    const StockState& got = game.last;
    EXPECT_EQ(std::memcmp(got.stockRecord, expected.record, sizeof got.stockRecord), 0);
    EXPECT_EQ(std::memcmp(got.stockBoard, expected.board, sizeof got.stockBoard), 0);
    EXPECT_EQ(std::memcmp(got.cornerCounts, expected.counts, sizeof got.cornerCounts), 0);
    EXPECT_EQ(got.chosenRegion, expected.region);
    EXPECT_EQ((std::array<uint8_t, 3>{got.flipFirst, got.flipSecond, got.swapAxes}),
              (std::array<uint8_t, 3>{expected.flipFirst, expected.flipSecond, expected.swapAxes}));
  }
}

}  // namespace
}  // namespace wb
