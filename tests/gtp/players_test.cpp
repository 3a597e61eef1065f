#include "gtp/players.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "bittable/bit_table.h"
#include "bittable/correlation.h"
#include "bittable/move_proposal.h"
#include "bittable/table_listing.h"
#include "gtp/mc_player.h"
#include "gtp/typed_position.h"
#include "support/work_dir.h"

namespace wb {
namespace {

// Statistics of a stock-shaped table in RESUL/DT.dat: random positions, the winners'
// rows leaning on a few points near the top-left corner.
void writeStats(uint32_t seed) {
  Rng rng;
  rng.seed(seed);
  constexpr int32_t kRows = 400, kCols = 723;
  BitTable dt;
  dt.reserve(kRows, kCols);
  dt.nra = kRows;
  dt.RAZz = kCols;
  for (int32_t r = 0; r < kRows; r++) {
    uint8_t board[19][19] = {};
    for (int a = 0; a < 19; a++)
      for (int b = 0; b < 19; b++)
        if (rng.rand() % 100 < ((a < 10 && b < 10) ? 16 : 8))
          board[a][b] = rng.rand() % 2 ? BLACK : WHITE;
    if (r % 2 == 1 && rng.rand() % 2 == 0) board[3][2] = BLACK;
    if (r % 2 == 1 && rng.rand() % 2 == 0) board[2][5] = BLACK;
    uint8_t row[kCols];
    makeTrialRow(board, row);
    row[0] = r % 2;
    std::memcpy(dt.row(r), row, kCols);
  }
  ColumnStats stats;
  columnStats(dt, stats);
  Correlation an;
  ASSERT_TRUE(rankColumns(an, dt, stats.iVER, true).ok());
}

// The same game mirrored left to right (and its colours exchanged when `swap`).
GoGame mirrored(const GoGame& g, bool swap) {
  // Only the stones are carried over, not the turn, which is why the tests pass the colour to
  // choose themselves. A stone at (3, 2) lands on (15, 2).
  GoGame m;
  std::vector<GoMove> black, white;
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++) {
      int c = g.points()[a][b];
      if (swap && c != EMPTY) c = otherColor(c);
      if (c == BLACK) black.push_back({18 - a, b});
      if (c == WHITE) white.push_back({18 - a, b});
    }
  if (!black.empty()) {
    EXPECT_TRUE(m.placeSetup(BLACK, black));
  }
  if (!white.empty()) {
    EXPECT_TRUE(m.placeSetup(WHITE, white));
  }
  return m;
}

class ProposalPlayerTest : public WorkDirTest {
 protected:
  // The base SetUp has to run first, because RESUL is a relative path inside the working folder it
  // prepares.
  void SetUp() override {
    WorkDirTest::SetUp();
    makeDirs({"RESUL"});
    writeStats(5);
    std::string error;
    ASSERT_TRUE(player.load("RESUL/DT.dat", error)) << error;
  }
  ProposalPlayer player;
};

TEST_F(ProposalPlayerTest, ChoosesTheSameMoveInEveryOrientationAndForEitherColour) {
  const GoGame g = typedPosition({"...........", "..X.O......", ".....X.....", "...O..X....",
                                  "..........O", "....X......", "...O.......", "X.........."},
                                 BLACK);
  GoGame copy = g;
  const GoMove m = player.choose(copy, BLACK);
  ASSERT_FALSE(m.isPass());
  EXPECT_EQ(g.check(BLACK, m), MoveRefusal::None);
  GoGame flipped = mirrored(g, false);
  EXPECT_EQ(player.choose(flipped, BLACK), (GoMove{18 - m.a, m.b}));
  // White to move in the position with the colours exchanged sees the same stock board.
  GoGame swapped = mirrored(mirrored(g, true), false);
  EXPECT_EQ(player.choose(swapped, WHITE), m);
}

TEST_F(ProposalPlayerTest, CandidatesAreEveryLegalPointBestFirstAndLeadToTheChoice) {
  GoGame g = typedPosition({"..X.O", ".....", "X...."}, WHITE);
  const std::vector<ScoredMove> scored = player.candidates(g, WHITE);
  ASSERT_EQ(scored.size(), 361u - 3u);
  for (size_t k = 1; k < scored.size(); k++) ASSERT_LE(scored[k - 1].score, scored[k].score) << k;
  EXPECT_EQ(player.choose(g, WHITE), scored.front().move);
}

TEST_F(ProposalPlayerTest, PassesWhenOnlyItsOwnEyesAreLeft) {
  // Black fills the board but for single-point eyes.
  GoGame g;
  // The points left empty have both coordinates in 1, 4, 7, 10, 13, 16: 36 eyes, each with black
  // stones on all eight sides, among 325 stones.
  std::vector<GoMove> black;
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++)
      if ((a % 3 != 1) || (b % 3 != 1)) black.push_back({a, b});
  ASSERT_TRUE(g.placeSetup(BLACK, black));
  EXPECT_TRUE(player.choose(g, BLACK).isPass());
  // White has only suicides there: it passes as well.
  EXPECT_TRUE(player.choose(g, WHITE).isPass());
}

