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

// The board a game file's main line leads to, replayed apart from the program: each
// stone takes the other side's groups left without liberties, AE empties its points.
std::string replayed(const std::vector<wb::testing::RefNode>& line) {
  int p[19][19] = {};  // 0 empty, 1 white, 2 black, as `data p` prints
  auto groupAndLiberties = [&p](int a, int b, std::vector<std::pair<int, int>>& group) {
    bool seen[19][19] = {};
    bool liberty = false;
    group = {{a, b}};
    seen[a][b] = true;
    for (size_t k = 0; k < group.size(); k++) {
      const auto [x, y] = group[k];
      const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int d = 0; d < 4; d++) {
        if (nx[d] < 0 || ny[d] < 0 || nx[d] > 18 || ny[d] > 18 || seen[nx[d]][ny[d]]) continue;
        if (p[nx[d]][ny[d]] == 0) liberty = true;
        if (p[nx[d]][ny[d]] == p[a][b]) {
          seen[nx[d]][ny[d]] = true;
          group.push_back({nx[d], ny[d]});
        }
      }
    }
    return liberty;
  };
  for (size_t n = 1; n < line.size(); n++)
    for (const wb::testing::RefProperty& prop : line[n]) {
      if (prop.id == "AE")
        for (const std::string& v : prop.values) p[v[0] - 'a'][v[1] - 'a'] = 0;
      if ((prop.id != "B" && prop.id != "W") || prop.values[0].empty()) continue;
      const int a = prop.values[0][0] - 'a', b = prop.values[0][1] - 'a';
      const int mine = prop.id == "B" ? 2 : 1, theirs = 3 - mine;
      p[a][b] = mine;
      for (int x = 0; x < 19; x++)
        for (int y = 0; y < 19; y++) {
          std::vector<std::pair<int, int>> group;
          if (p[x][y] == theirs && !groupAndLiberties(x, y, group))
            for (auto [gx, gy] : group) p[gx][gy] = 0;
        }
    }
  std::string out;
  for (int b = 0; b < 19; b++) {
    for (int a = 0; a < 19; a++) out += static_cast<char>('0' + p[a][b]);
    out += '\n';
  }
  return out;
}

// "Export computer game..." keeps every move and pass of a self-play game: replayed by
// another reader, the file gives the board the game ended on, stones a refused
// repetition took included, and its result is the area count of that board.
TEST_F(BoardGameScenario, ExportedComputerGameReplaysToTheBoardItEndedOn) {
  for (int64_t clock : {1700000001, 1700000002, 1700000003, 1700000004}) {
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
    EXPECT_EQ(replayed(*main), board);

    const auto result = wb::testing::RefSgf::value(main->front(), "RE");
    ASSERT_TRUE(result.has_value());
    Board b;
    for (int row = 0; row < 19; row++)
      for (int col = 0; col < 19; col++) b.p[col][row] = static_cast<uint8_t>(board[20 * row + col] - '0');
    EXPECT_EQ(*result, areaResult(areaCount(b.p)));
  }
}

}  // namespace
}  // namespace wb::ui
