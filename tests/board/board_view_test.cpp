#include "board/board_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "board_test_util.h"

namespace wb {
namespace {

using testing::diagram;
using testing::expectConsistent;
using testing::samePoints;
using testing::setPosition;

// Remembers what the board logic asked of the window's controls.
struct RecordingHost : BoardHost {
  std::vector<std::string> recordList;
  int recordListClears = 0;
  std::vector<int32_t> edit6;
  std::string label21 = "0";
  int commentResets = 0;
  bool label1Visible = false;
  bool image1Visible = true;
  int image1Refreshes = 0;
  ChartSeries chart1, chart2;
  int chartUpdates = 0;
  int32_t blackCount = -1, whiteCount = -1;

  void appendRecordEntry(const std::string& e) override { recordList.push_back(e); }
  void clearRecordList() override {
    recordList.clear();
    recordListClears++;
  }
  void showEntryIndex(int32_t v) override { edit6.push_back(v); }
  void showMoveCountText(const std::string& t) override { label21 = t; }
  void resetCommentLabels() override { commentResets++; }
  void setColumnLettersVisible(bool v) override { label1Visible = v; }
  void setSidePictureVisible(bool v) override { image1Visible = v; }
  void refreshSidePicture() override { image1Refreshes++; }
  ChartSeries* chartSeries(int chart) override {
    return chart == 1 ? &chart1 : chart == 2 ? &chart2 : nullptr;
  }
  void chartsChanged() override { chartUpdates++; }
  void showTerritory(int32_t b, int32_t w) override {
    blackCount = b;
    whiteCount = w;
  }
};

int centre19(int i) { return 22 * i + 11; }
int centre9(int i) { return 42 * i + 21; }

class BoardWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    board.myKoPoint = board.yourKoPoint = {-1, -1};
    view.state.record = false;  // no frame files from these tests
  }
  void only19() { view.N9x9Board1Click(); }
  void only9() { view.N19x19Board1Click(); }
  void showBoard() {
    view.Notpaint1Click();
    view.RadioGroup1Click(0);
  }
  void click(int x, int y) {
    view.FormMouseDown(MouseButton::Left, x, y);
    expectConsistent(board);
  }
  // Pixels that differ from `before`, each as (x, y).
  std::vector<std::pair<int, int>> changedPixels(const std::vector<Color>& before) const {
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
    if (changed.empty()) return false;
    for (auto [x, y] : changed)
      if (x < 2 * r * a || x >= 2 * r * (a + 1) || y < 2 * r * b || y >= 2 * r * (b + 1))
        return false;
    return true;
  }

  Board board;
  InfluenceField field;
  RasterCanvas canvas{520, 460};
  RecordingHost host;
  BoardView view{board, field, canvas, host};
};

TEST_F(BoardWindow, OpensWithBothSizeModesAndNothingSelected) {
  const BoardWindowState& s = view.state;
  EXPECT_TRUE(s.board19x19);
  EXPECT_TRUE(s.board9x9);
  EXPECT_EQ(s.view, -1);
  EXPECT_TRUE(s.notPaint);
  EXPECT_TRUE(s.mouseDeleting);
  EXPECT_TRUE(s.isQMworks);
  EXPECT_EQ(s.hover, (BoardPoint{100, 100}));
  EXPECT_EQ(s.highlightPoints[0], (BoardPoint{2, 3}));
  EXPECT_EQ(s.highlightPoints[1], (BoardPoint{3, 4}));
  EXPECT_EQ(s.highlightPoints[2], (BoardPoint{4, 5}));
  EXPECT_TRUE(BoardWindowState{}.record);
  EXPECT_EQ(s.frameCount, 0);
}

TEST_F(BoardWindow, RedrawWithNotPaintDrawsOnlyTheTurnIndicator) {
  board.p[3][3] = BLACK;
  view.FormPaint();
  EXPECT_EQ(canvas.pixel(centre19(3), centre19(3)), colors::windowFace);
  EXPECT_EQ(canvas.pixel(473, 19), colors::black);
  EXPECT_EQ(canvas.pixel(460, 6), kBoardBackground);
  EXPECT_EQ(host.blackCount, -1) << "no field counts without the board";
  view.Button20Click();
  EXPECT_EQ(canvas.pixel(473, 19), colors::white);
  EXPECT_EQ(canvas.pixel(centre19(3), centre19(3)), colors::windowFace);
}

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
  EXPECT_EQ(host.blackCount, 0);
  EXPECT_EQ(host.whiteCount, 81);

  view.IsQMworks1Click();
  view.Button2Click();
  EXPECT_EQ(canvas.pixel(cx(2) + 6, cx(3) + 6), kBoardBackground);
  EXPECT_EQ(canvas.pixel(cx(4) + 6, cx(5) + 6), kBoardBackground);
  EXPECT_EQ(canvas.pixel(cx(3), cx(5)), colors::black) << "stones stay";
}