TEST(ProposalPlayerLoad, AFileThatCannotBeReadIsNamed) {
  ProposalPlayer p;
  std::string error;
  EXPECT_FALSE(p.load("/no/such/DT.dat", error));
  EXPECT_NE(error.find("/no/such/DT.dat"), std::string::npos) << error;
}

TEST(RandomPlayer, NeverFillsItsOwnEyeAndPassesWhenNothingElseIsLegal) {
  GoGame g;
  std::vector<GoMove> black;
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++)
      if ((a % 3 != 1) || (b % 3 != 1)) black.push_back({a, b});
  ASSERT_TRUE(g.placeSetup(BLACK, black));
  Rng rng;
  RandomPlayer random(rng);
  GeneratorPlayer generator(rng);
  // The choice is random, so a single pass could be luck; twenty in a row make a stray move likely
  // to show.
  for (int k = 0; k < 20; k++) {
    EXPECT_TRUE(random.choose(g, BLACK).isPass());
    EXPECT_TRUE(random.choose(g, WHITE).isPass());
  }
  EXPECT_TRUE(generator.choose(g, WHITE).isPass());
}

}  // namespace
}  // namespace wb

namespace wb {
namespace {

// A model file whose strengths are given; everything else has strength 1.
std::string writtenModel(const std::vector<std::tuple<FeatureGroup, uint64_t, double>>& gammas) {
  MoveModel m;
  for (const auto& [g, v, gamma] : gammas) m.setGamma(static_cast<int>(g), v, gamma);
  // One file per test: ctest runs the tests of this file side by side.
  const std::string path = ::testing::TempDir() + "/players_test_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                           ".model";
  std::string error;
  EXPECT_TRUE(m.save(path, error)) << error;
  return path;
}

// The White stone at B19 is in atari: a model that rates captures highly takes it at
// C19 and names it for reg_genmove; a model that rates passing highest passes.
TEST(PatternsPlayer, PlaysAndNamesTheMostProbableMove) {
  struct Case {
    std::vector<std::tuple<FeatureGroup, uint64_t, double>> gammas;
    GoMove expected;
  } cases[] = {
      {{{FeatureGroup::Capture, 0, 1000.0}}, {2, 0}},
      {{{FeatureGroup::Pass, 0, 1e6}}, {}},
  };
  for (const Case& c : cases) {
    GoGame game = typedPosition({"XO...", ".X..."}, BLACK);
    Rng rng;
    PatternsPlayer player(rng, 0);
    std::string error;
    ASSERT_TRUE(player.load(writtenModel(c.gammas), error)) << error;
    EXPECT_EQ(player.best(game, BLACK), c.expected);
    EXPECT_EQ(player.choose(game, BLACK), c.expected);
    EXPECT_EQ(rng.draws(), 0u) << "no draw at temperature 0";
  }
}

// The Monte-Carlo player with a model that rates captures that save a string highly (kind 1,
// one stone: value 3) searches the capture of B19 first and plays it, and its search log
// gets one line for the search.
TEST(MonteCarloPlayer, FollowsTheModelsPriorsAndLogsEachSearch) {
  GoGame game = typedPosition({"XO...", ".X..."}, BLACK);
  SearchSettings settings;
  settings.playouts = 300;
  settings.seed = 5;
  MonteCarloPlayer player(settings);
  std::string error;
  ASSERT_TRUE(player.loadModel(writtenModel({{FeatureGroup::Capture, 3, 1000.0}}), error)) << error;
  const std::string log = ::testing::TempDir() + "/players_test_mc.log";
  std::remove(log.c_str());
  ASSERT_TRUE(player.openSearchLog(log, error)) << error;
  EXPECT_EQ(player.choose(game, BLACK), (GoMove{2, 0}));
  EXPECT_EQ(player.lastResult().playouts, 300);
  const auto children = player.search().rootChildren();
  ASSERT_FALSE(children.empty());
  EXPECT_EQ(children.front().move, GoBoard::point(2, 0)) << "the model's move ranks first";
  std::ifstream in(log);
  std::string line, more;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line.rfind("1 B C19 ", 0), 0u) << line;
  EXPECT_NE(line.find("playouts 300"), std::string::npos) << line;
  EXPECT_FALSE(std::getline(in, more));
  EXPECT_FALSE(player.openSearchLog(::testing::TempDir() + "/no-such-dir/x.log", error));
  EXPECT_NE(error.find("no-such-dir"), std::string::npos);
}

TEST(PatternsPlayer, DrawsOnlyLegalMovesAtATemperature) {
  // A Black string in atari in the corner; White may take it or play anywhere else.
  GoGame game = typedPosition({".XO", "XXO", "OOO"}, WHITE);
  Rng rng;
  rng.seed(3);
  PatternsPlayer player(rng, 1.0);
  std::string error;
  ASSERT_TRUE(player.load(writtenModel({}), error)) << error;
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 200; i++) {
    const GoMove m = player.choose(game, WHITE);
    EXPECT_TRUE(m.isPass() || game.check(WHITE, m) == MoveRefusal::None) << vertexText(m);
    seen.insert({m.a, m.b});
  }
  EXPECT_GT(seen.size(), 20u) << "a temperature spreads the choice";
  EXPECT_FALSE(player.load(::testing::TempDir() + "/no-such.model", error));
}

}  // namespace
}  // namespace wb
