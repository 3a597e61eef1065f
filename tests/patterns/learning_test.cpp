/*
 * Learns a move model from the recorded games in the data directory and checks the path around it:
 * reading, replaying, learning, predicting, saving as text and writing a table of candidates. The
 * games used for learning are also the ones measured, so the rates show that learning takes hold,
 * not how well it carries over to other games. The tests built on fixtureGames depend on which
 * files lie in that directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "patterns/features.h"
#include "patterns/move_learning.h"
#include "patterns/move_table.h"

namespace wb {
namespace {

const std::string kData = std::string(WB_SOURCE_DIR) + "/tests/patterns/data";

std::vector<GameMoves> fixtureGames() {
  std::string error;
  const std::vector<std::string> files = sgfFilesIn(kData, error);
  std::vector<GameMoves> games;
  for (const std::string& f : files) {
    GameMoves g;
    // Files that can't be read are left out silently, so a test that needs a certain number of
    // games must check it.
    if (readGameMoves(f, g, error)) games.push_back(g);
  }
  return games;
}

TEST(GameMoves, ReadsTheMainLineAndRefusesOtherBoards) {
  std::string error;
  const std::vector<std::string> files = sgfFilesIn(kData, error);
  ASSERT_EQ(files.size(), 4u);
  GameMoves g;
  ASSERT_TRUE(readGameMoves(kData + "/selfplay-a.sgf", g, error)) << error;
  ASSERT_GT(g.moves.size(), 100u);
  // B[pd];W[co] to begin: column p, row d is (15, 3).
  EXPECT_EQ(g.moves[0], std::make_pair(static_cast<int>(BLACK), GoBoard::point(15, 3)));
  EXPECT_EQ(g.moves[1], std::make_pair(static_cast<int>(WHITE), GoBoard::point(2, 14)));
  GoBoard board;
  // The replay's count must reach the full length of the record, so a game cut short on the way
  // fails here.
  EXPECT_EQ(replayGame(g, board, [](const GoBoard&, int) {}), static_cast<int>(g.moves.size()));
  EXPECT_FALSE(readGameMoves(kData + "/small-board.sgf", g, error));
  EXPECT_FALSE(readGameMoves(kData + "/none.sgf", g, error));
  sgfFilesIn(kData + "/none", error);
  EXPECT_FALSE(error.empty());
}

// Three games learned and measured on themselves: well above a model that knows
// nothing (about 1 in 250 candidates) and better than the same model without its large
// patterns.
TEST(MoveLearning, TopOneOnItsOwnGamesRisesAboveAFloor) {
  const std::vector<GameMoves> games = fixtureGames();
  ASSERT_EQ(games.size(), 3u);
  const PredictionReport untrained = predictGames(MoveModel{}, games, 1);
  LearnOptions options;
  options.minPatternCount = 2;
  const MoveModel model = learnMoveModel(games, options);
  const PredictionReport trained = predictGames(model, games, 2);
  // The rates below divide both reports by one n, which is only valid when they cover equally many
  // positions.
  ASSERT_EQ(trained.positions, untrained.positions);
  const double n = static_cast<double>(trained.positions);
  EXPECT_LT(untrained.top1 / n, 0.02);
  EXPECT_GT(trained.top1 / n, 0.30);
  EXPECT_GE(trained.top5, trained.top1);
  EXPECT_GE(trained.top10, trained.top5);
  EXPECT_GT(trained.logEvidence, untrained.logEvidence);
  int64_t byPhase = 0;
  for (const PhaseRates& r : trained.phases) byPhase += r.positions;
  EXPECT_EQ(byPhase, trained.positions);

  // Only the radii differ from the options above, so a gap between the two results comes from the
  // large patterns.
  LearnOptions small = options;
  small.largeRadii.clear();
  const PredictionReport without = predictGames(learnMoveModel(games, small), games, 1);
  EXPECT_GT(trained.top1, without.top1);
  EXPECT_GT(without.top1 / n, 0.15);

  // The model written and read back predicts the same.
  MoveModel back;
  std::string error;
  ASSERT_TRUE(MoveModel::fromText(model.toText(), back, error)) << error;
  const PredictionReport again = predictGames(back, games, 1);
  EXPECT_NEAR(again.top1, trained.top1, 1e-9);
}

TEST(MoveLearning, RankCreditSharesTies) {
  struct Case {
    std::vector<double> p;
    size_t played;
    double top1, top5;
  } cases[] = {
      {{0.5, 0.3, 0.2}, 0, 1, 1},
      {{0.5, 0.3, 0.2}, 1, 0, 1},
      {{0.25, 0.25, 0.25, 0.25}, 2, 0.25, 1},
      {{0.9, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01}, 3, 0, 0.4},
  };
  for (const Case& c : cases) {
    double h1, h5, h10;
    // Tied candidates share the places they cover. In the last case 0.9 takes the first place and
    // ten candidates tie for the four left in the top five, so each earns 4 / 10 = 0.4.
    rankCredit(c.p, c.played, h1, h5, h10);
    EXPECT_DOUBLE_EQ(h1, c.top1);
    EXPECT_DOUBLE_EQ(h5, c.top5);
  }
}

TEST(MoveTable, OneRowPerCandidateWithinTheColumns) {
  const std::vector<GameMoves> games = fixtureGames();
  LearnOptions options;
  const MoveModel model = learnMoveModel(games, options);
  const std::string path = ::testing::TempDir() + "/move_table_test.csv";
  MoveTableReport report;
  std::string error;
  ASSERT_TRUE(writeMoveTable(games, model, path, report, error, 3000, 60)) << error;
  EXPECT_LE(report.rows, 3000);
  EXPECT_GT(report.rows, 1000);
  EXPECT_EQ(report.columns, 60);
  std::ifstream in(path);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_TRUE(line.starts_with("class,pattern3x3=") || line.starts_with("class,"));
  int64_t rows = 0, played = 0;
  while (std::getline(in, line)) {
    // Each of the 60 columns holds one character and 59 commas separate them, which makes 119
    // characters.
    ASSERT_EQ(line.size(), 2u * 60 - 1) << line;
    rows++;
    // The first column is 1 for the move that was played; with one such row for each position, the
    // total must equal report.positions.
    played += line[0] == '1';
  }
  EXPECT_EQ(rows, report.rows);
  EXPECT_EQ(played, report.positions);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace wb
