#include "engine/self_play.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "board/board_test_util.h"
#include "engine_fixture.h"
#include "support/go_referee.h"

namespace wb {
namespace {

using testing::EngineFixture;
using testing::fillWithEyes;

using testing::kFirstOpeningPoints;

// Counts any value other than EMPTY, so a mark left on the board would count as a stone and spoil
// an exact comparison.
int stoneCount(const Board& board) {
  int n = 0;
  for (auto& column : board.p)
    for (uint8_t c : column) n += c != EMPTY;
  return n;
}

bool emptyBoard(const uint8_t (&p)[19][19]) {
  for (auto& column : p)
    for (uint8_t c : column)
      if (c != EMPTY) return false;
  return true;
}

// The opening stone is black whichever side blackToMove names, while the letter of its entry
// follows blackToMove: with 0 the board gets a BLACK stone and the record a W entry. Remains of an
// earlier game are planted before the start, so a field that is not reset shows up.
TEST(StartGame, PlaysTheCornerOpeningForBlackAndRecordsOneEntry) {
  for (int64_t seconds : {0LL, 1LL, 1700000000LL, 1700000001LL, 4102444800LL}) {
    for (int32_t blackToMove : {1, 0}) {
      EngineFixture f(seconds);
      f.board.blackToMove = blackToMove;
      f.board.p[9][9] = WHITE;  // left over from an earlier game
      f.board.myLost = 5;
      f.record.appendLine("B[aa]");
      f.record.entryIndex = 40;
      f.rng.seed(777);
      GameEffects fx = f.play.startGame();

      Rng expected;
      // Repeats the draw on a separate generator: the first number after seeding with the clock,
      // modulo 8, picks the point. The fixture's own generator was seeded with 777, so the points
      // agree only if startGame seeds again. The clock 4102444800 is above INT32_MAX but still
      // fits the unsigned 32-bit seed.
      expected.seed(static_cast<uint32_t>(seconds));
      const BoardPoint at = kFirstOpeningPoints[expected.rand() % 8];
      SCOPED_TRACE(::testing::Message() << "clock " << seconds << " blackToMove " << blackToMove);
      EXPECT_EQ(stoneCount(f.board), 1);
      EXPECT_EQ(f.board.p[at.a][at.b], BLACK);
      ASSERT_EQ(f.record.lines.size(), 1u);
      EXPECT_EQ(f.record.lines[0], moveEntry(blackToMove, at.a, at.b));
      EXPECT_EQ(f.record.lines[0][0], blackToMove ? 'B' : 'W');
      EXPECT_EQ(f.board.blackToMove, blackToMove) << "the turn is not handed over";
      EXPECT_EQ(f.record.entryIndex, 1);
      EXPECT_EQ(f.board.myLost, 0);
      EXPECT_EQ(f.board.yourKoPoint, (BoardPoint{-1, -1}));
      // The opening position goes straight into history C with A and B empty. Accepted moves later
      // shift B into A and C into B, so the two older boards fill up from here.
      EXPECT_TRUE(testing::samePoints(f.game.historyC, f.board.p));
      EXPECT_TRUE(emptyBoard(f.game.historyA));
      EXPECT_TRUE(emptyBoard(f.game.historyB));
      EXPECT_EQ(f.moveGen.regionFlags[0], 0);
      EXPECT_TRUE(fx.timerOn && fx.redraw);
      EXPECT_EQ(fx.interval, 250);
      EXPECT_EQ(f.record.moveCount, 0) << "nothing goes to moveList";
    }
  }
}

// Each game's passes count against moveList's capacity on their own: the passes of the
// games before (here a list one short of full) are gone at "Start game".
TEST(StartGame, EmptiesTheMoveListSoEveryGameHasItsWholeCapacity) {
  EngineFixture f(11);
  f.record.moveCount = GameRecord::kMoveSlots - 1;
  std::strcpy(f.record.moveList[0], "W PASS");
  GameEffects fx = f.play.startGame();
  EXPECT_EQ(f.record.moveCount, 0);
  EXPECT_STREQ(f.record.moveList[0], "");
  for (int steps = 0; fx.timerOn && steps < 5000; steps++) fx = f.play.step();
  EXPECT_FALSE(fx.timerOn);
  EXPECT_NE(fx.status, kMoveListFullStatus);
  EXPECT_EQ(f.record.moveCount, static_cast<int32_t>(f.record.lines.size()) - 1);
}

// A lone white stone in atari, everything else a black wall with eyes: White has no
// move and passes, Black captures, White passes again without ending the game, and
// Black's pass ends it.
TEST(TimerStep, CapturesTheStoneInAtariAndEndsOnTwoPassesInARow) {
  EngineFixture f;
  f.play.startGame();
  fillWithEyes(f.board, BLACK);
  f.board.p[1][0] = WHITE;
  // Closes the white stone's side towards (2, 0), which leaves (0, 0) as its last liberty. White
  // cannot save it there: the two joined stones would have no liberty at all.
  f.board.p[2][0] = BLACK;
  f.useUpRegions();
  f.board.evalLiberties(WHITE);
  f.board.evalLiberties(BLACK);
  // blackToMove names the side that moved last, because step hands the turn over before it looks
  // for a move. With 1 here the next step belongs to White.
  ASSERT_EQ(f.board.blackToMove, 1);

  GameEffects fx = f.play.step();  // White
  EXPECT_FALSE(fx.moveAccepted);
  EXPECT_EQ(f.game.gamePassCount, 1);
  EXPECT_EQ(f.record.lines.back(), "W PASS");
  EXPECT_STREQ(f.record.moveList[f.record.moveCount - 1], "W PASS");
  EXPECT_TRUE(fx.timerOn);
  // A pass raises entryIndex but sends no new text for it; an accepted move does both. So the
  // index goes from 1 after the start to 2 with this pass and 3 with Black's capture, and only the
  // capture reports it.
  EXPECT_FALSE(fx.entryIndexText.has_value());

  fx = f.play.step();  // Black takes the stone
  EXPECT_EQ(f.board.p[0][0], BLACK);
  EXPECT_EQ(f.board.p[1][0], EMPTY);
  EXPECT_EQ(f.board.yourLost, 1);
  EXPECT_EQ(f.game.gamePassCount, 0) << "a move ends the run of passes";
  EXPECT_TRUE(fx.moveAccepted && fx.redraw && fx.timerOn);
  EXPECT_EQ(fx.entryIndexText, std::to_string(f.record.entryIndex));
  EXPECT_EQ(f.record.entryIndex, 3);
  EXPECT_TRUE(testing::samePoints(f.game.historyC, f.board.p));

  fx = f.play.step();  // White passes once more: one pass does not end the game
  EXPECT_EQ(f.game.gamePassCount, 1);
  EXPECT_TRUE(fx.timerOn);

  fx = f.play.step();  // Black passes: two in a row
  EXPECT_EQ(f.game.gamePassCount, 2);
  EXPECT_FALSE(fx.timerOn);
  EXPECT_TRUE(fx.status.empty());
  // Skips the opening entry. Black's capture falls between the two white passes and leaves no line
  // of its own, so the list shows three passes for four steps.
  const std::vector<std::string> lines(f.record.lines.begin() + 1, f.record.lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"W PASS", "W PASS", "B PASS"}));
  EXPECT_EQ(f.record.moveCount, 3);
}

