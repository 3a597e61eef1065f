#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "board/board.h"
#include "board/game_record.h"
#include "board/played_game.h"
#include "core/canvas.h"
#include "core/chart.h"
#include "core/messages.h"
#include "field/field_views.h"
#include "field/influence_field.h"

namespace wb {

constexpr Color kBoardBackground = rgb(223, 162, 63);

// Paints the 19 x 19 board p: background squares (the three highlight points red,
// green and blue when `highlights` is given), star points, stones and grid lines.
void drawBoard(Canvas& canvas, const uint8_t (&p)[19][19], Color background,
               const BoardPoint* highlights = nullptr);
// The same for the 9 x 9 corner of p at the 9 x 9 board's cells (radius 21): drawn while
// a game is played on the small board alone.
void drawSmallBoard(Canvas& canvas, const uint8_t (&p)[19][19], Color background,
                    const BoardPoint* highlights = nullptr);

// The board window's own state and what its controls show besides the drawing surface.
// The window owns it; the board commands read and write it.
struct BoardWindowView {
  bool board19x19 = true;     // check mark of "19 x 19 Board"
  bool board9x9 = true;       // check mark of "9  x 9 Board"
  int32_t view = -1;          // "View": -1 none, 0 Normal, 1..4 field and 3D views
  bool notPaint = true;       // "Not paint": Redraw draws no board while set
  bool mouseDeleting = true;  // "Mouse deleting": 9 x 9 left clicks remove stones
  bool isQMworks = true;      // "Is Q.M. works": the Normal view paints highlightPoints
  bool record = true;         // "Record": 9 x 9 placing clicks write video frames
  BoardPoint highlightPoints[3] = {{2, 3}, {3, 4}, {4, 5}};  // red, green, blue backgrounds
  BoardPoint hover{100, 100};      // 19 x 19 cell under the mouse at its last move
  BoardPoint hover9{100, 100};     // 9 x 9 cell under the mouse at its last move
  BoardPoint outline19{100, 100};  // 19 x 19 cell whose outline is on the canvas, or (100, 100)
  BoardPoint outline9{100, 100};   // 9 x 9 cell whose outline is on the canvas, or (100, 100)
  int32_t frameCount = 0;          // number of the next video frame

  bool columnLetters = false;         // the column letters under the board visible
  bool sidePicture = true;            // the side picture visible
  int32_t sidePictureShows = 0;       // times the side picture was repainted
  std::string entryIndexText = "-1";  // "Entry:": entryIndex as last shown or typed
  std::string moveCountText = "0";    // "N(tot)="
  std::array<std::string, 5> comments{"+", "+", "+", "+", "+"};  // the five comment labels
  std::string blackCountText = "0";                              // "Black ="
  std::string whiteCountText = "0";                              // "White ="
  std::string xBText = "0";                                      // "xB="
  std::string yBText = "0";                                      // "yB="
  std::string whiteWonText = "X";  // whiteWon after a reader that sets it
  std::string textLengthText;      // (hidden) length of the text "Read SGF" read
  std::string statusText;          // status bar: the word after a comment of "Read SGF (M)"
  std::string gameButtonCaption = "GAME 19x19 with COMPUTER";  // hidden computer-game button
  std::string moveAcceptedMark;  // (hidden) "2" once the computer's move is accepted

  // The replay timer and its buttons.
  static constexpr int32_t kReplayInterval = 200;  // the replay timer's interval at start, ms
  static constexpr int32_t kMaxTimerInterval = INT32_MAX;  // the largest interval a timer takes
  int32_t replayInterval = kReplayInterval;  // the replay interval, 1 .. kMaxTimerInterval ms
  bool replayOn = false;                     // the replay timer running
  bool pauseEnabled = false;                 // "||" enabled
  // The Go player's road beside the window's own controls.
  bool goLabels = false;    // "Go program labels": A-T without I, rows 19-1, points so named
  bool playMarks = false;   // "Last move and captures": the mark, the counts, the move number
  PlayedGame played;        // the game on the board position by position
  ChartSeries rowChart;     // the row chart: field values along a row
  ChartSeries columnChart;  // the column chart: field values along a column
};

enum class MouseButton { Left, Right };

// The board window's commands, drawing and mouse logic on its canvas. A Redraw asked for
// by a command only marks the board to be drawn: it is drawn once, by finishCommand()
// when the window's command ends, or before anything else is drawn over it.
class BoardCommands {
 public:
  BoardCommands(Board& board, GameRecord& record, InfluenceField& field, Canvas& canvas,
                BoardWindowView& view);

  // "Redraw" (also every repaint): in 19 x 19 mode with "Not paint" clear, the
  // board (Normal view, then the field counts) or the field picture ("G pole",
  // "G pole +"); in every case the turn indicator.
  void redraw();
  // View selector: sets the view (-1..4) and redraws.
  void chooseView(int index);

  // Board-size commands: toggle one mode and leave exactly one set, show the column letters and
  // the side picture in 19 x 19 mode and hide them otherwise, redraw. The 19 x 19 command first
  // erases the board area.
  void toggleBoard19();
  void toggleBoard9();
  void toggleMouseDeleting() { view_.mouseDeleting = !view_.mouseDeleting; }
  void toggleNotPaint() { view_.notPaint = !view_.notPaint; }
  void toggleHighlights() { view_.isQMworks = !view_.isQMworks; }
  // "Record": toggles the mark, deletes the frame files, restarts the frame numbers.
  void toggleRecording();

