#pragma once
#include <functional>
#include <string>
#include <vector>

#include "board/board_view.h"
#include "stock/stock_commands.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The lines of the board window's note (RichEdit2): the colour codes and what the two
// show commands of the stock do.
inline const std::vector<std::string> kBoardNoteLines = {
    "#define EMPTY 0 #define WHITE ", "1 #define BLACK 2",
    "Sh Ntek iSek 0 => Pokazivaet ",  "iSek hoc iz partii Ntek 0 iz Stoka",
    "Sh Ntek iSek 1 => Pokazivaet ",  "iSek hoc iz partii Ntek 1 iz Stoka",
};

// Browsing the position stock: the menu "DOP." ("Sh Ntek iSek 0", "Sh Ntek iSek 1"),
// the "Xvop" items "POK 1,2,3" and "Pok qq (Pok_19_2)", the "MT WORK" items "=0 New",
// "Not paint" and "Show Form", the test point fields Edit7 .. Edit10 with "pok7",
// "RIS st 21", "-1 24", "Rdr qq 40" and the note RichEdit2.
class StockBrowsePanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  static void menuRows(std::vector<ControlSpec>& rows);
  StockBrowsePanel(Window& window, const StockState& stock, const StockShown& shown,
                   const BoardWindowView& boardView, StockCommands& commands,
                   BoardCommands& boardCommands);
  void show() override;

 private:
  // "-1 24" shows the test point in its two fields, "pok7" the spare numbers too,
  // whatever was typed there.
  void showTestPoint();
  void showPoint();
  const StockState& stock_;
  const StockShown& shown_;
  const BoardWindowView& boardView_;
  Control& edit7_;
  Control& edit8_;
  Control& edit9_;
  Control& edit10_;
  Control& pok123_;
  Control& notPaint_;
  Control& note_;
};

}  // namespace wb::ui
