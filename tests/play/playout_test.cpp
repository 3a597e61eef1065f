#include "play/playout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/typed_board.h"

namespace wb {
namespace {

int pt(int a, int b) { return GoBoard::point(a, b); }

// Every move of many playouts from the empty board and from a position with eyes of both
// colours: none lands on the mover's own eye, and every playout ends with a sound board.
TEST(Playout, NeverFillsOwnEye) {
  const std::vector<GoBoard> starts = {
      GoBoard(9),
      typed({".X.X.O.O.", "XXXXXOOOO", ".........", ".........", ".........", ".........",
             "OOOO.XXXX", "O.O.OX.X.", ".O.OOX.X."}),
  };
  for (const GoBoard& start : starts)
    for (uint64_t seed = 1; seed <= 60; seed++) {
      GoBoard board = start;
      PlayoutRng rng(seed);
      int passes = 0;
      for (int moves = 0; moves < defaultMoveCap(9) && passes < 2; moves++) {
        const int color = board.toMove();
        const int move = playoutMove(board, rng);
        if (move == GoBoard::kPass) {
          board.pass();
          passes++;
          continue;
        }
        ASSERT_FALSE(board.isOwnEye(color, move)) << "seed " << seed << " move " << moves;
        ASSERT_TRUE(board.isLegal(color, move));
        board.playLegal(color, move);
        passes = 0;
      }
      std::string why;
      EXPECT_TRUE(board.checkConsistency(&why)) << why;
    }
}

// A side whose only empty points are its own eyes passes; a playout from there ends at
// once with both sides passing.
TEST(Playout, PassesWhenOnlyEyesRemain) {
  GoBoard board = typed({".X.X.", "XXXXX", "XXXXX", "OOOOO", ".O.O."});
  PlayoutRng rng(3);
  EXPECT_EQ(randomMove(board, rng), GoBoard::kPass);
  EXPECT_EQ(runPlayout(board, rng), 2);
  EXPECT_EQ(areaScore(board), 15 - 10);
}

TEST(Playout, SameSeedSamePlayout) {
  auto play = [](uint64_t seed) {
    GoBoard board(9);
    PlayoutRng rng(seed);
    const int moves = runPlayout(board, rng);
    return std::pair(moves, board.hash());
  };
  EXPECT_EQ(play(7), play(7));
  EXPECT_NE(play(7).second, play(8).second);
}

TEST(Playout, MoveCapEndsAPlayout) {
  GoBoard board(9);
  PlayoutRng rng(1);
  EXPECT_EQ(runPlayout(board, rng, 10), 10);
  // Ten stones played, none of them a pass.
  EXPECT_EQ(81 - board.emptyCount() + board.captured(BLACK) + board.captured(WHITE), 10);
}

// The atari answer after a given last move: the point it must give, or kPass.
TEST(Playout, AtariAnswer) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int lastColor;
    int last;      // played on the typed board by lastColor
    int expected;  // the answer of the other side
  };
  const std::vector<Case> cases = {
      // White's new stone is in atari: Black takes it.
      {"take the stone just played",
       {"X.X..", ".....", ".....", ".....", "....."},
       WHITE,
       pt(1, 0),
       pt(1, 1)},
      // White's move puts Black's stone in atari; extending gives it three liberties.
      {"extend out of atari",
       {".OX..", ".....", ".....", ".....", "....."},
       WHITE,
       pt(3, 0),
       pt(2, 1)},
      // Extending would leave one liberty: no answer.
      {"no extension into atari",
       {"..O..", ".XO..", ".OO..", ".....", "....."},
       WHITE,
       pt(0, 1),
       GoBoard::kPass},
      // Black's stone in atari is saved by taking the white stone in atari beside it.
      {"take a neighbour in atari",
       {".X...", "XO...", ".X...", ".....", "....."},
       WHITE,
       pt(2, 0),
       pt(2, 1)},
      {"nothing in atari",
       {".....", ".....", "..X..", ".....", "....."},
       WHITE,
       pt(0, 0),
       GoBoard::kPass},
  };
  for (const Case& c : cases) {
    GoBoard board = typed(c.rows);
    board.setToMove(c.lastColor);
    ASSERT_TRUE(board.isLegal(c.lastColor, c.last)) << c.name;
    board.playLegal(c.lastColor, c.last);
    PlayoutRng rng(1);
    EXPECT_EQ(atariAnswer(board, rng), c.expected) << c.name;
  }
}

TEST(Playout, AreaOwners) {
  const GoBoard board = typed({".X.O.", "XX.OO", "..XO.", "XXXOO", ".X.O."});
  const PointOwners owner = areaOwners(board);
  EXPECT_EQ(owner[pt(0, 0)], BLACK);
  EXPECT_EQ(owner[pt(4, 0)], WHITE);
  EXPECT_EQ(owner[pt(2, 0)], EMPTY);  // a region touching both colours
  EXPECT_EQ(owner[pt(0, 2)], BLACK);  // a region of two points
  EXPECT_EQ(owner[pt(3, 3)], WHITE);
  EXPECT_EQ(areaScore(board), 12 - 10);
}

}  // namespace
}  // namespace wb
