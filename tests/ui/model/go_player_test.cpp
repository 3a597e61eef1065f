// The board as a Go player uses it: taking moves back, recorded passes, walking through
// the game, the labels Go programs use, and the computer's game followed to its result.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "board/board_view.h"
#include "board/played_game.h"
#include "core/binfile.h"
#include "core/experiment_folder.h"
#include "patterns/move_features.h"
#include "patterns/move_model.h"
#include "ui/model/runner.h"

namespace wb::ui {
namespace {

struct AtTheBoard {
  std::ostringstream out, err;
  // A fixed clock seeds the computer's game the same way every run.
  Runner runner{out, err, std::nullopt, int64_t{42}, StartMode::Board};
  Application& app() { return runner.app(); }
  BoardWindow& board() { return runner.app().board; }
  void step(const std::string& s) { EXPECT_TRUE(runner.step(s)) << s << ": " << err.str(); }
  void play(int a, int b) {
    step("click board " + std::to_string(22 * a + 11) + " " + std::to_string(22 * b + 11));
  }
  // A click on the 9 x 9 board, shown alone.
  void play9(int a, int b) {
    step("click board " + std::to_string(42 * a + 21) + " " + std::to_string(42 * b + 21));
  }
  void press(const char* name) { step(std::string("press board ") + name); }
  std::string status() { return board()["StatusBar1"].text(); }
  const uint8_t (&p())[19][19] { return app().wb.board.p; }
};

// Black takes a white stone in the corner: B (1,0), W (0,0), B (0,1) captures it.
void playCapture(AtTheBoard& t) {
  t.play(1, 0);
  t.play(0, 0);
  t.play(0, 1);
}

TEST(GoPlayer, TakeBackUndoesStoneCapturesRecordEntryAndTurn) {
  AtTheBoard t;
  playCapture(t);
  ASSERT_EQ(t.p()[0][0], EMPTY);
  ASSERT_EQ(t.app().wb.board.blackToMove, 0);
  ASSERT_EQ(t.app().wb.record.lines.size(), 3u);
  t.press("TakeBack1");
  EXPECT_EQ(t.p()[0][1], EMPTY) << "the stone is gone";
  EXPECT_EQ(t.p()[0][0], WHITE) << "the captured stone is back";
  EXPECT_EQ(t.app().wb.board.blackToMove, 1) << "Black to move again";
  EXPECT_EQ(t.app().wb.record.lines, (std::vector<std::string>{"B[ba]", "W[aa]"}));
  // Black may play the same point again, and take the stone again.
  t.play(0, 1);
  EXPECT_EQ(t.p()[0][0], EMPTY);
  // Taking back everything ends at the empty board; one more says there is nothing.
  for (int k = 0; k < 3; k++) t.press("TakeBack1");
  for (const auto& column : t.p())
    for (uint8_t v : column) EXPECT_EQ(v, EMPTY);
  EXPECT_TRUE(t.app().wb.record.lines.empty());
  t.press("TakeBack1");
  EXPECT_EQ(t.status(), "Nothing to take back: no move of a game on the board");
  // Edit -> "Undo" keeps its own meaning: the turn passes.
  t.play(5, 5);
  t.press("Undo1");
  EXPECT_EQ(t.app().wb.board.blackToMove, 1);
}

TEST(GoPlayer, PassAndRecordGoesToTheListAndIsTakenBackLikeAMove) {
  AtTheBoard t;
  t.play(3, 3);
  t.press("PassRecorded1");
  EXPECT_EQ(t.app().wb.record.lines, (std::vector<std::string>{"B[dd]", "W PASS"}));
  EXPECT_EQ(t.app().wb.board.blackToMove, 1);
  EXPECT_EQ(t.status(), "White passed (recorded)");
  t.press("TakeBack1");
  EXPECT_EQ(t.app().wb.record.lines, std::vector<std::string>{"B[dd]"});
  EXPECT_EQ(t.app().wb.record.moveCount, 0);
  EXPECT_EQ(t.app().wb.board.blackToMove, 0);
  // The Part's "Pass" still goes to the move list only.
  t.press("Button20");
  EXPECT_EQ(t.app().wb.record.lines, std::vector<std::string>{"B[dd]"});
  EXPECT_EQ(t.app().wb.record.moveCount, 1);
}

TEST(GoPlayer, WalkingBackAndForthShowsEachPositionAndANewMoveStartsANewLine) {
  AtTheBoard t;
  playCapture(t);
  struct Case {
    const char* control;
    uint8_t at00, at01;
    int32_t blackToMove;
    const char* status;
  };
  const Case cases[] = {
      {"ButtonBack", WHITE, EMPTY, 1, "Move 2 (W (0, 0)) of 3 · captured: Black 0, White 0"},
      {"FirstPosition1", EMPTY, EMPTY, 1, "Move 0 of 3 · captured: Black 0, White 0"},
      {"BackMove1", EMPTY, EMPTY, 1, "Move 0 of 3 · captured: Black 0, White 0"},
      {"ForwardMove1", EMPTY, EMPTY, 0, "Move 1 (B (1, 0)) of 3 · captured: Black 0, White 0"},
      {"ButtonLast", EMPTY, BLACK, 0, "Move 3 (B (0, 1)) of 3 · captured: Black 1, White 0"},
      {"ButtonForward", EMPTY, BLACK, 0, "Move 3 (B (0, 1)) of 3 · captured: Black 1, White 0"},
      {"ButtonFirst", EMPTY, EMPTY, 1, "Move 0 of 3 · captured: Black 0, White 0"},
      {"LastPosition1", EMPTY, BLACK, 0, "Move 3 (B (0, 1)) of 3 · captured: Black 1, White 0"},
  };
  for (const Case& c : cases) {
    t.press(c.control);
    EXPECT_EQ(t.p()[0][0], c.at00) << c.control;
    EXPECT_EQ(t.p()[0][1], c.at01) << c.control;
    EXPECT_EQ(t.app().wb.board.blackToMove, c.blackToMove) << c.control;
    EXPECT_EQ(t.status(), c.status) << c.control;
    EXPECT_EQ(t.app().wb.record.lines.size(), 3u) << "walking keeps the record whole";
  }
  // Two back, then a move: the later moves and their entries go.
  t.press("ButtonBack");
  t.press("ButtonBack");
  t.play(10, 10);
  EXPECT_EQ(t.app().wb.record.lines, (std::vector<std::string>{"B[ba]", "W[kk]"}));
  t.press("ButtonForward");
  EXPECT_EQ(t.p()[10][10], WHITE);
  EXPECT_EQ(t.p()[0][0], EMPTY);
  // A refused move at an earlier position drops nothing.
  t.press("ButtonBack");
  t.play(1, 0);  // occupied
  t.press("ButtonLast");
  EXPECT_EQ(t.p()[10][10], WHITE);
}

TEST(GoPlayer, GoProgramLabelsNameTheBoardAndThePointsInStatusTexts) {
  AtTheBoard t;
  EXPECT_EQ(t.board()["Label1"].text(),
            "A   B   C   D   E   F   G   H    I    J   K   L   M   N  O   P   Q   R  S ");
  EXPECT_TRUE(t.board()["LabelRows"].visible());
  t.play(15, 5);
  t.play(15, 5);
  EXPECT_EQ(t.status(), "Move refused: White at (15, 5) is occupied");
  t.press("GoLabels1");
  EXPECT_EQ(t.board()["Label1"].text(), "A B C D E F G H J K L M N O P Q R S T");
  EXPECT_EQ(t.board()["LabelRows"].text(), "19 18 17 16 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1");
  t.play(15, 5);
  EXPECT_EQ(t.status(), "Move refused: White at Q14 is occupied");
  // The table of names: corners and the column after H.
  const struct {
    int a, b;
    const char* name;
  } names[] = {{0, 0, "A19"}, {18, 18, "T1"}, {7, 9, "H10"}, {8, 9, "J10"}, {0, 18, "A1"}};
  for (const auto& n : names) EXPECT_EQ(pointName(n.a, n.b, PointNames::GoProgram), n.name);
  EXPECT_EQ(pointName(3, 4, PointNames::Indices), "(3, 4)");
}

TEST(GoPlayer, TheMarksShowTheMoveNumberAndCapturesAndTheLastMove) {
  AtTheBoard t;
  EXPECT_FALSE(t.board()["LabelPlay"].visible()) << "off at start";
  t.press("PlayMarks1");
  playCapture(t);
  EXPECT_TRUE(t.board()["LabelPlay"].visible());
  EXPECT_EQ(t.board()["LabelPlay"].text(), "Move 3 (B (0, 1)) of 3 · captured: Black 1, White 0");
  // The mark: a white square on the black stone at (0, 1), centred at (11, 33).
  RasterCanvas& c = *t.board().canvas();
  EXPECT_EQ(c.pixel(11, 33), colors::white);
  EXPECT_EQ(c.pixel(11, 40), colors::black) << "the stone around it";
  t.press("GoLabels1");
  EXPECT_EQ(t.board()["LabelPlay"].text(), "Move 3 (B A18) of 3 · captured: Black 1, White 0");
}

// The computer's game: the status line follows it, and at its end shows the result by
// area count, which the moves walked back and forth reproduce.
TEST(GoPlayer, TheComputerGameIsFollowedToItsResultAndCanBeWalked) {
  AtTheBoard t;
  t.press("Startgame1");
  int ticks = 0;
  while (t.app().wb.selfPlay.timerOn && ticks < 2100) {
    t.step("tick board Timer2");
    ticks++;
    if (ticks == 3) {
      EXPECT_EQ(t.status().rfind("Computer game: Move 3 (", 0), 0u) << t.status();
    }
  }
  ASSERT_FALSE(t.app().wb.selfPlay.timerOn);
  ASSERT_EQ(t.app().wb.selfPlay.gamePassCount, 2) << "this seed's game ends by two passes";
  const AreaCount count = areaCount(t.p());
  EXPECT_EQ(t.status(), "Game over after two passes: " + areaResult(count) +
                            " by area count (Black " + std::to_string(count.black) + ", White " +
                            std::to_string(count.white) + ", no komi)");
  uint8_t end[19][19];
  std::memcpy(end, t.p(), sizeof end);
  t.press("ButtonFirst");
  int stones = 0;
  for (const auto& column : t.p())
    for (uint8_t v : column) stones += v != EMPTY;
  EXPECT_EQ(stones, 1) << "the game began with Black's first stone";
  t.press("ButtonLast");
  EXPECT_EQ(std::memcmp(end, t.p(), sizeof end), 0);
}

}  // namespace
}  // namespace wb::ui

