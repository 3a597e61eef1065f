/*
 * Board-window commands run here against a real board, influence field, game record and pixel
 * canvas, and the outcome is read back from those same objects. The fixture wires one command
 * object to them, so a test can set points or view fields directly, issue a command, and then
 * check pixels, texts, record entries or the board. A window starts with both the 19 x 19 and the
 * 9 x 9 mode on, and the two share one array of points, so a single mouse event can act twice
 * until a size command leaves one mode. Painting also starts switched off, so tests that look at
 * the drawn board must turn it on first. The last test builds its own objects because it needs
 * kernels that give a nonzero field.
 */
#include "board/board_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board_test_util.h"
#include "field/kernels.h"
#include "support/each_command.h"
namespace wb {
namespace {

using testing::diagram;
using testing::expectConsistent;
using testing::samePoints;
using testing::setPosition;

// Large-board cells are 22 pixels wide and start at pixel 0, so the centre of column 4 is 22 * 4 +
// 11 = 99, and 99 / 22 gives 4 again.
int centre19(int i) { return 22 * i + 11; }
// Small-board cells are 42 pixels wide over the same origin. centre9(2) = 105 is therefore column
// 2 here but column 4 (105 / 22) on the large board.
int centre9(int i) { return 42 * i + 21; }

// Holds one window's whole state. Nothing is painted and both size modes are on until a test calls
// showBoard, only19 or only9.
class BoardWindow : public ::testing::Test {
 protected:
  // A ko point of (-1, -1) can equal no point on the board, so no move starts out forbidden by ko.
  // The "-1" texts let a test tell "counts never computed" from a computed "0".
  void SetUp() override {
    board.myKoPoint = board.yourKoPoint = {-1, -1};
    view.record = false;                               // no frame files from these tests
    view.blackCountText = view.whiteCountText = "-1";  // "-1": no counts shown yet
  }
  // The 9 x 9 command is the one that leaves only the large board: from the opening state it
  // switches the small mode off. Call this once from that state; with the large mode already
  // alone, the same command swaps to the small one.
  void only19() { cmds->toggleBoard9(); }
  // Mirror image of only19: from the opening state the 19 x 19 command switches the large mode
  // off. With only the small mode on it would swap back to the large one.
  void only9() { cmds->toggleBoard19(); }
  // Painting needs both steps: "not paint" starts true and must be cleared, and the view starts at
  // -1 and must become 0. The first is a toggle, so a second call would switch painting off again.
  void showBoard() {
    cmds->toggleNotPaint();
    cmds->chooseView(0);
  }
  // The pixel goes to each board whose mode is on. Checking consistency here covers the left
  // clicks of the tests that use this helper, without each repeating it.
  void click(int x, int y) {
    cmds->mouseDown(MouseButton::Left, x, y);
    expectConsistent(board);
  }
  // Pixels that differ from `before`, each as (x, y).
  std::vector<std::pair<int, int>> changedPixels(const std::vector<Color>& before) const {
    // Indexes row by row, so `before` must be a copy taken from this same canvas; a shorter vector
    // would be read past its end.
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < canvas.height(); y++)
      for (int x = 0; x < canvas.width(); x++)
        if (canvas.pixels()[y * canvas.width() + x] != before[y * canvas.width() + x])
          out.push_back({x, y});
    return out;
  }
  // True when every changed pixel lies in the cell of radius r around (a, b).
  bool changesOnlyInCell(const std::vector<Color>& before, int a, int b, int r) const {
    auto changed = changedPixels(before);
    // No change at all counts as failure; otherwise an outline that was never drawn would pass.
    if (changed.empty()) return false;
    // The cell is half open on both axes. For r = 11 and a = 2 it covers x from 44 to 65, so a
    // ring spilling onto pixel 66 is caught.
    for (auto [x, y] : changed)
      if (x < 2 * r * a || x >= 2 * r * (a + 1) || y < 2 * r * b || y >= 2 * r * (b + 1))
        return false;
    return true;
  }

