#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "board/board.h"
#include "board/field_port.h"
#include "core/canvas.h"
#include "core/chart.h"

namespace wb {

constexpr Color kBoardBackground = rgb(223, 162, 63);

// Paints the 19 x 19 board p: background squares (the three highlight points red,
// green and blue when `highlights` is given), star points, stones and grid lines.
void drawBoard(Canvas& canvas, const uint8_t (&p)[19][19], Color background,
               const BoardPoint* highlights = nullptr);

// What the board logic asks of the window's other controls. Every method has a
// do-nothing default so a host overrides only what it shows.
class BoardHost {
 public:
  virtual ~BoardHost() = default;
  virtual void appendRecordEntry(const std::string&) {}      // RichEdit1: add a line
  virtual void clearRecordList() {}                          // RichEdit1: clear
  virtual void showEntryIndex(int32_t) {}                    // Edit6 text
  virtual void showMoveCountText(const std::string&) {}      // Label21 caption
  virtual void resetCommentLabels() {}                       // Label13 .. Label17 = "+"
  virtual void setColumnLettersVisible(bool) {}              // Label1
  virtual void setSidePictureVisible(bool) {}                // Image1
  virtual void refreshSidePicture() {}                       // Image1 repaint
  virtual ChartSeries* chartSeries(int) { return nullptr; }  // bar series of Chart1 / Chart2
  virtual void chartsChanged() {}                            // after the series were filled
  virtual void showTerritory(int32_t, int32_t) {}            // Label31 (black), Label39 (white)
};

// The board window's own state beside the board.
struct BoardWindowState {
  bool board19x19 = true;     // check mark of "19 x 19 Board" (N19x19Board1)
  bool board9x9 = true;       // check mark of "9  x 9 Board" (N9x9Board1)
  int32_t view = -1;          // RadioGroup1 "View": -1 none, 0 Normal, 1..4 field and 3D views
  bool notPaint = true;       // "Not paint": Redraw draws no board while set
  bool mouseDeleting = true;  // "Mouse deleting": 9 x 9 left clicks remove stones
  bool isQMworks = true;      // "Is Q.M. works": the Normal view paints highlightPoints
  BoardPoint highlightPoints[3] = {{2, 3}, {3, 4}, {4, 5}};  // red, green, blue backgrounds
  BoardPoint hover{100, 100};  // cell where the hover outline was last drawn
  bool record = true;          // "Record": 9 x 9 placing clicks write video frames
  int32_t frameCount = 0;      // number of the next video frame
};

enum class MouseButton { Left, Right };

// The board window's drawing and mouse logic on a canvas. Handlers keep the names of
// the window's controls; each is the whole command.
class BoardView {
 public:
  BoardView(Board& board, InfluenceField& field, Canvas& canvas, BoardHost& host);

  BoardWindowState state;

  // "Redraw" (Button2, also every repaint): the board in 19 x 19 mode when "Not paint"
  // is clear and the view is Normal, then the turn indicator in every case. The field
  // views "G pole" and "G pole +" draw nothing yet.
  void Button2Click();
  void FormPaint() { Button2Click(); }
  // View selector: sets the view (-1..4) and redraws.
  void RadioGroup1Click(int index);

  // Board-size commands: toggle one mode and leave exactly one set, show Label1 and
  // Image1 in 19 x 19 mode and hide them otherwise, redraw. The 19 x 19 command first
  // erases the board area.
  void N19x19Board1Click();
  void N9x9Board1Click();

  void Mousedeleting1Click() { state.mouseDeleting = !state.mouseDeleting; }
  void Notpaint1Click() { state.notPaint = !state.notPaint; }
  void IsQMworks1Click() { state.isQMworks = !state.isQMworks; }
  // "Record": toggles the mark, deletes the frame files, restarts the frame numbers.
  void Record1Click();

  // New: empty board, Black to move, field reset, record list and labels cleared.
  void New1Click();
  // "=0 New": empty board and entryIndex -1 only.
  void N0New1Click();
  // Pass (menu and the "Pass" button).
  void Pass1Click();
  void Button20Click() { Pass1Click(); }
  // Undo: removes the stone at lastPoint9 and passes.
  void Undo1Click();
  // Typing into Edit6 sets entryIndex.
  void Edit6Change(std::string_view text);

  // Hover outline: moved only onto points the side to move may play.
  void FormMouseMove(int X, int Y);
  // Left: play (or on the 9 x 9 board with "Mouse deleting", remove); right: chart the
  // field along the row and column and, on the 19 x 19 board, remove a stone.
  void FormMouseDown(MouseButton button, int X, int Y);

 private:
  void hoverPass(int X, int Y, int r, int limit);
  void drawOutline(BoardPoint cell, int r);
  void humanMove(int a, int b, BoardSize size);
  void leftClick(int X, int Y);
  void rightClick(int X, int Y);
  void greenLine(int Y);

  Board& board_;
  InfluenceField& field_;
  Canvas& canvas_;
  BoardHost& host_;
};

}  // namespace wb
