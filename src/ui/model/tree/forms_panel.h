#pragma once
#include <vector>

#include "bittable/bit_table.h"
#include "trees/tree_commands.h"
#include "trees/tree_table_commands.h"
#include "ui/model/panel.h"

namespace wb::ui {

// The right column of the tree window: its limits and settings, the example trees, the
// conversion and walk commands, "Vi tree", and the menus BBD, View and PAR.
class FormsPanel : public Panel {
 public:
  static void menuRows(std::vector<ControlSpec>& rows);
  static void layout(std::vector<ControlSpec>& rows);
  FormsPanel(Window& window, const BitTable& dt, TreeWindowView& view, TreeCommands& trees,
             TreeTableCommands& table, TreeEnv env);
  void show() override;

 private:
  const BitTable& dt_;
  TreeWindowView& view_;
  Control& nra_;
  struct Field {
    Control* control;
    std::string* text;
  };
  std::vector<Field> fields_;
  Control& upDown2_;
  Control& viTree_;
  Control& button47_;
  std::vector<Control*> groupItems_;
  std::vector<Control*> parItems_;
};

}  // namespace wb::ui
