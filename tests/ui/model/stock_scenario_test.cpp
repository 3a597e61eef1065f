#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <set>
#include <sstream>

#include "support/script_lines.h"
#include "support/work_dir.h"
#include "ui/model/board/stock_browse_panel.h"
#include "ui/model/board/stock_build_panel.h"
#include "ui/model/runner.h"

namespace wb::ui {
namespace {

using wb::testing::scriptLines;

// A scripted program in the test's working folder.
struct Session {
  std::ostringstream out, err;
  Runner runner{out, err};
  // Runs the steps and returns what they printed (the output of earlier steps dropped).
  std::string run(const std::vector<std::string>& steps) {
    out.str("");
    EXPECT_EQ(runner.run(steps), 0) << err.str();
    return out.str();
  }
  Application& app() { return runner.app(); }
  Control& board(const char* name) { return runner.app().board[name]; }
};

class StockScenario : public WorkDirTest {
 protected:
  void makeStockFolders() { makeDirs({"go_0", "go_0u", "go_1", "go_1u"}); }
  static void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // A folder of standard games: two with a winner, one without, one 9 x 9 game and one
  // file that is no game at all; and a file that is not *.sgf.
  void makeGameFolder() {
    makeDirs({"games"});
    write("games/a.sgf", "(;GM[1]FF[4]SZ[19]RE[B+R];B[pd];W[dd];B[pq];W[dp];B[qk])");
    write("games/b.sgf", "(;GM[1]FF[4]SZ[19]RE[W+3.5];B[dd];W[pp];B[dp])");
    write("games/c.sgf", "(;GM[1]FF[4]SZ[19]RE[0];B[dd];W[pp])");
    write("games/d.sgf", "(;GM[1]FF[4]SZ[9]RE[W+R];B[cc])");
    write("games/e.sgf", "this is not a game");
    write("games/notes.txt", "(;GM[1]SZ[19]RE[B+R];B[aa])");
  }
  // The stock folders and a folder of one game: Black plays the upper right corner; White
  // answers on the left.
  void makeOneGameFolder() {
    makeStockFolders();
    makeDirs({"games"});
    write("games/g.sgf", "(;GM[1]FF[4]SZ[19]RE[B+R];B[qd];W[dp];B[pc])");
  }
  static std::string countIn(const std::string& path) {
    std::vector<uint8_t> b = bytesOf(path);
    if (b.size() != 4) return "size " + std::to_string(b.size());
    return std::to_string(int32_t(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24));
  }
};

// The folder run from the menu: the dialog's folder is read game by game under its own
// timer, the status bar shows the progress and then the summary, the Stop item is
// offered only while the run goes on, and the games become stock games 0 and 1.
TEST_F(StockScenario, FolderRunFromTheMenuWritesTheGamesAndReportsInTheStatusBar) {
  makeStockFolders();
  makeGameFolder();
  Session s;
  EXPECT_FALSE(s.board("StopStockFolder1").enabled());
  EXPECT_EQ(s.run({"answer games", "press board StockFromSGFFolder1", "show board StatusBar1",
                   "show board TimerStockFolder"}),
            "StatusBar1 = Stock from SGF folder: 0 of 5 games, 0 positions written.\n"
            "TimerStockFolder = on 10 ms\n");
  EXPECT_TRUE(s.board("StopStockFolder1").enabled());

  const std::string done = s.run({"settle", "show board TimerStockFolder", "show board StatusBar1",
                                  "data stockFolder", "show board Ntek="});
  EXPECT_NE(done.find("TimerStockFolder = off 10 ms\n"), std::string::npos) << done;
  EXPECT_NE(done.find("2 games written"), std::string::npos) << done;
  EXPECT_NE(done.find("8 positions"), std::string::npos) << done;
  EXPECT_NE(done.find("idle 5 of 5 written 2 unreadable 1 noResult 1 otherSize 1 positions 8\n"),
            std::string::npos)
      << done;
  EXPECT_NE(done.find("Ntek= = 2\n"), std::string::npos) << done;
  EXPECT_FALSE(s.board("StopStockFolder1").enabled());
  // a.sgf (Black won): Black's three moves to go_0, White's two to go_1.
  EXPECT_EQ(countIn("go_0u/000.dat"), "3");
  EXPECT_EQ(countIn("go_1u/000.dat"), "2");
  EXPECT_EQ(bytesOf("go_0/000.dat").size(), 3u * 722);
  // b.sgf (White won) is game 1.
  EXPECT_EQ(countIn("go_0u/001.dat"), "1");
  EXPECT_EQ(countIn("go_1u/001.dat"), "2");
  EXPECT_EQ(namesIn("go_0"), (std::vector<std::string>{"000.dat", "001.dat"}));
}

// Runs that do not start say why in the status bar and leave the timer off; Stop right
// after the start ends the run before any game.
TEST_F(StockScenario, FolderRunRefusalsAndStop) {
  makeGameFolder();
  {
    Session s;  // the stock folders are missing: nothing is created
    const std::string out = s.run({"answer games", "press board StockFromSGFFolder1",
                                   "show board StatusBar1", "show board TimerStockFolder"});
    EXPECT_NE(out.find("Missing stock folders go_0, go_0u, go_1, go_1u; nothing was written."),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("TimerStockFolder = off"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("go_0"));
  }
  makeStockFolders();
  {
    Session s;  // cancelled dialog
    EXPECT_EQ(s.run({"answer cancel", "press board StockFromSGFFolder1", "show board StatusBar1",
                     "show board TimerStockFolder"}),
              "StatusBar1 = \nTimerStockFolder = off 10 ms\n");
  }
  {
    Session s;
    const std::string out =
        s.run({"answer games", "press board StockFromSGFFolder1", "press board StopStockFolder1",
               "show board TimerStockFolder", "show board StatusBar1", "settle"});
    EXPECT_NE(out.find("TimerStockFolder = off"), std::string::npos) << out;
    EXPECT_NE(out.find("stopped after 0 of 5 games"), std::string::npos) << out;
    EXPECT_TRUE(namesIn("go_0").empty());
  }
}

// "R + W": the velmaran game is read into the record list, Timer3 comes on, each tick is
// one stock step shown in the labels, and after the last entry the counts are written
// and Timer3 goes off.
TEST_F(StockScenario, VelmaranGameStepsUnderTimer3ToItsEnd) {
  makeStockFolders();
  makeDirs({"velmaran"});
  write("velmaran/velmaran003.sgf",
        "Comment[W+R] resigned after move 3 Black[pd] White[dd] Blackpq Black[pq]\n");
  Session s;
  const std::string read =
      s.run({"type board Edit4 3", "press board \"R + W\"", "show board RichEdit1",
             "show board Label8", "show board Label13", "show board Timer3"});
  EXPECT_EQ(read,
            "RichEdit1 = 3 lines\nB[pd]\nW[dd]\nB[pq]\n"
            "Label8 = 1\nLabel13 = [W+R]\n"
            "Timer3 = on 200 ms\n");
  // The labels of the step and of the normalisation stay empty until the first step.
  EXPECT_EQ(s.run({"show board Label2", "show board Region:", "show board Label18"}),
            "Label2 = \nRegion: = \nLabel18 = \n");
  EXPECT_EQ(s.run({"tick board Timer3", "show board Label2", "show board Label3",
                   "show board Label4", "show board Region:", "show board Timer3"}),
            "Label2 = -1\nLabel3 = B\nLabel4 = 1\nRegion: = 1\nTimer3 = on 200 ms\n");
  EXPECT_EQ(s.run({"run board Timer3", "show board Timer3", "show board Edit6", "data stockCount0",
                   "data stockCount1"}),
            "Timer3 = off 200 ms\nEdit6 = 2\n1\n2\n");
  EXPECT_EQ(countIn("go_0u/003.dat"), "1");  // White won: White's one move
  EXPECT_EQ(countIn("go_1u/003.dat"), "2");
  // The stock step by hand past the end makes no further record in closed files.
  s.run({"press board \"+ 1 (stock) 39\""});
  EXPECT_EQ(bytesOf("go_1/003.dat").size(), 2u * 722);
}

// "Go(!) 46" from Ntek 78: Timer3 writes game 78, Timer4 starts game 79, and the batch
// ends with Ntek 80 and both timers off; settle drives the whole chain.
TEST_F(StockScenario, BatchChainsTimer3AndTimer4UnderSettle) {
  makeDirs({"BB/002/pp", "BB/002/go_0", "BB/002/go_0u", "BB/002/go_1", "BB/002/go_1u"});
  write("BB/002/pp/78.sgf", "(;GM[1]SZ[19]\n;GM[1]RE[B+R];B[pd];W[dd];B[pq])\n");
  write("BB/002/pp/79.sgf", "(;GM[1]SZ[19]\n;GM[1]RE[W+R];B[pd];W[dd])\n");
  Session s;
  EXPECT_EQ(s.run({"type board Edit11 2", "type board Edit4 78", "press board \"Go(!) 46\"",
                   "show board Timer3", "settle", "show board Timer3", "show board Timer4",
                   "show board Ntek=", "data NumDir"}),
            "Timer3 = on 200 ms\nTimer3 = off 200 ms\nTimer4 = off 10 ms\nNtek= = 80\n2\n");
  EXPECT_EQ(countIn("BB/002/go_0u/78.dat"), "2");
  EXPECT_EQ(countIn("BB/002/go_1u/78.dat"), "1");
  EXPECT_EQ(countIn("BB/002/go_0u/79.dat"), "1");
  EXPECT_EQ(countIn("BB/002/go_1u/79.dat"), "1");
  // A result that names nobody: the Warning box, and no entries.
  write("BB/002/pp/80.sgf", "(;GM[1]RE[0];B[pd])\n");
  const std::string draw = s.run({"press board \"Read to Ric pp (Ntek\"", "show board N(tot)="});
  EXPECT_EQ(draw, "message: Warning: You are in MAP mode! Unchek 'Anime->Map Mode'\nN(tot)= = 1\n");
}

// "Stop batch (Go(!) 46)" during the first of three games: that game is written whole
// and its files closed, no further game starts, and the status bar says how far the
// batch came (games 77 to 79 make three).
TEST_F(StockScenario, StoppedBatchEndsWithTheGameBeingWritten) {
  makeDirs({"BB/002/pp", "BB/002/go_0", "BB/002/go_0u", "BB/002/go_1", "BB/002/go_1u"});
  for (const char* n : {"77", "78", "79"})
    write(std::string("BB/002/pp/") + n + ".sgf",
          "(;GM[1]SZ[19]\n;GM[1]RE[B+R];B[pd];W[dd];B[pq])\n");
  Session s;
  EXPECT_EQ(s.run({"type board Edit11 2", "type board Edit4 77", "press board \"Go(!) 46\"",
                   "tick board Timer3", "press board StopBatch1", "show board StatusBar1",
                   "show board Timer3", "show board Timer4", "settle", "show board Ntek="}),
            "StatusBar1 = Go(!) 46: stopped after 1 of 3 games\nTimer3 = off 200 ms\n"
            "Timer4 = off 10 ms\nNtek= = 77\n");
  EXPECT_EQ(countIn("BB/002/go_0u/77.dat"), "2");
  EXPECT_EQ(countIn("BB/002/go_1u/77.dat"), "1");
  EXPECT_FALSE(std::filesystem::exists("BB/002/go_0u/78.dat"));
}

// The proposal road on a stock made from one's own games: without a prepared position
// "Pok +F2 43" says why; "Prepare proposal" takes the record on the board, and the
// proposal then runs on it.
TEST_F(StockScenario, TheProposalIsPreparedFromTheStockRecordOnTheBoard) {
  makeOneGameFolder();
  Session s;
  s.run({"answer games", "press board StockFromSGFFolder1", "settle"});
  const StockState& st = s.app().wb.stock;
  s.run({"type board Edit4 0", "type board Edit5 1", "press board \"Sh Ntek iSek 0\""});
  s.run({"press board \"Pok +F2 43\""});
  EXPECT_EQ(s.app().board["StatusBar1"].text(), kNoProposalPositionText);
  s.run({"press board \"Prepare proposal\""});
  EXPECT_GT(st.candidateCount, 0);
  EXPECT_EQ(s.app().board["StatusBar1"].text(),
            "Proposal position taken from the board: " + std::to_string(st.candidateCount) +
                " candidate points; \"Pok +F2 43\" scores them");
  s.run({"press board \"Pok +F2 43\""});
  EXPECT_NE(s.app().board["StatusBar1"].text(), kNoProposalPositionText);
}

// Browsing a stock written by the folder run: the two streams put different positions
// on the board with the mover as Black, "Rdr qq 40" and "Pok qq (Pok_19_2)" paint
// stockBoard, and "-1 24" maps the test point back through the normalisation.
TEST_F(StockScenario, BrowsingShowsTheStoredPositionsOnTheBoard) {
  makeOneGameFolder();
  Session s;
  s.run({"answer games", "press board StockFromSGFFolder1", "settle"});
  const Board& b = s.app().wb.board;
  const StockState& st = s.app().wb.stock;

  // Stream 0 (the winner, Black), record 1: after B[pc]. The fullest corner half is the
  // upper right one, reflected onto the upper left: (16,3) -> (2,3) and (15,2) -> (3,2).
  s.run({"type board Edit4 0", "type board Edit5 1", "press board \"Sh Ntek iSek 0\""});
  EXPECT_EQ(b.p[2][3], BLACK);
  EXPECT_EQ(b.p[3][2], BLACK);
  EXPECT_EQ(b.p[18 - 3][15], WHITE);  // W[dp] (3,15) reflected to (15,15)
  // Stream 1 (White's one move) differs, with White's stone shown as Black.
  s.run({"press board \"Sh Ntek iSek 1\""});
  int black = 0, white = 0;
  for (auto& col : b.p)
    for (uint8_t v : col) black += v == BLACK, white += v == WHITE;
  EXPECT_EQ(black, 1);
  EXPECT_EQ(white, 1);
  // The status bar names the game, the record and the stream shown, and says when iSek
  // lay past the end of the file.
  const struct {
    const char* iSek;
    const char* button;
    const char* status;
  } named[] = {
      {"1", "Sh Ntek iSek 0", "Stock game 0, record 1 of 0..1 in go_0/000.dat (the winner moved)"},
      {"0", "Sh Ntek iSek 1", "Stock game 0, record 0 of 0..0 in go_1/000.dat (the loser moved)"},
      {"5000", "Sh Ntek iSek 0",
       "Stock game 0, record 1 of 0..1 in go_0/000.dat (the winner moved); iSek 5000 is past "
       "the end, the last record shown"},
  };
  for (const auto& n : named) {
    s.run({std::string("type board Edit5 ") + n.iSek,
           std::string("press board \"") + n.button + "\""});
    EXPECT_EQ(s.app().board["StatusBar1"].text(), n.status) << n.iSek << " " << n.button;
  }
  s.run({"type board Edit5 1", "press board \"Sh Ntek iSek 1\""});

  // stockBoard is the last record made (after B[pc]); painted in the Normal view.
  const RasterCanvas& c = *s.app().board.canvas();
  s.run({"press board NotpaintMT1", "choose board View 0", "press board \"N0New1\"",
         "press board \"Rdr qq 40\""});
  EXPECT_EQ(st.stockBoard[2][3], BLACK);
  EXPECT_EQ(c.pixel(22 * 2 + 11, 22 * 3 + 11), colors::black);
  EXPECT_EQ(c.pixel(22 * 8 + 17, 22 * 9 + 14), kBoardBackground);
  s.run({"press board \"Pok qq (Pok_19_2)\""});
  EXPECT_EQ(c.pixel(22 * 8 + 17, 22 * 9 + 14), colors::yellow);
  EXPECT_EQ(c.pixel(22 * 2 + 11, 22 * 3 + 11), colors::black);

  // The normalisation flipped the first index only: (2, 3) maps back to (16, 3).
  EXPECT_EQ(
      s.run({"data normalisation", "type board Edit7 2", "type board Edit8 3",
             "press board \"-1 24\"", "show board Edit7", "show board Edit8", "data testPoint"}),
      "region 1 flipFirst 1 flipSecond 0 swapAxes 0\nEdit7 = 16\nEdit8 = 3\n16 3\n");
  EXPECT_EQ(b.p[16][3], BLACK);
  EXPECT_EQ(b.p[2][3], EMPTY);
}

// The fields take atol numbers and keep what was typed; "pok7" shows the four numbers;
// "op mqq (26)" counts the empty interior points of stockBoard.
TEST_F(StockScenario, FieldsAndCandidateCount) {
  Session s;
  const std::vector<std::pair<std::string, std::string>> typed = {
      {"Edit4", "007"}, {"Edit5", "-3x"}, {"Edit11", "abc"}, {"Edit9", "65536"}};
  for (const auto& [field, text] : typed) s.run({"type board " + field + " " + text});
  EXPECT_EQ(s.run({"data Ntek", "data iSek", "data NumDir", "show board Edit4"}),
            "7\n-3\n0\nEdit4 = 007\n");
  s.run({"type board Edit7 5", "type board Edit10 -2", "press board pok7"});
  EXPECT_EQ(s.board("Edit7").text(), "5");
  EXPECT_EQ(s.board("Edit9").text(), "65536");
  EXPECT_EQ(s.board("Edit10").text(), "-2");
  // What was typed stays until "pok7" shows the numbers it was read as.
  s.run({"type board Edit7 3", "type board Edit8 x", "type board Edit9 \"  -12abc\"",
         "type board Edit10 7"});
  EXPECT_EQ(s.board("Edit8").text(), "x");
  EXPECT_EQ(s.board("Edit9").text(), "  -12abc");
  s.run({"press board pok7"});
  EXPECT_EQ((std::array<std::string, 4>{s.board("Edit7").text(), s.board("Edit8").text(),
                                        s.board("Edit9").text(), s.board("Edit10").text()}),
            (std::array<std::string, 4>{"3", "0", "-12", "7"}));
  // "-1 24" shows the mapped point in the first two fields (no flips: the same point).
  s.run({"type board Edit7 04", "type board Edit8 5x", "press board \"-1 24\""});
  EXPECT_EQ(s.board("Edit7").text(), "4");
  EXPECT_EQ(s.board("Edit8").text(), "5");
  EXPECT_EQ(s.run({"press board \"op mqq (26)\"", "show board Candidates:"}),
            "Candidates: = 289\n");
}

// Items offered in "MT WORK" as well as elsewhere run the same command: the check marks
// of both "Not paint" items follow it, "=0 New" clears the board, "Show Form" opens the
// bit-table window; "POK 1,2,3" keeps its own check mark.
TEST_F(StockScenario, SharedMenuItemsRunTheirOneCommand) {
  Session s;
  s.run({"click board 231 231", "press board NotpaintMT1"});
  EXPECT_FALSE(s.app().board.view().notPaint);
  EXPECT_FALSE(s.board("Notpaint1").checked());
  EXPECT_FALSE(s.board("NotpaintMT1").checked());
  s.run({"press board Notpaint1"});
  EXPECT_TRUE(s.board("NotpaintMT1").checked());
  EXPECT_EQ(s.app().wb.board.p[10][10], BLACK);
  s.run({"press board N0NewMT1"});
  EXPECT_EQ(s.app().wb.board.p[10][10], EMPTY);
  s.run({"press board POK1231"});
  EXPECT_FALSE(s.board("POK1231").checked());
  EXPECT_FALSE(s.app().table.shown());
  s.run({"press board \"Show Form\""});
  EXPECT_TRUE(s.app().table.shown());
  const std::vector<std::string>& note = s.board("RichEdit2").lines();
  EXPECT_EQ(note, kBoardNoteLines);
  ASSERT_EQ(note.size(), 6u);
  EXPECT_EQ(note[2], "Sh Ntek iSek 0 => Pokazivaet ");
  EXPECT_EQ(note[5], "iSek hoc iz partii Ntek 1 iz Stoka");
}

// The stock panels sit inside the window, inside their groups, and on no other control.
TEST(StockLayout, StockControlsOverlapNothing) {
  std::ostringstream out, err;
  Runner runner(out, err);
  Window& w = runner.app().board;
  std::vector<ControlSpec> mine;
  StockBuildPanel::layout(mine);
  StockBrowsePanel::layout(mine);
  std::set<std::string> names;
  for (const ControlSpec& spec : mine) names.insert(spec.name);
  auto placed = [](const ControlSpec& spec) {
    return spec.visible && spec.geo.w > 0 && spec.kind != ControlKind::Timer &&
           spec.kind != ControlKind::Menu && spec.kind != ControlKind::MenuItem;
  };
  auto overlap = [](const Geometry& a, const Geometry& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  for (const ControlSpec& spec : mine) {
    if (!placed(spec)) continue;
    const Geometry& g = spec.geo;
    if (spec.parent.empty()) {
      EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.w <= w.clientWidth() &&
                  g.y + g.h <= w.clientHeight())
          << spec.name;
    } else {
      const Geometry& p = w[spec.parent].spec().geo;
      EXPECT_TRUE(g.x >= 0 && g.y >= 16 && g.x + g.w <= p.w && g.y + g.h <= p.h) << spec.name;
    }
    for (const auto& other : w.controls()) {
      const ControlSpec& o = other->spec();
      if (o.name == spec.name || !placed(o) || o.parent != spec.parent) continue;
      EXPECT_FALSE(overlap(g, o.geo)) << spec.name << " overlaps " << o.name;
    }
  }
}

// The shipped example builds a stock from the three example games and browses it.
TEST_F(StockScenario, ExampleScriptBuildsAndBrowsesAStock) {
  makeStockFolders();
  std::filesystem::copy(WORKBENCH_SOURCE_DIR "/examples/games", "games");
  std::vector<std::string> steps = scriptLines(WORKBENCH_SOURCE_DIR "/examples/stock.steps");
  ASSERT_FALSE(steps.empty());
  std::ostringstream out, err;
  Runner runner(out, err);
  ASSERT_EQ(runner.run(steps), 0) << err.str();
  const std::string printed = out.str();
  EXPECT_NE(printed.find("3 games written"), std::string::npos) << printed;
  EXPECT_TRUE(std::filesystem::exists("stock.png"));
  EXPECT_EQ(runner.app().wb.stockWriting.folder.written, 3);
  std::string why;
  EXPECT_TRUE(runner.app().wb.board.checkConsistency(&why)) << why;
}

}  // namespace
}  // namespace wb::ui
