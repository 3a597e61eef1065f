#pragma once
#include <vector>

#include "bittable/proposal_commands.h"
#include "bittable/stock_table_commands.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The table from the stock: the group "Formiruem dt0n iz go_0 go_1" (the game and record
// windows, "СУММИРУЕМ 9", the count table, the hidden "Button5") and the menu
// "Dopolnit." with "Read go 000" and its hidden button.
class StockTablePanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  static void menuRows(std::vector<ControlSpec>& rows);
  StockTablePanel(Window& window, const StockTableSettings& settings, const TableWindowShown& shown,
                  StockTableCommands& commands);
  void show() override;

 private:
  const StockTableSettings& settings_;
  const TableWindowShown& shown_;
  Control& ntpNac_;
  Control& ntpCon_;
  Control& nnn0_;
  Control& nnn1_;
  Control* counts_[6];
};

// The move proposal's button "op xxV ttV (11)" and the three chosen candidates.
class ProposalPanel : public Panel {
 public:
  static void layout(std::vector<ControlSpec>& rows);
  ProposalPanel(Window& window, const ProposalState& proposal, ProposalCommands& commands);
  void show() override;

 private:
  const ProposalState& proposal_;
  Control* best_[3];
};

}  // namespace wb::ui
