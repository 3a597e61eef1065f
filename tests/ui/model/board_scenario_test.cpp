/*
 * Drives the board window through Runner with scripted button presses and mouse clicks, then
 * checks both the text the steps printed and the Board they left in the application. One test
 * replays a whole example game with a ko, the other places a single stone and takes it away again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/script_lines.h"
#include "ui/model/runner.h"

namespace wb::ui {
namespace {

using wb::testing::scriptLines;

// The shipped example game: a capture, a refused ko retake, the retake after two
// other moves. The board printed at its end is the position a person gets by mouse.
TEST(BoardScenario, KoGameScriptPlaysCaptureAndKo) {
  std::vector<std::string> steps = scriptLines(WORKBENCH_SOURCE_DIR "/examples/ko-game.steps");
  ASSERT_FALSE(steps.empty());
  std::ostringstream out, err;
  Runner runner(out, err);
  ASSERT_EQ(runner.run(steps), 0) << err.str();

  const char* expected[19] = {".................",
                              "",
                              "",
                              "...B...........B...",
                              "",
                              "",
                              "",
                              "",
                              "",
                              "..........BW.......",
                              ".........BW.W......",
                              "..........BW.......",
                              "",
                              "",
                              "",
                              "...............W...",
                              "",
                              "",
                              ""};
  std::string board;
  // Rows are written short and padded with dots to 19 points, then turned into the digits the
  // script prints: 2 for Black, 1 for White, 0 for empty. An empty string is thus a row without
  // stones.
  for (const char* row : expected) {
    std::string line = row;
    line.resize(19, '.');
    for (char& ch : line) ch = ch == 'B' ? '2' : ch == 'W' ? '1' : '0';
    board += line + "\n";
  }
  std::string printed = out.str();
  EXPECT_NE(printed.find(board), std::string::npos) << printed;
  // Twelve moves reached the record list: the refused retake wrote nothing.
  EXPECT_NE(printed.find("RichEdit1 = 12 lines"), std::string::npos);
  // Twelve alternating moves bring the turn back to Black; a refused retake that still passed the
  // turn would show here.
  EXPECT_EQ(runner.app().wb.board.blackToMove, 1);
  std::string why;
  EXPECT_TRUE(runner.app().wb.board.checkConsistency(&why)) << why;
}

TEST(BoardScenario, RightClickRemovesAStoneWithoutChangingTheTurn) {
  std::ostringstream out, err;
  Runner runner(out, err);
  ASSERT_EQ(runner.run({"press board \"9  x 9 Board\"", "click board 231 231",
                        "click board 231 231 right"}),
            0)
      << err.str();
  // An empty point alone would not prove that the left click played; the turn, now White's, does,
  // and it stays so after the removal.
  EXPECT_EQ(runner.app().wb.board.p[10][10], 0);
  EXPECT_EQ(runner.app().wb.board.blackToMove, 0);
  EXPECT_EQ(runner.app().board["Chart1"].series().front().values.size(), 19u);
}

}  // namespace
}  // namespace wb::ui
