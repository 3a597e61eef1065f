#include "engine/move_generator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "board/board_test_util.h"
#include "engine_fixture.h"

namespace wb {
namespace {

using testing::EngineFixture;
using testing::setPosition;

using testing::kFirstOpeningPoints;

TEST(CornerPoint, MirrorsTheFirstIndexInCorners1And3AndTheSecondIn2And3) {
  const BoardPoint expected[4] = {{2, 3}, {16, 3}, {2, 15}, {16, 15}};
  for (int k = 0; k < 4; k++) EXPECT_EQ(cornerPoint(k, 2, 3), expected[k]) << "corner " << k;
}

TEST(OpeningTree, EveryNodeLiesNearItsCornerAndEveryChildIsANode) {
  for (int node = 0; node < kOpeningNodes; node++) {
    const OpeningNode& n = kOpeningTree[node];
    if (node > 0) {
      EXPECT_GE(n.x, 2);
      EXPECT_LE(n.x, 6);
      EXPECT_GE(n.y, 2);
      EXPECT_LE(n.y, 6);
    }
    for (int c = 0; c < n.childCount; c++) {
      EXPECT_GT(n.children[c], 0) << "node " << node;
      EXPECT_LT(n.children[c], kOpeningNodes) << "node " << node;
    }
  }
}

TEST(RandomLine, PrefersTheMiddleBandsThenTheCentreThenTheEdges) {
  auto edge = [](int r) { return r == 0 || r == 1 || r == 17 || r == 18; };
  auto centre = [](int r) { return r >= 6 && r <= 12; };
  for (uint32_t seed = 1; seed <= 3000; seed++) {
    Rng rng;
    rng.seed(seed);
    Rng probe = rng;
    const int first = probe.rand() % 19;
    const int second = probe.rand() % 19;
    const int third = probe.rand() % 19;
    const int r = randomLine(rng);
    const uint64_t draws = rng.draws();
    if (!edge(first) && !centre(first)) {
      EXPECT_EQ(draws, 1u);
      EXPECT_EQ(r, first);
    } else if (!edge(second)) {
      EXPECT_EQ(draws, 2u);
      EXPECT_EQ(r, second);
    } else {
      EXPECT_EQ(draws, 3u);
      EXPECT_EQ(r, third);
    }
  }
}

TEST(NextOpeningPoint, GivesTheNodePointAndDrawsAChildOnlyBelowALeaf) {
  MoveGenerator gen;
  Rng rng;
  int32_t a = 0, b = 0, node = 4;
  EXPECT_EQ(gen.nextOpeningPoint(rng, a, b, node, 3), 1);
  EXPECT_EQ((BoardPoint{a, b}), (BoardPoint{15, 15}));
  EXPECT_GE(node, 14);
  EXPECT_LE(node, 19);
  EXPECT_EQ(rng.draws(), 1u);
  node = 10;
  EXPECT_EQ(gen.nextOpeningPoint(rng, a, b, node, 1), 0);
  EXPECT_EQ(node, 10);
  EXPECT_EQ((BoardPoint{a, b}), (BoardPoint{15, 2}));
  EXPECT_EQ(rng.draws(), 1u) << "a leaf draws nothing";
}

// The first move on the empty board answers from corner 0: the root's child chosen by
// the first draw, mapped unchanged, then the grandchild drawn for the next call.
TEST(FindPattern, FirstCallOnTheEmptyBoardOpensInCorner0) {
  std::set<int> childrenSeen;
  for (uint32_t seed = 1; childrenSeen.size() < 8 && seed < 200; seed++) {
    EngineFixture f;
    f.moveGen.reset();
    f.rolesFor(BLACK);
    f.rng.seed(seed);
    Rng probe = f.rng;
    const int child = probe.rand() % 8;
    childrenSeen.insert(child);
    int32_t a, b, value;
    ASSERT_EQ(f.moveGen.findPattern(f.board, f.rng, a, b, value), 1);
    EXPECT_EQ((BoardPoint{a, b}), kFirstOpeningPoints[child]) << "seed " << seed;
    EXPECT_EQ(value, 80);
    EXPECT_EQ(f.moveGen.regionFlags[0], 0);
    const bool leaf = child == 7;  // node 20 ends the opening at once
    EXPECT_EQ(f.moveGen.regionFlags[4], leaf ? 0 : 1);
    EXPECT_EQ(f.rng.draws(), leaf ? 1u : 2u);
  }
  EXPECT_EQ(childrenSeen.size(), 8u);
}

TEST(FindPattern, OpeningContinuesUntilItsPointIsTakenThenMovesOn) {
  EngineFixture f;
  f.moveGen.reset();
  f.rolesFor(BLACK);
  // Node 4 (3,3) is on the board and its child 16 (3,5) comes next.
  f.board.p[3][3] = BLACK;
  f.moveGen.regionFlags[0] = 0;
  f.moveGen.regionFlags[4] = 1;
  f.moveGen.openingNode = 16;
  f.moveGen.cornerType = 0;
  int32_t a, b, value;
  ASSERT_EQ(f.moveGen.findPattern(f.board, f.rng, a, b, value), 1);
  EXPECT_EQ((BoardPoint{a, b}), (BoardPoint{3, 5}));
  EXPECT_EQ(f.moveGen.openingNode, 10);
  EXPECT_EQ(f.moveGen.regionFlags[4], 1);
  // The leaf (3,2) is occupied: the opening ends and corner 1 opens instead.
  f.board.p[3][5] = BLACK;
  f.board.p[3][2] = WHITE;
  ASSERT_EQ(f.moveGen.findPattern(f.board, f.rng, a, b, value), 1);
  EXPECT_EQ(f.moveGen.regionFlags[1], 0);
  EXPECT_GE(a, 13) << "corner 1 mirrors the first index";
  EXPECT_LE(b, 5);
}

TEST(FindPattern, EachRegionGetsOneChancePerGame) {
  EngineFixture f;
  f.moveGen.reset();
  f.rolesFor(BLACK);
  // Stones in corners 0 and 2 and in the side regions 5 and 7: corner 1 opens, and the
  // flags of the regions passed over are used up too.
  f.board.p[1][1] = WHITE;
  f.board.p[1][17] = WHITE;
  f.board.p[2][8] = WHITE;
  f.board.p[8][2] = WHITE;
  int32_t a, b, value;
  ASSERT_EQ(f.moveGen.findPattern(f.board, f.rng, a, b, value), 1);
  EXPECT_EQ(f.moveGen.cornerType, 1);
  EXPECT_EQ(f.moveGen.regionFlags[0], 0);
  EXPECT_EQ(f.moveGen.regionFlags[1], 0);
  EXPECT_EQ(f.moveGen.regionFlags[2], 1) << "not reached yet";
  // Stop the opening and take the stones away: corner 0 does not come back, corner 2
  // is used up while still occupied, corner 3 opens.
  f.moveGen.regionFlags[4] = 0;
  f.board.p[1][1] = EMPTY;
  f.board.p[a][b] = WHITE;
  ASSERT_EQ(f.moveGen.findPattern(f.board, f.rng, a, b, value), 1);
  EXPECT_EQ(f.moveGen.cornerType, 3);
  EXPECT_EQ(f.moveGen.regionFlags[2], 0);
  // Then the sides: 5 and 7 are occupied and used up on the way to 6 and 8.
  f.moveGen.regionFlags[4] = 0;
  ASSERT_EQ(f.moveGen.findPattern(f.board, f.rng, a, b, value), 1);
  EXPECT_EQ((BoardPoint{a, b}), (BoardPoint{15, 9}));
  EXPECT_EQ(f.moveGen.regionFlags[5], 0);
  ASSERT_EQ(f.moveGen.findPattern(f.board, f.rng, a, b, value), 1);
  EXPECT_EQ((BoardPoint{a, b}), (BoardPoint{9, 15}));
  EXPECT_EQ(f.moveGen.regionFlags[7], 0);
  for (int k = 0; k < kRegionFlags; k++) EXPECT_EQ(f.moveGen.regionFlags[k], 0) << k;
}

// Row 18 is a stone with two more beside an empty point and the move beyond it. Under
// the four transformations it tries, the identity opens toward larger first indices:
// element (x, y) lands on (m + y, n + x).
TEST(MatchPattern, TransformationsTurnTheShapeWithTheIdentityAlongTheFirstIndex) {
  struct Case {
    int t;
    BoardPoint stones[2];  // the two stones beside the empty point, origin (9, 9)
    BoardPoint gap, move;
  };
  const Case cases[] = {
      {0, {{10, 8}, {10, 10}}, {10, 9}, {11, 9}},
      {1, {{8, 8}, {8, 10}}, {8, 9}, {7, 9}},
      {2, {{10, 10}, {8, 10}}, {9, 10}, {9, 11}},
      {3, {{10, 8}, {8, 8}}, {9, 8}, {9, 7}},
  };
  for (const Case& c : cases) {
    Board board;
    board.myColor = BLACK;
    board.yourColor = WHITE;
    board.p[9][9] = BLACK;
    for (BoardPoint s : c.stones) board.p[s.a][s.b] = BLACK;
    for (int t = 0; t < 4; t++) {
      BoardPoint move;
      const bool match = MoveGenerator::matchPattern(board, 18, t, 9, 9, move);
      EXPECT_EQ(match, t == c.t) << "shape " << c.t << " under " << t;
      if (match) {
        EXPECT_EQ(move, c.move);
      }
    }
    // The gap must stay empty.
    board.p[c.gap.a][c.gap.b] = WHITE;
    BoardPoint move;
    EXPECT_FALSE(MoveGenerator::matchPattern(board, 18, c.t, 9, 9, move));
  }
}

TEST(MatchPattern, AnElementOffTheBoardFails) {
  Board board;
  board.myColor = BLACK;
  board.yourColor = WHITE;
  board.p[17][9] = BLACK;
  board.p[18][8] = BLACK;
  board.p[18][10] = BLACK;
  BoardPoint move;
  EXPECT_FALSE(MoveGenerator::matchPattern(board, 18, 0, 17, 9, move));
}

// The plain pattern scan: every stone of mine in row-major order, every row, every
// transformation the row tries, each tested element by element with matchPattern.
struct Answer {
  int32_t a = -1, b = -1, value = -1;
  bool operator==(const Answer&) const = default;
};

Answer plainPatternScan(Board& board) {
  Answer best;
  auto adjust = [](int c) { return std::abs(c - 9) > 7 ? -1 : (std::abs(c - 9) >= 6 ? 1 : 0); };
  for (int m = 0; m < 19; m++)
    for (int n = 0; n < 19; n++) {
      if (board.p[m][n] != board.myColor) continue;
      for (int row = 0; row < kPatternRows; row++)
        for (int t = 0; t < kPatterns[row].transforms; t++) {
          BoardPoint move;
          if (!MoveGenerator::matchPattern(board, row, t, m, n, move)) continue;
          int v = kPatterns[row].weight;
          if (row >= 8 && row <= 13) v += adjust(move.a) + adjust(move.b);
          if (v > best.value) best = {move.a, move.b, v};
        }
    }
  return best;
}

TEST(FindPattern, AgreesWithThePlainScanOnRandomPositions) {
  Rng rng;
  rng.seed(20240611);
  int matched = 0;
  for (int position = 0; position < 400; position++) {
    EngineFixture f;
    const int density = 5 + rng.rand() % 60;  // percent of points holding a stone
    for (int a = 0; a < 19; a++)
      for (int b = 0; b < 19; b++)
        if (rng.rand() % 100 < density) f.board.p[a][b] = rng.rand() % 2 ? BLACK : WHITE;
    f.useUpRegions();
    f.rolesFor(position % 2 ? BLACK : WHITE);
    Answer fast;
    const int result = f.moveGen.findPattern(f.board, f.rng, fast.a, fast.b, fast.value);
    const Answer plain = plainPatternScan(f.board);
    ASSERT_EQ(fast, plain) << "position " << position << testing::diagram(f.board, 19);
    EXPECT_EQ(result, plain.value > 0 ? 1 : 0);
    matched += result;
  }
  EXPECT_GT(matched, 300) << "most positions match some pattern";
}

// A table of small positions and what each search answers for Black (regions used up).
TEST(Searches, AnswerSmallPositions) {
  enum Search { Capture, Rescue, Pattern };
  struct Case {
    const char* name;
    Search search;
    const char* diagram;
    int result;
    BoardPoint point;
    int value;
  };
  const Case cases[] = {
      {"lone stone in atari", Capture, "....\n..X.\n.XO.\n..X.\n", 1, {3, 2}, 120},
      {"two open liberties", Capture, "....\n..X.\n.XO.\n....\n", 1, {3, 2}, 60},
      {"atari toward the closed side", Capture, ".....\n..XX.\n.XO.X\n...X.\n", 1, {2, 3}, 120},
      {"equal captures: the smaller first index",
       Capture,
       "......\n....X.\n...XOX\n.X....\nXOX...\n......\n",
       1,
       {1, 5},
       120},
      {"the opponent's stones are safe",
       Capture,
       "........\n........\n...OO...\n...OO...\n........\n",
       0,
       {-1, -1},
       -1},
      {"stone in atari runs out", Rescue, ".O..\nOX..\n.O..\n", 1, {2, 1}, 90},
      {"group with two liberties extends",
       Rescue,
       "......\n......\n......\n......\n.....O\n....OX\n......\n",
       1,
       {6, 5},
       46},
      {"the one liberty is its own eye", Rescue, ".XO\nXXO\nOO.\n", 0, {-1, -1}, -1},
      {"lone stone at 4-4: the third line on a second axis",
       Pattern,
       "...................\n...................\n...................\n"
       "...X...............\n",
       1,
       {2, 7},
       81},
  };
  for (const Case& c : cases) {
    EngineFixture f;
    setPosition(f.board, c.diagram);
    f.useUpRegions();
    f.rolesFor(BLACK);
    int32_t a = -1, b = -1, value = -1;
    int result = 0;
    switch (c.search) {
      case Capture:
        result = f.moveGen.findCapture(f.board, a, b, value);
        break;
      case Rescue:
        result = f.moveGen.findRescue(f.board, a, b, value);
        break;
      case Pattern:
        result = f.moveGen.findPattern(f.board, f.rng, a, b, value);
        break;
    }
    EXPECT_EQ(result, c.result) << c.name << testing::diagram(f.board);
    EXPECT_EQ(value, c.value) << c.name;
    if (c.result == 1) {
      EXPECT_EQ((BoardPoint{a, b}), c.point) << c.name;
    }
  }
}

TEST(GenerateMove, ACaptureComesAheadOfEveryPatternAndLeavesTheBoardAsItWas) {
  EngineFixture f;
  // A white stone in atari and black shapes that match patterns elsewhere.
  setPosition(f.board,
              "...................\n"
              "..X................\n"
              ".XO................\n"
              "..X................\n"
              "...................\n"
              "...................\n"
              "........X.X........\n"
              ".........X.........\n");
  f.useUpRegions();
  f.rolesFor(BLACK);
  uint8_t before[19][19];
  std::memcpy(before, f.board.p, sizeof before);
  int32_t pa, pb, pv;
  ASSERT_EQ(f.moveGen.findPattern(f.board, f.rng, pa, pb, pv), 1);
  int32_t a, b;
  f.moveGen.generateMove(f.board, f.rng, a, b);
  EXPECT_EQ((BoardPoint{a, b}), (BoardPoint{3, 2}));
  EXPECT_TRUE(testing::samePoints(before, f.board.p));
  EXPECT_EQ(f.rng.draws(), 0u) << "no random point was needed";
}

TEST(GenerateMove, WithoutCandidatesTheRandomPointIsFreeAndNoOwnEye) {
  for (uint32_t seed : {1u, 7u, 99u, 4242u}) {
    EngineFixture f;
    f.useUpRegions();
    f.rng.seed(seed);
    // Only white stones: nothing to capture for Black, nothing of Black's to extend or
    // to match a pattern from.
    f.board.p[9][9] = WHITE;
    f.board.p[9][10] = WHITE;
    f.rolesFor(BLACK);
    int32_t a, b;
    f.moveGen.generateMove(f.board, f.rng, a, b);
    ASSERT_TRUE(onBoard(a, b)) << seed;
    EXPECT_EQ(f.board.p[a][b], EMPTY);
    f.board.libCount = 0;
    f.board.countLiberties(a, b, BLACK);
    EXPECT_GE(f.board.libCount, 2);
    EXPECT_EQ(isOwnEye(f.board, a, b), 0);
    EXPECT_GE(f.rng.draws(), 2u);
  }
}

TEST(GenerateMove, PassesAfter400FailedRandomTries) {
  for (uint8_t mover : {BLACK, WHITE}) {
    EngineFixture f;
    testing::fillWithEyes(f.board, BLACK);
    f.useUpRegions();
    f.rolesFor(mover);
    int32_t a, b;
    f.moveGen.generateMove(f.board, f.rng, a, b);
    EXPECT_EQ(a, -1) << "mover " << int(mover);
    EXPECT_GE(f.rng.draws(), 800u);
    EXPECT_LE(f.rng.draws(), 2400u);
  }
}

}  // namespace
}  // namespace wb