// A ko on an otherwise empty board, Black to take it. White's immediate retake is
// refused whether history B still holds the position before the take (a step took it)
// or not (a mouse move took it), and the refusal leaves the board, the counters and the
// ko point as they were; once the ko point is gone the retake is a move like any other.
TEST(TimerStep, AnImmediateKoRetakeIsRefusedAndTakenBackWhole) {
  const char* kKo =
      "...................\n...................\n...................\n"
      "...................\n...................\n...................\n"
      "...................\n...................\n"
      ".........XO........\n"
      "........XO.O.......\n"
      ".........XO........\n";
  struct Case {
    const char* what;
    bool takenByStep;  // Black's take was a timer step, so history B holds the ko shape
    bool koPointKept;  // yourKoPoint still names the stone Black took
    bool refused;
  } cases[] = {
      {"taken by a step", true, true, true},
      {"taken by a mouse move", false, true, true},
      {"ko point replaced since", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineFixture f;
    f.play.startGame();
    f.useUpRegions();
    testing::setPosition(f.board, kKo);
    std::memcpy(f.game.historyC, f.board.p, sizeof f.board.p);
    if (c.takenByStep) {
      f.board.blackToMove = 0;  // the step hands the move to Black
      f.board.evalLiberties(WHITE);
      f.board.evalLiberties(BLACK);
      ASSERT_TRUE(f.play.step().moveAccepted);  // Black takes the ko
    } else {
      f.board.p[10][9] = BLACK;
      f.board.p[9][9] = EMPTY;
      f.board.blackToMove = 1;  // the step hands the move to White
      f.board.yourKoPoint = {9, 9};
    }
    ASSERT_EQ(f.board.p[10][9], BLACK);
    ASSERT_EQ(f.board.p[9][9], EMPTY);
    if (!c.koPointKept) f.board.yourKoPoint = {-1, -1};
    uint8_t before[19][19];
    std::memcpy(before, f.board.p, sizeof before);
    const int32_t lost = f.board.yourLost;
    const GameEffects fx = f.play.step();  // White
    const bool retook = f.board.p[9][9] == WHITE;
    EXPECT_EQ(retook, !c.refused);
    if (c.refused) {
      ASSERT_GE(f.game.excludedCount, 1);
      EXPECT_EQ(f.game.excludedList[0], (BoardPoint{9, 9}));
      EXPECT_EQ(f.board.p[10][9], BLACK) << "the refused retake took nothing";
      int changed = 0;
      for (int a = 0; a < 19; a++)
        for (int b = 0; b < 19; b++) changed += f.board.p[a][b] != before[a][b];
      EXPECT_EQ(changed, fx.moveAccepted ? 1 : 0) << "only White's other move is new";
      EXPECT_EQ(f.board.yourLost, lost);
    } else {
      EXPECT_EQ(f.game.excludedCount, 0);
      EXPECT_EQ(f.board.p[10][9], EMPTY);
      EXPECT_EQ(f.board.yourLost, lost + 1);
      EXPECT_EQ(f.board.yourKoPoint, (BoardPoint{10, 9}));
    }
    std::string why;
    EXPECT_TRUE(f.board.checkConsistency(&why)) << why;
  }
}

// The generator proposes suicides now and then (a point inside the other side's
// stones): the first one of the game of clock 1700000001 is refused, nothing of it stays,
// and the generator chooses again.
TEST(TimerStep, ASuicideIsRefusedAndTheGeneratorChoosesAgain) {
  EngineFixture f(1700000001);
  f.play.startGame();
  for (int step = 0; step < 800 && f.game.timerOn; step++) {
    testing::Grid before;
    std::memcpy(before, f.board.p, sizeof before);
    const uint8_t mover = f.board.blackToMove ? WHITE : BLACK;
    const GameEffects fx = f.play.step();
    for (int k = 0; k < f.game.excludedCount; k++) {
      const BoardPoint r = f.game.excludedList[k];
      testing::Grid tried;
      std::memcpy(tried, before, sizeof tried);
      testing::placeAndCapture(tried, r.a, r.b, mover);
      if (testing::libertiesAt(tried, r.a, r.b) != 0) continue;
      SCOPED_TRACE(::testing::Message() << "step " << step << " at " << r.a << "," << r.b);
      EXPECT_EQ(f.board.p[r.a][r.b], EMPTY);
      EXPECT_TRUE(fx.moveAccepted) << "another point was chosen";
      std::string why;
      EXPECT_TRUE(f.board.checkConsistency(&why)) << why;
      return;
    }
  }
  FAIL() << "no suicide was proposed";
}

// Whole games from "Start game" end by two passes in a row or, caught in a ko cycle the
// two history boards cannot see, when a position comes back.
TEST(TimerStep, EveryWholeGameEndsAndRecordsOnlyTheFirstMoveAndThePasses) {
  struct Case {
    int64_t seconds;
    bool cycles;
  };
  for (const Case& c :
       {Case{1700000002, false}, Case{1700000035, false}, Case{11, true}, Case{1700000000, true}}) {
    EngineFixture f(c.seconds);
    GameEffects fx = f.play.startGame();
    int steps = 0;
    while (fx.timerOn && steps < 5000) {
      fx = f.play.step();
      steps++;
    }
    SCOPED_TRACE(::testing::Message() << "clock " << c.seconds << ", " << steps << " steps");
    EXPECT_FALSE(f.game.timerOn);
    EXPECT_EQ(f.game.gamePassCount, 2);
    EXPECT_EQ(f.record.entryIndex, 1 + steps);
    for (size_t i = 1; i < f.record.lines.size(); i++)
      EXPECT_TRUE(f.record.lines[i] == "B PASS" || f.record.lines[i] == "W PASS") << i;
    EXPECT_EQ(f.record.moveCount, static_cast<int32_t>(f.record.lines.size()) - 1);
    EXPECT_LT(steps, 600);
    if (c.cycles) {
      EXPECT_EQ(fx.status, kCycleStatus);
      EXPECT_TRUE(fx.moveAccepted) << "the move that closed the cycle ends the game";
      continue;
    }
    EXPECT_TRUE(fx.status.empty());
    ASSERT_GE(f.record.lines.size(), 3u);
    const std::string last = f.record.lines.back();
    const std::string before = f.record.lines[f.record.lines.size() - 2];
    EXPECT_TRUE((before == "B PASS" && last == "W PASS") ||
                (before == "W PASS" && last == "B PASS"));
    EXPECT_GT(stoneCount(f.board), 100);
  }
}

// Plays a game from the start and returns copies of its positions: index 0 is the opening stone
// and index i the board after step i. It stops when the timer goes off or after maxSteps steps.
std::vector<std::vector<uint8_t>> playedBoards(EngineFixture& f, int maxSteps) {
  std::vector<std::vector<uint8_t>> boards;
  auto keep = [&] {
    const uint8_t* p = &f.board.p[0][0];
    // The 361 bytes are copied because later steps change the same board in place.
    boards.emplace_back(p, p + 361);
  };
  f.play.startGame();
  keep();
  for (int i = 0; i < maxSteps && f.game.timerOn; i++) {
    f.play.step();
    keep();
  }
  return boards;
}

TEST(SelfPlayDeterminism, TheSameClockGivesTheSameGameMoveForMove) {
  EngineFixture first(1700000123), second(1700000123), other(1700000124);
  first.rng.seed(1);
  second.rng.seed(99999);  // whatever was drawn before, the reset seeds from the clock
  second.board.blackToMove = 1;
  auto a = playedBoards(first, 3000);
  auto b = playedBoards(second, 3000);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); i++) ASSERT_EQ(a[i], b[i]) << "after step " << i;
  // Equal counts show that both games drew equally many random numbers, which equal boards alone
  // would not prove.
  EXPECT_EQ(first.rng.draws() - 0, second.rng.draws() - 0);
  EXPECT_EQ(first.record.lines, second.record.lines);
  EXPECT_NE(playedBoards(other, 3000), a);
}