namespace wb::ui {
namespace {

// "Play against the computer...": the answers of its input, and a game to two passes.
TEST(PlayAgainstTheComputer, TheMoveGeneratorAnswersEachMoveUntilTwoPasses) {
  AtTheBoard t;
  t.step("answer black");
  t.press("PlayComputer1");
  EXPECT_EQ(t.status(),
            "You play Black against the move generator; two passes in a row end "
            "the game");
  t.play(3, 3);
  EXPECT_EQ(t.app().wb.record.lines.size(), 2u) << "the computer answered at once";
  EXPECT_EQ(t.app().wb.record.lines[1].substr(0, 2), "W[");
  EXPECT_EQ(t.app().wb.board.blackToMove, 1) << "the person's turn again";
  EXPECT_EQ(t.status().rfind("White (computer) plays ", 0), 0u) << t.status();
  // Taking back the answer takes back the person's move too.
  t.press("TakeBack1");
  EXPECT_TRUE(t.app().wb.record.lines.empty());
  EXPECT_EQ(t.app().wb.board.blackToMove, 1);
  t.play(15, 15);
  // The person passes until the computer passes too.
  for (int k = 0; k < 400 && t.status().rfind("Game over", 0) != 0; k++) t.press("PassRecorded1");
  const std::vector<std::string>& lines = t.app().wb.record.lines;
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "B PASS");
  EXPECT_EQ(lines.back(), "W PASS");
  EXPECT_EQ(t.status(), gameOverText(t.p()));
  // After the game the board is the person's alone: no answer comes.
  const size_t n = lines.size();
  int free = 0;
  while (free < 361 && moveRefusal(t.app().wb.board, free / 19, free % 19) != MoveRefusal::None)
    free++;
  ASSERT_LT(free, 361);
  t.play(free / 19, free % 19);
  EXPECT_EQ(t.app().wb.record.lines.size(), n + 1);
}

TEST(PlayAgainstTheComputer, BadAnswersSayWhyAndStartNothing) {
  const struct {
    const char* answer;
    const char* status;
  } cases[] = {
      {"green", "Play against the computer: the answer begins with black or white"},
      {"", "Play against the computer: the answer begins with black or white"},
      {"white /nonexistent/engine --gtp", "Play against the computer: "},
      {"black 'unclosed", "Play against the computer: "},
  };
  for (const auto& c : cases) {
    AtTheBoard t;
    t.step(std::string("answer ") + (*c.answer ? c.answer : "cancel"));
    t.press("PlayComputer1");
    if (!*c.answer) {
      EXPECT_EQ(t.status(), "") << "a cancelled input changes nothing";
      continue;
    }
    EXPECT_EQ(t.status().rfind(c.status, 0), 0u) << c.answer << ": " << t.status();
    t.play(3, 3);
    EXPECT_EQ(t.app().wb.record.lines.size(), 1u) << c.answer << ": no answer comes";
  }
}

// A GTP engine by its command line: it hears the person's moves as GTP vertices and
// its genmove answers go on the board, until both pass.
TEST(PlayAgainstTheComputer, AGtpEngineIsToldEachMoveAndPlaysUntilTwoPasses) {
  const std::string log = testing::TempDir() + "fake_gtp_" + std::to_string(getpid()) + ".log";
  std::remove(log.c_str());
  AtTheBoard t;
  t.step("answer white " WB_FAKE_GTP " " + log);
  t.press("PlayComputer1");
  // The engine moves first for Black: D4 is (3, 15).
  EXPECT_EQ(t.p()[3][15], BLACK);
  EXPECT_EQ(t.app().wb.board.blackToMove, 0);
  t.play(16, 2);  // Q17 for White
  EXPECT_EQ(t.p()[15][3], BLACK) << "the engine's Q16";
  t.press("PassRecorded1");  // White passes, the engine passes: the game is over
  EXPECT_EQ(t.app().wb.record.lines,
            (std::vector<std::string>{"B[dp]", "W[qc]", "B[pd]", "W PASS", "B PASS"}));
  EXPECT_EQ(t.status(), gameOverText(t.p()));
  std::string all;
  EXPECT_TRUE(files::readText(log, all)) << log;
  EXPECT_EQ(all,
            "boardsize 19\nclear_board\nkomi 0\ngenmove b\nplay W R17\ngenmove b\n"
            "play W pass\ngenmove b\nquit\n");
  std::remove(log.c_str());
}

// On the 9 x 9 board shown alone the game is played on 9 x 9: the move generator answers
// inside it, the points beyond are out of play (a stone on the corner's edge is taken
// with the liberties it has there), and the game ends at two passes with a 9 x 9 count.
TEST(PlayAgainstTheComputer, TheNineByNineBoardShownAloneIsPlayedOn) {
  AtTheBoard t;
  t.press("N9x9Board1");
  ASSERT_FALSE(t.board().view().board19x19);
  t.step("answer black");
  t.press("PlayComputer1");
  EXPECT_EQ(t.status(),
            "You play Black against the move generator on the 9 x 9 board; two passes in a "
            "row end the game");
  EXPECT_EQ(t.app().wb.board.size, 9);
  t.play9(4, 4);
  ASSERT_EQ(t.app().wb.record.lines.size(), 2u) << "the computer answered at once";
  // The small board is drawn at the cells its clicks are read in: the stone at (4, 4) is
  // centred at (189, 189), and nothing of the 19 x 19 board is left beyond it.
  RasterCanvas& c = *t.board().canvas();
  EXPECT_EQ(c.pixel(189, 189), colors::black);
  EXPECT_EQ(c.pixel(400, 200), colors::windowFace);
  for (int k = 0; k < 200 && t.status().rfind("Game over", 0) != 0; k++) t.press("PassRecorded1");
  const std::vector<std::string>& lines = t.app().wb.record.lines;
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.back(), "W PASS");
  for (const std::string& e : lines)
    EXPECT_TRUE(e[1] != '[' || (e[2] < 'j' && e[3] < 'j')) << e << " lies beyond 9 x 9";
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++)
      ASSERT_TRUE((a < 9 && b < 9) || t.p()[a][b] == EXCLUDED) << a << "," << b;
  EXPECT_EQ(t.status(), gameOverText(t.p()));
  const AreaCount count = areaCount(t.p());
  EXPECT_LE(count.black + count.white, 81);
  EXPECT_GT(count.black + count.white, 0);
  // The 19 x 19 board shown again puts every point back in play.
  t.press("N19x19Board1");
  EXPECT_EQ(t.app().wb.board.size, 19);
  EXPECT_EQ(t.p()[12][12], EMPTY);
  std::string why;
  EXPECT_TRUE(t.app().wb.board.checkConsistency(&why)) << why;
}

