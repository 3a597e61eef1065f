#include "board/board_view.h"

#include "board/video_recorder.h"
#include "core/text.h"

namespace wb {

namespace {

constexpr int kCell19 = 11;  // cell radius on the 19 x 19 board
constexpr int kCell9 = 21;   // cell radius on the 9 x 9 board

bool isStarPoint(int a, int b) {
  auto star = [](int v) { return v == 3 || v == 9 || v == 15; };
  return star(a) && star(b);
}

void plainPen(Canvas& canvas, Color color) {
  canvas.setPenMode(PenMode::Copy);
  canvas.setPenStyle(PenStyle::Solid);
  canvas.setPenWidth(1);
  canvas.setPenColor(color);
  canvas.setBrushClear(false);
}

void line(Canvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.moveTo(x1, y1);
  canvas.lineTo(x2, y2);
}

}  // namespace

void drawBoard(Canvas& canvas, const uint8_t (&p)[19][19], Color background,
               const BoardPoint* highlights) {
  static const Color kHighlight[3] = {colors::red, colors::green, colors::blue};
  for (int a = 0; a < kBoardSize; a++) {
    for (int b = 0; b < kBoardSize; b++) {
      int x = 22 * a + 11, y = 22 * b + 11;
      Color square = background;
      if (highlights) {
        for (int k = 2; k >= 0; k--)
          if (highlights[k] == BoardPoint{a, b}) square = kHighlight[k];
      }
      plainPen(canvas, colors::black);
      canvas.setBrushColor(square);
      canvas.fillRect(x - 12, y - 12, x + 12, y + 12);
      if (isStarPoint(a, b)) {
        canvas.setBrushColor(colors::black);
        canvas.setPenStyle(PenStyle::None);
        canvas.ellipse(x - 4, y - 4, x + 5, y + 5);
        canvas.setPenStyle(PenStyle::Solid);
      }
      if (p[a][b] != EMPTY) {
        line(canvas, x - 12, y, x + 12, y);
        line(canvas, x, y - 12, x, y + 12);
        canvas.setBrushColor(p[a][b] == WHITE ? colors::white : colors::black);
        canvas.ellipse(x - 10, y - 10, x + 10, y + 10);
      } else {
        int left = a == 0 ? x : x - 12, right = a == 18 ? x : x + 12;
        int top = b == 0 ? y : y - 12, bottom = b == 18 ? y : y + 12;
        line(canvas, left, y, right, y);
        line(canvas, x, top, x, bottom);
      }
    }
  }
}

BoardView::BoardView(Board& board, InfluenceField& field, Canvas& canvas, BoardHost& host)
    : board_(board), field_(field), canvas_(canvas), host_(host) {}

void BoardView::Button2Click() {
  if (state.board19x19 && !state.notPaint) {
    if (state.view == 0) {
      drawBoard(canvas_, board_.p, kBoardBackground,
                state.isQMworks ? state.highlightPoints : nullptr);
      field_.countTerritory(board_.p, state.board19x19, state.board9x9);
      host_.showTerritory(field_.blackCount, field_.whiteCount);
    }
    // Views 1 and 2 paint the field pictures, which are not drawn yet; 3 and 4 have none.
  }
  canvas_.setPenStyle(PenStyle::None);
  canvas_.setPenMode(PenMode::Copy);
  canvas_.setBrushClear(false);
  canvas_.setBrushColor(kBoardBackground);
  canvas_.fillRect(459, 5, 487, 33);
  canvas_.setBrushColor(board_.blackToMove == 1 ? colors::black : colors::white);
  canvas_.ellipse(461, 7, 485, 31);
  canvas_.setPenStyle(PenStyle::Solid);
}

void BoardView::RadioGroup1Click(int index) {
  state.view = index;
  Button2Click();
}

void BoardView::N19x19Board1Click() {
  plainPen(canvas_, colors::windowFace);
  canvas_.setBrushColor(colors::windowFace);
  canvas_.fillRect(0, 0, 500, 500);
  state.board19x19 = !state.board19x19;
  if (state.board19x19) {
    host_.setColumnLettersVisible(true);
    state.board9x9 = false;
    host_.setSidePictureVisible(true);
  } else {
    state.board9x9 = true;
    host_.setColumnLettersVisible(false);
    host_.setSidePictureVisible(false);
  }
  Button2Click();
}

void BoardView::N9x9Board1Click() {
  state.board9x9 = !state.board9x9;
  bool big = !state.board9x9;
  state.board19x19 = big;
  host_.setColumnLettersVisible(big);
  host_.setSidePictureVisible(big);
  Button2Click();
}

void BoardView::Record1Click() {
  state.record = !state.record;
  deleteVideoFrames();
  state.frameCount = 0;
}

void BoardView::New1Click() {
  newBoard(board_, field_);
  host_.showEntryIndex(board_.entryIndex);
  host_.clearRecordList();
  host_.showMoveCountText("0");
  host_.resetCommentLabels();
  Button2Click();
  host_.setSidePictureVisible(state.board19x19);
}

void BoardView::N0New1Click() {
  clearPlayBoard(board_);
  host_.showEntryIndex(board_.entryIndex);
}

void BoardView::Pass1Click() {
  passMove(board_);
  Button2Click();
}

void BoardView::Undo1Click() {
  takeBackLastPoint9(board_, field_);
  Pass1Click();
  Button2Click();
}

void BoardView::Edit6Change(std::string_view text) { board_.entryIndex = atol32(text); }

void BoardView::drawOutline(BoardPoint cell, int r) {
  int cx = 2 * r * cell.a + r, cy = 2 * r * cell.b + r;
  canvas_.setPenMode(PenMode::Invert);
  canvas_.setPenStyle(PenStyle::Solid);
  canvas_.setPenWidth(2);
  canvas_.setBrushClear(true);
  canvas_.ellipse(cx - r + 1, cy - r + 1, cx + r - 1, cy + r - 1);
  canvas_.setBrushClear(false);
  canvas_.setPenWidth(1);
  canvas_.setPenMode(PenMode::Copy);
}

void BoardView::hoverPass(int X, int Y, int r, int limit) {
  BoardPoint c{X / (2 * r), Y / (2 * r)};
  BoardPoint& h = state.hover;
  bool cIn = onBoard(c.a, c.b, limit), hIn = onBoard(h.a, h.b, limit);
  if (!hIn && cIn) {
    drawOutline(c, r);
  } else if (hIn && !cIn) {
    drawOutline(h, r);
  } else if (hIn && cIn && !(c == h)) {
    board_.copyToBackup();
    board_.setRolesForTest();
    if (!board_.isForbidden(c.a, c.b) && !board_.isForbidden(h.a, h.b)) {
      drawOutline(h, r);
      drawOutline(c, r);
    }
    board_.restoreFromBackup();
    board_.setRolesForMover();
  }
  h = c;
}

void BoardView::FormMouseMove(int X, int Y) {
  if (state.board19x19) hoverPass(X, Y, kCell19, kBoardSize);
  if (state.board9x9 && state.view != 4) hoverPass(X, Y, kCell9, kSmallBoard);
}

void BoardView::humanMove(int a, int b, BoardSize size) {
  std::string entry;
  if (!playHumanMove(board_, field_, a, b, size, &entry)) return;
  host_.appendRecordEntry(entry);
  Button2Click();
}

void BoardView::leftClick(int X, int Y) {
  if (state.board19x19) {
    int a = X / 22, b = Y / 22;
    if (onBoard(a, b) && board_.p[a][b] == EMPTY) humanMove(a, b, BoardSize::Full19);
    host_.refreshSidePicture();
  }
  if (state.board9x9 && state.view != 4) {
    int a = X / 42, b = Y / 42;
    bool inside = onBoard(a, b, kSmallBoard);
    if (state.mouseDeleting) {
      if (!inside) return;
      board_.lastPoint9 = {a, b};
      if (board_.p[a][b] == EMPTY) return;
      board_.p[a][b] = EMPTY;
      field_.addStone(InfluenceField::Kernel::K9, a, b, board_.blackToMove == 1 ? -1 : 1,
                      kSmallBoard);
      board_.entryIndex += 1;
      Button2Click();
    } else {
      if (inside) {
        board_.lastPoint9 = {a, b};
        if (board_.p[a][b] == EMPTY) humanMove(a, b, BoardSize::Corner9);
      }
      if (state.record && writeVideoFrame(canvas_, state.frameCount)) state.frameCount++;
    }
  }
}

void BoardView::greenLine(int Y) {
  plainPen(canvas_, colors::green);
  line(canvas_, 0, Y, 398, Y);
  plainPen(canvas_, colors::black);
}

void BoardView::rightClick(int X, int Y) {
  ChartSeries* rowChart = host_.chartSeries(1);
  ChartSeries* columnChart = host_.chartSeries(2);
  if (state.board19x19) {
    int a = X / 22, b = Y / 22;
    greenLine(Y);
    if (onBoard(a, b)) {
      if (rowChart) rowChart->clear();
      if (columnChart) columnChart->clear();
      for (int k = 0; k < kBoardSize; k++) {
        if (rowChart) rowChart->add(field_.field[k][b], colors::green);
        if (columnChart) columnChart->add(field_.field[a][k], colors::green);
      }
      host_.chartsChanged();
      if (board_.p[a][b] != EMPTY) {
        board_.p[a][b] = EMPTY;
        Button2Click();
      }
    }
  }
  if (state.board9x9 && state.view != 4) {
    int a = X / 42, b = Y / 42;
    greenLine(Y);
    if (onBoard(a, b, kSmallBoard)) {
      // The column chart is not cleared here, so its bars add up from click to click.
      if (rowChart) rowChart->clear();
      for (int k = 0; k < kSmallBoard; k++) {
        if (rowChart) rowChart->add(field_.field[k][b], colors::green);
        if (columnChart) columnChart->add(field_.field[a][k], colors::green);
      }
      host_.chartsChanged();
    }
  }
}

void BoardView::FormMouseDown(MouseButton button, int X, int Y) {
  if (button == MouseButton::Left)
    leftClick(X, Y);
  else
    rightClick(X, Y);
}

}  // namespace wb
