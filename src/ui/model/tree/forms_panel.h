#pragma once
#include <vector>

#include "bittable/bit_table.h"
#include "trees/tree_commands.h"
#include "trees/tree_table_commands.h"
#include "ui/model/panel.h"
#include "ui/model/tree/layout_helpers.h"
#include "ui/model/tree/tree_window_view.h"

namespace wb::ui {

// The right column of the tree window: its limits and settings, the example trees, the
// conversion and walk commands, "Vi tree", and the menus BBD, View and PAR.
class FormsPanel : public Panel {
 public:
  static void menuRows(std::vector<ControlSpec>& rows);
  static void layout(std::vector<ControlSpec>& rows);
  FormsPanel(Window& window, const BitTable& dt, const TreeWindowState& state, TreeWindowView& view,
             TreeCommands& trees, TreeTableCommands& table);
  void show() override;

 private:
  const BitTable& dt_;
  const TreeWindowState& state_;
  TreeWindowView& view_;
  Control& nra_;
  std::vector<NumberField> fields_;
  Control& upDown2_;
  Control& viTree_;
  Control& button47_;
  std::vector<Control*> groupItems_;
  std::vector<Control*> parItems_;
};

}  // namespace wb::ui