  // Declaration order matters from here on: `commands` is built from the five objects above it and
  // `cmds` from `commands`, and members are constructed in the order they are declared.
  Board board;
  InfluenceField field;
  RasterCanvas canvas{520, 460};
  GameRecord record;
  BoardWindowView view;
  BoardCommands commands{board, record, field, canvas, view};
  testing::EachCommand<BoardCommands> cmds{commands, [this] { commands.finishCommand(); }};
};

TEST_F(BoardWindow, OpensWithBothSizeModesAndNothingSelected) {
  const BoardWindowView& s = view;
  EXPECT_TRUE(s.board19x19);
  EXPECT_TRUE(s.board9x9);
  EXPECT_EQ(s.view, -1);
  EXPECT_TRUE(s.notPaint);
  EXPECT_TRUE(s.mouseDeleting);
  EXPECT_TRUE(s.isQMworks);
  // (100, 100) lies outside both boards, so it stands for "no point under the mouse".
  EXPECT_EQ(s.hover, (BoardPoint{100, 100}));
  EXPECT_EQ(s.highlightPoints[0], (BoardPoint{2, 3}));
  EXPECT_EQ(s.highlightPoints[1], (BoardPoint{3, 4}));
  EXPECT_EQ(s.highlightPoints[2], (BoardPoint{4, 5}));
  // Checked on a new view because SetUp has already turned `record` off in the fixture's own.
  EXPECT_TRUE(BoardWindowView{}.record);
  EXPECT_EQ(s.frameCount, 0);
}

TEST_F(BoardWindow, RedrawWithNotPaintDrawsOnlyTheTurnIndicator) {
  board.p[3][3] = BLACK;
  cmds->redraw();
  EXPECT_EQ(canvas.pixel(centre19(3), centre19(3)), colors::windowFace);
  // Pixel (473, 19) belongs to the turn indicator. The large board ends at x = 19 * 22 - 1 = 417,
  // so board drawing does not reach it.
  EXPECT_EQ(canvas.pixel(473, 19), colors::black);
  EXPECT_EQ(canvas.pixel(460, 6), kBoardBackground);
  EXPECT_EQ(view.blackCountText, "-1") << "no field counts without the board";
  cmds->pass();
  EXPECT_EQ(canvas.pixel(473, 19), colors::white);
  EXPECT_EQ(canvas.pixel(centre19(3), centre19(3)), colors::windowFace);
}

// Each probe reads one pixel relative to a cell centre, so a failure names the part of the drawing
// that moved. The stones are written straight into the points, with no move played.
TEST_F(BoardWindow, NormalViewDrawsStonesGridStarPointsAndHighlights) {
  board.p[3][5] = BLACK;
  board.p[10][2] = WHITE;
  board.p[12][12] = EXCLUDED;
  showBoard();
  struct Probe {
    const char* what;
    int x, y;
    Color expected;
  };
  auto cx = centre19;
  const Probe probes[] = {
      {"black stone centre", cx(3), cx(5), colors::black},
      {"black stone body", cx(3) + 6, cx(5) + 6, colors::black},
      {"white stone centre", cx(10), cx(2), colors::white},
      {"white stone outline", cx(10) - 10, cx(2), colors::black},
      {"beside a stone", cx(10) + 11, cx(2) + 8, kBoardBackground},
      {"code 3 drawn black", cx(12), cx(12), colors::black},
      {"grid crossing", cx(5), cx(7), colors::black},
      {"grid line right", cx(5) + 6, cx(7), colors::black},
      {"between lines", cx(5) + 5, cx(7) + 5, kBoardBackground},
      {"left edge: no line to the left", cx(0) - 5, cx(7), kBoardBackground},
      {"left edge: line to the right", cx(0) + 5, cx(7), colors::black},
      {"top edge: no line above", cx(6), cx(0) - 5, kBoardBackground},
      {"bottom right corner: no line below", cx(18), cx(18) + 5, kBoardBackground},
      {"star point", cx(9) + 3, cx(9) + 3, colors::black},
      {"beside the star point", cx(9) + 6, cx(9) + 6, kBoardBackground},
      {"first highlight", cx(2) + 6, cx(3) + 6, colors::red},
      {"second highlight", cx(3) + 6, cx(4) + 6, colors::green},
      {"third highlight", cx(4) + 6, cx(5) + 6, colors::blue},
  };
  for (const Probe& p : probes) EXPECT_EQ(canvas.pixel(p.x, p.y), p.expected) << p.what;
  // Both size modes set: the 9 x 9 pass of the field counts comes last.
  EXPECT_EQ(view.blackCountText, "0");
  // The kernels were never set, so the field is zero, and a zero point counts for White. That
  // gives 9 * 9 = 81 even though a black stone stands at (3, 5) inside the corner.
  EXPECT_EQ(view.whiteCountText, "81");

  cmds->toggleHighlights();
  cmds->redraw();
  EXPECT_EQ(canvas.pixel(cx(2) + 6, cx(3) + 6), kBoardBackground);
  EXPECT_EQ(canvas.pixel(cx(4) + 6, cx(5) + 6), kBoardBackground);
  EXPECT_EQ(canvas.pixel(cx(3), cx(5)), colors::black) << "stones stay";
}

TEST_F(BoardWindow, OnlyTheNormalViewInLargeModeDrawsTheBoard) {
  board.p[6][6] = BLACK;
  cmds->toggleNotPaint();
  // Painting is already enabled here, so the view number alone keeps the stone off the canvas.
  for (int v : {-1, 3, 4}) {
    cmds->chooseView(v);
    EXPECT_EQ(canvas.pixel(centre19(6), centre19(6)), colors::windowFace) << "view " << v;
  }
  // The field views paint squares instead of stones: "G pole" shows a black stone red,
  // "G pole +" shows the zero field green everywhere.
  cmds->chooseView(1);
  EXPECT_EQ(canvas.pixel(centre19(6), centre19(6)), colors::red);
  EXPECT_EQ(canvas.pixel(centre19(7), centre19(6)), rgb(127, 127, 127));
  cmds->chooseView(2);
  EXPECT_EQ(canvas.pixel(centre19(6), centre19(6)), colors::green);
  // Wipes the squares the field view left; without this the pixel under the stone would still be
  // green and could not show whether the 9 x 9 mode draws there.
  canvas.clear(colors::windowFace);
  only9();
  cmds->chooseView(0);
  EXPECT_EQ(canvas.pixel(centre19(6), centre19(6)), colors::windowFace) << "9 x 9 mode";
  EXPECT_EQ(canvas.pixel(473, 19), colors::black) << "the turn indicator is always drawn";
  cmds->toggleBoard9();  // back to 19 x 19 only
  EXPECT_EQ(canvas.pixel(centre19(6), centre19(6)), colors::black);
  // Again a zero field, now counted over 19 * 19 = 361 points.
  EXPECT_EQ(view.whiteCountText, "361");
}

TEST_F(BoardWindow, SizeCommandsLeaveOneModeAndShowTheLettersOnlyForTheLargeBoard) {
  struct Step {
    bool nineCommand;
    bool mode19, mode9;
  };
  // The steps run on one window, each starting from the modes the previous one left. The first
  // turns the large mode off from the state with both on; after that either command swaps the two
  // modes, so the column letters and side picture follow the large mode.
  const Step steps[] = {{false, false, true}, {false, true, false}, {true, false, true},
                        {true, true, false},  {true, false, true},  {false, true, false}};
  int n = 0;
  for (const Step& s : steps) {
    if (s.nineCommand)
      cmds->toggleBoard9();
    else
      cmds->toggleBoard19();
    EXPECT_EQ(view.board19x19, s.mode19) << "step " << n;
    EXPECT_EQ(view.board9x9, s.mode9) << "step " << n;
    EXPECT_EQ(view.columnLetters, s.mode19) << "step " << n;
    EXPECT_EQ(view.sidePicture, s.mode19) << "step " << n;
    n++;
  }
  // From the start, the 9 x 9 command alone clears the small mode.
  BoardWindowView freshView;
  // A second window is needed because the fixture's has already left the state with both modes on,
  // and no command in the steps brings it back.
  BoardCommands other(board, record, field, canvas, freshView);
  other.toggleBoard9();
  EXPECT_TRUE(freshView.board19x19);
  EXPECT_FALSE(freshView.board9x9);
}

TEST_F(BoardWindow, LargeBoardCommandErasesTheBoardArea) {
  canvas.clear(colors::black);
  cmds->toggleBoard19();
  EXPECT_EQ(canvas.pixel(0, 0), colors::windowFace);
  // The canvas is 460 pixels high, so the row probed is 459; the bound keeps the read inside the
  // canvas if the height changes.
  EXPECT_EQ(canvas.pixel(499, 499 < canvas.height() ? 499 : canvas.height() - 1),
            colors::windowFace);
  // x = 505 lies to the right of the erased area, so the black fill must survive there.
  EXPECT_EQ(canvas.pixel(505, 10), colors::black);
}

TEST_F(BoardWindow, OneClickIsHandledOnTheLargeBoardThenOnTheSmallOne) {
  struct Stone {
    int a, b;
    uint8_t code;
  };
  struct Case {
    const char* what;
    bool mouseDeleting;
    int x, y;
    std::vector<Stone> before, after;
    int blackToMove, entryIndex;
    std::vector<std::string> entries;
    BoardPoint lastPoint9;
  };
  // Dividing the pixel by each cell size gives the two points. Pixel 50 is 50 / 22 = 2 on the
  // large board and 50 / 42 = 1 on the small one: Black plays (2, 2), the turn passes, and White
  // gets (1, 1) from the same click. Entries spell column then row from 'a', so (18, 1) is "sb". A
  // removal raises entryIndex but adds no entry, hence index 1 beside a single line in the
  // deleting cases.
  const std::vector<Case> cases = {
      {"placing: black on the large board, then white on the small one",
       false,
       50,
       50,
       {},
       {{2, 2, BLACK}, {1, 1, WHITE}},
       1,
       1,
       {"B[cc]", "W[bb]"},
       {1, 1}},
      {"placing: the small-board point is the new stone's",
       false,
       10,
       10,
       {},
       {{0, 0, BLACK}},
       0,
       0,
       {"B[aa]"},
       {0, 0}},
      {"placing: off the small board",
       false,
       400,
       30,
       {},
       {{18, 1, BLACK}},
       0,
       0,
       {"B[sb]"},
       {3, 3}},
      {"deleting: the new stone is removed again", true, 10, 10, {}, {}, 0, 1, {"B[aa]"}, {0, 0}},
      {"deleting: another stone is removed",
       true,
       50,
       50,
       {{1, 1, WHITE}},
       {{2, 2, BLACK}},
       0,
       1,
       {"B[cc]"},
       {1, 1}},
  };
  for (const Case& c : cases) {
    // Assigning into the existing objects resets the game while `commands` goes on working with
    // them. The view is not reset, so sidePictureShows adds up over the five cases.
    board = Board{};
    board.myKoPoint = board.yourKoPoint = {-1, -1};
    // A marker unlike the result of the other cases. Pixel 400 gives 400 / 42 = 9, off the small
    // board, and only then must (3, 3) survive.
    board.lastPoint9 = {3, 3};
    for (const Stone& s : c.before) board.p[s.a][s.b] = s.code;
    view.mouseDeleting = c.mouseDeleting;
    record = GameRecord{};
    click(c.x, c.y);
    Board expected;
    for (const Stone& s : c.after) expected.p[s.a][s.b] = s.code;
    EXPECT_TRUE(samePoints(board.p, expected.p)) << c.what << diagram(board, 19);
    EXPECT_EQ(board.blackToMove, c.blackToMove) << c.what;
    EXPECT_EQ(record.entryIndex, c.entryIndex) << c.what;
    EXPECT_EQ(record.lines, c.entries) << c.what;
    EXPECT_EQ(board.lastPoint9, c.lastPoint9) << c.what;
  }
  EXPECT_EQ(view.sidePictureShows, 5) << "one refresh per large-board click";
}

TEST_F(BoardWindow, MouseDeletingCountsRemovalsAndTakesTheTurnsKernelOut) {
  only9();
  // Each kernel value links a point only to itself, so removing one stone changes the field at
  // that point and nowhere else.
  field.setKernelValue(InfluenceField::Kernel::K9, 1, 1, 1, 1, 1.0);
  field.setKernelValue(InfluenceField::Kernel::K9, 2, 2, 2, 2, 1.0);
  board.p[1][1] = WHITE;
  board.p[2][2] = BLACK;
  record.entryIndex = 5;
  click(centre9(1), centre9(1));
  click(centre9(2), centre9(2));
  EXPECT_EQ(board.p[1][1], EMPTY);
  EXPECT_EQ(board.p[2][2], EMPTY);
  EXPECT_EQ(record.entryIndex, 7);
  EXPECT_EQ(board.blackToMove, 1) << "the turn does not change";
  // Black to move: subtracted for the white stone too.
  EXPECT_EQ(field.field[1][1], -1.0);
  // The stones were set directly and never added to the field, so taking a kernel out of zero
  // leaves -1.
  EXPECT_EQ(field.field[2][2], -1.0);
  click(centre9(4), centre9(3));  // empty point: only remembered
  EXPECT_EQ(board.lastPoint9, (BoardPoint{4, 3}));
  EXPECT_EQ(record.entryIndex, 7);
  click(390, 100);  // off the small board
  EXPECT_EQ(board.lastPoint9, (BoardPoint{4, 3}));
  EXPECT_TRUE(record.lines.empty());
}

TEST_F(BoardWindow, SmallBoardIgnoresTheMouseInTheSecondThreeDimensionalView) {
  only9();
  view.mouseDeleting = false;
  cmds->chooseView(4);
  // Taken after the view is chosen, so that only what the mouse does can make a difference.
  std::vector<Color> before = canvas.pixels();
  cmds->mouseMove(centre9(2), centre9(2));
  click(centre9(2), centre9(2));
  EXPECT_EQ(board.p[2][2], EMPTY);
  EXPECT_EQ(canvas.pixels(), before);
  cmds->chooseView(3);
  click(centre9(2), centre9(2));
  EXPECT_EQ(board.p[2][2], BLACK);
}

TEST_F(BoardWindow, RightClickRemovesAStoneWithoutChangingTheTurnAndChartsTheField) {
  only19();
  board.p[4][6] = BLACK;
  board.blackToMove = 0;
  record.entryIndex = 3;
  // Gives each point a value that spells its own coordinates: 406 can only be column 4, row 6.
  // Swapped indices or a wrong row in a chart then show up at once.
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++) field.field[a][b] = 100 * a + b;
  int y = centre19(6);
  cmds->mouseDown(MouseButton::Right, centre19(4), y);
  EXPECT_EQ(board.p[4][6], EMPTY);
  EXPECT_EQ(board.blackToMove, 0);
  EXPECT_EQ(record.entryIndex, 3);
  EXPECT_TRUE(record.lines.empty());
  ASSERT_EQ(view.rowChart.values.size(), 19u);
  ASSERT_EQ(view.columnChart.values.size(), 19u);
  for (int k = 0; k < 19; k++) {
    EXPECT_EQ(view.rowChart.values[k], 100 * k + 6) << "row chart: field[k][row]";
    EXPECT_EQ(view.columnChart.values[k], 400 + k) << "column chart: field[column][k]";
    EXPECT_EQ(view.rowChart.colors[k], colors::green);
  }
  EXPECT_EQ(canvas.pixel(0, y), colors::green);
  EXPECT_EQ(canvas.pixel(397, y), colors::green);
  // The line runs from x = 0 to 397 and stops short of the board's right edge at 417.
  EXPECT_NE(canvas.pixel(398, y), colors::green);

