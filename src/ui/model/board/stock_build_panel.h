#pragma once
#include <vector>

#include "stock/stock_commands.h"
#include "stock/stock_view.h"
#include "ui/model/panel.h"

namespace wb::ui {

// Building the position stock: the menus "MT WORK" (its reading and writing items and
// "Stock from SGF folder..." with its Stop item), "MT2 ORK", "Num Dir" and the "Xvop"
// item "Ntek = 92 Zap stockX"; the group "Citaet i zap velmaran v go_0" with Ntek= and
// iStek=, its buttons and the labels of the stock step and the normalisation; the group
// with "NumDir =" and the strict collection's buttons; Timer3, Timer4 and the folder
// run's timer.
class StockBuildPanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  static void menuRows(std::vector<ControlSpec>& rows);
  StockBuildPanel(Window& window, const StockView& view, const StockWriting& writing,
                  StockCommands& commands);
  void show() override;

 private:
  const StockView& view_;
  const StockWriting& writing_;
  Control& edit4_;
  Control& edit5_;
  Control& edit11_;
  Control& label2_;
  Control& label3_;
  Control& label4_;
  Control& label18_;
  Control& label19_;
  Control& label28_;
  Control& label48_;
  Control& label22_;
  std::vector<Control*> corners_;
  Control& timer3_;
  Control& timer4_;
  Control& folderTimer_;
  Control& stopFolder_;
};

}  // namespace wb::ui
