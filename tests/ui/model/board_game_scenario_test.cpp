#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/work_dir.h"
#include "ui/model/runner.h"
#include "support/script_lines.h"

namespace wb::ui {
namespace {

using wb::testing::scriptLines;

std::string runScript(const std::vector<std::string>& steps, uint32_t seed, int64_t clock) {
  std::ostringstream out, err;
  Runner runner(out, err, seed, clock);
  EXPECT_EQ(runner.run(steps), 0) << err.str();
  return out.str();
}

class BoardGameScenario : public WorkDirTest {};

// A whole self-play game from the menu, stepped by Timer2 to its two passes: the same
// seed and clock give the same game move for move, whatever the seed before the reset.
TEST_F(BoardGameScenario, SelfPlayGameEndsAndRepeatsUnderAFixedClock) {
  const std::vector<std::string> steps =
      scriptLines(WORKBENCH_SOURCE_DIR "/examples/self-play.steps");
  ASSERT_FALSE(steps.empty());
  const std::string first = runScript(steps, 5, 1700000001);
  EXPECT_EQ(first, runScript(steps, 99, 1700000001));
  EXPECT_NE(first, runScript(steps, 5, 1700000002));
  EXPECT_NE(first.find("Timer2 = off 250 ms\n"), std::string::npos) << first;
  EXPECT_NE(first.find("B PASS\n"), std::string::npos);
}

// The game's menu: the interval scaled both ways, stop and resume, and the record
// readers' preparation, which leaves the computer's timer off.
TEST_F(BoardGameScenario, GameMenuDrivesTheTimer) {
  ASSERT_TRUE(files::writeText("79.sgf", "(;RE[B+R];B[pd])"));  // the go4go reader's file
  std::ostringstream out, err;
  Runner runner(out, err, 1, 1700000000);
  ASSERT_EQ(runner.run({"press board \"t *=1.5\"", "show board Timer2", "press board \"t /=1.5\"",
                        "press board \"t /=1.5\"", "show board Timer2", "press board \"Start game\"",
                        "show board Timer2", "show board RichEdit1", "press board \"Stop game\"",
                        "show board Timer2", "press board \"Resume game\"", "tick board Timer2",
                        "show board Label47", "press board \"Read go4go\"", "show board Timer2",
                        "show board ButtonGame"}),
            0)
      << err.str();
  EXPECT_EQ(out.str(),
            "Timer2 = off 375 ms\n"
            "Timer2 = off 166 ms\n"
            "Timer2 = on 166 ms\n"
            "RichEdit1 = 1 lines\nB[dd]\n"
            "Timer2 = off 166 ms\n"
            "Label47 = 2\n"
            "Timer2 = off 166 ms\n"
            "ButtonGame = STOP\n");
}

// A standard game file opened and replayed with "+1": the stones go where the file
// puts them, and the current entry is the one shown red and bold.
TEST_F(BoardGameScenario, OpenSgfAndReplayTwoMoves) {
  std::ofstream("game.sgf") << "(;GM[1]FF[4]SZ[19]RE[W+R];B[pd];W[dd];B[pq])";
  std::ostringstream out, err;
  Runner runner(out, err);
  ASSERT_EQ(runner.run({"answer game.sgf", "press board \"Open SGF...\"", "show board N(tot)=",
                        "press board +1", "press board +1", "data whiteWon", "data entryIndex"}),
            0)
      << err.str();
  EXPECT_EQ(out.str(), "N(tot)= = 3\n1\n1\n");
  const Board& b = runner.app().wb.board;
  EXPECT_EQ(b.p[15][3], BLACK);
  EXPECT_EQ(b.p[3][3], WHITE);
  EXPECT_EQ(b.p[15][16], EMPTY);
  const Control& list = runner.app().board["RichEdit1"];
  ASSERT_EQ(list.ranges().size(), 1u);
  EXPECT_EQ(list.ranges()[0].line, 1);
}

}  // namespace
}  // namespace wb::ui