  // Off the board: only the line.
  view.rowChart.clear();
  // 430 / 22 = 19 is one column past the last, so no bars are added, yet the line is still drawn
  // at the clicked height.
  cmds->mouseDown(MouseButton::Right, 430, 100);
  EXPECT_TRUE(view.rowChart.values.empty());
  EXPECT_EQ(canvas.pixel(200, 100), colors::green);
}

TEST_F(BoardWindow, RightClicksOnTheSmallBoardAddUpInTheColumnChart) {
  board.p[1][1] = BLACK;
  // Both modes: the large board fills 19 bars each, the small one clears only the row chart.
  cmds->mouseDown(MouseButton::Right, centre9(1) + 2, centre9(1));
  EXPECT_EQ(view.rowChart.values.size(), 9u);
  // The column chart keeps what it has: 19 bars from the large board plus 9 from the small one.
  // The row chart is emptied in between and ends with 9.
  EXPECT_EQ(view.columnChart.values.size(), 28u);
  only9();
  board.p[1][1] = BLACK;
  view.columnChart.clear();
  cmds->mouseDown(MouseButton::Right, centre9(1), centre9(1));
  cmds->mouseDown(MouseButton::Right, centre9(1), centre9(1));
  EXPECT_EQ(view.rowChart.values.size(), 9u);
  // Two clicks add 9 bars each, because nothing clears the column chart between them.
  EXPECT_EQ(view.columnChart.values.size(), 18u);
  EXPECT_EQ(board.p[1][1], BLACK) << "the small board removes no stone";
}