TEST(TimerStep, EndsAGameThatReachesTheStepLimitOrFillsTheMoveList) {
  {
    EngineFixture f;
    f.play.startGame();
    // Two steps short of the limit: the first step brings the count to kStepLimit - 1 and plays
    // on, the second reaches the limit and ends the game.
    f.game.gameSteps = SelfPlayState::kStepLimit - 2;
    EXPECT_TRUE(f.play.step().status.empty());
    GameEffects fx = f.play.step();
    EXPECT_FALSE(fx.timerOn);
    EXPECT_EQ(fx.status, kStepLimitStatus);
    EXPECT_EQ(f.game.gamePassCount, 2);
    // Resumed, it plays one step and stops again.
    f.play.resumeGame();
    EXPECT_FALSE(f.play.step().timerOn);
  }
  // With kMoveSlots - 1 used, White's pass takes the last slot; with kMoveSlots used there is no
  // room and the count stays as it is. Both end the game with the same status, and the pass still
  // reaches lines, which does not share this capacity.
  for (int32_t used : {GameRecord::kMoveSlots - 1, GameRecord::kMoveSlots}) {
    EngineFixture f;
    f.play.startGame();
    fillWithEyes(f.board, BLACK);
    f.useUpRegions();
    f.record.moveCount = used;
    GameEffects fx = f.play.step();  // White passes
    EXPECT_FALSE(fx.timerOn) << used;
    EXPECT_EQ(fx.status, kMoveListFullStatus);
    EXPECT_EQ(f.record.moveCount, GameRecord::kMoveSlots);
    EXPECT_EQ(f.record.lines.back(), "W PASS");
    std::string why;
    EXPECT_TRUE(f.record.checkConsistency(&why)) << why;
  }
}

