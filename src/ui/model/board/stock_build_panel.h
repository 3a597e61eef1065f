#pragma once
#include <vector>

#include "stock/stock_commands.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The top of the band under the charts where the stock groups sit.
inline constexpr int kStockBandTop = 464;

// Building the position stock: the menus "MT WORK" (its reading and writing items and
// "Stock from SGF folder..." with its Stop item), "MT2 ORK", "Num Dir" and the "Xvop"
// item "Ntek = 92 Zap stockX"; the group "Citaet i zap velmaran v go_0" with Ntek= and
// iStek=, its buttons and the labels of the stock step and the normalisation; the group
// with "NumDir =" and the strict collection's buttons; Timer3 (the stock step), Timer4
// (the batch's next game) and the folder run's timer, which follow StockWriting's flags.
class StockBuildPanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  static void menuRows(std::vector<ControlSpec>& rows);
  static constexpr int32_t kStepInterval = 200;        // ms, one stock step a tick
  static constexpr int32_t kNextGameInterval = 10;     // ms, next game of a batch
  static constexpr int32_t kFolderTimerInterval = 10;  // ms, games of the SGF folder

  StockBuildPanel(Window& window, const StockState& stock, const StockWriting& writing,
                  const StockShown& shown, StockCommands& commands);
  void show() override;

 private:
  const StockState& stock_;
  const StockWriting& writing_;
  const StockShown& shown_;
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