// A pixel left of or above the board lies on no point: division toward zero must not
// bring it onto column or row 0, with either button, on either board.
TEST_F(BoardWindow, ClicksAtNegativePixelsTouchNoPoint) {
  board.p[0][0] = BLACK;
  // Integer division drops the fraction, so -10 / 22 and -41 / 42 are both 0 and would land on the
  // stone at (0, 0). The value -41 matters for the small board alone, since -41 / 22 is already
  // -1.
  const std::pair<int, int> pixels[] = {{-10, -10}, {-1, 5}, {5, -1}, {-41, 10}};
  // The first pass runs with both modes on, the second with the small board alone.
  for (bool small : {false, true}) {
    if (small) only9();
    for (const auto& [x, y] : pixels) {
      cmds->mouseDown(MouseButton::Left, x, y);
      cmds->mouseDown(MouseButton::Right, x, y);
      EXPECT_EQ(board.p[0][0], BLACK) << x << ", " << y;
      EXPECT_EQ(board.p[0][1], EMPTY) << x << ", " << y;
      EXPECT_EQ(board.p[1][0], EMPTY) << x << ", " << y;
      EXPECT_EQ(record.lines.size(), 0u) << x << ", " << y;
      EXPECT_TRUE(view.rowChart.values.empty()) << "no point's bars";
    }
  }
}