// The engine is told the 9 x 9 board and hears and answers vertices of it; a stone on
// the small board's edge has only the liberties inside it.
TEST(PlayAgainstTheComputer, AGtpEngineOnTheNineByNineBoard) {
  const std::string log = testing::TempDir() + "fake_gtp9_" + std::to_string(getpid()) + ".log";
  std::remove(log.c_str());
  AtTheBoard t;
  t.press("N9x9Board1");
  // The engine plays Black: J5 (8, 4) on the edge of 9 x 9, then H9 (7, 0), then passes.
  t.step("answer white " WB_FAKE_GTP " " + log + " J5 H9");
  t.press("PlayComputer1");
  EXPECT_EQ(t.p()[8][4], BLACK);
  t.play9(8, 3);  // J6
  t.play9(8, 5);  // J4
  EXPECT_EQ(t.p()[8][4], BLACK) << "one liberty left, at H5";
  t.play9(7, 4);  // H5 takes the stone on the edge
  EXPECT_EQ(t.p()[8][4], EMPTY);
  t.press("PassRecorded1");  // White passes after the engine's pass: the game is over
  EXPECT_EQ(t.status(), gameOverText(t.p()));
  std::string all;
  EXPECT_TRUE(files::readText(log, all)) << log;
  EXPECT_EQ(all,
            "boardsize 9\nclear_board\nkomi 0\ngenmove b\nplay W J6\ngenmove b\nplay W J4\n"
            "genmove b\nplay W H5\ngenmove b\nplay W pass\nquit\n");
  EXPECT_EQ(t.app().wb.record.lines,
            (std::vector<std::string>{"B[ie]", "W[id]", "B[ha]", "W[if]", "B PASS", "W[he]",
                                      "B PASS", "W PASS"}));
  std::remove(log.c_str());
}

}  // namespace
}  // namespace wb::ui

