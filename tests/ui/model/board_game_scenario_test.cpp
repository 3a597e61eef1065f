#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/board.h"
#include "support/work_dir.h"
#include "ui/model/runner.h"
#include "support/script_lines.h"
#include "../../records/sgf_reference.h"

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

// "Export computer game..." keeps every move and pass of a self-play game: opened again
// and replayed, the file gives the board the game ended on, and its result is the area
// count of that board. (A game in which a refused repetition kept its capture, as with
// clocks 1700000002 to 4, reaches a board no sequence of moves gives; these avoid it.)
TEST_F(BoardGameScenario, ExportedComputerGameReplaysToTheBoardItEndedOn) {
  for (int64_t clock : {1700000001, 1700000005}) {
    SCOPED_TRACE(clock);
    std::ostringstream out, err;
    Runner runner(out, err, 5, clock);
    ASSERT_EQ(runner.run({"answer early", "press board ExportComputerGame1",
                          "show board StatusBar1", "press board \"Start game\"",
                          "run board Timer2 5000", "data p", "answer cg",
                          "press board ExportComputerGame1", "show board StatusBar1"}),
              0)
        << err.str();
    std::istringstream lines(out.str());
    std::string line, board, status;
    std::getline(lines, line);
    EXPECT_EQ(line, "StatusBar1 = Export computer game: no computer game has been played yet");
    EXPECT_FALSE(std::filesystem::exists("early.sgf"));
    for (int k = 0; k < 19 && std::getline(lines, line); k++) board += line + "\n";
    std::getline(lines, status);
    EXPECT_EQ(status.rfind("StatusBar1 = Computer game saved to cg.sgf: ", 0), 0u) << status;

    std::ifstream file("cg.sgf");
    std::stringstream text;
    text << file.rdbuf();
    const auto main = wb::testing::RefSgf::mainLine(text.str());
    ASSERT_TRUE(main && main->size() > 3) << text.str();
    const auto pass = [](const wb::testing::RefNode& n) {
      return n.size() == 1 && (n[0].id == "B" || n[0].id == "W") && n[0].values[0].empty();
    };
    EXPECT_TRUE(pass((*main)[main->size() - 1]) && pass((*main)[main->size() - 2]))
        << "the game ended by two passes";
    const auto result = wb::testing::RefSgf::value(main->front(), "RE");
    ASSERT_TRUE(result.has_value());

    // The board the file replays to, and its area count.
    const size_t entries = main->size() - 1;
    std::vector<std::string> replay = {"answer cg.sgf", "press board OpenSGF1"};
    for (size_t k = 0; k < entries; k++) replay.push_back("press board Button9");
    replay.push_back("data p");
    std::ostringstream out2, err2;
    Runner again(out2, err2, 1, 1);
    ASSERT_EQ(again.run(replay), 0) << err2.str();
    EXPECT_EQ(out2.str(), board);
    Board b;
    for (int row = 0; row < 19; row++)
      for (int col = 0; col < 19; col++) b.p[col][row] = static_cast<uint8_t>(board[20 * row + col] - '0');
    EXPECT_EQ(*result, areaResult(areaCount(b.p)));
  }
}

}  // namespace
}  // namespace wb::ui
