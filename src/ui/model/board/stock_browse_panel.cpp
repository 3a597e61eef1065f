/*
 * Offers the controls for looking through the position stock from the board window. Most handlers
 * call StockCommands, while clearing the board and "Not paint" go to BoardCommands. The panel
 * reads three shared states (the stock's numbers, what is shown of it, and the board view) and
 * changes none of them itself. Fields and check marks are brought up to date in show(); "pok7" and
 * "-1 24" also write fields straight from their handlers.
 */
#include "ui/model/board/stock_browse_panel.h"

#include <string>

#include "ui/model/board/stock_build_panel.h"

namespace wb::ui {

namespace {
using K = ControlKind;
}  // namespace

// This group continues the row begun by StockBuildPanel, whose groups end at x = 308 and 514; this
// one starts at 520, and all share kStockBandTop, which is why that panel's header is included.
// RichEdit2 has no parent, so its place is given in the window: x = 520 + 252 + 6 = 778, and 6
// down with height 204 it ends level with the group.
void StockBrowsePanel::layout(std::vector<ControlSpec>& rows) {
  const std::string g = "GroupTestPoint";
  rows.insert(
      rows.end(),
      {
          {.name = g,
           .kind = K::Group,
           .caption = "Stock on the board",
           .geo = {520, kStockBandTop, 252, 210}},
          {.name = "Edit7", .kind = K::Edit, .caption = "0", .parent = g, .geo = {8, 22, 42, 22}},
          {.name = "Edit8", .kind = K::Edit, .caption = "0", .parent = g, .geo = {54, 22, 42, 22}},
          {.name = "Edit9", .kind = K::Edit, .caption = "0", .parent = g, .geo = {100, 22, 42, 22}},
          {.name = "Edit10",
           .kind = K::Edit,
           .caption = "0",
           .parent = g,
           .geo = {146, 22, 42, 22}},
          {.name = "Button7",
           .kind = K::Button,
           .caption = "pok7",
           .parent = g,
           .geo = {194, 20, 50, 26}},
          {.name = "Button21",
           .kind = K::Button,
           .caption = "RIS st 21",
           .parent = g,
           .geo = {8, 54, 114, 26}},
          {.name = "Button24",
           .kind = K::Button,
           .caption = "-1 24",
           .parent = g,
           .geo = {130, 54, 114, 26}},
          {.name = "Button40",
           .kind = K::Button,
           .caption = "Rdr qq 40",
           .parent = g,
           .geo = {8, 86, 114, 26}},
          {.name = "ButtonPrepare",
           .kind = K::Button,
           .caption = "Prepare proposal",
           .parent = g,
           .geo = {8, 118, 236, 26}},
          {.name = "RichEdit2", .kind = K::RichList, .geo = {778, kStockBandTop + 6, 340, 204}},
      });
}

// MTWORK1 and Xvop1 are created by StockBuildPanel::menuRows(), and DOP1 is created here. The
// parent strings have to match the names used there exactly.
void StockBrowsePanel::menuRows(std::vector<ControlSpec>& rows) {
  const std::string mt = "MTWORK1", xv = "Xvop1", dop = "DOP1";
  rows.insert(
      rows.end(),
      {
          {.name = "N0NewMT1", .kind = K::MenuItem, .caption = "=0 New", .parent = mt},
          {.name = "NotpaintMT1",
           .kind = K::MenuItem,
           .caption = "Not paint",
           .parent = mt,
           .checked = true,
           .autoCheck = true},
          {.name = "ShowForm1", .kind = K::MenuItem, .caption = "Show Form", .parent = mt},
          {.name = "POK1231",
           .kind = K::MenuItem,
           .caption = "POK 1,2,3",
           .parent = xv,
           .checked = true,
           .autoCheck = true},
          {.name = "PokqqPok1921",
           .kind = K::MenuItem,
           .caption = "Pok qq (Pok_19_2)",
           .parent = xv},
          {.name = dop, .kind = K::Menu, .caption = "DOP."},
          {.name = "ShNtekiSek01", .kind = K::MenuItem, .caption = "Sh Ntek iSek 0", .parent = dop},
          {.name = "ShNtekiSek11", .kind = K::MenuItem, .caption = "Sh Ntek iSek 1", .parent = dop},
      });
}

StockBrowsePanel::StockBrowsePanel(Window& window, const StockState& stock, const StockShown& shown,
                                   const BoardWindowView& boardView, StockCommands& commands,
                                   BoardCommands& boardCommands)
    : Panel(window),
      stock_(stock),
      shown_(shown),
      boardView_(boardView),
      edit7_(control("Edit7")),
      edit8_(control("Edit8")),
      edit9_(control("Edit9")),
      edit10_(control("Edit10")),
      pok123_(control("POK1231")),
      notPaint_(control("NotpaintMT1")),
      note_(control("RichEdit2")) {
  StockCommands& s = commands;
  BoardCommands& c = boardCommands;
  // The field handlers read the control's text at the time of the event and pass it on with the
  // StockNumber that says which number it is. Turning the text into a number is left to
  // typeNumber(), so nothing is checked here.
  bind({
      {"ButtonPrepare", [&s] { s.prepareFromBoard(); }},
      {"Edit7", [this, &s] { s.typeNumber(StockNumber::PointFirst, edit7_.text()); }},
      {"Edit8", [this, &s] { s.typeNumber(StockNumber::PointSecond, edit8_.text()); }},
      {"Edit9", [this, &s] { s.typeNumber(StockNumber::SpareA, edit9_.text()); }},
      {"Edit10", [this, &s] { s.typeNumber(StockNumber::SpareB, edit10_.text()); }},
      {"ShNtekiSek01", [&s] { s.showStock(0); }},
      {"ShNtekiSek11", [&s] { s.showStock(1); }},
      {"Button7", [this] { showPoint(); }},
      {"POK1231", [&s] { s.togglePok123(); }},
      {"PokqqPok1921", [&s] { s.drawStockOnYellow(); }},
      {"Button40", [&s] { s.drawStockInView(); }},
      {"Button21", [&s] { s.placeTestStone(); }},
      {"Button24",
       [this, &s] {
         // The command runs first, so that the fields show the numbers it leaves in stock_.
         s.mapBackAndPlace();
         showTestPoint();
       }},
      {"N0NewMT1", [&c] { c.clearBoard(); }},
      {"NotpaintMT1", [&c] { c.toggleNotPaint(); }},
  });
}

// Writes the two numbers as text with showText(), whereas show() uses showNumber() for the same
// fields. Keep the two ways apart when changing either.
void StockBrowsePanel::showTestPoint() {
  showText(edit7_, std::to_string(stock_.pointFirst));
  showText(edit8_, std::to_string(stock_.pointSecond));
}

// This is the whole of "pok7": it calls no command and changes no state, it just rewrites the four
// fields from stock_.
void StockBrowsePanel::showPoint() {
  showTestPoint();
  showText(edit9_, std::to_string(stock_.spareA));
  showText(edit10_, std::to_string(stock_.spareB));
}

void StockBrowsePanel::show() {
  showNumber(edit7_, stock_.pointFirst);
  showNumber(edit8_, stock_.pointSecond);
  showNumber(edit9_, stock_.spareA);
  showNumber(edit10_, stock_.spareB);
  // Both items are also marked autoCheck in menuRows(), but the state has the last word: whatever
  // mark the item carries, it is set here from the flag that the toggle command works on.
  pok123_.setChecked(shown_.pok123);
  notPaint_.setChecked(boardView_.notPaint);
  // The note is a constant list, so this call passes the same lines each time.
  showLines(note_, kBoardNoteLines);
}

}  // namespace wb::ui