#include "support/work_dir.h"

namespace wb::ui {
namespace {

class ExperimentFolder : public WorkDirTest {};

// File -> "New experiment folder...": the folders made in the chosen folder, which the
// program then works in, so that the commands find every folder and start file.
TEST_F(ExperimentFolder, MakesTheFoldersAndWorksThere) {
  namespace fs = std::filesystem;
  const fs::path start = fs::current_path();
  fs::create_directories("exp/TR");
  fs::create_directories("exp/XXX");
  { std::ofstream("exp/TR/keep.dat") << "kept"; }
  { std::ofstream("exp/XXX/MaM.dat") << "matrix"; }  // a stored start file
  AtTheBoard t;
  t.step("type board Edit11 7");  // NumDir 7: its BB folder is made too
  t.step("answer " + (start / "exp").string());
  t.press("NewExperiment1");
  EXPECT_EQ(fs::current_path(), start / "exp");
  for (const std::string& sub : experimentFolders(7))
    EXPECT_TRUE(fs::is_directory(start / "exp" / sub)) << sub;
  for (const char* sub : {"TR/data", "BB/001/pp", "BB/003/p3", "BB/007/go_1u", "g0u"})
    EXPECT_TRUE(fs::is_directory(sub)) << sub;
  for (const std::string& file : experimentStartFiles())
    EXPECT_TRUE(fs::is_regular_file(start / "exp" / file)) << file;
  EXPECT_EQ(t.status().rfind("Working in " + (start / "exp").string(), 0), 0u) << t.status();
  auto text = [](const char* path) {
    std::ifstream in(path);
    std::string word;
    in >> word;
    return word;
  };
  EXPECT_EQ(text("TR/keep.dat"), "kept") << "what was there stays";
  EXPECT_EQ(text("XXX/MaM.dat"), "matrix") << "a stored start file is not emptied";

  // The commands that read and write the folders meet no missing file or folder: a
  // generator's tail, a leave-one-out series, the stock writers and the table files.
  auto noFault = [&t](const char* window) {
    const std::string shown = (*t.app().window(window))["StatusBar1"].text();
    EXPECT_EQ(shown.find("Could not"), std::string::npos) << window << ": " << shown;
  };
  t.step("press tree \"N sqrt 64\"");
  noFault("tree");
  EXPECT_TRUE(fs::exists("XXX/PR/DTDTtemp.dat"));
  for (const char* s : {"press tree 4", "press tree \"trin -> tRR 52\"", "choose tree GL 2",
                        "choose tree \"iRRab (3)\" 3", "press tree \"DO 89\"", "settle 100000"})
    t.step(s);
  noFault("tree");
  EXPECT_EQ((*t.app().window("tree"))["StatusBar1"].text(),
            "Leave-one-out series: 31 of 31, ended");
  EXPECT_GT(fs::file_size("XXX/PR/tRR.dat"), 0u) << "the runs wrote their record list";
  t.step("type board Edit11 1");
  for (const char* s : {"press board \"Write to 1 0 (Ntek)\"", "settle 1000",
                        "press board \"Write to 1 0 pp\"", "settle 1000", "press board Num"})
    t.step(s);
  noFault("board");
  EXPECT_TRUE(fs::exists("go_1u/000.dat") && fs::exists("BB/001/go_1u/00.dat"));
  for (const char* s :
       {"press table \"Wr DT\"", "press table \"Re DT\"", "press table \"WR +1 18\""})
    t.step(s);
  noFault("table");
  EXPECT_TRUE(fs::exists("TR/data/DT.dat") && fs::exists("TR/000.dat"));

  // A folder that is not there: nothing is made, the working folder stays.
  t.step("answer " + (start / "missing").string());
  t.press("NewExperiment1");
  EXPECT_EQ(t.status(),
            "New experiment folder: " + (start / "missing").string() + " is not a folder");
  EXPECT_FALSE(fs::exists(start / "missing"));
  EXPECT_EQ(fs::current_path(), start / "exp");
}

class ModelMarksAtTheBoard : public WorkDirTest {};

// Tools -> "Model moves...": a model that rates captures far above all else would mark
// the retake of a ko just taken first; the marks hold only points White may play.
TEST_F(ModelMarksAtTheBoard, AKoRetakeIsNotMarked) {
  MoveModel model;
  for (int value = 0; value < 9; value++)
    model.setGamma(static_cast<int>(FeatureGroup::Capture), value, 1e6);
  std::string error;
  ASSERT_TRUE(model.save("m.model", error)) << error;
  AtTheBoard t;
  // Black's (2, 1) takes the White stone at (1, 1): White may not take back at once.
  const int moves[][2] = {{1, 0}, {2, 0}, {0, 1}, {3, 1}, {1, 2}, {2, 2}, {10, 10}, {1, 1}, {2, 1}};
  for (const auto& m : moves) t.play(m[0], m[1]);
  ASSERT_EQ(t.p()[1][1], EMPTY) << "the ko was taken";
  ASSERT_EQ(t.app().wb.board.blackToMove, 0);
  t.step("answer m.model");
  t.press("\"Model moves...\"");
  ASSERT_EQ(t.status().rfind("Model: ", 0), 0u) << t.status();
  EXPECT_EQ(t.status().find("(1, 1)"), std::string::npos) << t.status();
  for (const BoardPoint& mark : t.board().view().highlightPoints)
    EXPECT_FALSE(mark.a == 1 && mark.b == 1) << t.status();
  // Once White has played elsewhere and Black answered, the retake is a point again.
  t.play(15, 15);
  t.play(15, 3);
  t.step("answer m.model");
  t.press("\"Model moves...\"");
  EXPECT_EQ(t.status().rfind("Model: (1, 1) ", 0), 0u) << t.status();
  // On a game of the 9 x 9 board alone the marks lie on it, even for a model that rates
  // the fifth line far above all else (on 9 x 9 only the centre, taken, lies there).
  MoveModel centre;
  centre.setGamma(static_cast<int>(FeatureGroup::EdgeDistance), 4, 1e6);
  ASSERT_TRUE(centre.save("centre.model", error)) << error;
  t.press("N9x9Board1");
  t.step("answer black");
  t.press("PlayComputer1");
  t.play9(4, 4);
  t.step("answer centre.model");
  t.press("\"Model moves...\"");
  // The 79 free points and the pass share alike: no point beyond the small board counts.
  EXPECT_EQ(t.status(), "Model: (0, 0) 1.2%, (1, 0) 1.2%, (2, 0) 1.2%");
}

// Before the command, a write into a missing folder names the folder and the window and
// command that make it.
TEST_F(ExperimentFolder, AMissingFolderNamesTheCommandThatMakesIt) {
  AtTheBoard t;
  t.step("press tree \"N sqrt 64\"");
  EXPECT_EQ((*t.app().window("tree"))["StatusBar1"].text(),
            "Could not write XXX/PR/DTDTtemp.dat: no folder XXX/PR (board window: File -> "
            "\"New experiment folder...\")");
}

}  // namespace
}  // namespace wb::ui