  // New: empty board, Black to move, field reset, record list and labels cleared.
  void newBoard();
  // File -> "New experiment folder...": the folders the commands read and write made in
  // the chosen folder (BB/<numDir> among them), which becomes the working folder; the
  // status bar says so or why not. Nothing when the dialog was cancelled.
  void newExperimentFolder(const std::optional<std::string>& folder, int32_t numDir);
  // "=0 New": empty board and entryIndex -1 only.
  void clearBoard();
  // Pass (menu and the "Pass" button): the pass entry to moveList, the turn handed over.
  void pass();
  // Undo: removes the stone at lastPoint9 and passes.
  void undo();
  // "def B W 37": the field rebuilt from the stones of p for the board modes, the
  // counts shown beside "Black =" and "White =".
  void countTerritory();
  // "def xB yB 38": the best point for the side to move, shown in "xB=" and "yB=".
  void bestPoint();
  // Kernel -> "Load...": the field's kernels read from the two chosen files (nothing
  // when either dialog was cancelled); a Warning says why when they cannot be read.
  std::optional<Message> loadKernels(const std::optional<std::string>& path19,
                                     const std::optional<std::string>& path9);
  // Typing into "Entry:" sets entryIndex.
  void typeEntryIndex(std::string_view text);

  // The Go player's road. "Take back move": the last move of the game on the board
  // undone (stone, captures, record entry, turn); "Pass and record": a pass that goes
  // to the record list as well and counts as a move. Both say what they did in the
  // status bar.
  void takeBackMove();
  void passRecorded();
  // Walking through the game: its first position, one back, one forward, its last.
  // Forward from the last position plays the next entry of a record read, when
  // `forwardBeyond` is set and says it did.
  enum class Walk { First, Back, Forward, Last };
  void walk(Walk step);
  void setForwardBeyond(std::function<bool()> next) { forwardBeyond_ = std::move(next); }
  // Called after each move of a person on the 19 x 19 board (on the 9 x 9 board too while
  // the game is played on it) and each recorded pass, and after each take-back (a game
  // against the computer answers them).
  void setAfterHandMove(std::function<void()> f) { afterHandMove_ = std::move(f); }
  void setAfterTakeBack(std::function<void()> f) { afterTakeBack_ = std::move(f); }
  // A stone for the side to move at (a, b) as a person's click plays it; false when
  // refused (the status bar says why).
  bool placeMove(int a, int b);
  // The board as the board start leaves it: drawn, the Normal view, the 19 x 19 board
  // alone (or, for `size` 9, the 9 x 9 board alone), "Mouse deleting" off.
  void readyForPlay(int size = kBoardSize);
  // The size of the board a game is played on as the window shows it: 9 when it shows
  // the 9 x 9 board alone, 19 otherwise.
  int shownPlaySize() const {
    return view_.board9x9 && !view_.board19x19 ? kSmallBoard : kBoardSize;
  }
  // A game on the n x n corner from now on (its points beyond are out of play), or on
  // the whole board again for 19; Redraw follows.
  void setPlaySize(int n);
  void toggleGoLabels() { view_.goLabels = !view_.goLabels; }
  void togglePlayMarks() {
    view_.playMarks = !view_.playMarks;
    redraw();
  }
  // Moves made elsewhere (the computer's game, a replay) enter the game on the board:
  // call before and after each one; `mover` names who passed when no stone was placed.
  void beforeOtherMove() { beforeMove(view_.played, board_, record_); }
  void afterOtherMove(uint8_t mover = EMPTY) { afterMove(view_.played, board_, record_, mover); }
  const Board& board() const { return board_; }
  // A new game on the board begins at the position it holds now.
  void beginGameHere() {
    forgetGame(view_.played);
    beforeMove(view_.played, board_, record_);
  }
  PointNames pointNames() const {
    return view_.goLabels ? PointNames::GoProgram : PointNames::Indices;
  }

  // Hover outline: one per board mode, at the cell under the mouse while the side to
  // move may play there, none otherwise. Every command ends with the outlines matching
  // the mouse and the board, so no ring is ever left behind.
  void mouseMove(int X, int Y);
  // Draws a pending Redraw and takes the outlines off the canvas, before something else
  // draws on it; finishCommand() puts them back where they belong.
  void hideOutlines();
  // The end of a command: a pending Redraw drawn, the outlines matching the mouse and
  // the board. The window calls it once, when its outermost command ends.
  void finishCommand();
  // Left: play (or on the 9 x 9 board with "Mouse deleting", remove); right: chart the
  // field along the row and column and, on the 19 x 19 board, remove a stone.
  void mouseDown(MouseButton button, int X, int Y);

 private:
  void drawNow();
  void flush();  // draws a pending Redraw before something is drawn over it
  void refreshOutlines();
  void placeOutline(BoardPoint& shown, BoardPoint wanted, int r);
  BoardPoint wantedOutline(BoardPoint cell, bool modeOn, int limit);
  void drawOutline(BoardPoint cell, int r);
  bool humanMove(int a, int b, BoardSize size);
  void leftClick(int X, int Y);
  void rightClick(int X, int Y);
  void greenLine(int Y);

  Board& board_;
  GameRecord& record_;
  InfluenceField& field_;
  Canvas& canvas_;
  BoardWindowView& view_;
  bool redrawPending_ = false;
  std::function<bool()> forwardBeyond_;
  std::function<void()> afterHandMove_;
  std::function<void()> afterTakeBack_;
};

}  // namespace wb
