/*
 * Assembles the board window from its panels, connects them to the shared workbench data and
 * routes window events to the board commands. The control rows are gathered first and given to the
 * Window base, because the panels and links made afterwards look their controls up by name.
 * Commands and panels share view_ and the data in app_.wb, so what a command changes there is what
 * show() puts on the screen. Mouse and paint events go straight to commands_, while closing the
 * window asks the whole application to quit. registerData offers the same state as text under
 * fixed names.
 */
#include "ui/model/board/board_window.h"

#include <cstring>

#include "ui/model/application.h"
#include "ui/model/board/board_tips.h"

namespace wb::ui {

namespace {

// Runs while the Window base is being constructed, before any member of BoardWindow exists, which
// is why it is a free function that calls only static panel functions. Rows are appended in call
// order. The menus added here come before the items that name them as parent.
std::vector<ControlSpec> boardControls() {
  std::vector<ControlSpec> rows;
  BoardPanel::surfaceRows(rows);
  RecordPanel::layout(rows);
  BoardPanel::buttonRows(rows);
  FieldPanel::layout(rows);
  BoardPanel::chartRows(rows);
  BoardPanel::menuRows(rows);
  ReadersPanel::layout(rows);
  GamePanel::layout(rows);
  StockBuildPanel::layout(rows);
  StockBrowsePanel::layout(rows);
  BoardProposalPanel::layout(rows);
  FieldPanel::menuRows(rows);
  ReadersPanel::menuRows(rows);
  ExportPanel::menuRows(rows, false, true);
  GamePanel::menuRows(rows);
  StockBuildPanel::menuRows(rows);
  StockBrowsePanel::menuRows(rows);
  BoardProposalPanel::menuRows(rows);
  // Fields not named in a row, such as visible or parent, keep the defaults of ControlSpec.
  rows.push_back({.name = "Help1", .kind = ControlKind::Menu, .caption = "Help"});
  rows.push_back(
      {.name = "About1", .kind = ControlKind::MenuItem, .caption = "About", .parent = "Help1"});
  rows.push_back(
      {.name = "Guide1", .kind = ControlKind::MenuItem, .caption = "Guide", .parent = "Help1"});
  // Shown only in the board start, where the test bench does not open by itself.
  rows.push_back(
      {.name = "Window1", .kind = ControlKind::Menu, .caption = "Window", .visible = false});
  // Sits under the hidden menu Window1, which readyForPlay() makes visible.
  rows.push_back({.name = "TestBench1",
                  .kind = ControlKind::MenuItem,
                  .caption = "Test bench",
                  .parent = "Window1"});
  // The constructor looks this row up by its name to bind status_, so the two strings must agree.
  rows.push_back({.name = "StatusBar1", .kind = ControlKind::StatusBar});
  return rows;
}

// Writes 19 lines of 19 characters, 380 with the line ends. The outer loop runs over the second
// index, so a line holds one b with a growing to the right: p[3][0] is the fourth character of the
// first line. Each value becomes a single character counted from '0', so only 0 to 9 come out as
// digits; 10 would give ':'.
std::string boardText(const uint8_t (&p)[19][19]) {
  std::string out;
  for (int b = 0; b < 19; b++) {
    for (int a = 0; a < 19; a++) out += static_cast<char>('0' + p[a][b]);
    out += '\n';
  }
  return out;
}

// Gives a, a space and b without a line end, so the point (3, 15) reads "3 15"; callers that list
// several points add the line end themselves.
std::string pointText(const BoardPoint& pt) {
  return std::to_string(pt.a) + " " + std::to_string(pt.b);
}

}  // namespace

// The base comes first because canvas() and the lookups by name need a finished Window. The
// members are then initialised in the order the class declares them, whatever the order written
// here, so a member that uses another one in its constructor must be declared after it. The window
// keeps references into app and app.wb, and the lambdas capture app or this, so the application
// must outlive the window, and the window must stay at its address.
BoardWindow::BoardWindow(Application& app)
    : Window("board", "Go board", kBoardClientWidth, kBoardClientHeight, boardControls()),
      app_(app),
      commands_(app.wb.board, app.wb.record, app.wb.field, *canvas(), view_),
      selfPlay_(app.wb.board, app.wb.record, app.wb.moveGen, app.wb.selfPlay, app.wb.rng,
                app.wb.clock),
      game_(selfPlay_, commands_, view_),
      versus_(commands_, view_, app.wb.rng),
      records_(app.wb.board, app.wb.record, app.wb.field, view_, commands_,
               [this] { game_.startGameStopped(); }),
      stock_(app.wb.stock, app.wb.stockWriting, app.wb.stockShown, app.wb.board, app.wb.record,
             app.wb.field, *canvas(), view_, commands_, records_),
      proposalCommands_(commands_, view_, proposalView_, [&app] { app.proposeOnTable(); }),
      modelMarks_(app.wb.board, view_, commands_),
      board_(*this, view_, commands_, app.wb.stock.NumDir),
      record_(*this, app.wb.record, view_, commands_),
      field_(*this, view_, commands_, app.wb.field),
      gamePanel_(*this, app.wb.selfPlay, view_, game_, records_, versus_),
      readers_(*this, view_, records_),
      stockBuild_(*this, app.wb.stock, app.wb.stockWriting, app.wb.stockShown, stock_),
      stockBrowse_(*this, app.wb.stock, app.wb.stockShown, view_, stock_, commands_),
      proposal_(*this, proposalView_, proposalCommands_, modelMarks_),
      exportPanel_(*this, view_.statusText, {}),
      links_(*this, {{"Showparameters1", [&app] { app.showTable(); }},
                     {"ShowForm1", [&app] { app.showTable(); }},
                     {"About1", [&app] { app.showAbout(); }},
                     {"Guide1", [&app] { app.showGuide(); }},
                     {"TestBench1", [&app] { app.showBench(); }}}),
      status_((*this)["StatusBar1"]) {
  (*this)["Chart1"].series().assign(1, ChartSeries{});
  (*this)["Chart2"].series().assign(1, ChartSeries{});
  // Needs the finished controls, as the tips refer to them by name.
  setTips(boardTips());
  // Walking forward past the last position shown goes on with a record read.
  commands_.setForwardBeyond([this] {
    // The entry after entryIndex is the next to play: with entryIndex -1 that is entry 0.
    const GameRecord& r = app_.wb.record;
    // An empty entry, or one of up to four characters, counts as nothing to play: the answer is
    // false and the record stays where it is. With five or more characters the entry is played and
    // the answer is true.
    if (r.entryAt(r.entryIndex + 1).size() < 5) return false;
    records_.playNext();
    return true;
  });
}

// finishCommand() runs before the panels so that they show the state it leaves behind. The status
// bar comes last, so a text that an earlier call in this pass puts into view_.statusText still
// appears at once. A new panel with something to display needs its own call here; exportPanel_ and
// links_ have none.
void BoardWindow::show() {
  commands_.finishCommand();
  board_.show();
  record_.show();
  field_.show();
  gamePanel_.show();
  readers_.show();
  stockBuild_.show();
  stockBrowse_.show();
  proposal_.show();
  showText(status_, view_.statusText);
}

// Brings the window into a plain state for playing: the Window menu visible, the three marks below
// cleared and the first view chosen. All of it runs inside one command().
void BoardWindow::readyForPlay() {
  command([this] {
    (*this)["Window1"].setVisible(true);
    // Pressing a check mark flips it, so only marks that are set are pressed; without the test a
    // cleared one would be switched on. Using press() instead of clearing the mark directly lets
    // the control's own handler update the state behind it.
    for (const char* mark : {"Notpaint1", "N9x9Board1", "Mousedeleting1"})
      if ((*this)[mark].checked()) press((*this)[mark]);
    // Entry 0 is the Normal view, which draws stones.
    choose((*this)["RadioGroup1"], 0);
  });
}

// Acts on the first show only. In the board start nothing is opened; otherwise the test bench is
// opened along with the board.
void BoardWindow::FormShow() {
  if (firstShow_) {
    // Cleared before anything else, so the board start uses up the first show too, and a further
    // show event raised while the bench opens does not open it again.
    firstShow_ = false;
    if (app_.startMode() == StartMode::Board) return;
    app_.bench.open(true);
  }
}

// Draws from the current state each time, so the picture can be restored whenever the window asks
// for it.
void BoardWindow::FormPaint() { commands_.redraw(); }

// Closing the board ends the program, not just this window, even when other windows are open.
void BoardWindow::FormClose() { app_.requestQuit(); }

// Translates the window layer's button type into the one the commands use; both are called
// MouseButton, hence the wb:: prefix. Anything other than the left button is passed on as the
// right one. The coordinates go through unchanged.
void BoardWindow::FormMouseDown(int x, int y, MouseButton button) {
  commands_.mouseDown(button == MouseButton::Left ? wb::MouseButton::Left : wb::MouseButton::Right,
                      x, y);
}

void BoardWindow::FormMouseMove(int x, int y) { commands_.mouseMove(x, y); }

// Registers functions, not values: each call formats the state as it is at that moment. The local
// references such as b and r are captured by reference, which binds to the objects in app_.wb and
// so stays valid after this method returns; a plain local variable captured that way would not.
// Entries that capture this also need the window to be alive. A name already in the map is
// replaced. Single numbers come without a line end, while lists and tables end each line with one.
void BoardWindow::registerData(std::map<std::string, std::function<std::string()>>& data) {
  Board& b = app_.wb.board;
  GameRecord& r = app_.wb.record;
  data["p"] = [&b] { return boardText(b.p); };
  data["blackToMove"] = [&b] { return std::to_string(b.blackToMove); };
  data["entryIndex"] = [&r] { return std::to_string(r.entryIndex); };
  data["moveCount"] = [&r] { return std::to_string(r.moveCount); };
  data["moveList"] = [&r] {
    std::string out;
    // Stops at the last slot even if moveCount is larger. strnlen limits each move to its slot, so
    // a move that fills the slot with no terminating zero does not run into the next one.
    for (int k = 0; k < r.moveCount && k < GameRecord::kMoveSlots; k++)
      out += std::string(r.moveList[k], strnlen(r.moveList[k], GameRecord::kMoveSlotChars)) + "\n";
    return out;
  };
  data["myKoPoint"] = [&b] { return pointText(b.myKoPoint); };
  data["yourKoPoint"] = [&b] { return pointText(b.yourKoPoint); };
  data["lastPoint9"] = [&b] { return pointText(b.lastPoint9); };
  data["myLost"] = [&b] { return std::to_string(b.myLost); };
  data["yourLost"] = [&b] { return std::to_string(b.yourLost); };
  data["field"] = [this] {
    std::string out;
    // Same orientation as boardText, but with spaces between the values, since they differ in
    // width.
    for (int b2 = 0; b2 < 19; b2++) {
      for (int a = 0; a < 19; a++)
        out += (a ? " " : "") + std::to_string(app_.wb.field.field[a][b2]);
      out += '\n';
    }
    return out;
  };
  const SelfPlayState& g = app_.wb.selfPlay;
  const MoveGenerator& m = app_.wb.moveGen;
  const InfluenceField& f = app_.wb.field;
  data["historyA"] = [&g] { return boardText(g.historyA); };
  data["historyB"] = [&g] { return boardText(g.historyB); };
  data["historyC"] = [&g] { return boardText(g.historyC); };
  data["gamePassCount"] = [&g] { return std::to_string(g.gamePassCount); };
  data["gameSteps"] = [&g] { return std::to_string(g.gameSteps); };
  data["excludedList"] = [&g] {
    std::string out;
    // Bounded by the count and by the array size, so a count beyond the slots cannot read past the
    // list.
    for (int k = 0; k < g.excludedCount && k < SelfPlayState::kExcludedSlots; k++)
      out += pointText(g.excludedList[k]) + "\n";
    return out;
  };
  data["regionFlags"] = [&m] {
    std::string out;
    for (int k = 0; k < kRegionFlags; k++) out += (k ? " " : "") + std::to_string(m.regionFlags[k]);
    return out + "\n";
  };
  data["openingNode"] = [&m] { return std::to_string(m.openingNode); };
  data["cornerType"] = [&m] { return std::to_string(m.cornerType); };
  data["whiteWon"] = [&r] { return std::to_string(r.whiteWon); };
  data["entryText"] = [&r] {
    // Bounded like the moves above, for a text that fills its buffer without a terminating zero.
    return std::string(r.entryText, strnlen(r.entryText, GameRecord::kEntryTextChars)) + "\n";
  };
  data["recordFileName"] = [&r] { return r.recordFileName; };
  data["fieldInt"] = [&f] {
    std::string out;
    for (int b2 = 0; b2 < 19; b2++) {
      for (int a = 0; a < 19; a++) out += (a ? " " : "") + std::to_string(f.fieldInt[a][b2]);
      out += '\n';
    }
    return out;
  };
  data["blackCount"] = [&f] { return std::to_string(f.blackCount); };
  data["whiteCount"] = [&f] { return std::to_string(f.whiteCount); };
  data["xB"] = [&f] { return std::to_string(f.xB); };
  data["yB"] = [&f] { return std::to_string(f.yB); };
  data["top"] = [&f] { return std::to_string(f.top); };
  data["bottom"] = [&f] { return std::to_string(f.bottom); };
  const StockState& st = app_.wb.stock;
  const FolderRun& run = app_.wb.stockWriting.folder;
  data["Ntek"] = [&st] { return std::to_string(st.Ntek); };
  data["iSek"] = [&st] { return std::to_string(st.iSek); };
  data["NumDir"] = [&st] { return std::to_string(st.NumDir); };
  data["stockBoard"] = [&st] { return boardText(st.stockBoard); };
  // One line per row b, the byte pairs of the points (a, b) for a = 0..18.
  data["stockRecord"] = [&st] {
    std::string out;
    for (int b2 = 0; b2 < 19; b2++) {
      for (int a = 0; a < 19; a++) {
        // The record stores the points with a as the slow index, while the output goes row by row,
        // so k jumps by 19 between neighbours on a line. For a = 2 and b2 = 3, k is 41 and the
        // pair is at 82 and 83.
        const int k = 19 * a + b2;
        // The two values of a pair are written without a space, so 1 and 0 read "10"; the space
        // separates points.
        out += (a ? " " : "") + std::to_string(st.stockRecord[2 * k]) +
               std::to_string(st.stockRecord[2 * k + 1]);
      }
      out += '\n';
    }
    return out;
  };
  data["stockCount0"] = [&st] { return std::to_string(st.stockCount0); };
  data["stockCount1"] = [&st] { return std::to_string(st.stockCount1); };
  data["cornerCounts"] = [&st] {
    std::string out;
    // This r is a loop counter, not the game record of the enclosing method.
    for (int r = 0; r < kCornerRegions; r++)
      out += (r ? " " : "") + std::to_string(st.cornerCounts[r]);
    return out + "\n";
  };
  // One labelled line, for example "region 2 flipFirst 1 flipSecond 0 swapAxes 0".
  data["normalisation"] = [&st] {
    return "region " + std::to_string(st.chosenRegion) + " flipFirst " +
           std::to_string(st.flipFirst) + " flipSecond " + std::to_string(st.flipSecond) +
           " swapAxes " + std::to_string(st.swapAxes) + "\n";
  };
  data["candidateCount"] = [&st] { return std::to_string(st.candidateCount); };
  data["candidatePoints"] = [&st] {
    std::string out;
    // The first index selects the coordinate and the second the candidate, so one line takes the
    // same k from both halves.
    for (int k = 0; k < st.candidateCount && k < kCandidateSlots; k++)
      out += std::to_string(st.candidatePoints[0][k]) + " " +
             std::to_string(st.candidatePoints[1][k]) + "\n";
    return out;
  };
  data["testPoint"] = [&st] {
    return std::to_string(st.pointFirst) + " " + std::to_string(st.pointSecond) + "\n";
  };
  // The folder run: whether it goes on, games done of total, and the counts.
  data["stockFolder"] = [&run] {
    // With next 3, ten names and two games written the line begins "running 3 of 10 written 2";
    // after a run the counts can still be read behind "idle".
    return std::string(run.running ? "running" : "idle") + " " + std::to_string(run.next) + " of " +
           std::to_string(run.names.size()) + " written " + std::to_string(run.written) +
           " unreadable " + std::to_string(run.unreadable) + " noResult " +
           std::to_string(run.noResult) + " otherSize " + std::to_string(run.otherSize) +
           " positions " + std::to_string(run.positions) + "\n";
  };
  // One line per point in the order they are held, and an empty text when nothing is highlighted.
  data["highlightPoints"] = [this] {
    std::string out;
    for (const BoardPoint& pt : view_.highlightPoints) out += pointText(pt) + "\n";
    return out;
  };
}

}  // namespace wb::ui
