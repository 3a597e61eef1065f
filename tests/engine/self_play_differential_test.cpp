// Plays many whole games under fixed clocks and checks every step against an
// independent referee: captures by a flood fill of its own, the usual rules' ko and
// suicide, the refusals against the history boards, and the board's own invariants.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "board/board_test_util.h"
#include "engine_fixture.h"
#include "support/go_referee.h"

namespace wb {
namespace {

using testing::EngineFixture;
using testing::Grid;
using testing::RefPoint;

bool same(const Grid& x, const Grid& y) { return std::memcmp(x, y, sizeof(Grid)) == 0; }

// Checks one timer step from the position `before` with the history boards it had.
void checkStep(const EngineFixture& f, const GameEffects& fx, const Grid& before, const Grid& A,
               const Grid& B, int32_t blackToMoveBefore, int32_t lostBefore, testing::Referee& ref,
               const std::string& where) {
  std::string why;
  ASSERT_TRUE(f.board.checkConsistency(&why)) << where << ": " << why;
  const uint8_t mover = blackToMoveBefore == 1 ? WHITE : BLACK;
  ASSERT_EQ(f.board.blackToMove, 1 - blackToMoveBefore) << where;

  // Each refused try, played on the board the step began with, repeats history A or B,
  // retakes the single stone the last move took or is a suicide; it leaves nothing
  // behind.
  const RefPoint lastSingle = ref.lastSingle();
  for (int k = 0; k < f.game.excludedCount; k++) {
    const BoardPoint r = f.game.excludedList[k];
    ASSERT_EQ(before[r.a][r.b], EMPTY) << where;
    Grid tried;
    std::memcpy(tried, before, sizeof tried);
    const int taken = testing::placeAndCapture(tried, r.a, r.b, mover);
    const bool koRetake = taken == 1 && (RefPoint{r.a, r.b}) == lastSingle;
    const bool suicide = testing::libertiesAt(tried, r.a, r.b) == 0;
    ASSERT_TRUE(same(tried, A) || same(tried, B) || koRetake || suicide)
        << where << ": refused move " << r.a << "," << r.b << " repeats nothing"
        << testing::showGrid(tried);
  }

  // The board changed by one legal move of the mover and its captures, or not at all.
  RefPoint move;
  const std::string wrong = ref.judge(before, f.board.p, mover, &move);
  ASSERT_EQ(wrong, "") << where << testing::showGrid(before) << testing::showGrid(f.board.p);
  ASSERT_EQ(fx.moveAccepted, move != RefPoint{}) << where;
  if (!fx.moveAccepted) {
    ASSERT_EQ(f.record.lines.back(), blackToMoveBefore == 1 ? "W PASS" : "B PASS") << where;
    ASSERT_EQ(f.board.yourLost, lostBefore) << where;
    return;
  }
  for (int k = 0; k < f.game.excludedCount; k++)
    ASSERT_FALSE((f.game.excludedList[k] == BoardPoint{move.a, move.b})) << where;
  ASSERT_EQ(f.board.yourLost, lostBefore + ref.lastTaken()) << where;
  const RefPoint single = ref.lastSingle();
  ASSERT_EQ(f.board.yourKoPoint, (BoardPoint{single.a, single.b})) << where;
  ASSERT_FALSE(same(f.board.p, A) || same(f.board.p, B)) << where << ": repeated position";
  ASSERT_TRUE(same(f.game.historyC, f.board.p)) << where;
}

// 100 games of up to 800 steps from "Start game" under fixed clocks, each step checked
// by the referee: the captures, the refusals and the legality of every accepted move.
// A game ends on a came-back position exactly when the referee has seen it before.
TEST(SelfPlayDifferential, EveryStepOfManyGamesFollowsTheMoveRules) {
  int games = 0, moves = 0, refusals = 0, passes = 0, singleCaptures = 0, cycles = 0;
  for (int64_t seconds = 1700000000; seconds < 1700000000 + 100; seconds++) {
    EngineFixture f(seconds);
    f.play.startGame();
    games++;
    testing::Referee ref;
    std::set<std::string> seen;
    for (int step = 0; f.game.timerOn && step < 800; step++) {
      Grid before, A, B, C;
      std::memcpy(before, f.board.p, sizeof before);
      std::memcpy(A, f.game.historyA, sizeof A);
      std::memcpy(B, f.game.historyB, sizeof B);
      std::memcpy(C, f.game.historyC, sizeof C);
      const int32_t blackToMove = f.board.blackToMove;
      // Every step removes stones of yourColor, whichever side that is.
      const int32_t lostBefore = f.board.yourLost;
      const GameEffects fx = f.play.step();
      const std::string where =
          "clock " + std::to_string(seconds) + " step " + std::to_string(step);
      checkStep(f, fx, before, A, B, blackToMove, lostBefore, ref, where);
      if (HasFatalFailure()) return;
      if (fx.moveAccepted) {
        moves++;
        singleCaptures += ref.lastTaken() == 1;
        ASSERT_TRUE(same(f.game.historyA, B) && same(f.game.historyB, C)) << where;
        std::string key(reinterpret_cast<const char*>(&f.board.p[0][0]), 361);
        key += static_cast<char>(blackToMove);
        const bool again = !seen.insert(key).second;
        ASSERT_EQ(fx.status == kCycleStatus, again) << where;
        cycles += again;
      } else {
        passes++;
      }
      refusals += f.game.excludedCount;
    }
  }
  // The games are long enough to exercise captures, ko fights and refusals.
  EXPECT_GT(moves, games * 200);
  EXPECT_GT(refusals, 0);
  EXPECT_GT(singleCaptures, games);
  EXPECT_GT(cycles, 0);
  RecordProperty("moves", moves);
  RecordProperty("refusals", refusals);
  RecordProperty("passes", passes);
}

}  // namespace
}  // namespace wb
