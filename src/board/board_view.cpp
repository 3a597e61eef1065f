/*
 * Paints the play board and turns window commands, clicks and mouse movement into changes of the
 * board, the record, the influence field and the texts of the view. A command that alters the
 * picture sets a pending flag, and the board is painted once, when the command finishes or before
 * something else draws on the canvas. Moves made by hand go through one method that judges them,
 * brackets them with beforeMove and afterMove so that the game can be walked through later, and
 * reports refusals in the status text. Painting the Normal view of the 19 x 19 board also recounts
 * the field, so drawing changes more than pixels.
 */
#include "board/board_view.h"

#include "board/video_recorder.h"
#include "core/experiment_folder.h"
#include "core/text.h"
#include "field/kernels.h"

namespace wb {

namespace {

// Neighbouring points lie 2 * radius pixels apart. Clicks and outlines use these two constants,
// while drawBoard and drawSmallBoard pass 11 and 21 themselves and drawLastMoveMark uses 22 and
// 11, so a new cell size has to be changed in all of them.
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

namespace {

// The board of the n x n corner of p with cell radius r: point (a, b) centred at
// (2r a + r, 2r b + r), its square r + 1 pixels each way, stones of radius r - 1.
void drawCorner(Canvas& canvas, const uint8_t (&p)[19][19], int n, int r, Color background,
                const BoardPoint* highlights, bool (*star)(int, int)) {
  // Indexed like highlights: entry 0 red, 1 green, 2 blue.
  static const Color kHighlight[3] = {colors::red, colors::green, colors::blue};
  // Squares are 2r + 2 wide at a pitch of 2r, so each overlaps its neighbours by two pixels. That
  // is why a point draws its grid lines after its own square: the square has just covered the ends
  // of the lines next to it.
  const int half = r + 1, stone = r - 1;
  for (int a = 0; a < n; a++) {
    for (int b = 0; b < n; b++) {
      int x = 2 * r * a + r, y = 2 * r * b + r;
      Color square = background;
      if (highlights) {
        // Counts down so that the lowest index wins when highlight points coincide: if entries 0
        // and 2 name the same point, blue is set first and red replaces it.
        for (int k = 2; k >= 0; k--)
          if (highlights[k] == BoardPoint{a, b}) square = kHighlight[k];
      }
      plainPen(canvas, colors::black);
      canvas.setBrushColor(square);
      canvas.fillRect(x - half, y - half, x + half, y + half);
      // The star dot comes before the stone, whose larger disc then hides it; on an empty point
      // the grid lines cross over it.
      if (star(a, b)) {
        canvas.setBrushColor(colors::black);
        canvas.setPenStyle(PenStyle::None);
        canvas.ellipse(x - 4, y - 4, x + 5, y + 5);
        canvas.setPenStyle(PenStyle::Solid);
      }
      // Any other value, EXCLUDED included, is drawn as an empty crossing.
      if (p[a][b] == BLACK || p[a][b] == WHITE) {
        line(canvas, x - half, y, x + half, y);
        line(canvas, x, y - half, x, y + half);
        canvas.setBrushColor(p[a][b] == WHITE ? colors::white : colors::black);
        canvas.ellipse(x - stone, y - stone, x + stone, y + stone);
      } else {
        // On the rim the line starts or ends at the point's centre, so the grid does not run out
        // past the outer lines. With r = 11, point (0, 0) has its centre at 11 and its horizontal
        // line runs from 11 to 23.
        int left = a == 0 ? x : x - half, right = a == n - 1 ? x : x + half;
        int top = b == 0 ? y : y - half, bottom = b == n - 1 ? y : y + half;
        line(canvas, left, y, right, y);
        line(canvas, x, top, x, bottom);
      }
    }
  }
}

bool isSmallStarPoint(int a, int b) {
  auto star = [](int v) { return v == 2 || v == 6; };
  return (star(a) && star(b)) || (a == 4 && b == 4);
}

}  // namespace

void drawBoard(Canvas& canvas, const uint8_t (&p)[19][19], Color background,
               const BoardPoint* highlights) {
  drawCorner(canvas, p, kBoardSize, 11, background, highlights, isStarPoint);
}

void drawSmallBoard(Canvas& canvas, const uint8_t (&p)[19][19], Color background,
                    const BoardPoint* highlights) {
  drawCorner(canvas, p, kSmallBoard, 21, background, highlights, isSmallStarPoint);
}

// The last move's mark: a small square of the other colour on its stone.
void drawLastMoveMark(Canvas& canvas, const uint8_t (&p)[19][19], BoardPoint at) {
  // The bounds test has to come first, because a move without a point, such as (-1, -1), would
  // otherwise index outside p.
  if (!onBoard(at.a, at.b) || p[at.a][at.b] == EMPTY) return;
  const int x = 22 * at.a + 11, y = 22 * at.b + 11;
  canvas.setPenStyle(PenStyle::None);
  canvas.setBrushColor(p[at.a][at.b] == WHITE ? colors::black : colors::white);
  canvas.fillRect(x - 4, y - 4, x + 4, y + 4);
  canvas.setPenStyle(PenStyle::Solid);
}

// Keeps references to all five objects, so they must outlive the commands.
BoardCommands::BoardCommands(Board& board, GameRecord& record, InfluenceField& field,
                             Canvas& canvas, BoardWindowView& view)
    : board_(board), record_(record), field_(field), canvas_(canvas), view_(view) {}

void BoardCommands::redraw() { redrawPending_ = true; }

void BoardCommands::finishCommand() {
  flush();
  refreshOutlines();
}

void BoardCommands::flush() {
  if (!redrawPending_) return;
  // Cleared before drawing, because drawNow calls hideOutlines, which calls flush again; with the
  // flag still set the two would call each other without end.
  redrawPending_ = false;
  drawNow();
}

void BoardCommands::drawNow() {
  // The outlines must come off while the pixels they inverted are still there. Painted over first,
  // a later erasing pass would invert clean pixels and leave a ring.
  hideOutlines();
  if (view_.board19x19 && !view_.notPaint) {
    if (view_.view == 0) {
      drawBoard(canvas_, board_.p, kBoardBackground,
                view_.isQMworks ? view_.highlightPoints : nullptr);
      if (view_.playMarks && !view_.played.empty())
        drawLastMoveMark(canvas_, board_.p, view_.played.shown().move);
      // Rebuilds the field from the stones just drawn, so the counts follow changes that touched p
      // alone, such as a stone removed by a right click.
      countTerritory();
    } else {
      // "3D" and "3D (+)" have no picture.
      drawFieldPicture(canvas_, field_, board_.p, view_.view);
    }
  } else if (view_.board9x9 && board_.size == kSmallBoard && !view_.notPaint) {
    // A game on the small board alone: its 9 x 9 points at the cells its clicks are read
    // in, on the face of the area the 19 x 19 board takes.
    plainPen(canvas_, colors::windowFace);
    canvas_.setBrushColor(colors::windowFace);
    // The 19 x 19 squares reach 22 * 18 + 11 + 12 = 419 and the 9 x 9 ones 42 * 8 + 21 + 22 = 379,
    // so the strip left over from the larger board has to be wiped.
    canvas_.fillRect(0, 0, 420, 420);
    drawSmallBoard(canvas_, board_.p, kBoardBackground,
                   view_.isQMworks ? view_.highlightPoints : nullptr);
  }
  // The turn indicator is painted in every mode, also when "Not paint" keeps the board itself from
  // being drawn. It lies to the right of the board area.
  canvas_.setPenStyle(PenStyle::None);
  canvas_.setPenMode(PenMode::Copy);
  canvas_.setBrushClear(false);
  canvas_.setBrushColor(kBoardBackground);
  canvas_.fillRect(459, 5, 487, 33);
  canvas_.setBrushColor(board_.blackToMove == 1 ? colors::black : colors::white);
  canvas_.ellipse(461, 7, 485, 31);
  canvas_.setPenStyle(PenStyle::Solid);
}

void BoardCommands::chooseView(int index) {
  view_.view = index;
  redraw();
}

void BoardCommands::toggleBoard19() {
  // Must precede the erasing: it draws what is pending and removes the inverted rings while their
  // background is intact.
  hideOutlines();
  plainPen(canvas_, colors::windowFace);
  canvas_.setBrushColor(colors::windowFace);
  canvas_.fillRect(0, 0, 500, 500);
  view_.board19x19 = !view_.board19x19;
  if (view_.board19x19) {
    // A small game's points beyond come back into play.
    if (board_.size != kBoardSize) board_.setPlaySize(kBoardSize);
    view_.columnLetters = true;
    view_.board9x9 = false;
    view_.sidePicture = true;
  } else {
    // Changes what is shown, not board_.size: the 9 x 9 view may display the corner of a whole
    // board. A game confined to the corner needs setPlaySize as well.
    view_.board9x9 = true;
    view_.columnLetters = false;
    view_.sidePicture = false;
  }
  redraw();
}

void BoardCommands::toggleBoard9() {
  view_.board9x9 = !view_.board9x9;
  bool big = !view_.board9x9;
  view_.board19x19 = big;
  if (big && board_.size != kBoardSize) board_.setPlaySize(kBoardSize);  // all in play again
  view_.columnLetters = big;
  view_.sidePicture = big;
  redraw();
}

void BoardCommands::toggleRecording() {
  view_.record = !view_.record;
  // Runs when the mark is switched off as well as on, so either click discards the frames recorded
  // so far.
  deleteVideoFrames();
  view_.frameCount = 0;
}

void BoardCommands::newBoard() {
  // The wb:: is needed because this method's own name hides the free function.
  wb::newBoard(board_, field_, record_);
  forgetGame(view_.played);
  view_.entryIndexText = std::to_string(record_.entryIndex);
  view_.moveCountText = std::to_string(0);  // g++ 12 warns falsely on a "0" literal here
  view_.comments.fill("+");
  redraw();
  view_.sidePicture = view_.board19x19;
}

void BoardCommands::newExperimentFolder(const std::optional<std::string>& folder, int32_t numDir) {
  if (!folder) return;
  const std::string why = makeExperimentFolder(*folder, numDir);
  view_.statusText = why.empty() ? "Working in " + *folder + ": its folders " +
                                       "(TR, TRR, RESUL, XXX, go_0 ... g1u, BB, velmaran, "
                                       "data, video, games) and start files are ready"
                                 : "New experiment folder: " + why;
}

void BoardCommands::clearBoard() {
  clearPlayBoard(board_, record_);
  view_.entryIndexText = std::to_string(record_.entryIndex);
}

// This pass goes to moveList but is not bracketed by beforeMove and afterMove, so it adds no
// position to the played game; passRecorded does both.
void BoardCommands::pass() {
  passMove(board_, record_);
  redraw();
}

void BoardCommands::undo() {
  // Has to run before the pass, since the sign of the field correction depends on whose turn it
  // is. After a Black move White is to move, so the stone is subtracted; the pass then gives Black
  // the turn back.
  takeBackLastPoint9(board_, field_);
  pass();
  redraw();
}

void BoardCommands::takeBackMove() {
  if (!takeBack(view_.played, board_, record_)) {
    view_.statusText = "Nothing to take back: no move of a game on the board";
    return;
  }
  countTerritory();
  view_.entryIndexText = std::to_string(record_.entryIndex);
  view_.statusText = "Took back the last move: " + playedText(view_.played, pointNames());
  redraw();
  // Comes last because the callback may go on to change the board and the status text. The test is
  // needed, as calling an empty std::function throws.
  if (afterTakeBack_) afterTakeBack_();
}

bool BoardCommands::placeMove(int a, int b) { return humanMove(a, b, BoardSize::Full19); }

void BoardCommands::readyForPlay(int size) {
  view_.notPaint = false;
  // Two toggles reach the wanted mode from any start. With both marks set and size 9, the first
  // test is skipped and toggleBoard19 clears the 19 x 19 mark; with both clear, toggleBoard9 sets
  // the 9 x 9 mark and the second test is skipped.
  if (size == kSmallBoard) {
    if (!view_.board9x9) toggleBoard9();
    if (view_.board19x19) toggleBoard19();
  } else {
    if (view_.board9x9) toggleBoard9();
    if (!view_.board19x19) toggleBoard19();
  }
  view_.mouseDeleting = false;
  chooseView(0);
}

void BoardCommands::setPlaySize(int n) {
  board_.setPlaySize(n);
  redraw();
}

void BoardCommands::passRecorded() {
  beforeMove(view_.played, board_, record_);
  // Read before passMove, which hands the turn over; afterwards it would name the opponent.
  // afterMove needs it because a pass leaves no stone to tell who moved.
  const uint8_t mover = board_.blackToMove ? BLACK : WHITE;
  record_.appendLine(passMove(board_, record_));
  record_.advanceEntry();
  afterMove(view_.played, board_, record_, mover);
  view_.entryIndexText = std::to_string(record_.entryIndex);
  view_.statusText = std::string(mover == BLACK ? "Black" : "White") + " passed (recorded)";
  redraw();
  if (afterHandMove_) afterHandMove_();
}

void BoardCommands::walk(Walk step) {
  PlayedGame& g = view_.played;
  if (g.empty()) {
    if (step == Walk::Forward && forwardBeyond_ && forwardBeyond_()) return;
    view_.statusText = "No game on the board to walk through";
    return;
  }
  // Reached with at least one position, so the unsigned subtraction cannot wrap; the same concern
  // is behind the test for Walk::Back below.
  const size_t last = g.positions.size() - 1;
  size_t to = g.current;
  switch (step) {
    case Walk::First:
      to = 0;
      break;
    case Walk::Back:
      to = g.current > 0 ? g.current - 1 : 0;
      break;
    case Walk::Forward:
      to = g.current < last ? g.current + 1 : last;
      break;
    case Walk::Last:
      to = last;
      break;
  }
  // Forward from the last position leaves `to` unchanged: with three positions and current 2, `to`
  // stays 2 and the callback is asked for a further move. When it returns true, the status text is
  // left as the callback set it.
  if (step == Walk::Forward && to == g.current && forwardBeyond_ && forwardBeyond_()) return;
  if (walkTo(g, to, board_, record_)) {
    countTerritory();
    view_.entryIndexText = std::to_string(record_.entryIndex);
    redraw();
  }
  view_.statusText = playedText(g, pointNames());
}

void BoardCommands::countTerritory() {
  field_.countTerritory(board_.p, view_.board19x19, view_.board9x9);
  view_.blackCountText = std::to_string(field_.blackCount);
  view_.whiteCountText = std::to_string(field_.whiteCount);
}

void BoardCommands::bestPoint() {
  field_.bestPoint(board_.p, board_.blackToMove, view_.board19x19, view_.board9x9);
  view_.xBText = std::to_string(field_.xB);
  view_.yBText = std::to_string(field_.yB);
}

std::optional<Message> BoardCommands::loadKernels(const std::optional<std::string>& path19,
                                                  const std::optional<std::string>& path9) {
  // A cancelled dialog and a successful load both return no message; a non-empty text from the
  // reader means failure.
  if (!path19 || !path9) return std::nullopt;
  const std::string why = wb::loadKernels(field_, *path19, *path9);
  if (why.empty()) return std::nullopt;
  return Message{"Warning", why};
}

void BoardCommands::typeEntryIndex(std::string_view text) {
  view_.entryIndexText = std::string(text);
  record_.entryIndex = atol32(text);
}

void BoardCommands::drawOutline(BoardPoint cell, int r) {
  int cx = 2 * r * cell.a + r, cy = 2 * r * cell.b + r;
  // Inverting is its own undo: the same ellipse drawn a second time restores the pixels. The brush
  // is clear so that just the ring is inverted, and the pen is put back to plain copying for later
  // drawing.
  canvas_.setPenMode(PenMode::Invert);
  canvas_.setPenStyle(PenStyle::Solid);
  canvas_.setPenWidth(2);
  canvas_.setBrushClear(true);
  canvas_.ellipse(cx - r + 1, cy - r + 1, cx + r - 1, cy + r - 1);
  canvas_.setBrushClear(false);
  canvas_.setPenWidth(1);
  canvas_.setPenMode(PenMode::Copy);
}

namespace {
// Lies off both boards, so onBoard rejects it. The hover and outline fields of BoardWindowView
// start at the same value, which placeOutline takes to mean that no ring is drawn.
constexpr BoardPoint kNoCell{100, 100};

// The cell of radius r under (X, Y); a negative coordinate lies off every board.
BoardPoint cellAt(int X, int Y, int r) {
  // Integer division rounds toward zero, so without this test X = -5 would give column 0. Large
  // coordinates are not limited here; callers check the cell with onBoard. For r = 11, X = 21
  // gives 0 and X = 22 gives 1.
  if (X < 0 || Y < 0) return kNoCell;
  return {X / (2 * r), Y / (2 * r)};
}
}  // namespace

BoardPoint BoardCommands::wantedOutline(BoardPoint cell, bool modeOn, int limit) {
  if (!modeOn || !onBoard(cell.a, cell.b, limit) || board_.p[cell.a][cell.b] != EMPTY)
    return kNoCell;
  // isForbidden leaves the stone on the board when the move is allowed by a capture, so p is saved
  // and put back around the trial. The roles are swapped for the test and then set for the side to
  // move, which later code expects.
  board_.copyToBackup();
  board_.setRolesForTest();
  bool forbidden = board_.isForbidden(cell.a, cell.b);
  board_.restoreFromBackup();
  board_.setRolesForMover();
  return forbidden ? kNoCell : cell;
}

// Inverting twice erases, so an outline is taken off by drawing it again where it is.
void BoardCommands::placeOutline(BoardPoint& shown, BoardPoint wanted, int r) {
  // An unchanged cell must not be drawn again, since a second inversion would erase the ring.
  if (shown == wanted) return;
  if (!(shown == kNoCell)) drawOutline(shown, r);
  if (!(wanted == kNoCell)) drawOutline(wanted, r);
  shown = wanted;
}

void BoardCommands::hideOutlines() {
  // Drawing what is pending first keeps a later flush from painting over whatever the caller is
  // about to draw.
  flush();
  placeOutline(view_.outline19, kNoCell, kCell19);
  placeOutline(view_.outline9, kNoCell, kCell9);
}

void BoardCommands::refreshOutlines() {
  flush();
  placeOutline(view_.outline19, wantedOutline(view_.hover, view_.board19x19, kBoardSize), kCell19);
  placeOutline(view_.outline9,
               wantedOutline(view_.hover9, view_.board9x9 && view_.view != 4, kSmallBoard), kCell9);
}

void BoardCommands::mouseMove(int X, int Y) {
  // The same pixel is read at both cell sizes: (100, 100) is cell (4, 4) on the 19 x 19 board and
  // (2, 2) on the 9 x 9 board. Nothing is drawn until the command finishes.
  view_.hover = cellAt(X, Y, kCell19);
  view_.hover9 = cellAt(X, Y, kCell9);
}

bool BoardCommands::humanMove(int a, int b, BoardSize size) {
  // A game on the small board alone plays by the whole rules (ko included), as its
  // opponent does; the corner of the whole board keeps its own way of playing.
  const bool smallGame = size == BoardSize::Corner9 && board_.size == kSmallBoard;
  // This also raises the limit below to 19; the EXCLUDED points beyond the corner then keep play
  // inside the 9 x 9 board.
  if (smallGame) size = BoardSize::Full19;
  const int32_t mover = board_.blackToMove;
  const int limit = size == BoardSize::Corner9 ? kSmallBoard : kBoardSize;
  // The judgement the move makes, asked first: a refused move drops no later
  // positions of a game walked back.
  const MoveRefusal why = moveRefusal(board_, a, b, limit);
  if (why == MoveRefusal::None) beforeMove(view_.played, board_, record_);
  // The short circuit keeps playHumanMove from running once the move is judged refused. Its own
  // false return leaves the board unchanged, so asking moveRefusal again judges the same position.
  if (why != MoveRefusal::None || !playHumanMove(board_, field_, record_, a, b, size)) {
    view_.statusText = refusalText(moveRefusal(board_, a, b, limit), mover, a, b, pointNames());
    return false;
  }
  afterMove(view_.played, board_, record_);
  // Clears a leftover refusal but keeps other messages, which are still of use after a move.
  if (view_.statusText.starts_with(kMoveRefusedPrefix)) view_.statusText.clear();
  redraw();
  if ((size == BoardSize::Full19 || smallGame) && afterHandMove_) afterHandMove_();
  return true;
}

void BoardCommands::leftClick(int X, int Y) {
  // The two modes are tested separately, so while both marks are set one click is read at both
  // cell sizes.
  if (view_.board19x19) {
    const auto [a, b] = cellAt(X, Y, kCell19);
    if (onBoard(a, b)) humanMove(a, b, BoardSize::Full19);
    view_.sidePictureShows++;
  }
  if (view_.board9x9 && view_.view != 4) {
    const auto [a, b] = cellAt(X, Y, kCell9);
    bool inside = onBoard(a, b, kSmallBoard);
    if (view_.mouseDeleting) {
      if (!inside) return;
      board_.lastPoint9 = {a, b};
      if (board_.p[a][b] == EMPTY) return;
      board_.p[a][b] = EMPTY;
      field_.addStone(InfluenceField::Kernel::K9, a, b, board_.blackToMove == 1 ? -1 : 1,
                      kSmallBoard);
      record_.advanceEntry();
      redraw();
    } else {
      if (inside) {
        board_.lastPoint9 = {a, b};
        humanMove(a, b, BoardSize::Corner9);
      }
      if (view_.record) {
        // Draws the pending board and the outlines now, so the frame shows the position after this
        // click instead of the one before it.
        refreshOutlines();
        // The number advances on success alone, so a failed write leaves no gap in the frame
        // numbers.
        if (writeVideoFrame(canvas_, view_.frameCount)) view_.frameCount++;
      }
    }
  }
}

void BoardCommands::greenLine(int Y) {
  // Also draws a pending board first, which would otherwise be painted over the line when the
  // command ends.
  hideOutlines();
  plainPen(canvas_, colors::green);
  line(canvas_, 0, Y, 398, Y);
  plainPen(canvas_, colors::black);
}

void BoardCommands::rightClick(int X, int Y) {
  if (view_.board19x19) {
    const auto [a, b] = cellAt(X, Y, kCell19);
    greenLine(Y);
    if (onBoard(a, b)) {
      view_.rowChart.clear();
      view_.columnChart.clear();
      for (int k = 0; k < kBoardSize; k++) {
        // The row chart varies the column index k at fixed row b, and the column chart the
        // reverse, because field is indexed [column][row].
        view_.rowChart.add(field_.field[k][b], colors::green);
        view_.columnChart.add(field_.field[a][k], colors::green);
      }
      if (board_.p[a][b] != EMPTY) {
        // Changes p alone: no record entry, no turn change, no field update here.
        board_.p[a][b] = EMPTY;
        redraw();
      }
    }
  }
  if (view_.board9x9 && view_.view != 4) {
    const auto [a, b] = cellAt(X, Y, kCell9);
    greenLine(Y);
    if (onBoard(a, b, kSmallBoard)) {
      // The column chart is not cleared here, so its bars add up from click to click.
      view_.rowChart.clear();
      for (int k = 0; k < kSmallBoard; k++) {
        view_.rowChart.add(field_.field[k][b], colors::green);
        view_.columnChart.add(field_.field[a][k], colors::green);
      }
    }
  }
}

void BoardCommands::mouseDown(MouseButton button, int X, int Y) {
  if (button == MouseButton::Left)
    leftClick(X, Y);
  else
    rightClick(X, Y);
}

}  // namespace wb