TEST_F(BoardWindow, HoverOutlineMovesOnlyOntoPlayablePointsAndLeavesNoTrace) {
  only19();
  // (4,4) is suicide for Black; (0,0) has no liberty but captures the stone at (1,0).
  setPosition(board, R"(
    . O X . . .
    O X . . . .
    . . . . . .
    . . . . O .
    . . . O . O
    . . . . O .
  )");
  showBoard();
  // Hovering tries the move on the board to learn whether it is playable, so a copy is kept to
  // prove that captured stones come back.
  Board position = board;
  std::vector<Color> base = canvas.pixels();

  cmds->mouseMove(centre19(2), centre19(2));
  EXPECT_TRUE(changesOnlyInCell(base, 2, 2, 11));
  std::vector<Color> atA = canvas.pixels();

  cmds->mouseMove(centre19(4), centre19(4));
  EXPECT_EQ(canvas.pixels(), base) << "no outline on the forbidden point, none left behind";
  EXPECT_EQ(view.hover, (BoardPoint{4, 4}));
  // A different pixel of the same cell, (58, 53), still divides to (2, 2). The outline must return
  // exactly as it was, whatever lay between.
  cmds->mouseMove(centre19(2) + 3, centre19(2) - 2);
  EXPECT_EQ(canvas.pixels(), atA);

  cmds->mouseMove(centre19(0), centre19(0));
  EXPECT_TRUE(changesOnlyInCell(base, 0, 0, 11)) << "the outline moved to the capturing point";
  EXPECT_TRUE(samePoints(board.p, position.p)) << "trying the capture left the board as it was";
  EXPECT_EQ(board.myColor, BLACK);

  cmds->mouseMove(430, 30);
  EXPECT_EQ(canvas.pixels(), base) << "leaving the board erases the outline";
  // The hovered cell is stored even when it is off the board: 430 / 22 = 19.
  EXPECT_EQ(view.hover, (BoardPoint{19, 1}));
}

