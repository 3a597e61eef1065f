/*
 * Compares GoBoard with a second, deliberately simple implementation of the rules, then pins down
 * single rules on small typed positions. In the random games both boards receive the same moves;
 * before a move the legality and effect of each point are compared, and after it the stones,
 * capture counts and internal consistency. The simple board copies its grid and recounts strings
 * by flood fill, so it shares no incremental state with the board under test. The remaining tests
 * cover ko, faults, multi-stone captures, eyes and setting up positions.
 */
#include "play/go_board.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "play/typed_board.h"

namespace wb {
namespace {

// The rules written plainly over a grid with flood fills: the reference the board is
// held against.
struct LiteralBoard {
  int n;
  std::vector<int> c;  // n * n colour codes, index a + n * b
  // Carries no colour: the point is refused to whoever plays next, so a caller has to alternate
  // colours and clear it by hand on a pass.
  int ko = -1;         // index the side to move may not play, or -1
  explicit LiteralBoard(int size) : n(size), c(size * size, EMPTY) {}

  // The column tests stop a step from wrapping into the next row: on a 5 x 5 board index 4 is (4,
  // 0), and 4 + 1 would be (0, 1).
  std::vector<int> neighbours(int i) const {
    std::vector<int> out;
    const int a = i % n, b = i / n;
    if (b > 0) out.push_back(i - n);
    if (a > 0) out.push_back(i - 1);
    if (a < n - 1) out.push_back(i + 1);
    if (b < n - 1) out.push_back(i + n);
    return out;
  }
  // Flood fill from the stone at i. The members list doubles as the work queue and grows while it
  // is read, which is why the loop goes by index: push_back may move the storage. libSeen makes a
  // liberty touched by several stones count once. The grid is a parameter because play has to
  // examine a position it has not yet accepted.
  std::vector<int> group(const std::vector<int>& grid, int i, int& libs) const {
    std::vector<int> seen(n * n, 0), members{i}, libSeen(n * n, 0);
    seen[i] = 1;
    libs = 0;
    for (size_t k = 0; k < members.size(); k++)
      for (int m : neighbours(members[k])) {
        if (grid[m] == EMPTY && !libSeen[m]) {
          libSeen[m] = 1;
          libs++;
        } else if (grid[m] == grid[i] && !seen[m]) {
          seen[m] = 1;
          members.push_back(m);
        }
      }
    return members;
  }
  // Plays when legal; returns whether it was, and the stones taken.
  bool play(int color, int i, int& taken) {
    taken = 0;
    if (c[i] != EMPTY || i == ko) return false;
    // Work goes on in a copy, so a move that proves to be suicide leaves the board as it was.
    std::vector<int> next = c;
    next[i] = color;
    const int opp = color == BLACK ? WHITE : BLACK;
    int lastTaken = -1;
    // Two neighbours may belong to one string. Once it is taken its points are empty, so the
    // second neighbour fails the test and the stones are not counted twice.
    for (int m : neighbours(i))
      if (next[m] == opp) {
        int libs = 0;
        const std::vector<int> g = group(next, m, libs);
        if (libs == 0)
          for (int s : g) {
            next[s] = EMPTY;
            taken++;
            lastTaken = s;
          }
      }
    // Own liberties are counted after the captures, which makes a move into a surrounded point
    // legal when it takes something. A refusal here implies taken is 0, since a captured neighbour
    // would have left a liberty.
    int libs = 0;
    const std::vector<int> own = group(next, i, libs);
    if (libs == 0) return false;
    c = next;
    // With one stone taken by a lone stone that has one liberty, that liberty is the point just
    // emptied, and retaking there would restore the previous position.
    ko = (taken == 1 && own.size() == 1 && libs == 1) ? lastTaken : -1;
    return true;
  }
};

TEST(GoBoardTest, RandomGamesAgreeWithTheLiteralRules) {
  // A fixed seed and plain remainders instead of library distributions keep the games identical
  // from one standard library to another.
  std::mt19937 rng(12345);
  for (int size : {2, 5, 9, 13, 19}) {
    for (int game = 0; game < (size < 13 ? 40 : 3); game++) {
      GoBoard board(size);
      LiteralBoard literal(size);
      int color = BLACK;
      int capturedBlack = 0, capturedWhite = 0;
      for (int move = 0; move < size * size * 2; move++) {
        // Every point's legality and every move's effect agree with the reference.
        std::vector<int> legal;
        for (int i = 0; i < size * size; i++) {
          const int pt = GoBoard::point(i % size, i / size);
          LiteralBoard probe = literal;
          int taken = 0;
          const bool ok = probe.play(color, i, taken);
          ASSERT_EQ(board.isLegal(color, pt), ok) << "size " << size << " move " << move;
          if (!ok) continue;
          legal.push_back(i);
          const GoBoard::MoveEffect effect = board.effectOf(color, pt);
          int libs = 0;
          probe.group(probe.c, i, libs);
          ASSERT_EQ(effect.captures, taken);
          ASSERT_EQ(effect.liberties, libs);
        }
        // Passes are mixed in about one turn in fifty to exercise the clearing of the ko. Two
        // passes in a row do not stop the game, so boards fill up and large captures occur.
        if (legal.empty() || rng() % 50 == 0) {
          board.pass();
          literal.ko = -1;
        } else {
          const int i = legal[rng() % legal.size()];
          int taken = 0;
          ASSERT_TRUE(literal.play(color, i, taken));
          ASSERT_EQ(board.play(color, GoBoard::point(i % size, i / size)), GoBoard::Fault::None);
          (color == BLACK ? capturedWhite : capturedBlack) += taken;
        }
        std::string why;
        ASSERT_TRUE(board.checkConsistency(&why)) << why;
        for (int i = 0; i < size * size; i++) ASSERT_EQ(board.at(i % size, i / size), literal.c[i]);
        ASSERT_EQ(board.captured(WHITE), capturedWhite);
        ASSERT_EQ(board.captured(BLACK), capturedBlack);
        color = color == BLACK ? WHITE : BLACK;
      }
    }
  }
}

TEST(GoBoardTest, KoIsRefusedOnceAndFreeAfterAnotherMove) {
  GoBoard board = typed({
      ".XO..",
      "XO.O.",
      ".XO..",
      ".....",
      ".....",
  });
  // Black at (2, 1) takes the white stone at (1, 1), whose other three neighbours are black, and
  // is left with that point as its one liberty.
  const int take = GoBoard::point(2, 1);
  const int retake = GoBoard::point(1, 1);
  ASSERT_EQ(board.play(BLACK, take), GoBoard::Fault::None);
  EXPECT_EQ(board.at(retake), EMPTY);
  EXPECT_EQ(board.koPoint(WHITE), retake);
  EXPECT_EQ(board.check(WHITE, retake), GoBoard::Fault::Ko);
  ASSERT_EQ(board.play(WHITE, GoBoard::point(4, 4)), GoBoard::Fault::None);
  ASSERT_EQ(board.play(BLACK, GoBoard::point(4, 3)), GoBoard::Fault::None);
  EXPECT_EQ(board.play(WHITE, retake), GoBoard::Fault::None);
  EXPECT_EQ(board.at(take), EMPTY);
}

TEST(GoBoardTest, FaultsCapturesAndEyes) {
  struct Case {
    std::vector<std::string> rows;
    int color, a, b;
    GoBoard::Fault fault;
  };
  const std::vector<Case> cases = {
      {{".X.", "X..", "..."}, WHITE, 0, 0, GoBoard::Fault::Suicide},
      {{".X.", "X..", "..."}, BLACK, 0, 0, GoBoard::Fault::None},
      {{".X.", "X..", "..."}, WHITE, 1, 0, GoBoard::Fault::Occupied},
      {{".X.", "X..", "..."}, WHITE, 3, 0, GoBoard::Fault::OffBoard},
      // Filling the last liberty of a string that takes the opponent is no suicide.
      {{"OX.", ".X.", "XX."}, BLACK, 0, 1, GoBoard::Fault::None},
  };
  for (const Case& c : cases) {
    GoBoard board = typed(c.rows);
    // The typed board has Black to move, yet White's moves are judged too: the colour passed in
    // decides, not the turn.
    EXPECT_EQ(board.check(c.color, GoBoard::point(c.a, c.b)), c.fault) << c.rows[0];
  }
  // Taking a two-stone string: both points become liberties of the taker.
  GoBoard take = typed({
      "OOX..",
      "X....",
      ".....",
      ".....",
      ".....",
  });
  // White's stones at (0, 0) and (1, 0) go. The new stone joins (0, 1), and the pair has the
  // liberties (0, 0), (1, 0), (2, 1), (1, 2) and (0, 2).
  const GoBoard::MoveEffect effect = take.effectOf(BLACK, GoBoard::point(1, 1));
  EXPECT_EQ(effect.captures, 2);
  EXPECT_EQ(effect.liberties, 5);
  ASSERT_EQ(take.play(BLACK, GoBoard::point(1, 1)), GoBoard::Fault::None);
  EXPECT_EQ(take.captured(WHITE), 2);
  EXPECT_EQ(take.liberties(GoBoard::point(1, 1)), 5);
  EXPECT_EQ(take.koPoint(WHITE), 0);
  GoBoard eyes = typed({
      ".X.X.",
      "XXXXX",
      "....O",
      ".....",
      ".....",
  });
  EXPECT_TRUE(eyes.isOwnEye(BLACK, GoBoard::point(0, 0)));
  EXPECT_TRUE(eyes.isOwnEye(BLACK, GoBoard::point(2, 0)));
  EXPECT_FALSE(eyes.isOwnEye(WHITE, GoBoard::point(2, 0)));
  EXPECT_FALSE(eyes.isOwnEye(BLACK, GoBoard::point(2, 2)));
}

TEST(GoBoardTest, SetupPositionsAndTheirRefusals) {
  uint8_t p[19][19] = {};
  p[0][0] = BLACK;
  p[1][0] = WHITE;
  p[0][1] = WHITE;  // Black in the corner has no liberty
  GoBoard board(9);
  EXPECT_FALSE(board.setPosition(p, 9, BLACK));
  EXPECT_EQ(board.emptyCount(), 81);
  p[0][1] = EMPTY;
  p[12][12] = BLACK;  // off a 9 x 9 board: not read
  ASSERT_TRUE(board.setPosition(p, 9, WHITE));
  EXPECT_EQ(board.toMove(), WHITE);
  EXPECT_EQ(board.emptyCount(), 79);
  // Left uninitialised on purpose of the check below: getPosition must also write the points
  // beyond the 9 x 9 board.
  uint8_t back[19][19];
  board.getPosition(back);
  EXPECT_EQ(back[0][0], BLACK);
  EXPECT_EQ(back[12][12], EMPTY);
  // White at (0, 1) would leave Black's corner stone without a liberty.
  EXPECT_FALSE(board.setStone(WHITE, GoBoard::point(0, 1)));
  EXPECT_TRUE(board.setStone(BLACK, GoBoard::point(0, 1)));
  std::string why;
  EXPECT_TRUE(board.checkConsistency(&why)) << why;
}

}  // namespace
}  // namespace wb
