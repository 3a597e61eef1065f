/*
 * Checks the liberty and eye rules behind the choice of an extending move, from the plain scoring
 * and region functions up to the group walks of GroupSearch. Positions come from text diagrams in
 * which a is the column and b the row, both from 0. The helpers collect and extend clear the
 * search marks before each walk, because a walk leaves its stones marked.
 */
#include "engine/group_analysis.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/board_test_util.h"

namespace wb {
namespace {

using testing::setPosition;

// The gains in the table follow 40 + 50 * (newLib - minLib - 1) / minLib^3, rounded down: 5 over 2
// gives 40 + 100 / 8 = 52. Without a gain the value is -1.
TEST(LibertyValue, GainsShrinkWithTheCubeOfTheWeakestCount) {
  struct Case {
    int newLib, minLib, value;
  };
  const Case cases[] = {
      {2, 1, 40}, {3, 1, 90}, {4, 1, 140},  // minLib 1
      {3, 2, 40}, {4, 2, 46}, {5, 2, 52},   // minLib 2
      {4, 3, 40}, {5, 3, 41},               // minLib 3
      {1, 1, -1}, {2, 2, -1}, {0, 3, -1},   // no gain
      {2, 0, 90},                           // minLib 0 divides by 1, not by 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(libertyValue(c.newLib, c.minLib), c.value) << c.newLib << " over " << c.minLib;
}

// Neighbours beyond the board's edge are not asked for, so a corner needs two stones and an edge
// point three. Diagonal points play no part: they are empty in these diagrams.
TEST(IsOwnEye, EveryOnBoardNeighbourMustBeMine) {
  struct Case {
    const char* name;
    const char* diagram;
    int a, b, eye;
  };
  const Case cases[] = {
      {"corner, both neighbours", ".X\nX.", 0, 0, 1},
      {"corner, one neighbour", ".X\n..", 0, 0, 0},
      {"edge, three neighbours", "X.X\n.X.", 1, 0, 1},
      {"edge, opponent neighbour", "X.O\n.X.", 1, 0, 0},
      {"centre, four", ".X.\nX.X\n.X.", 1, 1, 1},
      {"centre, three", ".X.\nX.X\n...", 1, 1, 0},
  };
  for (const Case& c : cases) {
    Board board;
    setPosition(board, c.diagram);
    board.myColor = BLACK;
    board.yourColor = WHITE;
    EXPECT_EQ(isOwnEye(board, c.a, c.b), c.eye) << c.name;
  }
  // An EXCLUDED neighbour is not a stone of mine.
  Board board;
  setPosition(board, ".X.\nX.X\n.X.");
  board.myColor = BLACK;
  // This replaces the black stone below the centre, so the other three neighbours still match.
  board.p[1][2] = EXCLUDED;
  EXPECT_EQ(isOwnEye(board, 1, 1), 0);
}

// One white stone visits each of the 361 points in turn, and the region must report it exactly
// when it lies inside, borders included.
TEST(IsRegionEmpty, EitherCornerOrderLooksAtTheSameThirtyPoints) {
  Board board;
  int inside = 0;
  for (int a = 0; a < 19; a++) {
    for (int b = 0; b < 19; b++) {
      board.clearPoints();
      board.p[a][b] = WHITE;
      const bool in = a <= 4 && b >= 6 && b <= 11;
      inside += in;
      EXPECT_EQ(isRegionEmpty(board, 0, 6, 4, 11), in ? 0 : 1) << a << "," << b;
      EXPECT_EQ(isRegionEmpty(board, 4, 11, 0, 6), in ? 0 : 1) << a << "," << b;
      // Here only the a values are swapped, so each axis has to be put in order by itself.
      EXPECT_EQ(isRegionEmpty(board, 4, 6, 0, 11), in ? 0 : 1) << a << "," << b;
    }
  }
  // Columns 0 to 4 by rows 6 to 11 make 5 * 6 points; this guards the test's own condition.
  EXPECT_EQ(inside, 30);
  board.clearPoints();
  board.p[9][9] = EXCLUDED;
  EXPECT_EQ(isRegionEmpty(board, 6, 6, 12, 12), 0) << "an excluded point is not empty";
  // Clipping leaves rows 0 to 3, which do not reach the excluded point at (9,9).
  EXPECT_EQ(isRegionEmpty(board, -5, -5, 30, 3), 1) << "corners off the board are clipped";
}

struct Liberties {
  int32_t count = 0;
  int result = 0;
  std::vector<BoardPoint> points;
};

// Collects up to `want` liberties of the group at (a, b), in the order found. The result is 1 when
// the search stopped because it had enough, 0 when the group ran out first.
Liberties collect(const Board& board, GroupSearch& search, int a, int b, int want) {
  Liberties out;
  // Marks left from an earlier call would make the walk pass over stones it has not visited this
  // time.
  search.clearSearchMark();
  out.result = search.collectLiberties(board, a, b, board.p[a][b], want, out.count);
  for (int k = 0; k < out.count && k < GroupSearch::kListSize; k++)
    out.points.push_back({search.libertyCols[k], search.libertyRows[k]});
  return out;
}

TEST(CollectLiberties, WalksLeftRightUpDownAndStopsAtWant) {
  Board board;
  // A ko point off the board keeps no liberty out of the lists.
  board.myKoPoint = {-1, -1};
  setPosition(board, "...\n.X.\n...");
  GroupSearch search;
  Liberties three = collect(board, search, 1, 1, 3);
  EXPECT_EQ(three.result, 1);
  // The fourth liberty, (1,2) below the stone, is missing because three were enough.
  EXPECT_EQ(three.points, (std::vector<BoardPoint>{{0, 1}, {2, 1}, {1, 0}}));
  Liberties two = collect(board, search, 1, 1, 2);
  EXPECT_EQ(two.result, 1);
  EXPECT_EQ(two.count, 2);
  // Asking for more than the lists hold stops at their end.
  Liberties many = collect(board, search, 1, 1, 7);
  EXPECT_EQ(many.count, GroupSearch::kListSize);
  EXPECT_EQ(many.result, 1);
}

TEST(CollectLiberties, StoresAPointOncePerStoneBesideIt) {
  // The L-shaped group (5,5) (6,5) (6,6) has the one liberty (5,6), beside two of its
  // stones; its other neighbours are white.
  Board board;
  board.myKoPoint = {-1, -1};
  setPosition(board,
              "........\n"
              "........\n"
              "........\n"
              "........\n"
              ".....OO.\n"
              "....OXXO\n"
              "......XO\n"
              "......O.\n");
  board.libCount = 0;
  board.countLiberties(5, 5, BLACK);
  ASSERT_EQ(board.libCount, 1) << testing::diagram(board);
  GroupSearch search;
  Liberties twice = collect(board, search, 5, 5, 3);
  EXPECT_EQ(twice.result, 0);
  EXPECT_EQ(twice.points, (std::vector<BoardPoint>{{5, 6}, {5, 6}}));
  // The count is of entries, not of different points: this group has a single liberty, yet it
  // satisfies a request for two. A result of 1 therefore does not prove two separate liberties.
  EXPECT_EQ(collect(board, search, 5, 5, 2).result, 1);
  // Only the group's stones are marked.
  EXPECT_EQ(search.searchMark[5][5] + search.searchMark[6][5] + search.searchMark[6][6], 3);
  // The liberty stays unmarked, which is why the walk can store it again from (6,6) after (5,5).
  EXPECT_EQ(search.searchMark[5][6], 0);
}

TEST(CollectLiberties, NeverStoresMyKoPoint) {
  Board board;
  setPosition(board, ".O.\n.XO\n...");
  // The stone at (1,1) has two empty neighbours, (0,1) and (1,2); with the first one barred, the
  // list ends at one entry.
  board.myKoPoint = {0, 1};
  GroupSearch search;
  Liberties one = collect(board, search, 1, 1, 3);
  EXPECT_EQ(one.result, 0);
  EXPECT_EQ(one.points, (std::vector<BoardPoint>{{1, 2}}));
}

// bestExtension from (a, b) for Black with the marks cleared.
struct Extension {
  int result;
  int32_t a, b, value;
};

Extension extend(Board& board, int a, int b, int minLib) {
  board.myColor = BLACK;
  board.yourColor = WHITE;
  GroupSearch search;
  search.clearSearchMark();
  // The fields start at 0, so the -1, -1 expected when no move is found must be written by
  // bestExtension itself.
  Extension e{};
  e.result = search.bestExtension(board, a, b, e.a, e.b, e.value, minLib);
  return e;
}

// In the first case either move leads to four liberties, worth 46 over 2. In the second a white
// stone at (6,4) cuts (6,5) down to three, worth 40, so the later (5,6) wins.
TEST(BestExtension, TakesTheLibertyThatGainsMostAndKeepsTheFirstOfEqualOnes) {
  struct Case {
    const char* name;
    const char* diagram;
    int result, a, b, value;
  };
  // Black (5,5) with two liberties, (6,5) found before (5,6).
  const Case cases[] = {
      {"equal gains: the first", "......\n......\n......\n......\n.....O\n....OX\n......\n", 1, 6,
       5, 46},
      {"the larger gain", "......\n......\n......\n......\n.....OO\n....OX.\n......\n", 1, 5, 6,
       46},
  };
  for (const Case& c : cases) {
    Board board;
    setPosition(board, c.diagram);
    Extension e = extend(board, 5, 5, 2);
    EXPECT_EQ(e.result, c.result) << c.name;
    EXPECT_EQ((BoardPoint{e.a, e.b}), (BoardPoint{c.a, c.b})) << c.name;
    EXPECT_EQ(e.value, c.value) << c.name;
  }
}

TEST(BestExtension, WalksTheWholeGroup) {
  // Black (5,5)-(6,5): the free points lie beside (6,5) only.
  Board board;
  setPosition(board,
              "........\n........\n........\n........\n"
              ".....O..\n"
              "....OX..\n"
              ".....O..\n");
  board.p[6][5] = BLACK;
  board.p[6][4] = WHITE;
  board.p[6][6] = WHITE;
  Extension e = extend(board, 5, 5, 1);
  EXPECT_EQ(e.result, 1);
  EXPECT_EQ((BoardPoint{e.a, e.b}), (BoardPoint{7, 5}));
  // Black at (7,5) gets the liberties (8,5), (7,4) and (7,6): 3 over 1 is worth 90.
  EXPECT_EQ(e.value, libertyValue(3, 1));
}

TEST(BestExtension, NeverFillsAnOwnEye) {
  // Black (9,8) is in atari with its one liberty (9,9) inside a black ring: filling it
  // would join the ring's many liberties, but the point is an eye.
  const char* ring =
      "...................\n...................\n...................\n"
      "...................\n...................\n...................\n"
      "...................\n"
      ".........O.........\n"
      "........OXO........\n"
      "........X.X........\n"
      "........XXX........\n";
  Board board;
  setPosition(board, ring);
  Extension e = extend(board, 9, 8, 1);
  EXPECT_EQ(e.result, 0);
  EXPECT_EQ((BoardPoint{e.a, e.b}), (BoardPoint{-1, -1}));
  // With one ring stone white the point is no eye and is taken.
  board.p[10][9] = WHITE;
  // The marks need no clearing by hand, since extend builds a new GroupSearch for each call.
  e = extend(board, 9, 8, 1);
  EXPECT_EQ(e.result, 1);
  EXPECT_EQ((BoardPoint{e.a, e.b}), (BoardPoint{9, 9}));
}

}  // namespace
}  // namespace wb