// Whatever the mouse did before, moves, clicks and redraws included, the canvas ends as a
// fresh window's canvas showing the same board after only the last mouse move: one
// outline per board mode at most, none on an occupied or forbidden point.
TEST_F(BoardWindow, HoverOutlineAfterAnyPathIsThatOfTheLastMoveAlone) {
  struct Case {
    const char* name;
    bool drawn;          // the board is painted (Normal view, "Not paint" cleared)
    bool mouseDeleting;  // 9 x 9 left clicks remove stones
  } cases[] = {{"painted board", true, false},
               {"nothing painted: only the inverting rings", false, false},
               {"painted, small-board clicks delete", true, true}};
  for (const Case& c : cases) {
    // Each seed replays a fixed sequence, so the seed in the failure trace is enough to reproduce
    // it.
    for (uint32_t seed = 1; seed <= 12; seed++) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      Board b;
      b.myKoPoint = b.yourKoPoint = {-1, -1};
      setPosition(b, R"(
        . X O . . .
        X O . O . .
        . X O . . .
        . . . . O .
        . . . O . O
        . . . . O .
      )");
      InfluenceField f;
      RasterCanvas surface{520, 460};
      GameRecord r;
      BoardWindowView v;
      v.record = false;
      v.mouseDeleting = c.mouseDeleting;
      BoardCommands commands{b, r, f, surface, v};
      if (c.drawn) {
        commands.toggleNotPaint();
        commands.chooseView(0);
      }
      // A linear congruential generator; unsigned arithmetic wraps by definition, so the sequence
      // is the same on each platform. The low bits of such a generator repeat quickly, which is
      // why the lowest 8 are shifted away.
      uint32_t state = seed;
      auto next = [&state](int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
      };
      int lastX = 0, lastY = 0;
      for (int step = 0; step < 150; step++) {
        const int what = next(20);
        // Mostly over the two boards' corner, where the rings overlap and the stones are.
        const int x = next(4) == 0 ? next(520) - 30 : next(140);
        const int y = next(4) == 0 ? next(460) - 30 : next(140);
        // Out of 20 values, 14 move the mouse, 3 click, and redraw, pass and leaving the window
        // get one each. Only moves update lastX and lastY, because a click must not change which
        // outline is expected.
        if (what < 14) {
          commands.mouseMove(x, y);
          lastX = x, lastY = y;
        } else if (what < 17) {
          commands.mouseDown(MouseButton::Left, x, y);
        } else if (what < 18) {
          commands.redraw();
        } else if (what < 19) {
          commands.pass();
        } else {
          commands.mouseMove(-5, y);  // the mouse leaves the window
          lastX = -5, lastY = y;
        }
        expectConsistent(b);
      }

      // The second window takes over the position, field, record and settings but starts with a
      // blank canvas, so anything the long path left behind on the first canvas shows as a
      // difference.
      Board b2 = b;
      InfluenceField f2 = f;
      RasterCanvas fresh{520, 460};
      auto r2 = std::make_unique<GameRecord>(r);
      BoardWindowView v2 = v;
      // Tells the copied view that no outline is on the canvas. The rings invert pixels, so
      // erasing one that was never drawn here would draw it instead.
      v2.hover = v2.hover9 = v2.outline19 = v2.outline9 = {100, 100};
      BoardCommands again{b2, *r2, f2, fresh, v2};
      // The board must be painted before the move, since a ring inverts whatever is beneath it.
      again.redraw();
      again.mouseMove(lastX, lastY);
      ASSERT_EQ(surface.pixels(), fresh.pixels()) << "last move to " << lastX << ", " << lastY;
    }
  }
}

