/*
 * Checks the rules of play on the 19 x 19 board and its 9 x 9 corner: liberties, refused moves,
 * captures, ko, passing, resets and area counting. A move goes through playHumanMove, which
 * updates the Board, the InfluenceField and the GameRecord together, so the tests look at all
 * three. Points are addressed as [a][b], with a the column and b the row of the diagrams, both
 * counted from the upper left. Random games are also replayed against a small independent rules
 * model, and the liberty table against a plain walk from each stone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "board/board.h"
#include "board/game_record.h"
#include "board_test_util.h"
#include "core/rng.h"
#include "field/influence_field.h"

namespace wb {
namespace {

using testing::diagram;
using testing::expectConsistent;
using testing::samePoints;
using testing::setPosition;

// A board as after a game reset: ko points unset.
class BoardRules : public ::testing::Test {
 protected:
  // A fresh board has both ko points at (0,0), which is a real corner point. They are moved off
  // the board so that a test playing there does not start with a ko.
  void SetUp() override {
    board.myKoPoint = {-1, -1};
    board.yourKoPoint = {-1, -1};
  }
  // Plays for whichever side has the turn, and checks the board's consistency after refused moves
  // as well as accepted ones. lastEntry keeps the text of the last accepted move when a move is
  // refused.
  bool play(int a, int b, BoardSize size = BoardSize::Full19) {
    bool placed = playHumanMove(board, field, record, a, b, size);
    if (placed) lastEntry = record.lines.back();
    expectConsistent(board);
    return placed;
  }
  Board board;
  InfluenceField field;
  GameRecord record;
  std::string lastEntry;
};

TEST(BoardState, FreshBoardHoldsTheStartValues) {
  Board board;
  GameRecord record;
  EXPECT_EQ(board.blackToMove, 1);
  // -1 stands for no entry yet; the first accepted move brings the index to 0.
  EXPECT_EQ(record.entryIndex, -1);
  EXPECT_EQ(record.moveCount, 0);
  EXPECT_EQ(board.myColor, 0);
  EXPECT_EQ(board.yourColor, 0);
  // Only a game reset sets the ko points to (-1, -1); a fresh process has zeros.
  EXPECT_EQ(board.myKoPoint, (BoardPoint{0, 0}));
  EXPECT_EQ(board.yourKoPoint, (BoardPoint{0, 0}));
  EXPECT_EQ(board.lastPoint9, (BoardPoint{0, 0}));
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++) ASSERT_EQ(board.p[a][b], EMPTY);
  std::string why;
  EXPECT_TRUE(board.checkConsistency(&why)) << why;
}

TEST(BoardState, RolesFollowTheSideToMove) {
  Board board;
  // The mover's roles make the side to move myColor, and the test roles swap the two. Both are
  // derived from blackToMove, so they have to be set again after the turn changes.
  board.setRolesForMover();
  EXPECT_EQ(board.myColor, BLACK);
  EXPECT_EQ(board.yourColor, WHITE);
  board.setRolesForTest();
  EXPECT_EQ(board.myColor, WHITE);
  EXPECT_EQ(board.yourColor, BLACK);
  board.blackToMove = 0;
  board.setRolesForMover();
  EXPECT_EQ(board.myColor, WHITE);
  board.setRolesForTest();
  EXPECT_EQ(board.yourColor, WHITE);
}

TEST(BoardState, EntriesUseOneLetterPerIndex) {
  // The column letter comes first, then the row letter, counted from a: 3 is d and 15 is p.
  EXPECT_EQ(moveEntry(1, 3, 15), "B[dp]");
  EXPECT_EQ(moveEntry(0, 18, 18), "W[ss]");
  EXPECT_EQ(moveEntry(1, 0, 0), "B[aa]");
  EXPECT_EQ(moveEntry(0, 8, 9), "W[ij]");  // no letter left out
  EXPECT_EQ(passEntry(1), "B PASS");
  EXPECT_EQ(passEntry(0), "W PASS");
}

TEST(BoardState, ConsistencyCheckNamesTheBrokenRule) {
  struct Case {
    const char* what;
    void (*breakIt)(Board&);
  };
  // Each case breaks one rule on an otherwise fresh board, so a failed check can be put down to
  // that rule. The bad indices are the first ones out of range: 19 on the full board and 9 in the
  // corner.
  const Case cases[] = {
      {"code above BLACK", [](Board& b) { b.p[4][7] = 5; }},
      {"EXCLUDED outside a step", [](Board& b) { b.p[0][0] = EXCLUDED; }},
      {"turn flag", [](Board& b) { b.blackToMove = 2; }},
      {"equal roles", [](Board& b) { b.myColor = b.yourColor = BLACK; }},
      {"ko point off the board",
       [](Board& b) {
         b.yourKoPoint = {19, 0};
       }},
      {"lastPoint9 outside the corner",
       [](Board& b) {
         b.lastPoint9 = {9, 0};
       }},
  };
  for (const Case& c : cases) {
    Board board;
    c.breakIt(board);
    std::string why;
    EXPECT_FALSE(board.checkConsistency(&why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  // EXCLUDED is a passing mark that is accepted when the second argument is true. The reason
  // string may be null.
  Board stepping;
  stepping.p[0][0] = EXCLUDED;
  EXPECT_TRUE(stepping.checkConsistency(nullptr, true));
}

TEST_F(BoardRules, EmptyPointLibertiesOnCornersEdgesAndCentre) {
  struct Case {
    int a, b, liberties;
  };
  const Case cases[] = {{0, 0, 2},  {18, 0, 2}, {0, 18, 2},  {18, 18, 2}, {0, 7, 3},
                        {18, 5, 3}, {6, 0, 3},  {11, 18, 3}, {9, 9, 4},   {1, 1, 4}};
  for (const Case& c : cases) {
    for (int color : {BLACK, WHITE}) {
      // countLiberties adds to libCount rather than starting at zero, so each walk needs this
      // reset. Starting on an empty point counts the liberties a stone of that colour would have
      // there.
      board.libCount = 0;
      board.countLiberties(c.a, c.b, color);
      EXPECT_EQ(board.libCount, c.liberties) << c.a << "," << c.b << " colour " << color;
    }
  }
}

// The corner group has three stones, and (1,1) touches two of them but counts once. When the walk
// starts at (1,1) itself, that point stops being a liberty, and (2,1) and (1,2) are added.
TEST_F(BoardRules, LibertyWalkMergesGroupsAndCountsEachPointOnce) {
  setPosition(board, R"(
    X X . .
    X . . .
    . . O .
    . . . .
  )");
  board.libCount = 0;
  board.countLiberties(0, 0, BLACK);
  EXPECT_EQ(board.libCount, 3);  // (2,0), (1,1), (0,2)
  // From the empty point (1,1) a black stone would join the corner group.
  board.libCount = 0;
  board.countLiberties(1, 1, BLACK);
  EXPECT_EQ(board.libCount, 4);  // (2,0), (0,2), (2,1), (1,2)
  board.libCount = 0;
  board.countLiberties(2, 2, WHITE);
  EXPECT_EQ(board.libCount, 4);
  // Stores the liberty count of a group at each of its stones, so all three corner stones read 3.
  board.evalLiberties(BLACK);
  EXPECT_EQ(board.libTable[0][0], 3);
  EXPECT_EQ(board.libTable[1][0], 3);
  EXPECT_EQ(board.libTable[0][1], 3);
}

// One group of 360 stones is the longest walk with a single liberty left, and its edges touch all
// four sides of the array. memset can fill the points because each one is a single byte.
TEST_F(BoardRules, LibertyWalkOverAFullBoardStaysInsideTheArray) {
  std::memset(board.p, BLACK, sizeof board.p);
  board.p[18][18] = EMPTY;
  board.libCount = 0;
  board.countLiberties(0, 0, BLACK);
  EXPECT_EQ(board.libCount, 1);
  board.p[0][0] = EMPTY;
  board.libCount = 0;
  board.countLiberties(9, 9, BLACK);
  EXPECT_EQ(board.libCount, 2);
  // Every stone of the group was visited.
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++) ASSERT_EQ(board.countMark[a][b], 0) << a << "," << b;
}

TEST_F(BoardRules, NothingIsForbiddenOnAnEmptyBoard) {
  for (int toMove : {1, 0}) {
    board.blackToMove = toMove;
    // isForbidden is asked under the test roles, where the side to move is yourColor.
    board.setRolesForTest();
    for (int a = 0; a < 19; a++)
      for (int b = 0; b < 19; b++) ASSERT_EQ(board.isForbidden(a, b), 0) << a << "," << b;
  }
  // Asking must not leave a trial stone or mark behind.
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++) ASSERT_EQ(board.p[a][b], EMPTY);
}

TEST_F(BoardRules, SuicideIsRefusedAndTheBoardUnchanged) {
  struct Case {
    const char* what;
    const char* position;
    int a, b, blackToMove;
  };
  // In each position the played stone ends up without a liberty and captures nothing. In the
  // two-stone case, (1,0) joins the black stone at (0,0), but (2,0), (1,1) and (0,1) are white,
  // and the white stones still have (2,1) or another free point.
  const std::vector<Case> cases = {
      {"centre", R"(
         . . . . .
         . . O . .
         . O . O .
         . . O . .
       )",
       2, 2, 1},
      {"corner", R"(
         . O
         O .
       )",
       0, 0, 1},
      {"edge", R"(
         . .
         O .
         . O
         O .
       )",
       0, 2, 1},
      {"two-stone group", R"(
         X . O
         O O .
       )",
       1, 0, 1},
      {"white into black's eye", R"(
         . X .
         X . X
         . X .
       )",
       1, 1, 0},
  };
  for (const Case& c : cases) {
    setPosition(board, c.position);
    board.blackToMove = c.blackToMove;
    record.entryIndex = 4;
    // With a nonzero kernel value at the point, a refused move that still reached the field would
    // leave a trace there.
    field.setKernelValue(InfluenceField::Kernel::K19, c.a, c.b, c.a, c.b, 1.0);
    Board before = board;
    EXPECT_FALSE(play(c.a, c.b)) << c.what;
    EXPECT_TRUE(samePoints(board.p, before.p)) << c.what << diagram(board);
    EXPECT_EQ(board.blackToMove, c.blackToMove) << c.what;
    EXPECT_EQ(record.entryIndex, 4) << c.what;
    EXPECT_EQ(field.field[c.a][c.b], 0.0) << c.what;
    // After a refused move the roles are those of the mover again.
    EXPECT_EQ(board.myColor, c.blackToMove ? BLACK : WHITE) << c.what;
    // Takes the value out again so that the next case has just its own.
    field.setKernelValue(InfluenceField::Kernel::K19, c.a, c.b, c.a, c.b, 0.0);
  }
}

TEST_F(BoardRules, AMoveWithoutLibertiesThatCapturesIsPlayed) {
  setPosition(board, R"(
    . O X
    O X .
  )");
  // Black has no liberty at (0,0) until the white stone at (1,0), hemmed in by (2,0) and (1,1), is
  // removed. Captures therefore have to be considered before the move is judged a suicide. As one
  // stone was taken, its point becomes the ko point.
  EXPECT_TRUE(play(0, 0));
  EXPECT_EQ(lastEntry, "B[aa]");
  EXPECT_EQ(board.p[0][0], BLACK);
  EXPECT_EQ(board.p[1][0], EMPTY);
  EXPECT_EQ(board.p[0][1], WHITE);  // still has (0,2)
  EXPECT_EQ(board.yourKoPoint, (BoardPoint{1, 0}));
  EXPECT_EQ(board.yourLost, 1);
  EXPECT_EQ(board.blackToMove, 0);
  EXPECT_EQ(record.entryIndex, 0);
}

TEST_F(BoardRules, SingleStoneKoIsRefusedAtOnceAndAllowedAfterOtherMoves) {
  setPosition(board, R"(
    . X O .
    X O . O
    . X O .
  )");
  ASSERT_TRUE(play(2, 1));  // Black captures the white stone at (1,1)
  EXPECT_EQ(board.p[1][1], EMPTY);
  EXPECT_EQ(board.yourKoPoint, (BoardPoint{1, 1}));
  Board before = board;
  // The white stone would have no liberty and would take just the stone at (2,1), and it lands on
  // the stored ko point. All three together make the move a forbidden retake.
  EXPECT_FALSE(play(1, 1)) << "White retakes the ko at once";
  EXPECT_TRUE(samePoints(board.p, before.p));
  EXPECT_EQ(board.blackToMove, 0);

  ASSERT_TRUE(play(10, 10));  // White elsewhere
  // Black has to answer elsewhere too, so that it is White's turn again at (1,1). An accepted move
  // that captures no single stone clears the ko point.
  ASSERT_TRUE(play(15, 15));  // Black elsewhere
  EXPECT_EQ(board.yourKoPoint, (BoardPoint{-1, -1}));
  ASSERT_TRUE(play(1, 1)) << "the retake is allowed after a move in between";
  EXPECT_EQ(board.p[2][1], EMPTY);
  EXPECT_EQ(board.yourKoPoint, (BoardPoint{2, 1}));
  EXPECT_FALSE(play(2, 1)) << "and now Black may not retake at once";
}

// Here the capture is booked under the opposite role, so yourKoPoint stays unset and nothing stops
// White from retaking at once. This differs from the full board, where the same retake is refused.
TEST_F(BoardRules, OnTheSmallBoardAnImmediateKoRetakeIsPlayed) {
  setPosition(board, R"(
    . X O .
    X O . O
    . X O .
  )");
  ASSERT_TRUE(play(2, 1, BoardSize::Corner9));
  EXPECT_EQ(board.p[1][1], EMPTY);
  // The capture went to myKoPoint, because the roles were set for the new mover.
  EXPECT_EQ(board.myKoPoint, (BoardPoint{1, 1}));
  EXPECT_EQ(board.myLost, 1);
  EXPECT_EQ(board.yourKoPoint, (BoardPoint{-1, -1}));
  ASSERT_TRUE(play(1, 1, BoardSize::Corner9));
  EXPECT_EQ(board.p[2][1], EMPTY);
  EXPECT_EQ(board.p[1][1], WHITE);
  EXPECT_FALSE(play(9, 0, BoardSize::Corner9)) << "outside the corner";
}

TEST_F(BoardRules, CapturingTwoStonesSetsNoKoPoint) {
  setPosition(board, R"(
    . X X O
    X O O .
    . X X O
  )");
  // Fills the last liberty of the white pair. Two stones were taken, so no ko arises, and a second
  // removeDead finds nothing left to remove.
  ASSERT_TRUE(play(3, 1));
  EXPECT_EQ(board.p[1][1], EMPTY);
  EXPECT_EQ(board.p[2][1], EMPTY);
  EXPECT_EQ(board.yourKoPoint, (BoardPoint{-1, -1}));
  EXPECT_EQ(board.yourLost, 2);
  EXPECT_EQ(board.removeDead(WHITE), 0);
}

TEST_F(BoardRules, CaptureOnTheFarCornerAndEdge) {
  // Lower right corner: a white stone at (18,18) with one liberty at (17,18).
  board.p[18][18] = WHITE;
  board.p[18][17] = BLACK;
  ASSERT_TRUE(play(17, 18));
  EXPECT_EQ(board.p[18][18], EMPTY);
  EXPECT_EQ(board.yourKoPoint, (BoardPoint{18, 18}));
  // A white stone on the right edge needs three black neighbours.
  board.p[18][9] = WHITE;
  // The turn has to come back to Black before the second capture.
  ASSERT_TRUE(play(0, 9));  // White elsewhere
  board.p[18][8] = BLACK;
  board.p[18][10] = BLACK;
  ASSERT_TRUE(play(17, 9));
  EXPECT_EQ(board.p[18][9], EMPTY);
}

// Black adds the kernel value and White subtracts it. The two moves use different kernels with
// different values, so a mix-up of board sizes would show in the field.
TEST_F(BoardRules, FieldContributionUsesTheKernelOfTheBoardSize) {
  field.setKernelValue(InfluenceField::Kernel::K19, 4, 4, 4, 4, 2.0);
  field.setKernelValue(InfluenceField::Kernel::K9, 5, 5, 5, 5, 3.0);
  ASSERT_TRUE(play(4, 4));                      // black, 19 x 19 kernel
  ASSERT_TRUE(play(5, 5, BoardSize::Corner9));  // white, 9 x 9 kernel
  EXPECT_EQ(field.field[4][4], 2.0);
  EXPECT_EQ(field.field[5][5], -3.0);
}

TEST_F(BoardRules, PassTwiceWritesBothEntriesAndRestoresTheTurn) {
  // Starting at 5 shows that passes are written at moveCount, into slots 5 and 6, and not from the
  // start of the list.
  record.moveCount = 5;
  EXPECT_EQ(passMove(board, record), "B PASS");
  EXPECT_EQ(board.myColor, WHITE);
  EXPECT_EQ(passMove(board, record), "W PASS");
  EXPECT_EQ(record.moveCount, 7);
  EXPECT_STREQ(record.moveList[5], "B PASS");
  EXPECT_STREQ(record.moveList[6], "W PASS");
  EXPECT_EQ(board.blackToMove, 1);
  EXPECT_EQ(board.myColor, BLACK);
  expectConsistent(board);
}

TEST_F(BoardRules, PassWithAFullMoveListStillHandsOverTheTurn) {
  // With no free slot the entry is not stored and the count stays put, but the turn must still
  // change.
  record.moveCount = GameRecord::kMoveSlots;
  passMove(board, record);
  EXPECT_EQ(record.moveCount, GameRecord::kMoveSlots);
  EXPECT_EQ(board.blackToMove, 0);
  expectConsistent(board);
}

TEST_F(BoardRules, NewKeepsMoveCountKoPointsAndLostStones) {
  setPosition(board, R"(
    X O
    O .
  )");
  record.moveCount = 12;
  board.blackToMove = 0;
  record.entryIndex = 30;
  board.yourKoPoint = {3, 3};
  board.myLost = 2;
  field.field[6][6] = 1.5;
  field.fieldInt[6][6] = 1;
  // Clears the points, the field and its integer copy, restarts the entries and gives Black the
  // turn. It is not a full game reset: a caller that needs the ko points or lost stones cleared
  // has to do that itself.
  newBoard(board, field, record);
  EXPECT_EQ(record.moveCount, 12);
  EXPECT_EQ(board.yourKoPoint, (BoardPoint{3, 3}));
  EXPECT_EQ(board.myLost, 2);
  EXPECT_EQ(board.blackToMove, 1);
  EXPECT_EQ(record.entryIndex, -1);
  EXPECT_EQ(board.p[0][0], EMPTY);
  EXPECT_EQ(field.field[6][6], 0.0);
  EXPECT_EQ(field.fieldInt[6][6], 0);
}

TEST_F(BoardRules, ClearBoardKeepsTheTurn) {
  setPosition(board, R"(
    X O
  )");
  board.blackToMove = 0;
  record.entryIndex = 8;
  // Unlike newBoard, this does not hand the turn back to Black.
  clearPlayBoard(board, record);
  EXPECT_EQ(board.p[0][0], EMPTY);
  EXPECT_EQ(board.p[1][0], EMPTY);
  EXPECT_EQ(record.entryIndex, -1);
  EXPECT_EQ(board.blackToMove, 0);
}

TEST_F(BoardRules, TakeBackSignFollowsTheTurnNotTheStone) {
  field.setKernelValue(InfluenceField::Kernel::K9, 2, 2, 2, 2, 1.0);
  board.p[2][2] = WHITE;
  board.lastPoint9 = {2, 2};
  board.blackToMove = 1;
  // With Black to move, the last stone was White's and had subtracted its kernel value, so taking
  // it back adds 1.0. The second call finds the point already empty and still subtracts, because
  // the sign comes from blackToMove alone.
  takeBackLastPoint9(board, field);
  EXPECT_EQ(board.p[2][2], EMPTY);
  EXPECT_EQ(field.field[2][2], 1.0);
  board.blackToMove = 0;
  takeBackLastPoint9(board, field);
  EXPECT_EQ(field.field[2][2], 0.0);
}

// A second, plain statement of the rules: the refusal test and the capture with the
// ko point of a single capture, checked against the board over random games.
struct RulesOracle {
  uint8_t p[19][19] = {};
  BoardPoint ko{-1, -1};
  int blackToMove = 1;

  // Flood fill from a stone over its own colour. It runs on after the first liberty is found, so
  // stones, when given, receives the whole group.
  bool groupHasLiberty(int a0, int b0, std::vector<int>* stones) const {
    uint8_t color = p[a0][b0];
    bool seen[19][19] = {};
    std::vector<int> todo = {a0 * 19 + b0};
    seen[a0][b0] = true;
    bool liberty = false;
    while (!todo.empty()) {
      int v = todo.back();
      todo.pop_back();
      if (stones) stones->push_back(v);
      int a = v / 19, b = v % 19;
      const int da[4] = {-1, 1, 0, 0}, db[4] = {0, 0, -1, 1};
      for (int k = 0; k < 4; k++) {
        int x = a + da[k], y = b + db[k];
        // The range test has to come first, as seen and p are indexed with x and y right after it.
        if (x < 0 || y < 0 || x > 18 || y > 18 || seen[x][y]) continue;
        if (p[x][y] == EMPTY) liberty = true;
        if (p[x][y] == color) {
          // Marked when queued, not when taken out, so a stone reached from two neighbours is
          // queued once.
          seen[x][y] = true;
          todo.push_back(x * 19 + y);
        }
      }
    }
    return liberty;
  }

  // Returns false when the move is refused.
  bool play(int a, int b) {
    if (p[a][b] != EMPTY) return false;
    uint8_t me = blackToMove ? BLACK : WHITE, them = blackToMove ? WHITE : BLACK;
    // The stone is placed before anything is counted, since it joins its own neighbours and takes
    // a liberty from the enemy groups.
    p[a][b] = me;
    bool liberty = groupHasLiberty(a, b, nullptr);
    std::vector<int> dead;
    // All dead stones are collected before any is removed; removing one early would give liberties
    // to the stones checked after it. The list holds stones, not groups, so a captured pair counts
    // as 2.
    for (int x = 0; x < 19; x++)
      for (int y = 0; y < 19; y++)
        if (p[x][y] == them && !groupHasLiberty(x, y, nullptr)) dead.push_back(x * 19 + y);
    // A stone with a liberty of its own is accepted. Without one it must capture, and a capture of
    // exactly one stone is refused when played on the ko point.
    if (!liberty && (dead.empty() || (dead.size() == 1 && ko == BoardPoint{a, b}))) {
      p[a][b] = EMPTY;
      return false;
    }
    for (int v : dead) p[v / 19][v % 19] = EMPTY;
    // Every accepted move rewrites the ko point, so the ban lasts until the next accepted move.
    ko = dead.size() == 1 ? BoardPoint{dead[0] / 19, dead[0] % 19} : BoardPoint{-1, -1};
    blackToMove = 1 - blackToMove;
    return true;
  }
  // A pass leaves ko alone, so a retake is still refused after both sides pass.
  void pass() { blackToMove = 1 - blackToMove; }
};

TEST_F(BoardRules, RandomGamesInACornerAgreeWithAPlainStatementOfTheRules) {
  Rng rng;
  rng.seed(20240601);
  int captures = 0, refusedOccupied = 0, refusedEmpty = 0, koRefusals = 0;
  for (int game = 0; game < 20; game++) {
    // The fixture's board serves all games, so points, turn and ko are put back to match the new
    // oracle. The lost-stone counters run on, which is why captures are detected by their
    // increase.
    board.clearPoints();
    board.blackToMove = 1;
    board.yourKoPoint = {-1, -1};
    RulesOracle oracle;
    // Sides run from 4 to 7 points.
    int side = 4 + game % 4;  // small corners, so captures, kos and suicides come often
    for (int step = 0; step < 400; step++) {
      if (rng.rand() % 25 == 0) {
        passMove(board, record);
        oracle.pass();
        continue;
      }
      int a = rng.rand() % side, b = rng.rand() % side;
      // Mirrors the column: 0 becomes 18 and 3 becomes 15.
      if (game % 2) a = 18 - a;  // odd games in the upper right corner
      bool occupied = oracle.p[a][b] != EMPTY;
      BoardPoint koBefore = oracle.ko;
      int lostBefore = board.myLost + board.yourLost;
      bool expected = oracle.play(a, b);
      bool got = playHumanMove(board, field, record, a, b, BoardSize::Full19);
      ASSERT_EQ(got, expected) << "game " << game << " step " << step << " at " << a << "," << b
                               << diagram(board, 19);
      ASSERT_TRUE(samePoints(board.p, oracle.p)) << "game " << game << " step " << step;
      ASSERT_EQ(board.blackToMove, oracle.blackToMove);
      if (got) {
        ASSERT_EQ(board.yourKoPoint, oracle.ko);
      }
      expectConsistent(board);
      if (board.myLost + board.yourLost > lostBefore) captures++;
      if (!got && occupied) refusedOccupied++;
      if (!got && !occupied) refusedEmpty++;
      // A ko refusal is also counted in refusedEmpty, since the ko point is empty.
      if (!got && koBefore == BoardPoint{a, b}) koRefusals++;
    }
  }
  // The games really went through the rules' branches.
  EXPECT_GT(captures, 50);
  // These minimums keep the test from passing on games that hardly touch the refusal branches; a
  // new seed or another draw order has to meet them too.
  EXPECT_GT(refusedOccupied, 100);
  EXPECT_GT(refusedEmpty, 20);
  EXPECT_GT(koRefusals, 0);
}

}  // namespace
}  // namespace wb

namespace wb {
namespace {

// evalLiberties walks each group once; a walk from every stone in turn, as the rules
// state it, must leave libTable, libCount and countMark exactly the same.
TEST(BoardLiberties, GroupWalksMatchAWalkFromEveryStone) {
  Rng rng;
  rng.seed(4242);
  for (int round = 0; round < 200; round++) {
    Board fast;
    for (auto& column : fast.p)
      for (uint8_t& c : column) {
        const int r = rng.rand() % 100;
        c = r < 35 ? BLACK : r < 70 ? WHITE : EMPTY;
      }
    // Random old values show whether entries of points without a stone of the walked colour are
    // left untouched.
    for (auto& column : fast.libTable)
      for (int32_t& v : column) v = rng.rand() % 7;
    fast.libCount = 99;
    // Copied after all the filling, so both boards start from the same points, table and libCount.
    Board literal = fast;
    const int color = round % 2 ? BLACK : WHITE;
    for (int a = 0; a < 19; a++)
      for (int b = 0; b < 19; b++) {
        if (literal.p[a][b] != color) continue;
        literal.libCount = 0;
        literal.countLiberties(a, b, color);
        literal.libTable[a][b] = literal.libCount;
      }
    fast.evalLiberties(color);
    ASSERT_EQ(std::memcmp(fast.libTable, literal.libTable, sizeof fast.libTable), 0) << round;
    // The marks and libCount are those of the last walk in this scan order, so evalLiberties has
    // to end with the group of the last stone, the one with the highest column and then the
    // highest row.
    ASSERT_EQ(std::memcmp(fast.countMark, literal.countMark, sizeof fast.countMark), 0) << round;
    ASSERT_EQ(fast.libCount, literal.libCount) << round;
  }
  Board empty;
  empty.libCount = 5;
  empty.evalLiberties(BLACK);
  EXPECT_EQ(empty.libCount, 5) << "no stone: nothing walked";
}

}  // namespace
}  // namespace wb

namespace wb {
namespace {

// Area count: stones plus the empty regions only one colour touches; a region both
// touch, or none, counts for nobody.
TEST(AreaCount, StonesAndSingleColourRegions) {
  // The wall gives Black columns 0 and 1, 2 x 19 = 38 points, and White the other 323, hence
  // W+285. In the shared case the 358 empty points form one region touching both colours, so just
  // the two stones count. On the empty board the region touches no colour.
  struct Case {
    const char* what;
    const char* position;
    AreaCount count;
    const char* result;
  } cases[] = {
      {"empty board", "", {0, 0}, "0"},
      {"one stone owns the board", "X", {361, 0}, "B+361"},
      {"a wall splits the board",
       // Black column 1 and White column 2: Black owns column 0, White the rest.
       ". X O\n. X O\n. X O\n. X O\n. X O\n. X O\n. X O\n. X O\n. X O\n. X O\n"
       ". X O\n. X O\n. X O\n. X O\n. X O\n. X O\n. X O\n. X O\n. X O",
       {38, 323},
       "W+285"},
      {"a shared region counts for nobody", "X . O", {1, 1}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    testing::setPosition(b, c.position);
    EXPECT_EQ(areaCount(b.p), c.count);
    EXPECT_EQ(areaResult(areaCount(b.p)), c.result);
  }
}

}  // namespace
}  // namespace wb