TEST(TimerStep, AnyEntryIndexTypedIntoEdit6IsOnlyCounted) {
  for (int32_t typed : {INT32_MIN, -5, 0, 1000000, INT32_MAX}) {
    EngineFixture f;
    f.play.startGame();
    f.record.entryIndex = typed;
    GameEffects fx = f.play.step();
    // The index saturates at INT32_MAX. The test avoids typed + 1 there as well, since signed
    // overflow is undefined.
    const int32_t expected = typed == INT32_MAX ? INT32_MAX : typed + 1;
    EXPECT_EQ(f.record.entryIndex, expected);
    EXPECT_EQ(fx.entryIndexText, std::to_string(expected));
    // The typed index never selects a moveList slot, so even negative or huge values leave the
    // list untouched.
    EXPECT_EQ(f.record.moveCount, 0);
  }
}

TEST(GameTimer, StopAndResumeSwitchTheTimerAndAResumedFinishedGameStopsAgain) {
  EngineFixture f;
  f.play.startGame();
  EXPECT_FALSE(f.play.stopGame().timerOn);
  EXPECT_TRUE(f.play.resumeGame().timerOn);
  fillWithEyes(f.board, BLACK);
  f.useUpRegions();
  f.play.step();
  EXPECT_FALSE(f.play.step().timerOn);
  // A third pass after "Resume game" stops it again instead of running for ever.
  f.play.resumeGame();
  EXPECT_FALSE(f.play.step().timerOn);
  // Resuming does not clear the run of passes, so the count goes past 2. The stop condition
  // therefore has to hold for larger counts too, not just for exactly 2.
  EXPECT_EQ(f.game.gamePassCount, 3);
}

