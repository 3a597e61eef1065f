// Plays many whole games under fixed clocks and checks every step against an
// independent model of the move rules: captures by a flood fill of its own, the
// repetition rule against the history boards, and the board's own invariants.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "board/board_test_util.h"
#include "engine_fixture.h"

namespace wb {
namespace {

using testing::EngineFixture;
using Grid = uint8_t[19][19];

// Whether the group through (a, b) touches an empty point; marks it in `seen`.
bool groupHasLiberty(const Grid& p, int a0, int b0, bool (&seen)[19][19], int (&members)[361],
                     int& size) {
  const uint8_t color = p[a0][b0];
  size = 0;
  bool liberty = false;
  members[size++] = a0 * 19 + b0;
  seen[a0][b0] = true;
  for (int head = 0; head < size; head++) {
    const int a = members[head] / 19, b = members[head] % 19;
    const int da[4] = {-1, 1, 0, 0}, db[4] = {0, 0, -1, 1};
    for (int k = 0; k < 4; k++) {
      const int x = a + da[k], y = b + db[k];
      if (x < 0 || y < 0 || x > 18 || y > 18) continue;
      if (p[x][y] == EMPTY) liberty = true;
      if (p[x][y] == color && !seen[x][y]) {
        seen[x][y] = true;
        members[size++] = x * 19 + y;
      }
    }
  }
  return liberty;
}

// Places `color` at (a, b) and removes the opponent's groups without a liberty.
void playIndependently(Grid& p, int a, int b, uint8_t color) {
  p[a][b] = color;
  const uint8_t opponent = color == BLACK ? WHITE : BLACK;
  bool seen[19][19] = {};
  int members[361];
  int size = 0;
  Grid after;
  std::memcpy(after, p, sizeof after);
  for (int x = 0; x < 19; x++)
    for (int y = 0; y < 19; y++)
      if (p[x][y] == opponent && !seen[x][y] && !groupHasLiberty(p, x, y, seen, members, size))
        for (int i = 0; i < size; i++) after[members[i] / 19][members[i] % 19] = EMPTY;
  std::memcpy(p, after, sizeof after);
}

// Groups of `color` without a liberty that do not hold (a, b).
int deadGroupsAwayFrom(const Grid& p, uint8_t color, int a, int b) {
  bool seen[19][19] = {};
  int members[361];
  int size = 0, dead = 0;
  for (int x = 0; x < 19; x++) {
    for (int y = 0; y < 19; y++) {
      if (p[x][y] != color || seen[x][y] || groupHasLiberty(p, x, y, seen, members, size)) continue;
      bool holdsMove = false;
      for (int i = 0; i < size; i++) holdsMove |= members[i] == a * 19 + b;
      dead += !holdsMove;
    }
  }
  return dead;
}

bool same(const Grid& x, const Grid& y) { return std::memcmp(x, y, sizeof(Grid)) == 0; }

std::string show(const Grid& p) {
  std::ostringstream out;
  for (int b = 0; b < 19; b++) {
    out << '\n';
    for (int a = 0; a < 19; a++) out << ".OX#"[p[a][b] & 3];
  }
  return out.str();
}

// Checks one timer step from the position `before` with the history boards it had.
void checkStep(const EngineFixture& f, const GameEffects& fx, const Grid& before, const Grid& A,
               const Grid& B, int32_t blackToMoveBefore, const std::string& where) {
  std::string why;
  ASSERT_TRUE(f.board.checkConsistency(&why)) << where << ": " << why;
  const uint8_t mover = blackToMoveBefore == 1 ? WHITE : BLACK;
  ASSERT_EQ(f.board.blackToMove, 1 - blackToMoveBefore) << where;

  // Replay the refused moves: each gave back history A or B and left its captures.
  Grid model;
  std::memcpy(model, before, sizeof model);
  for (int k = 0; k < f.game.excludedCount; k++) {
    const BoardPoint r = f.game.excludedList[k];
    ASSERT_EQ(model[r.a][r.b], EMPTY) << where;
    playIndependently(model, r.a, r.b, mover);
    ASSERT_TRUE(same(model, A) || same(model, B)) << where << ": refused move " << r.a << ","
                                                  << r.b << " repeats nothing" << show(model);
    model[r.a][r.b] = EMPTY;
  }

  if (!fx.moveAccepted) {
    ASSERT_TRUE(same(model, f.board.p)) << where << ": a pass changed the board";
    ASSERT_EQ(f.record.lines.back(), blackToMoveBefore == 1 ? "W PASS" : "B PASS") << where;
    return;
  }
  // The accepted move is the one new stone of the mover.
  int moveA = -1, moveB = -1, added = 0;
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++)
      if (model[a][b] == EMPTY && f.board.p[a][b] == mover) {
        moveA = a;
        moveB = b;
        added++;
      }
  ASSERT_EQ(added, 1) << where << show(f.board.p);
  for (int k = 0; k < f.game.excludedCount; k++)
    ASSERT_FALSE((f.game.excludedList[k] == BoardPoint{moveA, moveB})) << where;
  playIndependently(model, moveA, moveB, mover);
  ASSERT_TRUE(same(model, f.board.p)) << where << ": captures differ" << show(model)
                                      << show(f.board.p);
  ASSERT_FALSE(same(f.board.p, A) || same(f.board.p, B)) << where << ": repeated position";
  ASSERT_TRUE(same(f.game.historyC, f.board.p)) << where;
  // The opponent keeps no group without a liberty; the mover's only one may be the
  // group of the move itself (the computer's moves skip the suicide test).
  const uint8_t opponent = mover == BLACK ? WHITE : BLACK;
  ASSERT_EQ(deadGroupsAwayFrom(f.board.p, opponent, -1, -1), 0) << where;
  ASSERT_EQ(deadGroupsAwayFrom(f.board.p, mover, moveA, moveB), 0) << where << show(f.board.p);
}

TEST(SelfPlayDifferential, EveryStepOfManyGamesFollowsTheMoveRules) {
  int games = 0, moves = 0, refusals = 0, passes = 0;
  for (int64_t seconds = 1700000000; seconds < 1700000000 + 24; seconds++) {
    EngineFixture f(seconds);
    f.play.startGame();
    games++;
    for (int step = 0; f.game.timerOn && step < 2100; step++) {
      Grid before, A, B, C;
      std::memcpy(before, f.board.p, sizeof before);
      std::memcpy(A, f.game.historyA, sizeof A);
      std::memcpy(B, f.game.historyB, sizeof B);
      std::memcpy(C, f.game.historyC, sizeof C);
      const int32_t blackToMove = f.board.blackToMove;
      const GameEffects fx = f.play.step();
      const std::string where = "clock " + std::to_string(seconds) + " step " + std::to_string(step);
      checkStep(f, fx, before, A, B, blackToMove, where);
      if (HasFatalFailure()) return;
      if (fx.moveAccepted) {
        moves++;
        ASSERT_TRUE(same(f.game.historyA, B) && same(f.game.historyB, C)) << where;
      } else {
        passes++;
      }
      refusals += f.game.excludedCount;
    }
    EXPECT_FALSE(f.game.timerOn) << "clock " << seconds << " did not end";
  }
  // The games are long enough to exercise captures, ko fights and refusals.
  EXPECT_GT(moves, games * 200);
  EXPECT_GT(refusals, 0);
  RecordProperty("moves", moves);
  RecordProperty("refusals", refusals);
  RecordProperty("passes", passes);
}

}  // namespace
}  // namespace wb
