#include "gtp/go_game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/rng.h"
#include "gtp/typed_position.h"

namespace wb {
namespace {

GoMove at(const char* vertex) {
  GoMove m;
  EXPECT_TRUE(parseVertex(vertex, m)) << vertex;
  return m;
}

TEST(GoGameVertex, ParsesAndWritesTheProtocolsVertices) {
  struct Case {
    const char* text;
    bool ok;
    GoMove move;
  };
  const Case cases[] = {
      {"A19", true, {0, 0}}, {"a1", true, {0, 18}}, {"T1", true, {18, 18}}, {"J10", true, {8, 9}},
      {"h5", true, {7, 14}}, {"PASS", true, {}},    {"I5", false, {}},      {"U1", false, {}},
      {"A0", false, {}},     {"A20", false, {}},    {"A01", false, {}},     {"A", false, {}},
      {"", false, {}},       {"A1x", false, {}},    {"1A", false, {}},
  };
  for (const Case& c : cases) {
    GoMove m{7, 7};
    EXPECT_EQ(parseVertex(c.text, m), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(m, c.move) << c.text;
    std::string upper = c.text;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(vertexText(m), upper == "PASS" ? "pass" : upper);
  }
}

TEST(GoGameRules, RefusesOccupiedSuicideAndImmediateKoRetake) {
  // A ko shape in the corner; Black's C18 captures B18:
  //   . X O .
  //   X O . O
  //   . X O .
  GoGame g = typedPosition({".XO.", "XO.O", ".XO."}, BLACK);
  EXPECT_EQ(g.check(BLACK, at("B19")), MoveRefusal::Occupied);
  // White at A19 takes the last liberty of B19, so it captures and is legal.
  EXPECT_EQ(g.check(WHITE, at("A19")), MoveRefusal::None);
  // In a black eye a white stone has no liberty and captures nothing.
  const GoGame eye = typedPosition({".X", "X."}, WHITE);
  EXPECT_EQ(eye.check(WHITE, at("A19")), MoveRefusal::Suicide);
  EXPECT_EQ(eye.check(BLACK, at("A19")), MoveRefusal::None);
  // Black takes the ko at C18, capturing B18.
  ASSERT_EQ(g.play(BLACK, at("C18")), MoveRefusal::None);
  EXPECT_EQ(g.points()[1][1], EMPTY);
  EXPECT_EQ(g.captures(WHITE), 1);
  // White may not retake at once...
  EXPECT_EQ(g.check(WHITE, at("B18")), MoveRefusal::Ko);
  EXPECT_EQ(g.play(WHITE, at("B18")), MoveRefusal::Ko);
  EXPECT_EQ(g.points()[1][1], EMPTY);
  // ...but may after a move elsewhere on each side.
  ASSERT_EQ(g.play(WHITE, at("Q16")), MoveRefusal::None);
  ASSERT_EQ(g.play(BLACK, at("D4")), MoveRefusal::None);
  EXPECT_EQ(g.play(WHITE, at("B18")), MoveRefusal::None);
  EXPECT_EQ(g.points()[2][1], EMPTY);
  std::string why;
  EXPECT_TRUE(g.board().checkConsistency(&why)) << why;
}

TEST(GoGameRules, CapturingTwoStonesLeavesNoKoAndFillingTheLastLibertyIsLegal) {
  // White's two stones at A19, A18 have their last liberty at A17 (Black's stone there
  // would itself have none but captures).
  GoGame g = typedPosition({"OX", "OX", ".O", "X."}, BLACK);
  ASSERT_EQ(g.play(BLACK, at("A17")), MoveRefusal::None);
  EXPECT_EQ(g.captures(WHITE), 2);
  EXPECT_EQ(g.points()[0][0], EMPTY);
  EXPECT_EQ(g.koPoint(WHITE), (BoardPoint{-1, -1}));
  EXPECT_EQ(g.check(WHITE, at("A19")), MoveRefusal::None);
}

TEST(GoGameRules, UndoRestoresCapturesTurnAndKo) {
  GoGame g = typedPosition({".XO.", "XO.O", ".XO."}, BLACK);
  const GoGame before = g;
  ASSERT_EQ(g.play(BLACK, at("C18")), MoveRefusal::None);
  ASSERT_EQ(g.play(WHITE, at("pass")), MoveRefusal::None);
  EXPECT_EQ(g.moveCount(), 2);
  ASSERT_TRUE(g.undo());
  EXPECT_EQ(g.toMove(), WHITE);
  EXPECT_EQ(g.koPoint(WHITE), (BoardPoint{1, 1}));
  ASSERT_TRUE(g.undo());
  EXPECT_FALSE(g.undo());
  EXPECT_EQ(std::memcmp(g.points(), before.points(), sizeof g.points()), 0);
  EXPECT_EQ(g.toMove(), BLACK);
  EXPECT_EQ(g.captures(WHITE), 0);
}

// Random legal games taken back move by move: every earlier position, capture count, ko
// point and side to move comes back, and the repetition check sees the same positions.
TEST(GoGameRules, UndoTakesBackLongRandomGamesExactly) {
  struct State {
    uint8_t p[19][19];
    int captures[2];
    BoardPoint ko[2];
    int toMove;
  };
  Rng rng;
  rng.seed(11);
  GoGame g;
  std::vector<State> states;
  int captured = 0;
  for (int k = 0; k < 3000; k++) {
    State s;
    std::memcpy(s.p, g.points(), sizeof s.p);
    s.captures[0] = g.captures(WHITE);
    s.captures[1] = g.captures(BLACK);
    s.ko[0] = g.koPoint(WHITE);
    s.ko[1] = g.koPoint(BLACK);
    s.toMove = g.toMove();
    GoMove m;
    do {
      const int r = rng.rand() % 362;
      m = r == 361 ? GoMove{} : GoMove{r / 19, r % 19};
    } while (g.check(g.toMove(), m) != MoveRefusal::None);
    states.push_back(s);
    ASSERT_EQ(g.play(g.toMove(), m), MoveRefusal::None);
  }
  captured = g.captures(WHITE) + g.captures(BLACK);
  EXPECT_GT(captured, 100);  // the games capture often enough to test the restore
  EXPECT_EQ(g.undoDepth(), 3000);
  for (int k = static_cast<int>(states.size()) - 1; k >= 0; k--) {
    ASSERT_TRUE(g.undo());
    const State& s = states[static_cast<size_t>(k)];
    ASSERT_EQ(std::memcmp(s.p, g.points(), sizeof s.p), 0) << k;
    ASSERT_EQ(g.captures(WHITE), s.captures[0]) << k;
    ASSERT_EQ(g.captures(BLACK), s.captures[1]) << k;
    ASSERT_EQ(g.koPoint(WHITE), s.ko[0]) << k;
    ASSERT_EQ(g.koPoint(BLACK), s.ko[1]) << k;
    ASSERT_EQ(g.toMove(), s.toMove) << k;
  }
  EXPECT_FALSE(g.undo());
  EXPECT_EQ(g.moveCount(), 0);
}

TEST(GoGameRules, RepetitionCheckSeesPositionsUntilTheirMoveIsTakenBack) {
  // Black's C18 has one liberty, B18, where White captures it as a ko.
  GoGame g = typedPosition({".XO.", "X.XO", ".XO."}, WHITE);
  ASSERT_EQ(g.play(WHITE, at("Q16")), MoveRefusal::None);  // position A
  ASSERT_EQ(g.play(BLACK, at("pass")), MoveRefusal::None);
  ASSERT_EQ(g.play(WHITE, at("B18")), MoveRefusal::None);  // takes C18
  ASSERT_EQ(g.play(BLACK, at("pass")), MoveRefusal::None);
  ASSERT_EQ(g.play(WHITE, at("pass")), MoveRefusal::None);
  EXPECT_TRUE(g.repeatsEarlier(BLACK, at("C18")));         // the retake would bring back A
  ASSERT_EQ(g.play(BLACK, at("C18")), MoveRefusal::None);  // A a second time
  EXPECT_EQ(g.points()[1][1], EMPTY);
  ASSERT_TRUE(g.undo());
  EXPECT_TRUE(g.repeatsEarlier(BLACK, at("C18")));  // A's first time still counts
  for (int k = 0; k < 5; k++) ASSERT_TRUE(g.undo());
  // The same position by another order of moves: A was taken back with Q16.
  ASSERT_EQ(g.play(WHITE, at("B18")), MoveRefusal::None);
  ASSERT_EQ(g.play(BLACK, at("pass")), MoveRefusal::None);
  ASSERT_EQ(g.play(WHITE, at("Q16")), MoveRefusal::None);
  EXPECT_FALSE(g.repeatsEarlier(BLACK, at("C18")));
}

TEST(GoGameRules, UndoHistoryIsCappedAndSetupEndsIt) {
  GoGame g;
  for (int k = 0; k < GoGame::kUndoLimit + 500; k++)
    ASSERT_EQ(g.play(k % 2 ? WHITE : BLACK, {}), MoveRefusal::None);
  EXPECT_EQ(g.undoDepth(), GoGame::kUndoLimit);
  EXPECT_EQ(g.moveCount(), GoGame::kUndoLimit + 500);
  for (int k = 0; k < GoGame::kUndoLimit; k++) ASSERT_TRUE(g.undo());
  EXPECT_FALSE(g.undo());
  EXPECT_EQ(g.moveCount(), 500);
  // Stones placed as setup on the board emptied by passes stay through undo.
  ASSERT_TRUE(g.placeSetup(BLACK, {at("D4"), at("Q16")}));
  ASSERT_EQ(g.play(WHITE, at("C3")), MoveRefusal::None);
  ASSERT_TRUE(g.undo());
  EXPECT_FALSE(g.undo());
  EXPECT_EQ(g.points()[3][15], BLACK);
  EXPECT_EQ(g.points()[15][3], BLACK);
  EXPECT_EQ(g.setupStones().size(), 2u);
}

TEST(GoGameRules, SetupRefusesOccupiedPointsAndStonesWithoutLiberty) {
  GoGame g = typedPosition({"X"});
  EXPECT_FALSE(g.placeSetup(WHITE, {{0, 0}}));
  // White stones that would take the last liberty of A19: all refused together.
  EXPECT_FALSE(g.placeSetup(WHITE, {{5, 5}, {1, 0}, {0, 1}}));
  EXPECT_EQ(g.points()[5][5], EMPTY);
  GoGame h = typedPosition({".X", "X."});
  EXPECT_FALSE(h.placeSetup(WHITE, {{0, 0}}));
  EXPECT_EQ(h.points()[0][0], EMPTY);
}

TEST(GoGameArea, CountsStonesAndRegionsTouchingOneColourOnly) {
  struct Case {
    std::vector<std::string> rows;
    int black, white;
  };
  const Case cases[] = {
      {{}, 0, 0},                   // nobody borders the empty board
      {{"X"}, 361, 0},              // one stone owns every empty point
      {{"XO"}, 1, 1},               // the big region touches both
      {{".X", "X.", "..O"}, 3, 1},  // A19 is Black's, the rest is shared
  };
  for (const Case& c : cases) {
    const GoGame g = typedPosition(c.rows);
    const AreaCount area = areaCount(g.points());
    EXPECT_EQ(area.black, c.black) << c.rows.size();
    EXPECT_EQ(area.white, c.white) << c.rows.size();
  }
  EXPECT_EQ(scoreText(3.5), "B+3.5");
  EXPECT_EQ(scoreText(-7), "W+7");
  EXPECT_EQ(scoreText(0), "0");
}

}  // namespace
}  // namespace wb