TEST(GameTimer, IntervalScalesByOneAndAHalfWithinItsBounds) {
  struct Case {
    int32_t from, longer, shorter;
  };
  // Results are cut to whole numbers: 250 * 1.5 = 375 and 250 / 1.5 = 166.67 gives 166. From 1,
  // cutting 1.5 would stay at 1 for ever, so the interval rises to 2; cutting 0.67 would give 0,
  // so it is held at 1.
  const Case cases[] = {
      {250, 375, 166},
      {3, 4, 2},
      {2, 3, 1},
      {1, 2, 1},
      {SelfPlayState::kMaxInterval, SelfPlayState::kMaxInterval, 1431655764},
  };
  for (const Case& c : cases) {
    EngineFixture f;
    f.game.interval = c.from;
    EXPECT_EQ(f.play.longerInterval().interval, c.longer) << c.from;
    // longerInterval has changed the stored interval, so the starting value is set again.
    f.game.interval = c.from;
    EXPECT_EQ(f.play.shorterInterval().interval, c.shorter) << c.from;
  }
  EngineFixture f;
  EXPECT_EQ(f.game.interval, 250);
  // About 40 lengthenings take 250 to the upper bound, so 100 calls reach it and keep pressing
  // against it; the same holds on the way down to 1.
  for (int i = 0; i < 100; i++) f.play.longerInterval();
  EXPECT_EQ(f.game.interval, SelfPlayState::kMaxInterval);
  for (int i = 0; i < 100; i++) f.play.shorterInterval();
  EXPECT_EQ(f.game.interval, 1);
  EXPECT_FALSE(f.play.shorterInterval().timerOn) << "the interval does not switch the timer";
}

}  // namespace
}  // namespace wb