TEST_F(BoardWindow, OnlyTheNormalViewInLargeModeDrawsTheBoard) {
  board.p[6][6] = BLACK;
  view.Notpaint1Click();
  for (int v : {-1, 1, 2, 3, 4}) {
    view.RadioGroup1Click(v);
    EXPECT_EQ(canvas.pixel(centre19(6), centre19(6)), colors::windowFace) << "view " << v;
  }
  only9();
  view.RadioGroup1Click(0);
  EXPECT_EQ(canvas.pixel(centre19(6), centre19(6)), colors::windowFace) << "9 x 9 mode";
  EXPECT_EQ(canvas.pixel(473, 19), colors::black) << "the turn indicator is always drawn";
  view.N9x9Board1Click();  // back to 19 x 19 only
  EXPECT_EQ(canvas.pixel(centre19(6), centre19(6)), colors::black);
  EXPECT_EQ(host.whiteCount, 361);
}

TEST_F(BoardWindow, SizeCommandsLeaveOneModeAndShowTheLettersOnlyForTheLargeBoard) {
  struct Step {
    bool nineCommand;
    bool mode19, mode9;
  };
  const Step steps[] = {{false, false, true}, {false, true, false}, {true, false, true},
                        {true, true, false},  {true, false, true},  {false, true, false}};
  int n = 0;
  for (const Step& s : steps) {
    if (s.nineCommand)
      view.N9x9Board1Click();
    else
      view.N19x19Board1Click();
    EXPECT_EQ(view.state.board19x19, s.mode19) << "step " << n;
    EXPECT_EQ(view.state.board9x9, s.mode9) << "step " << n;
    EXPECT_EQ(host.label1Visible, s.mode19) << "step " << n;
    EXPECT_EQ(host.image1Visible, s.mode19) << "step " << n;
    n++;
  }
  // From the start, the 9 x 9 command alone clears the small mode.
  RecordingHost fresh;
  BoardView other(board, field, canvas, fresh);
  other.N9x9Board1Click();
  EXPECT_TRUE(other.state.board19x19);
  EXPECT_FALSE(other.state.board9x9);
}

TEST_F(BoardWindow, LargeBoardCommandErasesTheBoardArea) {
  canvas.clear(colors::black);
  view.N19x19Board1Click();
  EXPECT_EQ(canvas.pixel(0, 0), colors::windowFace);
  EXPECT_EQ(canvas.pixel(499, 499 < canvas.height() ? 499 : canvas.height() - 1),
            colors::windowFace);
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
    board = Board{};
    board.myKoPoint = board.yourKoPoint = {-1, -1};
    board.lastPoint9 = {3, 3};
    for (const Stone& s : c.before) board.p[s.a][s.b] = s.code;
    view.state.mouseDeleting = c.mouseDeleting;
    host.recordList.clear();
    click(c.x, c.y);
    Board expected;
    for (const Stone& s : c.after) expected.p[s.a][s.b] = s.code;
    EXPECT_TRUE(samePoints(board.p, expected.p)) << c.what << diagram(board, 19);
    EXPECT_EQ(board.blackToMove, c.blackToMove) << c.what;
    EXPECT_EQ(board.entryIndex, c.entryIndex) << c.what;
    EXPECT_EQ(host.recordList, c.entries) << c.what;
    EXPECT_EQ(board.lastPoint9, c.lastPoint9) << c.what;
  }
  EXPECT_EQ(host.image1Refreshes, 5) << "one refresh per large-board click";
}

