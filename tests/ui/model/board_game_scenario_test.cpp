#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../records/sgf_reference.h"
#include "board/board.h"
#include "patterns/move_model.h"
#include "support/go_referee.h"
#include "support/script_lines.h"
#include "support/work_dir.h"
#include "ui/model/runner.h"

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
  const std::string first = runScript(steps, 5, 1700000002);
  EXPECT_EQ(first, runScript(steps, 99, 1700000002));
  EXPECT_NE(first, runScript(steps, 5, 1700000003));
  EXPECT_NE(first.find("Timer2 = off 250 ms\n"), std::string::npos) << first;
  EXPECT_NE(first.find("B PASS\n"), std::string::npos);
}

// The game's menu: the interval scaled both ways, stop and resume, and the record
// readers' preparation, which leaves the computer's timer off.
TEST_F(BoardGameScenario, GameMenuDrivesTheTimer) {
  ASSERT_TRUE(files::writeText("79.sgf", "(;RE[B+R];B[pd])"));  // the go4go reader's file
  std::ostringstream out, err;
  Runner runner(out, err, 1, 1700000000);
  ASSERT_EQ(
      runner.run({"press board \"t *=1.5\"", "show board Timer2", "press board \"t /=1.5\"",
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

// The reproducer run step by step: after every tick of the game timer the board
// is the one before it, or that board with one legal stone of the side to move and
// exactly the stones it took (the ko the computer used to retake at tick 197 included).
TEST_F(BoardGameScenario, EveryTickOfASelfPlayGameIsALegalMoveOrAPass) {
  std::vector<std::string> steps = {"press board Startgame1", "data p"};
  for (int tick = 0; tick < 197; tick++) {
    steps.push_back("tick board Timer2");
    steps.push_back("data p");
  }
  std::istringstream out(runScript(steps, 1, 1700000000));
  auto readBoard = [&out](wb::testing::Grid& p) {
    std::string line;
    for (int b = 0; b < 19; b++) {
      if (!std::getline(out, line) || line.size() != 19) return false;
      for (int a = 0; a < 19; a++) p[a][b] = static_cast<uint8_t>(line[a] - '0');
    }
    return true;
  };
  wb::testing::Grid before, after;
  ASSERT_TRUE(readBoard(before));
  wb::testing::Referee referee;
  int moves = 0;
  for (int tick = 0; tick < 197; tick++) {
    ASSERT_TRUE(readBoard(after)) << tick;
    const uint8_t mover = tick % 2 == 0 ? WHITE : BLACK;  // Black opened; the timer goes on
    wb::testing::RefPoint move;
    const std::string wrong = referee.judge(before, after, mover, &move);
    ASSERT_EQ(wrong, "") << "tick " << tick + 1 << wb::testing::showGrid(before)
                         << wb::testing::showGrid(after);
    moves += move != wb::testing::RefPoint{};
    std::memcpy(before, after, sizeof before);
  }
  EXPECT_GT(moves, 150);
}

// The board a game file's main line leads to, replayed apart from the program: each
// stone takes the other side's groups left without liberties.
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

// The moves of a game file's main line as GTP "play" commands.
std::string gtpPlays(const std::vector<wb::testing::RefNode>& line) {
  std::string commands;
  for (size_t n = 1; n < line.size(); n++)
    for (const wb::testing::RefProperty& prop : line[n]) {
      if (prop.id != "B" && prop.id != "W") continue;
      commands += "play " + prop.id + " ";
      const std::string& v = prop.values[0];
      if (v.empty()) {
        commands += "pass\n";
        continue;
      }
      commands += "ABCDEFGHJKLMNOPQRST"[v[0] - 'a'];
      commands += std::to_string(19 - (v[1] - 'a')) + "\n";
    }
  return commands;
}

// "Export computer game..." keeps every move and pass of a self-play game and nothing
// else: replayed by another reader, the file gives the board the game ended on, and its
// result is the area count of that board. Where GNU Go is installed it referees the
// moves: it refuses none.
TEST_F(BoardGameScenario, ExportedComputerGameReplaysToTheBoardItEndedOn) {
  std::string plays = "boardsize 19\n";
  struct Case {
    int64_t clock;
    bool cycles;  // ended by a position that came back, not by two passes
  };
  for (const Case c : {Case{1700000002, false}, Case{1700000035, false}, Case{1700000038, false},
                       Case{1700000007, true}}) {
    const int64_t clock = c.clock;
    SCOPED_TRACE(clock);
    std::ostringstream out, err;
    Runner runner(out, err, 5, clock);
    ASSERT_EQ(
        runner.run({"answer early", "press board ExportComputerGame1", "show board StatusBar1",
                    "press board \"Start game\"", "run board Timer2 5000", "data p", "answer cg",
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
    EXPECT_EQ(text.str().find("AE["), std::string::npos) << "no stone leaves without a move";
    EXPECT_EQ(replayed(*main), board);
    plays += "clear_board\n" + gtpPlays(*main);
    const auto result = wb::testing::RefSgf::value(main->front(), "RE");
    if (c.cycles) {
      EXPECT_FALSE(result.has_value());
      EXPECT_EQ(wb::testing::RefSgf::value(main->front(), "C"), std::string(kCycleStatus) + ".");
      continue;
    }
    EXPECT_TRUE(pass((*main)[main->size() - 1]) && pass((*main)[main->size() - 2]))
        << "the game ended by two passes";
    ASSERT_TRUE(result.has_value());
    Board b;
    for (int row = 0; row < 19; row++)
      for (int col = 0; col < 19; col++)
        b.p[col][row] = static_cast<uint8_t>(board[20 * row + col] - '0');
    EXPECT_EQ(*result, areaResult(areaCount(b.p)));
  }
  const std::string gnugo = "/usr/games/gnugo";
  if (!std::filesystem::exists(gnugo)) GTEST_SKIP() << "GNU Go is not installed (Debian gnugo)";
  ASSERT_TRUE(files::writeText("plays.gtp", plays + "quit\n").ok());
  const std::string command = gnugo + " --mode gtp < plays.gtp > plays.out";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream answers("plays.out");
  std::string answer;
  int accepted = 0;
  while (std::getline(answers, answer)) {
    EXPECT_NE(answer[0], '?') << answer;
    accepted += answer == "= ";
  }
  EXPECT_GT(accepted, 800);
}

}  // namespace
}  // namespace wb::ui

namespace wb::ui {
namespace {

// Tools -> "Model moves...": a model that rates captures highly marks the capture of the
// White stone in atari first, with its probability in the status bar; a damaged file
// leaves the marks as they were and says why.
TEST_F(BoardGameScenario, ModelMovesMarksTheModelsThreeBestPoints) {
  std::ofstream("game.sgf") << "(;GM[1]FF[4]SZ[19]RE[B+R];B[pd];W[pe];B[oe];W[dd];B[qe];W[dp])";
  MoveModel model;
  model.setGamma(static_cast<int>(FeatureGroup::Capture), 0, 1e6);
  model.setGamma(static_cast<int>(FeatureGroup::EdgeDistance), 3, 50);
  std::string error;
  ASSERT_TRUE(model.save("m.model", error)) << error;
  std::ofstream("bad.model") << "workbench-move-model 1\n";
  std::ostringstream out, err;
  Runner runner(out, err);
  std::vector<std::string> steps = {"answer game.sgf", "press board \"Open SGF...\""};
  for (int i = 0; i < 6; i++) steps.push_back("press board +1");
  for (const char* model : {"m.model", "bad.model"}) {
    steps.push_back(std::string("answer ") + model);
    steps.push_back("press board \"Model moves...\"");
    steps.push_back("data highlightPoints");
    steps.push_back("show board StatusBar1");
  }
  ASSERT_EQ(runner.run(steps), 0) << err.str();
  std::istringstream lines(out.str());
  std::vector<std::string> shown;
  for (std::string line; std::getline(lines, line);) shown.push_back(line);
  ASSERT_EQ(shown.size(), 8u) << out.str();
  EXPECT_EQ(shown[0], "15 5");
  EXPECT_EQ(shown[3].rfind("StatusBar1 = Model: (15, 5) 100.0%, (", 0), 0u) << shown[3];
  EXPECT_EQ(shown[7].rfind("StatusBar1 = Model not loaded: bad.model: ", 0), 0u) << shown[7];
  for (int k = 0; k < 3; k++) EXPECT_EQ(shown[4 + k], shown[k]) << "the marks stay";
}

}  // namespace
}  // namespace wb::ui
