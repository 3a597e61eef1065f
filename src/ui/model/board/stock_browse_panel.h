#pragma once
#include <functional>
#include <vector>

#include "board/board_view.h"
#include "stock/stock_commands.h"
#include "stock/stock_view.h"
#include "ui/model/panel.h"

namespace wb::ui {

// Browsing the position stock: the menu "DOP." ("Sh Ntek iSek 0", "Sh Ntek iSek 1"),
// the "Xvop" items "POK 1,2,3" and "Pok qq (Pok_19_2)", the "MT WORK" items "=0 New",
// "Not paint" and "Show Form", the test point fields Edit7 .. Edit10 with "pok7",
// "RIS st 21", "-1 24", "Rdr qq 40" and the note RichEdit2.
class StockBrowsePanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  static void menuRows(std::vector<ControlSpec>& rows);
  // showTable: the link that opens the bit-table window modally ("Show Form").
  StockBrowsePanel(Window& window, const StockView& view, const BoardWindowView& boardView,
                   StockCommands& commands, BoardCommands& boardCommands,
                   std::function<void()> showTable);
  void show() override;

 private:
  const StockView& view_;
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
