#pragma once
#include <functional>
#include <map>
#include <string>

#include "bittable/register_commands.h"
#include "bittable/table_window_view.h"
#include "trees/table_commands.h"
#include "ui/model/table/registers_panel.h"
#include "ui/model/table/stock_table_panel.h"
#include "ui/model/table/table_panel.h"
#include "ui/model/window.h"

namespace wb::ui {

class Application;

// The bit-table window: sizes, lists, saves and analyses the bit table and grows trees.
class TableWindow : public Window {
 public:
  explicit TableWindow(Application& app);
  void registerData(std::map<std::string, std::function<std::string()>>& data);

  TableWindowView& view() { return view_; }
  TableCommands& commands() { return commands_; }
  RegisterCommands& registers() { return registers_; }
  ProposalCommands& proposal() { return proposal_; }

 protected:
  void FormShow() override;
  void show() override;

 private:
  Application& app_;
  TableWindowView view_;
  TableCommands commands_;
  RegisterCommands registers_;
  TablePanel table_;
  DecodePanel decode_;
  AnalysisPanel analysis_;
  RegistersPanel registersPanel_;
  ProposalCommands proposal_;
  StockTablePanel stockPanel_;
  ProposalPanel proposalPanel_;
};

}  // namespace wb::ui