// A refused move says why in the status bar and changes nothing; a move played clears
// the refusal.
TEST_F(BoardWindow, RefusedMovesSayWhy) {
  only19();
  setPosition(board, R"(
    . X O . . .
    X O . O . .
    . X O . . .
    . . . . O .
    . . . O . O
    . . . . O .
  )");
  // The order carries the turn. Two refusals leave Black to move; Black then takes (1, 1) by
  // playing (2, 1), where its stone has only the captured point as a liberty. White may not retake
  // at once, and plays (10, 10) instead.
  struct Step {
    int a, b;
    const char* status;  // what the status bar says afterwards
  } steps[] = {
      {1, 0, "Move refused: Black at (1, 0) is occupied"},
      {4, 4, "Move refused: Black at (4, 4) would be suicide"},
      {2, 1, ""},  // Black takes the white stone at (1, 1)
      {1, 1, "Move refused: White at (1, 1) would retake the ko at once"},
      {10, 10, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.a) + ", " + std::to_string(s.b));
    Board before = board;
    click(centre19(s.a), centre19(s.b));
    EXPECT_EQ(view.statusText, s.status);
    // An empty status means the move was played.
    if (*s.status) {
      EXPECT_TRUE(samePoints(board.p, before.p)) << diagram(board);
      EXPECT_EQ(board.blackToMove, before.blackToMove);
    } else {
      EXPECT_NE(board.p[s.a][s.b], EMPTY);
    }
  }
  EXPECT_EQ(board.p[1][1], EMPTY) << "the ko stone was taken" << diagram(board);
}

TEST_F(BoardWindow, HoverOutlineOnTheSmallBoardUsesItsCells) {
  only9();
  std::vector<Color> base = canvas.pixels();
  cmds->mouseMove(centre9(1), centre9(2));
  // With radius 21 the cell (1, 2) spans x from 42 to 83 and y from 84 to 125.
  EXPECT_TRUE(changesOnlyInCell(base, 1, 2, 21));
  cmds->mouseMove(centre9(3), centre9(2));
  EXPECT_TRUE(changesOnlyInCell(base, 3, 2, 21));
  // 380 / 42 = 9 is off the small board, though the same pixel would be column 17 of the large
  // one; the small mode alone decides here.
  cmds->mouseMove(380, 10);
  EXPECT_EQ(canvas.pixels(), base);
}

TEST_F(BoardWindow, NewClearsTheGameButKeepsMoveCount) {
  board.p[5][5] = WHITE;
  board.blackToMove = 0;
  record.moveCount = 9;
  record.entryIndex = 4;
  record.lines = {"B[aa]"};
  view.moveCountText = "9";
  view.entryIndexText = "4";
  view.comments[0] = "Comment";
  cmds->newBoard();
  EXPECT_EQ(board.p[5][5], EMPTY);
  EXPECT_EQ(board.blackToMove, 1);
  // The record's count stays at 9 while the text shown for it goes to "0"; the two are checked
  // separately.
  EXPECT_EQ(record.moveCount, 9);
  EXPECT_EQ(record.entryIndex, -1);
  EXPECT_EQ(view.entryIndexText, "-1");
  EXPECT_TRUE(record.lines.empty());
  EXPECT_EQ(view.moveCountText, "0");
  EXPECT_EQ(view.comments[0], "+");
  EXPECT_TRUE(view.sidePicture);
  EXPECT_EQ(canvas.pixel(473, 19), colors::black);
  only9();
  cmds->newBoard();
  // The side picture belongs to the large board, so starting a new game must not bring it back in
  // 9 x 9 mode.
  EXPECT_FALSE(view.sidePicture);
}