TEST_F(BoardWindow, MouseDeletingCountsRemovalsAndTakesTheTurnsKernelOut) {
  only9();
  field.kernel9At(1, 1, 1, 1) = 1.0;
  field.kernel9At(2, 2, 2, 2) = 1.0;
  board.p[1][1] = WHITE;
  board.p[2][2] = BLACK;
  board.entryIndex = 5;
  click(centre9(1), centre9(1));
  click(centre9(2), centre9(2));
  EXPECT_EQ(board.p[1][1], EMPTY);
  EXPECT_EQ(board.p[2][2], EMPTY);
  EXPECT_EQ(board.entryIndex, 7);
  EXPECT_EQ(board.blackToMove, 1) << "the turn does not change";
  // Black to move: subtracted for the white stone too.
  EXPECT_EQ(field.field[1][1], -1.0);
  EXPECT_EQ(field.field[2][2], -1.0);
  click(centre9(4), centre9(3));  // empty point: only remembered
  EXPECT_EQ(board.lastPoint9, (BoardPoint{4, 3}));
  EXPECT_EQ(board.entryIndex, 7);
  click(390, 100);  // off the small board
  EXPECT_EQ(board.lastPoint9, (BoardPoint{4, 3}));
  EXPECT_TRUE(host.recordList.empty());
}

TEST_F(BoardWindow, SmallBoardIgnoresTheMouseInTheSecondThreeDimensionalView) {
  only9();
  view.state.mouseDeleting = false;
  view.RadioGroup1Click(4);
  std::vector<Color> before = canvas.pixels();
  view.FormMouseMove(centre9(2), centre9(2));
  click(centre9(2), centre9(2));
  EXPECT_EQ(board.p[2][2], EMPTY);
  EXPECT_EQ(canvas.pixels(), before);
  view.RadioGroup1Click(3);
  click(centre9(2), centre9(2));
  EXPECT_EQ(board.p[2][2], BLACK);
}

TEST_F(BoardWindow, RightClickRemovesAStoneWithoutChangingTheTurnAndChartsTheField) {
  only19();
  board.p[4][6] = BLACK;
  board.blackToMove = 0;
  board.entryIndex = 3;
  for (int a = 0; a < 19; a++)
    for (int b = 0; b < 19; b++) field.field[a][b] = 100 * a + b;
  int y = centre19(6);
  view.FormMouseDown(MouseButton::Right, centre19(4), y);
  EXPECT_EQ(board.p[4][6], EMPTY);
  EXPECT_EQ(board.blackToMove, 0);
  EXPECT_EQ(board.entryIndex, 3);
  EXPECT_TRUE(host.recordList.empty());
  ASSERT_EQ(host.chart1.values.size(), 19u);
  ASSERT_EQ(host.chart2.values.size(), 19u);
  for (int k = 0; k < 19; k++) {
    EXPECT_EQ(host.chart1.values[k], 100 * k + 6) << "row chart: field[k][row]";
    EXPECT_EQ(host.chart2.values[k], 400 + k) << "column chart: field[column][k]";
    EXPECT_EQ(host.chart1.colors[k], colors::green);
  }
  EXPECT_EQ(canvas.pixel(0, y), colors::green);
  EXPECT_EQ(canvas.pixel(397, y), colors::green);
  EXPECT_NE(canvas.pixel(398, y), colors::green);

  // Off the board: only the line.
  host.chart1.clear();
  view.FormMouseDown(MouseButton::Right, 430, 100);
  EXPECT_TRUE(host.chart1.values.empty());
  EXPECT_EQ(canvas.pixel(200, 100), colors::green);
}

TEST_F(BoardWindow, RightClicksOnTheSmallBoardAddUpInTheColumnChart) {
  board.p[1][1] = BLACK;
  // Both modes: the large board fills 19 bars each, the small one clears only the row chart.
  view.FormMouseDown(MouseButton::Right, centre9(1) + 2, centre9(1));
  EXPECT_EQ(host.chart1.values.size(), 9u);
  EXPECT_EQ(host.chart2.values.size(), 28u);
  only9();
  board.p[1][1] = BLACK;
  host.chart2.clear();
  view.FormMouseDown(MouseButton::Right, centre9(1), centre9(1));
  view.FormMouseDown(MouseButton::Right, centre9(1), centre9(1));
  EXPECT_EQ(host.chart1.values.size(), 9u);
  EXPECT_EQ(host.chart2.values.size(), 18u);
  EXPECT_EQ(board.p[1][1], BLACK) << "the small board removes no stone";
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
  Board position = board;
  std::vector<Color> base = canvas.pixels();

  view.FormMouseMove(centre19(2), centre19(2));
  EXPECT_TRUE(changesOnlyInCell(base, 2, 2, 11));
  std::vector<Color> atA = canvas.pixels();

  view.FormMouseMove(centre19(4), centre19(4));
  EXPECT_EQ(canvas.pixels(), atA) << "no outline on the forbidden point";
  EXPECT_EQ(view.state.hover, (BoardPoint{4, 4}));
  view.FormMouseMove(centre19(2) + 3, centre19(2) - 2);
  EXPECT_EQ(canvas.pixels(), atA);

  view.FormMouseMove(centre19(0), centre19(0));
  EXPECT_TRUE(changesOnlyInCell(base, 0, 0, 11)) << "the outline moved to the capturing point";
  EXPECT_TRUE(samePoints(board.p, position.p)) << "trying the capture left the board as it was";
  EXPECT_EQ(board.myColor, BLACK);

  view.FormMouseMove(430, 30);
  EXPECT_EQ(canvas.pixels(), base) << "leaving the board erases the outline";
  EXPECT_EQ(view.state.hover, (BoardPoint{19, 1}));
}

