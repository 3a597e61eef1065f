/*
 * Declares a window that owns its commands and panels by value and reaches the program's state
 * through one reference to Application. The panels are bound to the commands, and other code can
 * get at three of the command objects through accessors.
 */
#pragma once
#include <functional>
#include <map>
#include <string>

#include "bittable/proposal_commands.h"
#include "bittable/register_commands.h"
#include "bittable/stock_table_commands.h"
#include "trees/table_commands.h"
#include "ui/model/links_panel.h"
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

  TableCommands& commands() { return commands_; }
  RegisterCommands& registers() { return registers_; }
  ProposalCommands& proposal() { return proposal_; }

 protected:
  void FormShow() override;
  void show() override;

 private:
  // Declaration order is construction order here: the commands must stay above the panels that
  // receive references to them, and destruction then removes the panels first.
  Application& app_;
  TableCommands commands_;
  RegisterCommands registers_;
  ProposalCommands proposal_;
  StockTableCommands stock_;
  TablePanel table_;
  DecodePanel decode_;
  AnalysisPanel analysis_;
  RegistersPanel registersPanel_;
  StockTablePanel stockPanel_;
  ProposalPanel proposalPanel_;
  LinksPanel links_;  // the openers of the tree window
};

}  // namespace wb::ui