TEST_F(BoardWindow, ClearBoardCommandKeepsTheTurn) {
  board.p[5][5] = WHITE;
  board.blackToMove = 0;
  record.entryIndex = 4;
  view.entryIndexText = "4";
  cmds->clearBoard();
  EXPECT_EQ(board.p[5][5], EMPTY);
  // This is where it differs from newBoard, which gives the turn back to Black.
  EXPECT_EQ(board.blackToMove, 0);
  EXPECT_EQ(record.entryIndex, -1);
  EXPECT_EQ(view.entryIndexText, "-1");
}

TEST_F(BoardWindow, UndoTakesBackTheLastSmallBoardStoneAndPasses) {
  only9();
  view.mouseDeleting = false;
  field.setKernelValue(InfluenceField::Kernel::K9, 2, 2, 2, 2, 1.0);
  click(centre9(2), centre9(2));
  ASSERT_EQ(board.p[2][2], BLACK);
  EXPECT_EQ(field.field[2][2], 1.0);
  cmds->undo();
  EXPECT_EQ(board.p[2][2], EMPTY);
  EXPECT_EQ(field.field[2][2], 0.0);
  EXPECT_EQ(board.blackToMove, 1);
  // Undo hands the turn back by recording a pass for White, who was to move after Black's stone.
  // That pass is the only entry in moveList, as the click itself added none.
  EXPECT_EQ(record.moveCount, 1);
  EXPECT_STREQ(record.moveList[0], "W PASS");
  EXPECT_EQ(canvas.pixel(473, 19), colors::black);
  expectConsistent(board);
}

TEST_F(BoardWindow, PassButtonAndMenuShareTheCommand) {
  cmds->pass();
  cmds->pass();
  EXPECT_EQ(record.moveCount, 2);
  EXPECT_STREQ(record.moveList[0], "B PASS");
  EXPECT_STREQ(record.moveList[1], "W PASS");
  EXPECT_EQ(board.blackToMove, 1);
  EXPECT_TRUE(record.lines.empty()) << "passes stay out of the record list";
}

// The move counter stops at its largest value: a move or a removal after typing
// 2147483647 into Edit6 leaves it there instead of overflowing.
TEST_F(BoardWindow, EntryIndexSaturatesAtItsLargestValue) {
  only19();
  cmds->typeEntryIndex("2147483647");
  // The stone must still be placed; only the counter stands still.
  click(centre19(3), centre19(3));
  EXPECT_EQ(board.p[3][3], BLACK);
  EXPECT_EQ(record.entryIndex, INT32_MAX);

  cmds->toggleBoard9();  // now the small board only, deleting with the mouse
  // Both boards use the same points, so the stone placed through the large board at (3, 3) is the
  // one this small-board click removes.
  click(centre9(3), centre9(3));
  EXPECT_EQ(board.p[3][3], EMPTY);
  EXPECT_EQ(record.entryIndex, INT32_MAX);
}

TEST_F(BoardWindow, TypingIntoTheIndexFieldSetsEntryIndex) {
  cmds->typeEntryIndex("17");
  EXPECT_EQ(record.entryIndex, 17);
  cmds->typeEntryIndex("x");
  // Text that is not a number gives 0 and does not keep the earlier 17.
  EXPECT_EQ(record.entryIndex, 0);
  cmds->typeEntryIndex("-1");
  EXPECT_EQ(record.entryIndex, -1);
}

}  // namespace
}  // namespace wb

namespace wb {
namespace {

TEST(FieldCommands, CountsAndBestPointAreShownInTheirControls) {
  Board board;
  InfluenceField field;
  useDistanceDecayKernels(field);
  RasterCanvas canvas{520, 460};
  GameRecord record;
  BoardWindowView view;
  BoardCommands commands{board, record, field, canvas, view};
  testing::EachCommand<BoardCommands> cmds{commands, [&commands] { commands.finishCommand(); }};
  cmds->toggleBoard9();  // 19 x 19 only
  board.p[9][9] = BLACK;
  board.blackToMove = 0;
  cmds->countTerritory();
  // The stone was written straight into the points, so the count has to work out the field from
  // the stones. The two totals cover the board: 41 + 320 = 361.
  EXPECT_EQ(view.blackCountText, "41");
  EXPECT_EQ(view.whiteCountText, "320");
  cmds->bestPoint();
  EXPECT_EQ(view.xBText, "4");
  EXPECT_EQ(view.yBText, "4");
  // With only the large mode on, this command swaps to the small one, whose columns and rows end
  // at 8.
  cmds->toggleBoard19();  // 9 x 9 only: the corner, where the stone at (9, 9) is not
  cmds->countTerritory();
  EXPECT_EQ(view.blackCountText, "0");
  EXPECT_EQ(view.whiteCountText, "81");
}

}  // namespace
}  // namespace wb