TEST_F(BoardWindow, HoverOutlineOnTheSmallBoardUsesItsCells) {
  only9();
  std::vector<Color> base = canvas.pixels();
  view.FormMouseMove(centre9(1), centre9(2));
  EXPECT_TRUE(changesOnlyInCell(base, 1, 2, 21));
  view.FormMouseMove(centre9(3), centre9(2));
  EXPECT_TRUE(changesOnlyInCell(base, 3, 2, 21));
  view.FormMouseMove(380, 10);
  EXPECT_EQ(canvas.pixels(), base);
}

TEST_F(BoardWindow, NewClearsTheGameButKeepsMoveCount) {
  board.p[5][5] = WHITE;
  board.blackToMove = 0;
  board.moveCount = 9;
  board.entryIndex = 4;
  host.recordList = {"B[aa]"};
  host.label21 = "9";
  view.New1Click();
  EXPECT_EQ(board.p[5][5], EMPTY);
  EXPECT_EQ(board.blackToMove, 1);
  EXPECT_EQ(board.moveCount, 9);
  EXPECT_EQ(board.entryIndex, -1);
  EXPECT_EQ(host.edit6, std::vector<int32_t>{-1});
  EXPECT_TRUE(host.recordList.empty());
  EXPECT_EQ(host.label21, "0");
  EXPECT_EQ(host.commentResets, 1);
  EXPECT_TRUE(host.image1Visible);
  EXPECT_EQ(canvas.pixel(473, 19), colors::black);
  only9();
  view.New1Click();
  EXPECT_FALSE(host.image1Visible);
}

TEST_F(BoardWindow, ClearBoardCommandKeepsTheTurn) {
  board.p[5][5] = WHITE;
  board.blackToMove = 0;
  board.entryIndex = 4;
  view.N0New1Click();
  EXPECT_EQ(board.p[5][5], EMPTY);
  EXPECT_EQ(board.blackToMove, 0);
  EXPECT_EQ(board.entryIndex, -1);
  EXPECT_EQ(host.edit6, std::vector<int32_t>{-1});
}

TEST_F(BoardWindow, UndoTakesBackTheLastSmallBoardStoneAndPasses) {
  only9();
  view.state.mouseDeleting = false;
  field.kernel9At(2, 2, 2, 2) = 1.0;
  click(centre9(2), centre9(2));
  ASSERT_EQ(board.p[2][2], BLACK);
  EXPECT_EQ(field.field[2][2], 1.0);
  view.Undo1Click();
  EXPECT_EQ(board.p[2][2], EMPTY);
  EXPECT_EQ(field.field[2][2], 0.0);
  EXPECT_EQ(board.blackToMove, 1);
  EXPECT_EQ(board.moveCount, 1);
  EXPECT_STREQ(board.moveList[0], "W PASS");
  EXPECT_EQ(canvas.pixel(473, 19), colors::black);
  expectConsistent(board);
}

TEST_F(BoardWindow, PassButtonAndMenuShareTheCommand) {
  view.Button20Click();
  view.Pass1Click();
  EXPECT_EQ(board.moveCount, 2);
  EXPECT_STREQ(board.moveList[0], "B PASS");
  EXPECT_STREQ(board.moveList[1], "W PASS");
  EXPECT_EQ(board.blackToMove, 1);
  EXPECT_TRUE(host.recordList.empty()) << "passes stay out of the record list";
}

TEST_F(BoardWindow, TypingIntoTheIndexFieldSetsEntryIndex) {
  view.Edit6Change("17");
  EXPECT_EQ(board.entryIndex, 17);
  view.Edit6Change("x");
  EXPECT_EQ(board.entryIndex, 0);
  view.Edit6Change("-1");
  EXPECT_EQ(board.entryIndex, -1);
}

}  // namespace
}  // namespace wb
