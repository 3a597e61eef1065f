/*
 * Assembles the main board window and connects it to the board logic in BoardView. A table of
 * control rows goes to the Window base, then the constructor hooks menu items, buttons and fields
 * to the view's methods. Presses and clicks that can change the board state pass through
 * command(), which afterwards sets the check marks from that state. In the other direction the
 * view calls back through the BoardHost methods, which write into the record list, labels, charts
 * and side picture. registerData() adds named text readers of the same live state.
 */
#include "ui/model/board_window.h"

#include <cstring>

#include "ui/model/application.h"

namespace wb::ui {

namespace {

constexpr const char* kColumnLetters =
    "A   B   C   D   E   F   G   H    I    J   K   L   M   N  O   P   Q   R  S ";

// Returns the complete control table in display groups: board and entry fields, five computed
// labels, then the rest. The rows are needed before the window exists, which is why this is a free
// function and not a method.
std::vector<ControlSpec> boardControls() {
  using K = ControlKind;
  std::vector<ControlSpec> specs = {
      {.name = "Canvas", .kind = K::Canvas, .geo = {0, 0, 500, 440}},
      {.name = "Label1", .kind = K::Label, .caption = kColumnLetters, .geo = {6, 420, 420, 18},
       .visible = false},
      {.name = "Image1", .kind = K::Picture, .geo = {424, 48, 64, 64}},

      {.name = "Label20", .kind = K::Label, .caption = "N(tot)=", .geo = {510, 8, 50, 20},
       .buddy = "Label21"},
      {.name = "Label21", .kind = K::Label, .caption = "0", .geo = {560, 8, 50, 20}},
      {.name = "EntryCaption", .kind = K::Label, .caption = "Entry:", .geo = {612, 8, 40, 20},
       .buddy = "Edit6"},
      {.name = "Edit6", .kind = K::Edit, .caption = "-1", .geo = {652, 6, 56, 22}},
      {.name = "Label8", .kind = K::Label, .caption = "X", .geo = {724, 8, 40, 20}},
  };
  // Makes Label13 to Label17, 40 apart: k = 0 sits at x 510 and k = 4 at 670. resetCommentLabels()
  // walks the same numbers, so both loops must change together.
  for (int k = 0; k < 5; k++) {
    specs.push_back({.name = "Label" + std::to_string(13 + k), .kind = K::Label, .caption = "+",
                     .geo = {510 + 40 * k, 32, 36, 20}});
  }
  // A RadioGroup's value is its selected index, so -1 starts with no view selected until
  // syncChecks() sets one. Items with autoCheck flip their own mark on a press, before the handler
  // runs.
  std::vector<ControlSpec> rest = {
      {.name = "RichEdit1", .kind = K::RichList, .geo = {510, 58, 200, 376}},
      {.name = "Button2", .kind = K::Button, .caption = "Redraw", .geo = {722, 58, 146, 28}},
      {.name = "Button20", .kind = K::Button, .caption = "Pass", .geo = {722, 92, 146, 28}},
      {.name = "RadioGroup1", .kind = K::RadioGroup, .caption = "View",
       .geo = {722, 128, 146, 128},
       .items = {"Normal", "G pole", "G pole +", "3D", "3D (+)"}, .value = -1},
      {.name = "GroupQM", .kind = K::Group, .caption = "Q. M. METHOD ",
       .geo = {722, 264, 146, 110}, .visible = false},
      {.name = "BlackCaption", .kind = K::Label, .caption = "Black =", .parent = "GroupQM",
       .geo = {8, 20, 50, 18}, .buddy = "Label31"},
      {.name = "Label31", .kind = K::Label, .caption = "0", .parent = "GroupQM",
       .geo = {62, 20, 60, 18}},
      {.name = "WhiteCaption", .kind = K::Label, .caption = "White =", .parent = "GroupQM",
       .geo = {8, 40, 50, 18}, .buddy = "Label39"},
      {.name = "Label39", .kind = K::Label, .caption = "0", .parent = "GroupQM",
       .geo = {62, 40, 60, 18}},
      {.name = "xBCaption", .kind = K::Label, .caption = "xB=", .parent = "GroupQM",
       .geo = {8, 62, 30, 18}, .buddy = "Edit2"},
      {.name = "Edit2", .kind = K::Edit, .caption = "0", .parent = "GroupQM",
       .geo = {40, 60, 40, 20}},
      {.name = "yBCaption", .kind = K::Label, .caption = "yB=", .parent = "GroupQM",
       .geo = {8, 84, 30, 18}, .buddy = "Edit3"},
      {.name = "Edit3", .kind = K::Edit, .caption = "0", .parent = "GroupQM",
       .geo = {40, 82, 40, 20}},
      {.name = "Chart1", .kind = K::Chart, .geo = {0, 444, 436, 192}},
      {.name = "Chart2", .kind = K::Chart, .geo = {440, 444, 436, 192}},

      {.name = "File1", .kind = K::Menu, .caption = "File"},
      {.name = "New1", .kind = K::MenuItem, .caption = "New", .parent = "File1"},
      {.name = "N0New1", .kind = K::MenuItem, .caption = "=0 New", .parent = "File1"},
      {.name = "Open1", .kind = K::MenuItem, .caption = "Open", .parent = "File1"},
      {.name = "Print1", .kind = K::MenuItem, .caption = "Print", .parent = "File1"},
      {.name = "Exit1", .kind = K::MenuItem, .caption = "Exit", .parent = "File1"},
      {.name = "Edit1", .kind = K::Menu, .caption = "Edit"},
      {.name = "Undo1", .kind = K::MenuItem, .caption = "Undo", .parent = "Edit1"},
      {.name = "Mousedeleting1", .kind = K::MenuItem, .caption = "Mouse deleting",
       .parent = "Edit1", .checked = true, .autoCheck = true},
      {.name = "StonesMarkers1", .kind = K::MenuItem, .caption = "Stones + Markers",
       .parent = "Edit1"},
      {.name = "Pass1", .kind = K::MenuItem, .caption = "Pass", .parent = "Edit1"},
      {.name = "Video1", .kind = K::Menu, .caption = "Video"},
      {.name = "Record1", .kind = K::MenuItem, .caption = "Record", .parent = "Video1",
       .checked = true, .autoCheck = true},
      {.name = "Tools1", .kind = K::Menu, .caption = "Tools"},
      {.name = "Showparameters1", .kind = K::MenuItem, .caption = "Show parameters",
       .parent = "Tools1"},
      {.name = "N19x19Board1", .kind = K::MenuItem, .caption = "19 x 19 Board",
       .parent = "Tools1", .checked = true, .autoCheck = true},
      {.name = "N9x9Board1", .kind = K::MenuItem, .caption = "9  x 9 Board", .parent = "Tools1",
       .checked = true, .autoCheck = true},
      {.name = "Notpaint1", .kind = K::MenuItem, .caption = "Not paint", .parent = "Tools1",
       .checked = true, .autoCheck = true},
      {.name = "QMworks1", .kind = K::Menu, .caption = "Q.M. works", .visible = false},
      {.name = "IsQMworks1", .kind = K::MenuItem, .caption = "Is Q.M. works",
       .parent = "QMworks1", .checked = true, .autoCheck = true},
      {.name = "Help1", .kind = K::Menu, .caption = "Help"},
      {.name = "About1", .kind = K::MenuItem, .caption = "About", .parent = "Help1"},
  };
  // The third batch goes behind the computed labels, so the row order is the order written here.
  specs.insert(specs.end(), rest.begin(), rest.end());
  return specs;
}

// Writes 19 lines of 19 digits. The first index a runs along a line and b picks the line, so
// p[3][0] = 2 appears as the fourth character of the first line. One character per point holds
// only for values 0 to 9.
std::string boardText(const uint8_t (&p)[19][19]) {
  std::string out;
  for (int b = 0; b < 19; b++) {
    for (int a = 0; a < 19; a++) out += static_cast<char>('0' + p[a][b]);
    out += '\n';
  }
  return out;
}

// Gives both coordinates with one space between, so a = 3, b = 15 becomes "3 15".
std::string pointText(const BoardPoint& pt) {
  return std::to_string(pt.a) + " " + std::to_string(pt.b);
}

}  // namespace

// The base is built first, so its controls exist when view_ takes the canvas. view_ also receives
// this window as its BoardHost while the constructor is still running. The charts get their one
// series in the body below, and chartSeries() relies on it, so the view must not ask for a series
// before that.
BoardWindow::BoardWindow(Application& app)
    : Window("board", "Go board", 880, 640, boardControls()),
      app_(app),
      view_(app.wb.board, app.wb.field, *canvas(), *this) {
  (*this)["Chart1"].series().assign(1, ChartSeries{});
  (*this)["Chart2"].series().assign(1, ChartSeries{});
  drawSidePicture();

  // Each handler wraps the view's method in command(), so that a mark already flipped by autoCheck
  // ends up as the board state has it, even if the method left the state unchanged.
  on("Button2", [this] { command([this] { view_.Button2Click(); }); });
  on("Button20", [this] { command([this] { view_.Button20Click(); }); });
  on("Pass1", [this] { command([this] { view_.Pass1Click(); }); });
  on("New1", [this] { command([this] { view_.New1Click(); }); });
  on("N0New1", [this] { command([this] { view_.N0New1Click(); }); });
  on("Undo1", [this] { command([this] { view_.Undo1Click(); }); });
  on("Mousedeleting1", [this] { command([this] { view_.Mousedeleting1Click(); }); });
  on("Notpaint1", [this] { command([this] { view_.Notpaint1Click(); }); });
  on("IsQMworks1", [this] { command([this] { view_.IsQMworks1Click(); }); });
  on("N19x19Board1", [this] { command([this] { view_.N19x19Board1Click(); }); });
  on("N9x9Board1", [this] { command([this] { view_.N9x9Board1Click(); }); });
  on("Record1", [this] { command([this] { view_.Record1Click(); }); });
  on("RadioGroup1", [this] {
    // The index is read at the press. syncChecks() then writes the state's view back, and since
    // setIndex() runs no handler this cannot loop.
    command([this] { view_.RadioGroup1Click((*this)["RadioGroup1"].index()); });
  });
  // Bypasses command(), so no marks are synchronised. It runs for typing and also when
  // showEntryIndex() sets a different text, so Edit6Change can be entered from within the board
  // logic.
  on("Edit6", [this] { view_.Edit6Change((*this)["Edit6"].text()); });
  on("Showparameters1", [this] { app_.table.open(true); });
  on("About1", [this] { app_.about.open(true); });
}

// The handler finishes before this returns, so callers may capture locals by reference, as
// FormMouseDown() does. If it throws, the marks are not updated.
void BoardWindow::command(const std::function<void()>& handler) {
  handler();
  syncChecks();
}

// The setters used here run no handlers and skip equal values, so calling this after each command
// costs little and triggers nothing further.
void BoardWindow::syncChecks() {
  const BoardWindowState& s = view_.state;
  (*this)["Mousedeleting1"].setChecked(s.mouseDeleting);
  (*this)["Record1"].setChecked(s.record);
  (*this)["N19x19Board1"].setChecked(s.board19x19);
  (*this)["N9x9Board1"].setChecked(s.board9x9);
  (*this)["Notpaint1"].setChecked(s.notPaint);
  (*this)["IsQMworks1"].setChecked(s.isQMworks);
  (*this)["RadioGroup1"].setIndex(s.view);
}

// Opens the bench window on the first show only. The flag is cleared before the call, so a show
// that happens during open() does not open it again.
void BoardWindow::FormShow() {
  if (firstShow_) {
    firstShow_ = false;
    app_.bench.open(true);
  }
}

void BoardWindow::FormPaint() { view_.FormPaint(); }

// Closing the board window is treated as a request to quit the application.
void BoardWindow::FormClose() { app_.requestQuit(); }

// Translates between two enums of the same name, one in wb::ui and one in wb. Whatever is not Left
// arrives as Right. A click can alter board state, so it goes through command(); mouse movement
// below does not.
void BoardWindow::FormMouseDown(int x, int y, MouseButton button) {
  command([&] {
    view_.FormMouseDown(button == MouseButton::Left ? wb::MouseButton::Left : wb::MouseButton::Right,
                        x, y);
  });
}

void BoardWindow::FormMouseMove(int x, int y) { view_.FormMouseMove(x, y); }

// The side picture: a black and a white stone on a piece of board.
void BoardWindow::drawSidePicture() {
  RasterCanvas& c = *(*this)["Image1"].canvas();
  c.setPenMode(PenMode::Copy);
  c.setPenStyle(PenStyle::Solid);
  c.setPenWidth(1);
  c.setPenColor(colors::black);
  c.setBrushColor(kBoardBackground);
  // Covers the whole picture first, so a repeated drawing replaces the old one instead of adding
  // to it.
  c.fillRect(0, 0, c.width(), c.height());
  // Lines fall at 8, 24, 40 and 56 in both directions, a grid step of 16.
  for (int k = 8; k < 64; k += 16) {
    c.moveTo(k, 0), c.lineTo(k, 64);
    c.moveTo(0, k), c.lineTo(64, k);
  }
  c.setBrushColor(colors::black);
  // The boxes are 30 wide and centred on grid crossings: black at 24, 24 and white at 40, 40. They
  // overlap, so the order matters and the white stone lies on top.
  c.ellipse(9, 9, 39, 39);
  c.setBrushColor(colors::white);
  c.ellipse(25, 25, 55, 55);
}

// Adding at the end leaves linesEpoch alone, so a view appends just the new line; clearing the
// list bumps it and forces a rebuild.
void BoardWindow::appendRecordEntry(const std::string& entry) { (*this)["RichEdit1"].addLine(entry); }
void BoardWindow::clearRecordList() { (*this)["RichEdit1"].clearLines(); }
// setText() fires the change handler when the number differs from the shown text; an equal one
// does nothing. The count below uses setCaption(), which never fires it.
void BoardWindow::showEntryIndex(int32_t value) { (*this)["Edit6"].setText(std::to_string(value)); }
void BoardWindow::showMoveCountText(const std::string& text) { (*this)["Label21"].setCaption(text); }
void BoardWindow::resetCommentLabels() {
  for (int k = 13; k <= 17; k++) (*this)["Label" + std::to_string(k)].setCaption("+");
}
void BoardWindow::setColumnLettersVisible(bool visible) { (*this)["Label1"].setVisible(visible); }
void BoardWindow::setSidePictureVisible(bool visible) { (*this)["Image1"].setVisible(visible); }
void BoardWindow::refreshSidePicture() { drawSidePicture(); }
// Accepts chart 1 or 2 and returns null for other numbers. The pointer leads into the control's
// own series vector, so it holds only until that vector is reassigned. Writing through it does not
// mark the control as changed; chartsChanged() has to follow.
ChartSeries* BoardWindow::chartSeries(int chart) {
  if (chart != 1 && chart != 2) return nullptr;
  return &(*this)[chart == 1 ? "Chart1" : "Chart2"].series().front();
}
// Bumps both charts whichever one was written, as the caller does not say.
void BoardWindow::chartsChanged() {
  (*this)["Chart1"].seriesChanged();
  (*this)["Chart2"].seriesChanged();
}
// Fills the two labels inside GroupQM; it does not make that group visible.
void BoardWindow::showTerritory(int32_t black, int32_t white) {
  (*this)["Label31"].setCaption(std::to_string(black));
  (*this)["Label39"].setCaption(std::to_string(white));
}

// Stores functions, not values: each call reads the board as it is at that moment. They hold
// references to the board and to this window, which must therefore outlive the map. An entry
// already present under the same name is replaced.
void BoardWindow::registerData(std::map<std::string, std::function<std::string()>>& data) {
  Board& b = app_.wb.board;
  data["p"] = [&b] { return boardText(b.p); };
  data["blackToMove"] = [&b] { return std::to_string(b.blackToMove); };
  data["entryIndex"] = [&b] { return std::to_string(b.entryIndex); };
  data["moveCount"] = [&b] { return std::to_string(b.moveCount); };
  data["moveList"] = [&b] {
    std::string out;
    // The slot limit keeps the loop inside moveList when moveCount is larger. strnlen bounds the
    // read, since an entry may fill its slot with no closing zero.
    for (int k = 0; k < b.moveCount && k < Board::kMoveSlots; k++)
      out += std::string(b.moveList[k], strnlen(b.moveList[k], Board::kMoveSlotChars)) + "\n";
    return out;
  };
  data["myKoPoint"] = [&b] { return pointText(b.myKoPoint); };
  data["yourKoPoint"] = [&b] { return pointText(b.yourKoPoint); };
  data["lastPoint9"] = [&b] { return pointText(b.lastPoint9); };
  data["myLost"] = [&b] { return std::to_string(b.myLost); };
  data["yourLost"] = [&b] { return std::to_string(b.yourLost); };
  data["field"] = [this] {
    std::string out;
    for (int b2 = 0; b2 < 19; b2++) {
      // Same orientation as boardText(), but separated by spaces because a value can take several
      // characters: 1, 0, 12 reads "1 0 12".
      for (int a = 0; a < 19; a++) out += (a ? " " : "") + std::to_string(app_.wb.field.field[a][b2]);
      out += '\n';
    }
    return out;
  };
  // One point per line in the stored order, and an empty text when there are no highlights.
  data["highlightPoints"] = [this] {
    std::string out;
    for (const BoardPoint& pt : view_.state.highlightPoints) out += pointText(pt) + "\n";
    return out;
  };
}

}  // namespace wb::ui
